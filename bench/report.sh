#!/usr/bin/env bash
# Builds build-release/ in Release, runs every benchmark program (build-release/bench/*_bench)
# and prints the ratios listed in bench/ratios.txt, one line each, measured in the same run.
# Usage: bench/report.sh [--markdown]   (--markdown prints the table for docs/performance.md)
# TESSEL_BENCH_CORES=0-3 runs every benchmark program on those cores only (taskset's list), so
# that a busy machine's other work does not move between the two sides of a ratio; the load
# average before and after the run is printed, since other programs share those cores too.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

# Only what the benchmarks run: the tests are not needed here and would take most of a fresh build.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTESSEL_BUILD_BENCHMARKS=ON \
    -DTESSEL_BUILD_TESTS=OFF >/dev/null
cmake --build build-release -j "$(nproc)" >/dev/null

# Programs that need a display; they get a private X server when there is none.
NEEDS_DISPLAY=" preview_bench window_bench window_runs_bench "

echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg); cores: ${TESSEL_BENCH_CORES:-all}" >&2
results=build-release/bench/results
rm -rf "$results"
mkdir -p "$results"
for program in build-release/bench/*_bench; do
    [ -x "$program" ] || continue
    name=${program##*/}
    echo "Running $name" >&2
    wrapper=()
    if [[ $NEEDS_DISPLAY == *" $name "* && -z ${DISPLAY:-} ]]; then
        wrapper=(xvfb-run -a -s "-screen 0 1280x1024x24")
    fi
    if [[ -n ${TESSEL_BENCH_CORES:-} ]]; then
        wrapper+=(taskset -c "$TESSEL_BENCH_CORES")
    fi
    # Repetitions in random interleaving, so that a drift of the machine during the run does not
    # favour one side of a ratio; the report takes the medians.
    # NO_AT_BRIDGE keeps GTK from looking for an accessibility bus, which a test machine lacks.
    NO_AT_BRIDGE=1 "${wrapper[@]}" "$program" --benchmark_repetitions=5 \
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
        --benchmark_out_format=json --benchmark_out="$results/$name.json" >&2
done
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
python3 bench/report.py bench/ratios.txt "$@" "$results"/*.json
