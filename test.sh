#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine and runs every test: the normal build, the
# Windows build (cross-built with MinGW-w64, its tests run under Wine, its tessel-cli.exe compared
# with the Linux one), the headless tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests of the threaded runs under ThreadSanitizer, and a bounded
# run of every fuzz target, and the page (the core compiled to WebAssembly, its tests under Node
# and in headless Chromium). Non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" \
    "${WINDOWS_PACKAGES[@]}"
ensure_locales "${TEST_LOCALES[@]}"

stage_times=()
stage() {
    local name=$1
    shift
    local start=$SECONDS
    echo "=== $name"
    "$@"
    stage_times+=("$(printf '%-32s %4d s' "$name" $((SECONDS - start)))")
}

build_and_test() {
    local jobs
    jobs=$(nproc)
    # Every test and benchmark, warnings as errors, whatever ./run.sh configured here before.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_BUILD_TESTS=ON \
        -DTESSEL_BUILD_BENCHMARKS=ON -DTESSEL_WERROR=ON
    cmake --build build -j "$jobs"
    ctest --test-dir build --output-on-failure -j "$jobs" --timeout "$TEST_TIMEOUT_SECONDS"
}

stage "build and test" build_and_test
# After the Linux build, whose tessel-cli and sample firmware the Windows one is compared with.
# The first run cross-builds wxWidgets, libpng, zlib and GoogleTest into ~/.cache/tessel-mingw.
stage "Windows build and tests (Wine)" scripts/windows.sh --test
stage "sanitizer build and tests" scripts/sanitize.sh
stage "thread sanitizer build and tests" scripts/threads.sh
stage "fuzz runs" scripts/fuzz.sh "${TESSEL_FUZZ_SECONDS:-60}"
# After the Linux build, whose tessel-cli the page is compared with. The first run compiles
# libpng, zlib and GoogleTest to WebAssembly into ~/.cache/tessel-web.
stage "web build and tests" scripts/web.sh --test

echo "=== stage times"
printf '%s\n' "${stage_times[@]}"
