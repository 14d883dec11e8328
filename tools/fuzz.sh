#!/usr/bin/env bash
# Runs one fuzz target for a while: tools/fuzz.sh NAME SECONDS
# NAME is one of settings, particles, png, script, manifest, host
# (tests/fuzz/fuzz_NAME.cpp). Installs clang and its sanitizer and fuzzer
# runtimes when missing, builds the targets with libFuzzer, ASan and UBSan
# into build-fuzz/, and fuzzes from the seeds in tests/corpus/NAME/ (new
# inputs it finds go to build-fuzz/corpus/NAME/). An input that breaks the
# target is written to tests/corpus/NAME/ (crash-*, leak-*, timeout-*,
# oom-*), where the ordinary ctest replay (fuzz_replay_NAME) runs it in every
# build from then on: mend what it found and commit the input with the mend.
# Exits with libFuzzer's status.
set -euo pipefail

if [[ $# -ne 2 || ! "$2" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 NAME SECONDS (NAME: settings particles png script manifest host)" >&2
    exit 2
fi
name="$1"
seconds="$2"

source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/play.sh"
HAIRSALON_PACKAGES+=(clang libclang-rt-14-dev llvm-14)
hairsalon_install

if [[ ! -f "$HAIRSALON_ROOT/tests/fuzz/fuzz_$name.cpp" ]]; then
    echo "$0: no fuzz target \"$name\" (tests/fuzz/fuzz_$name.cpp)" >&2
    exit 2
fi
build="$HAIRSALON_ROOT/build-fuzz"
cmake -S "$HAIRSALON_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DHAIRSALON_FUZZ=ON \
      -DHAIRSALON_BUILD_TESTS=OFF -DHAIRSALON_BUILD_BENCH=OFF > /dev/null
cmake --build "$build" -j"${HAIRSALON_JOBS:-$(nproc)}" --target "fuzz_$name"

source "$HAIRSALON_ROOT/tools/sanitizer/environment.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export HAIRSALON_ASSETS="$build/game-assets"
seeds="$HAIRSALON_ROOT/tests/corpus/$name"
work="$build/corpus/$name"
mkdir -p "$work" "$seeds"
cd "$build"
# Inputs up to 64 KiB, 10 s each; scripts up to 1 MiB so that long lines are
# reached, and 2 s each: a script is read in one pass, in milliseconds.
max_len=65536
timeout=10
if [[ "$name" == script ]]; then
    max_len=1048576
    timeout=2
fi
exec "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout="$timeout" \
     -rss_limit_mb=4096 -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$seeds/" \
     "$work" "$seeds"
