#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine, builds, and starts Tessel on FIRMWARE, or on the
# sample firmware when none is given.
# Usage: ./run.sh [FIRMWARE]
set -euo pipefail

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    exit 1
fi

# The firmware is named relative to where the user stands, not to this folder.
firmware=""
if [ $# -ge 1 ]; then
    firmware=$(realpath -m -- "$1")
fi

cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages "${BUILD_PACKAGES[@]}"

# The window, the command line and the sample firmware: no tests or benchmarks, so none of their packages.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_BUILD_TESTS=OFF \
    -DTESSEL_BUILD_BENCHMARKS=OFF
cmake --build build -j "$(nproc)" --target tessel tessel-cli sample_firmware

exec build/tessel "${firmware:-build/sample/firmware.bin}"
