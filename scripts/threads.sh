#!/usr/bin/env bash
# Builds the tests of the runs over several threads (the tests labelled `runs`) with
# ThreadSanitizer in build-threads/ and runs them. Only those test programs are built, headless,
# so the stage costs a few minutes. Any report fails the run: every report ends its process
# (halt_on_error), and the output is searched for reports as well.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
cmake -S . -B build-threads -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_SANITIZE_THREAD=ON \
    -DTESSEL_BUILD_GUI=OFF -DTESSEL_BUILD_BENCHMARKS=OFF
cmake --build build-threads -j "$jobs" --target \
    run_ahead_test safe_save_test safe_save_steps_test png_folder_export_test export_steps_test \
    png_files_import_test theme_apply_test sheet_test

export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

run_instrumented_tests build-threads runs 'WARNING: ThreadSanitizer|FATAL: ThreadSanitizer'
