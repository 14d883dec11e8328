#!/usr/bin/env bash
# Installs what the build needs (Debian packages), builds everything into
# build/ and runs every test with ctest; when that passes, builds the whole
# tree again with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test there too (any sanitizer report fails it).
# HAIRSALON_PLAIN=1 runs only the plain build. Exits with ctest's status.
# Without a display (or with $CI set) SDL uses its dummy video and audio drivers.
set -euo pipefail

source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/play.sh"

HAIRSALON_ASAN_BUILD="$HAIRSALON_ROOT/build-asan"
HAIRSALON_SANITIZER_PACKAGES=(clang libclang-rt-14-dev llvm-14)

sanitized=1
[[ -n "${HAIRSALON_PLAIN:-}" && "${HAIRSALON_PLAIN}" != 0 ]] && sanitized=0

HAIRSALON_PACKAGES+=("${HAIRSALON_TEST_PACKAGES[@]}")
HAIRSALON_CMAKE_OPTIONS+=(-DHAIRSALON_REQUIRE_TESTS=ON)
if [[ $sanitized == 1 ]]; then
    HAIRSALON_PACKAGES+=("${HAIRSALON_SANITIZER_PACKAGES[@]}")
fi
hairsalon_install
hairsalon_build

if [[ -n "${CI:-}" || -z "${DISPLAY:-}" ]]; then
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fi
jobs="${HAIRSALON_JOBS:-$(nproc)}"
status=0
ctest --test-dir "$HAIRSALON_BUILD" --output-on-failure -j"$jobs" --timeout 120 || status=$?
if [[ $status -ne 0 || $sanitized == 0 ]]; then
    exit "$status"
fi

echo "== The sanitized build (ASan + UBSan) in $HAIRSALON_ASAN_BUILD"
source "$HAIRSALON_ROOT/tools/sanitizer/environment.sh"
cmake -S "$HAIRSALON_ROOT" -B "$HAIRSALON_ASAN_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DHAIRSALON_SANITIZE=ON -DHAIRSALON_BUILD_BENCH=OFF
cmake --build "$HAIRSALON_ASAN_BUILD" -j"$jobs"
ctest --test-dir "$HAIRSALON_ASAN_BUILD" --output-on-failure -j"$jobs" --timeout 300 || status=$?
exit "$status"
