#!/usr/bin/env bash
# Makes docs/tessel-window.png, the picture of the window at the top of the README and in the
# AppStream metadata: the built window on the sample firmware, in a private X server with no
# window manager, so that the picture is the window's own rendering and nothing of a desktop's.
# Usage: scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${SCREENSHOT_PACKAGES[@]}"

output=$(realpath -m -- "${1:-docs/tessel-window.png}")

if [ "${TESSEL_SCREENSHOT_IN_X:-}" != 1 ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$(nproc)" --target tessel sample_firmware
    # The same script again, inside the private X server.
    TESSEL_SCREENSHOT_IN_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$output"
fi

build/tessel build/sample/firmware.bin &
window_pid=$!
trap 'kill "$window_pid" 2>/dev/null || true' EXIT

# The window is ready once its title names the firmware it opened.
window=""
for _ in $(seq 100); do
    window=$(xwininfo -root -tree | awk '/ - Tessel v2\.0": / { print $1; exit }')
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "screenshot.sh: the window did not open the sample firmware" >&2
    exit 1
fi
# Its first paint follows the title; give the toolkit time to draw the preview.
sleep 2

mkdir -p "$(dirname "$output")"
xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmtopng -compression 9 >"$output.tmp"
mv "$output.tmp" "$output"
echo "Wrote $output"
