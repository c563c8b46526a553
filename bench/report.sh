#!/usr/bin/env bash
# Builds build-release/ in Release, runs every benchmark program (build-release/bench/*_bench)
# and prints the ratios listed in bench/ratios.txt, one line each, measured in the same run.
# Usage: bench/report.sh [--markdown]   (--markdown prints the table for the README instead)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTESSEL_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build-release -j "$(nproc)" >/dev/null

results=build-release/bench/results
rm -rf "$results"
mkdir -p "$results"
for program in build-release/bench/*_bench; do
    [ -x "$program" ] || continue
    echo "Running ${program##*/}" >&2
    # Repetitions in random interleaving, so that a drift of the machine during the run does not
    # favour one side of a ratio; the report takes the medians.
    "$program" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true --benchmark_out_format=json \
        --benchmark_out="$results/${program##*/}.json" >&2
done
python3 bench/report.py bench/ratios.txt "$@" "$results"/*.json
