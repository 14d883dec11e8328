#!/usr/bin/env bash
# Installs what the build needs (Debian packages), builds everything into
# build/ and runs every test with ctest; exits with ctest's status. Without a
# display (or with $CI set) SDL uses its dummy video and audio drivers.
set -euo pipefail

source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/play.sh"

hairsalon_install
hairsalon_build

if [[ -n "${CI:-}" || -z "${DISPLAY:-}" ]]; then
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fi
status=0
ctest --test-dir "$HAIRSALON_BUILD" --output-on-failure -j"$(nproc)" --timeout 120 || status=$?
exit "$status"
