#!/usr/bin/env bash
# Mutation testing of the core: breaks base/, model/, pixels/, png/ (and texts/) one small change
# at a time (a comparison or boolean operator swapped, a `!` dropped, a constant moved by one, a
# check or a statement deleted), rebuilds, runs the headless tests, and lists the changes that no
# test caught. It works on a copy of the tree in build-mutate/ (or --build-dir), configured and
# built there, so the checkout is never changed. Not a stage of ./test.sh: a full run takes hours,
# a sample of a hundred mutants about half an hour.
# Usage: scripts/mutate.sh [--sample N] [--seed S] [--files REGEX] [--kinds LIST] [--minutes M]
#                          [--jobs J] [--build-dir DIR] [--retry REPORT] [--list]   (--help says more)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
exec python3 scripts/mutate.py "$@"
