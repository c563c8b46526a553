#!/usr/bin/env bash
# Builds the headless tests (every test labelled `headless`) with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/ and runs them. Any sanitizer report fails the run:
# every report aborts its process, and in case a test ignores a child's exit status, the run also
# fails when any report shows up in the output of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_SANITIZE=ON \
    -DTESSEL_BUILD_GUI=OFF -DTESSEL_BUILD_BENCHMARKS=OFF
cmake --build build-sanitize -j "$jobs"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_instrumented_tests build-sanitize headless 'runtime error:|ERROR: (Address|Leak)Sanitizer'
