# Sourced by tools/test.sh and tools/fuzz.sh: how a sanitized program runs.
# Any report stops the program with a failing status; leaks are checked at
# exit; lsan.supp only silences leaks inside third-party libraries.
HAIRSALON_SANITIZER_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:exitcode=86"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$HAIRSALON_SANITIZER_DIR/lsan.supp:print_suppressions=0"
for symbolizer in /usr/lib/llvm-14/bin/llvm-symbolizer "$(command -v llvm-symbolizer || true)"; do
    if [[ -x "$symbolizer" ]]; then
        export ASAN_SYMBOLIZER_PATH="$symbolizer"
        break
    fi
done
