#!/usr/bin/env bash
# Installs what the game needs (Debian packages), builds the game alone into
# build/ and starts it in a window; arguments go to the game (try --help).
# test.sh sources this file for its install and build steps, adding the test
# packages and options.
set -euo pipefail

HAIRSALON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
HAIRSALON_BUILD="$HAIRSALON_ROOT/build"
# What playing needs (the JDK for the JNI headers of the game library,
# espeak-ng for the placeholder voice lines).
HAIRSALON_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev
                    libsdl2-mixer-dev libpng-dev libtinyxml2-dev openjdk-17-jdk-headless
                    espeak-ng)
# What only the tests and benchmarks need.
HAIRSALON_TEST_PACKAGES=(libgtest-dev libbenchmark-dev)
# Extra options of the configure step.
HAIRSALON_CMAKE_OPTIONS=()
# How long to wait for another package manager (seconds).
HAIRSALON_LOCK_WAIT=300
# The package manager's locks.
HAIRSALON_DPKG_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
                      /var/cache/apt/archives/lock)

# True when another process holds one of the package manager's locks.
hairsalon_dpkg_busy() {
    local lock id dev
    for lock in "${HAIRSALON_DPKG_LOCKS[@]}"; do
        dev=$(stat -c %d "$lock" 2>/dev/null) || continue
        # /proc/locks names a file as MAJOR:MINOR:INODE, the numbers in hex.
        id=$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) \
                    "$(stat -c %i "$lock")")
        while read -r _ _ _ _ _ file _; do
            [[ $file == "$id" ]] && return 0
        done </proc/locks
    done
    return 1
}

# Installs the packages that dpkg does not know as installed.
hairsalon_install() {
    local missing=() package
    for package in "${HAIRSALON_PACKAGES[@]}"; do
        [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == "install ok installed" ]] ||
            missing+=("$package")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "hairsalon: installing ${missing[*]} needs root, and there is no sudo here:" \
                 "install them as root, or run this as root" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    # Another apt or dpkg may be running (a fresh machine upgrades itself):
    # wait for its locks, here and in apt itself.
    if hairsalon_dpkg_busy; then
        echo "Waiting for another package manager to finish (at most ${HAIRSALON_LOCK_WAIT} s)..."
        local waited=0
        while hairsalon_dpkg_busy && ((waited < HAIRSALON_LOCK_WAIT)); do
            sleep 2
            waited=$((waited + 2))
        done
    fi
    export DEBIAN_FRONTEND=noninteractive
    local apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout="$HAIRSALON_LOCK_WAIT")
    if ! "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; then
        "${apt[@]}" update
        "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
    fi
}

# Configures build/ (release with debug info) and builds the given targets
# (everything when none are given), with $HAIRSALON_JOBS jobs (default: all cores).
hairsalon_build() {
    cmake -S "$HAIRSALON_ROOT" -B "$HAIRSALON_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          "${HAIRSALON_CMAKE_OPTIONS[@]}"
    local targets=()
    [[ $# -gt 0 ]] && targets=(--target "$@")
    cmake --build "$HAIRSALON_BUILD" -j"${HAIRSALON_JOBS:-$(nproc)}" "${targets[@]}"
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    hairsalon_install
    hairsalon_build hairsalon
    exec "$HAIRSALON_BUILD/host/hairsalon" "$@"
fi
