#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a bounded time from a
# fresh copy of its seed corpus, with the dictionary of its format (fuzz/NAME.dict). Non-zero on
# any finding (crash, sanitizer report, leak, timeout, slow input, a single allocation over
# MALLOC_LIMIT_MB or a resident size over RSS_LIMIT_MB); the inputs are left in
# build-fuzz/fuzz/runs/NAME/findings/.
# Usage: scripts/fuzz.sh [SECONDS [NAME...]]   (default 60 seconds, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

seconds=${1:-60}
shift || true
# No input of the targets needs more than a few MiB at once; a chunk length or a count read from
# the file that makes the code allocate more is a finding, even when the machine could afford it.
MALLOC_LIMIT_MB=256
RSS_LIMIT_MB=1024

# clang alone is not enough: libFuzzer's runtime comes in a package of its own.
have_libfuzzer() {
    command -v clang++ >/dev/null || return 1
    local probe
    probe=$(mktemp -d)
    echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
        >"$probe/probe.cpp"
    local status=0
    clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1 || status=1
    rm -rf "$probe"
    return "$status"
}
if ! have_libfuzzer; then
    echo "Skipping the fuzz runs: clang's libFuzzer runtime is not available."
    exit 0
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_FUZZ=ON \
    -DTESSEL_BUILD_GUI=OFF -DTESSEL_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz -j "$(nproc)" --target fuzzers

if [ $# -eq 0 ]; then
    for program in build-fuzz/fuzz/fuzz_*; do
        [ -x "$program" ] && set -- "$@" "${program##*/fuzz_}"
    done
fi

failed=()
for name in "$@"; do
    dictionary="fuzz/$name.dict"
    if [ ! -f "$dictionary" ]; then
        echo "No dictionary $dictionary for the fuzz target $name." >&2
        exit 1
    fi
    run="build-fuzz/fuzz/runs/$name"
    rm -rf "$run"
    mkdir -p "$run/corpus" "$run/findings"
    cp build-fuzz/fuzz/corpus/"$name"/* "$run/corpus/"
    echo "Fuzzing $name for $seconds s"
    status=0
    build-fuzz/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=25 \
        -malloc_limit_mb="$MALLOC_LIMIT_MB" -rss_limit_mb="$RSS_LIMIT_MB" -dict="$dictionary" \
        -print_final_stats=1 -artifact_prefix="$run/findings/" "$run/corpus" \
        >"$run/log.txt" 2>&1 || status=$?
    grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$run/log.txt" || true
    if [ "$status" -ne 0 ] || [ -n "$(ls -A "$run/findings")" ]; then
        tail -n 60 "$run/log.txt" >&2
        echo "Finding in $name: $(ls "$run/findings")" >&2
        echo "Replay with build-fuzz/fuzz/fuzz_$name $run/findings/FILE; fix it, add a test," \
            "and keep the input as a regression case (fuzz/regressions/$name/)." >&2
        failed+=("$name")
    fi
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "Fuzz findings in: ${failed[*]}" >&2
    exit 1
fi
