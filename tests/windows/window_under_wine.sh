#!/usr/bin/env bash
# Starts tessel.exe under Wine on an X server of its own with FIRMWARE open, waits for its window,
# closes it as a user does (Alt+F4 on the focused window) and checks that it quits by itself
# with status 0. Also checks that it kept its settings where a Windows program keeps them.
# Usage: window_under_wine.sh TESSEL_EXE FIRMWARE WINEPREFIX
# With TESSEL_WINE_SCREENSHOT=FILE.png it also writes what the screen showed before the close.
set -euo pipefail
inside=false
if [ "${1:-}" = "--inside" ]; then
    inside=true
    shift
fi
exe=$1 firmware=$2 prefix=$3
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

inner() {
    local log
    log=$(mktemp)
    wine "$exe" "$firmware" >"$log" 2>&1 &
    local program=$!
    local window=""
    for _ in $(seq 1 120); do
        window=$(xdotool search --onlyvisible --name "Tessel v2.0" 2>/dev/null | head -n 1 || true)
        if [ -n "$window" ]; then
            break
        fi
        if ! kill -0 "$program" 2>/dev/null; then
            echo "tessel.exe quit before its window showed:" >&2
            cat "$log" >&2
            return 1
        fi
        sleep 0.5
    done
    if [ -z "$window" ]; then
        echo "no window of tessel.exe within a minute" >&2
        kill "$program" 2>/dev/null || true
        return 1
    fi
    echo "window: $(xdotool getwindowname "$window")"
    # Let the window finish laying itself out before it is asked to close.
    sleep 2
    if [ -n "${TESSEL_WINE_SCREENSHOT:-}" ]; then
        xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$TESSEL_WINE_SCREENSHOT"
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key alt+F4
    local status=0
    for _ in $(seq 1 60); do
        if ! kill -0 "$program" 2>/dev/null; then
            break
        fi
        sleep 0.5
    done
    if kill -0 "$program" 2>/dev/null; then
        echo "tessel.exe did not quit after Alt+F4" >&2
        kill "$program" 2>/dev/null || true
        return 1
    fi
    wait "$program" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "tessel.exe exited with status $status:" >&2
        cat "$log" >&2
        return 1
    fi
    echo "tessel.exe quit with status 0"
    local settings
    settings=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Tessel/tessel.conf' |
        head -n 1)
    if [ -z "$settings" ]; then
        echo "tessel.exe kept no settings in %APPDATA%\\Tessel" >&2
        return 1
    fi
    echo "settings: ${settings#"$WINEPREFIX/"}"
}

if [ "$inside" = true ]; then
    # The server of programs run before without a display would keep this window off this one.
    wineserver -w
    inner
else
    xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
fi
