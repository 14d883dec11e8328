#!/usr/bin/env bash
# Installs what the game needs (Debian packages), builds it into build/ and
# starts it in a window; arguments go to the game (try --help).
# test.sh sources this file for its install and build steps.
set -euo pipefail

HAIRSALON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
HAIRSALON_BUILD="$HAIRSALON_ROOT/build"
HAIRSALON_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev
                    libsdl2-mixer-dev libpng-dev libtinyxml2-dev libgtest-dev libbenchmark-dev
                    openjdk-17-jdk-headless espeak-ng)

# Installs the packages that dpkg does not know as installed.
hairsalon_install() {
    local missing=() package
    for package in "${HAIRSALON_PACKAGES[@]}"; do
        [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == "install ok installed" ]] ||
            missing+=("$package")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    # Another apt or dpkg may be running: wait up to five minutes for its lock.
    local apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300)
    if ! "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; then
        "${apt[@]}" update
        "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
    fi
}

# Configures build/ (release with debug info) and builds the given targets
# (everything when none are given), with $HAIRSALON_JOBS jobs (default: all cores).
hairsalon_build() {
    cmake -S "$HAIRSALON_ROOT" -B "$HAIRSALON_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    local targets=()
    [[ $# -gt 0 ]] && targets=(--target "$@")
    cmake --build "$HAIRSALON_BUILD" -j"${HAIRSALON_JOBS:-$(nproc)}" "${targets[@]}"
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    hairsalon_install
    hairsalon_build hairsalon
    exec "$HAIRSALON_BUILD/host/hairsalon" "$@"
fi
