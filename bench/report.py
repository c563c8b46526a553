#!/usr/bin/env python3
"""Turns Google Benchmark JSON files into the ratios of bench/ratios.txt, one line each.

Usage: report.py RATIOS_FILE [--markdown] BENCHMARK_JSON...
Exit status 1 when a row names a benchmark that no JSON file holds or that failed in any of its
repetitions (its figure would be taken over the runs that did not fail, or over none); a missed
goal is reported in its line but is not an error, since it depends on the machine.
"""

import json
import operator
import os
import platform
import subprocess
import sys
import time

UNIT_TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
COMPARISONS = {"<=": operator.le, "<": operator.lt, ">=": operator.ge, ">": operator.gt}
SUFFIX = {"time": " x", "throughput": " x", "absolute": " ms", "counter": ""}


def read_rows(path):
    rows = []
    with open(path, encoding="utf-8") as table:
        for line in table:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = [field.strip() for field in line.split("|")]
            if len(fields) not in (5, 6):
                raise SystemExit(f"{path}: a row has 5 or 6 columns: '{line}'")
            label, first, second, kind, goal = fields[:5]
            over = fields[5] if len(fields) == 6 else None
            if kind not in SUFFIX:
                raise SystemExit(f"{path}: unknown kind '{kind}' in row '{label}'")
            comparison, _, bound = goal.partition(" ")
            if comparison not in COMPARISONS:
                raise SystemExit(f"{path}: goal '{goal}' must be like '<= 1.3' in row '{label}'")
            rows.append((label, first, second, kind, comparison, float(bound), over))
    return rows


def read_runs(paths):
    runs = []
    for path in paths:
        with open(path, encoding="utf-8") as file:
            runs.extend(json.load(file)["benchmarks"])
    return runs


def read_aggregate(runs, aggregate):
    """The median or mean of the repetitions of each benchmark, or its only run without
    repetitions."""
    values = {}
    for run in runs:
        name = run.get("run_name", run["name"])
        if run.get("run_type") == "aggregate":
            if run.get("aggregate_name") == aggregate:
                values[name] = run
        elif not run.get("error_occurred"):
            values.setdefault(name, run)
    return values


def read_failures(runs):
    """What each benchmark that failed in any repetition said. Google Benchmark leaves a failed
    repetition out of the aggregates, so a benchmark that fails now and then still has a median,
    and one that fails every time has none."""
    failures = {}
    for run in runs:
        if run.get("error_occurred"):
            failures.setdefault(run.get("run_name", run["name"]),
                                run.get("error_message") or "no reason given")
    return failures


def milliseconds(run):
    return run["real_time"] * UNIT_TO_MS[run["time_unit"]]


def measure(row, medians):
    _, first, second, kind, _, _, _ = row
    a = medians[first]
    if kind == "absolute":
        return milliseconds(a)
    if kind == "counter":
        return a[second]
    b = medians[second]
    if kind == "time":
        return milliseconds(a) / milliseconds(b)
    return a["bytes_per_second"] / b["bytes_per_second"]


def machine():
    model = platform.processor() or "unknown processor"
    try:
        for line in subprocess.run(["lscpu"], capture_output=True, text=True).stdout.splitlines():
            if line.startswith("Model name:"):
                model = line.split(":", 1)[1].strip()
    except OSError:
        pass
    return f"{model}, {os.cpu_count()} cores"


def main():
    args = sys.argv[1:]
    markdown = "--markdown" in args
    args = [arg for arg in args if arg != "--markdown"]
    if len(args) < 2:
        raise SystemExit(__doc__)
    rows = read_rows(args[0])
    runs = read_runs(args[1:])
    medians = read_aggregate(runs, "median")
    # A median hides repetitions that are slow every time something is done the first time (a
    # picture shown once, fresh memory); the mean shows them, and the goal holds for both.
    means = read_aggregate(runs, "mean")
    failures = read_failures(runs)

    missing = False
    lines = []
    for row in rows:
        label, first, second, kind, comparison, bound, over = row
        names = [name for name in ((first,) if kind == "counter" else (first, second))
                 if name != "-"]
        goal = f"{comparison} {bound:g}{SUFFIX[kind]}"
        failed = [f"{name} failed: {failures[name]}" for name in names if name in failures]
        if failed:
            missing = True
            lines.append((label, "failed", "", goal, "FAILED (" + "; ".join(failed) + ")"))
            continue
        absent = [name for name in names if name not in medians]
        if not absent and kind == "counter" and second not in medians[first]:
            absent = [f"counter {second} of {first}"]
        if absent:
            missing = True
            lines.append((label, "not measured", "", goal, "FAILED (no benchmark " +
                          ", ".join(absent) + ")"))
            continue
        value = measure(row, medians)
        mean = measure(row, means)
        met = COMPARISONS[comparison](value, bound) and COMPARISONS[comparison](mean, bound)
        verdict = "met" if met else "MISSED"
        if over is not None:
            # A share of nothing meets any goal; it must have been taken over something.
            items = medians[first].get(over, 0)
            met = met and items > 0
            verdict = f"{'met' if met else 'MISSED'} (over {items:,.0f} {over})"
        lines.append((label, f"{value:.2f}{SUFFIX[kind]}", f"{mean:.2f}{SUFFIX[kind]}", goal,
                      verdict))

    if markdown:
        print(f"Measured {time.strftime('%Y-%m-%d')} on {machine()}, by `bench/report.sh`.")
        print()
        print("| Ratio | Median | Mean | Goal | |")
        print("|---|---|---|---|---|")
        for line in lines:
            print("| " + " | ".join(line) + " |")
    else:
        width = max(len(line[0]) for line in lines)
        for label, value, mean, goal, verdict in lines:
            print(f"{label:<{width}}  {value:>12}  mean {mean:>12}  (goal {goal})  {verdict}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
