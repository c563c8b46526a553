#!/usr/bin/env bash
# Runs the Windows build's window tests (window_test.exe) under Wine in an X server of its own:
# they make real windows, which Wine draws through X.
# Usage: window_test_under_wine.sh WINDOW_TEST_EXE WINEPREFIX [GTEST_ARGUMENTS...]
set -euo pipefail
inside=false
if [ "${1:-}" = "--inside" ]; then
    inside=true
    shift
fi
exe=$1 prefix=$2
shift 2
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ "$inside" = true ]; then
    # The server of programs run before without a display would keep these windows off this one.
    wineserver -w
    # Wine's own console output is in the system's code page; the tests' is UTF-8.
    wine "$exe" "$@"
else
    xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$exe" "$prefix" "$@"
fi
