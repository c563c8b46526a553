#!/usr/bin/env bash
# The set-up scripts wait while another package manager holds the package lock, and say so,
# instead of failing at once with apt's "Could not get lock". A lock file of the test's own
# stands for dpkg's, held as long as the test says.
# Usage: PackageLockTest.sh SETUP_SCRIPT
set -uo pipefail

source "$1"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
PACKAGE_LOCKS=("$folder/lock-frontend")
# The test runs as whoever runs it and reads only its own locks; apt-get itself never runs, its
# command line is written down instead.
as_root() {
    if [ "$1" = env ]; then
        echo "$*" >>"$folder/apt-get-runs"
        return 0
    fi
    "$@"
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Holds the lock for SECONDS in the background, once it is taken: the process holding it is the
# one started, so that ending it frees the lock.
hold_lock() {
    flock --no-fork "${PACKAGE_LOCKS[0]}" sleep "$1" &
    holder=$!
    local tries=0
    until [ -n "$(package_lock_holder)" ] || [ $tries -ge 50 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
}

# Nobody holds it: nothing is said and nothing waited for.
said=$(wait_for_package_lock 2>&1) || fail "a free lock was not taken as free"
[ -z "$said" ] || fail "a free lock was talked about: $said"

# Held for a while: the wait is said, with who holds the lock, and lasts until it is free.
PACKAGE_LOCK_TIMEOUT_SECONDS=60
hold_lock 3
said=$(wait_for_package_lock 2>&1) || fail "the wait for a lock freed in time failed"
kill -0 "$holder" 2>/dev/null && fail "the wait ended while the lock was still held"
[[ $said == *"Waiting for the package lock, which process $holder (sleep) holds"* ]] ||
    fail "the wait was not said: $said"
[[ $said == *"The package lock is free; going on."* ]] || fail "the end of the wait was not said: $said"
wait "$holder"

# apt-get runs only once the lock is free, told to wait for dpkg's lock itself.
hold_lock 2
apt_get install -y hello 2>/dev/null || fail "apt_get failed after the lock was freed"
kill -0 "$holder" 2>/dev/null && fail "apt-get ran while the lock was held"
grep -q -- "apt-get -o DPkg::Lock::Timeout=60 install -y hello" "$folder/apt-get-runs" ||
    fail "apt-get was not told to wait: $(cat "$folder/apt-get-runs")"
wait "$holder"

# Held for longer than the scripts wait: they give up, saying why, and run nothing.
PACKAGE_LOCK_TIMEOUT_SECONDS=2
rm -f "$folder/apt-get-runs"
hold_lock 30
said=$(apt_get update -qq 2>&1) && fail "a lock held past the time limit was taken as free"
[[ $said == *"The package lock is still held by process $holder"* ]] ||
    fail "giving up was not said: $said"
[ -e "$folder/apt-get-runs" ] && fail "apt-get ran although the lock was never freed"
kill "$holder"
wait "$holder" 2>/dev/null

if [ $failures -gt 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
echo "package lock: all checks passed"
