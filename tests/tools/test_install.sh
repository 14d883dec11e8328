#!/usr/bin/env bash
# The install step of tools/play.sh and tools/test.sh, with stand-ins for
# dpkg-query, apt-get, id, sudo and sleep: what each script installs, the
# wait for another package manager's lock, and a user without sudo. A real
# lock (flock on a file of our own) is seen as busy.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/hairsalon-install-test-XXXXXX")"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() {  # check WHAT CONDITION...
    local what="$1"
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $what"
    fi
}
contains() { [[ "$1" == *"$2"* ]]; }
lacks() { [[ "$1" != *"$2"* ]]; }
lines() { local n=0 line; while IFS= read -r line; do n=$((n + 1)); done <<<"$1"; echo "$n"; }

# Stand-ins: installed packages from $STUB_INSTALLED (ALL: every package the
# script wants), the uid from $STUB_UID,
# sudo only when $STUB_SUDO is 1; apt-get and sudo note their arguments.
stubs="$work/bin"
mkdir -p "$stubs"
cat >"$stubs/dpkg-query" <<'STUB'
#!/bin/bash
for p in $STUB_INSTALLED; do [[ $p == "${!#}" ]] && { printf 'install ok installed'; exit 0; }; done
exit 1
STUB
cat >"$stubs/apt-get" <<'STUB'
#!/bin/bash
echo "apt-get $*" >>"$STUB_LOG"
STUB
cat >"$stubs/id" <<'STUB'
#!/bin/bash
echo "${STUB_UID:-0}"
STUB
cat >"$stubs/sleep" <<'STUB'
#!/bin/bash
STUB
cat >"$stubs/sudo.real" <<'STUB'
#!/bin/bash
echo "sudo $*" >>"$STUB_LOG"
"$@"
STUB
chmod +x "$stubs"/*

# Runs SCRIPT's install step (play or test) with the stand-ins; $busy_polls
# is how many lock checks say busy. Sets out, status and log.
install() {
    local script="$1"
    rm -f "$work/log" "$stubs/sudo"
    [[ ${STUB_SUDO:-0} == 1 ]] && cp "$stubs/sudo.real" "$stubs/sudo"
    out=$(
        export STUB_LOG="$work/log" STUB_INSTALLED STUB_UID
        source "$root/tools/play.sh"
        # As tools/test.sh does (checked below).
        if [[ $script == test ]]; then HAIRSALON_PACKAGES+=("${HAIRSALON_TEST_PACKAGES[@]}"); fi
        [[ $STUB_INSTALLED == ALL ]] && STUB_INSTALLED="${HAIRSALON_PACKAGES[*]}"
        polls=0
        hairsalon_dpkg_busy() { polls=$((polls + 1)); ((polls <= ${busy_polls:-0})); }
        PATH="$stubs"
        hairsalon_install 2>&1
    )
    status=$?
    log=$(cat "$work/log" 2>/dev/null)
}

# Nothing missing: apt is not asked.
STUB_INSTALLED=ALL
STUB_UID=0
install play
check "all there: success" test "$status" -eq 0
check "all there: no apt" test -z "$log"
check "all there: silent" test -z "$out"

# Playing needs neither GoogleTest nor Google Benchmark; the tests do.
check "test.sh adds the test packages" \
    grep -qF 'HAIRSALON_PACKAGES+=("${HAIRSALON_TEST_PACKAGES[@]}")' "$root/tools/test.sh"
STUB_INSTALLED=cmake
install test
check "tests: installs GoogleTest and Benchmark" contains "$log" "libgtest-dev libbenchmark-dev"
STUB_INSTALLED="cmake"
install play
check "play: installs SDL" contains "$log" "libsdl2-dev"
check "play: no GoogleTest" lacks "$log" "libgtest-dev"
check "play: no Benchmark" lacks "$log" "libbenchmark-dev"
check "play: apt waits for the lock" contains "$log" "-o DPkg::Lock::Timeout=300 install"
check "play: says nothing of waiting when nothing waits" lacks "$out" "Waiting"

# Another package manager holds the lock for a while: one line, then apt.
busy_polls=3 install play
check "busy: waits" test "$status" -eq 0
check "busy: one waiting line" test "$(grep -c Waiting <<<"$out")" -eq 1
check "busy: apt after the wait" contains "$log" "apt-get -o DPkg::Lock::Timeout=300 install"

# A user: with sudo, through sudo; without it, one clear line and no apt.
STUB_UID=1000 STUB_SUDO=1 install play
check "sudo: used" contains "$log" "sudo apt-get"
STUB_UID=1000 STUB_SUDO=0 install play
check "no sudo: fails" test "$status" -ne 0
check "no sudo: no apt" test -z "$log"
check "no sudo: one line" test "$(lines "$out")" -eq 1
check "no sudo: says why" contains "$out" "needs root, and there is no sudo here"
check "no sudo: no shell error" lacks "$out" "command not found"

# The real check: a lock held on one of the listed files is seen.
lockfile="$work/lock"
: >"$lockfile"
busy_real() (
    source "$root/tools/play.sh"
    HAIRSALON_DPKG_LOCKS=("$work/absent" "$lockfile")
    hairsalon_dpkg_busy
)
free_real() { ! busy_real; }
check "free lock: not busy" free_real
flock "$lockfile" bash -c 'touch "$1.held"; while [[ -e "$1.held" ]]; do sleep 0.05; done' _ "$lockfile" &
holder=$!
for ((i = 0; i < 200; i++)); do [[ -e "$lockfile.held" ]] && break; sleep 0.05; done
check "held lock: busy" busy_real
rm -f "$lockfile.held"
wait "$holder"

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
