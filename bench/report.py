#!/usr/bin/env python3
"""Turns Google Benchmark JSON files into the ratios of bench/ratios.txt, one line each.

Usage: report.py RATIOS_FILE [--markdown] BENCHMARK_JSON...
Exit status 1 when a row names a benchmark that no JSON file holds; a missed goal is reported
in its line but is not an error, since it depends on the machine.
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


def read_aggregate(paths, aggregate):
    """The median or mean of the repetitions of each benchmark, or its only run without
    repetitions."""
    values = {}
    for path in paths:
        with open(path, encoding="utf-8") as file:
            for run in json.load(file)["benchmarks"]:
                name = run.get("run_name", run["name"])
                if run.get("run_type") == "aggregate":
                    if run.get("aggregate_name") == aggregate:
                        values[name] = run
                else:
                    values.setdefault(name, run)
    return values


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
    medians = read_aggregate(args[1:], "median")
    # A median hides repetitions that are slow every time something is done the first time (a
    # picture shown once, fresh memory); the mean shows them, and the goal holds for both.
    means = read_aggregate(args[1:], "mean")

    missing = False
    lines = []
    for row in rows:
        label, first, second, kind, comparison, bound, over = row
        names = (first,) if kind == "counter" else (first, second)
        absent = [name for name in names if name != "-" and name not in medians]
        if absent:
            missing = True
            lines.append((label, "not measured", "", f"{comparison} {bound:g}{SUFFIX[kind]}",
                          "no benchmark " + ", ".join(absent)))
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
        lines.append((label, f"{value:.2f}{SUFFIX[kind]}", f"{mean:.2f}{SUFFIX[kind]}",
                      f"{comparison} {bound:g}{SUFFIX[kind]}", verdict))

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
