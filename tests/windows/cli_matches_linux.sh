#!/usr/bin/env bash
# Runs the Linux build's tessel-cli and the Windows build's tessel-cli.exe (under Wine) on the
# same firmware and PNG files, and fails unless each command gives the same standard output,
# standard error and exit status, and writes the same bytes: list, info (both also as JSON),
# verify, export-all's PNG files, the firmware that import-all writes from edited PNGs, and diff
# between the two firmwares; and, on a German desktop, a refusal, the help and list.
# Usage: cli_matches_linux.sh LINUX_CLI WINDOWS_CLI FIRMWARE WINEPREFIX
set -euo pipefail
linux_cli=$1 windows_cli=$2 sample=$3
export WINEPREFIX=$4 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Every file and folder is named beyond ASCII, with a space, as a user's often are.
work=$(mktemp -d)/"Übung ñ"
mkdir -p "$work"
trap 'rm -rf "$(dirname "$work")"' EXIT
firmware=$work/"fïrmwäre.bin"
cp "$sample" "$firmware"
failures=0

# Runs one command with both programs, NAME naming the run's files. With WRITES set, the command
# writes that file or folder: each program's is kept as WRITES.linux and WRITES.windows, and
# must hold the same bytes. With INPUT set, each program reads that file on standard input.
both() {
    local name=$1
    shift
    local writes=${WRITES:-} input=${INPUT:-/dev/null}
    local system program
    for system in linux windows; do
        program=("$linux_cli")
        if [ "$system" = windows ]; then
            program=(wine "$windows_cli")
        fi
        local status=0
        "${program[@]}" "$@" <"$input" >"$work/$name.$system.out" 2>"$work/$name.$system.err" ||
            status=$?
        echo "$status" >"$work/$name.$system.status"
        if [ -n "$writes" ]; then
            rm -rf "$writes.$system"
            mv "$writes" "$writes.$system"
        fi
    done
    local part
    for part in out err status; do
        if ! cmp -s "$work/$name.linux.$part" "$work/$name.windows.$part"; then
            echo "FAIL $name: the standard $part differs:" >&2
            diff "$work/$name.linux.$part" "$work/$name.windows.$part" >&2 || true
            failures=$((failures + 1))
            return 0
        fi
    done
    if [ -n "$writes" ] && ! diff -r "$writes.linux" "$writes.windows" >&2; then
        echo "FAIL $name: the files written differ" >&2
        failures=$((failures + 1))
        return 0
    fi
    echo "ok   $name (status $(cat "$work/$name.linux.status"))"
}

both list list "$firmware"
both list-all list --all "$firmware"
both list-json list --json "$firmware"
both info info "$firmware"
both info-json info --json "$firmware"
both verify verify "$firmware"
both missing info "$work/missing.bin"
both verify-missing verify "$work/missing.bin"
# "-": the firmware from standard input, every byte of it, and a PNG to standard output.
INPUT=$firmware both list-stdin list --all -
INPUT=$firmware both info-stdin info -
INPUT=$firmware both export-stdout export - 12 -
if ! cmp -s "$work/list-all.linux.out" "$work/list-stdin.windows.out"; then
    echo "FAIL tessel-cli.exe lists a firmware on standard input otherwise than its file" >&2
    failures=$((failures + 1))
fi
# "/?" asks a Windows program for its help.
wine "$windows_cli" list "/?" >"$work/slash-help.out" 2>&1 </dev/null || true
"$linux_cli" list --help >"$work/dash-help.out"
if ! cmp -s "$work/slash-help.out" "$work/dash-help.out"; then
    echo "FAIL tessel-cli.exe list /? does not print list's help:" >&2
    diff "$work/dash-help.out" "$work/slash-help.out" >&2 || true
    failures=$((failures + 1))
fi

WRITES=$work/bïlder both export-all export-all "$firmware" "$work/bïlder"
if [ -z "$(ls "$work/bïlder.linux")" ]; then
    echo "FAIL export-all wrote no PNG file" >&2
    failures=$((failures + 1))
fi

# Edited pictures: each exported PNG with its colours inverted.
mkdir "$work/geändert"
for png in "$work/bïlder.linux"/*.png; do
    pngtopnm -alpha "$png" >"$work/alpha.pgm"
    pngtopnm "$png" | pnminvert | pnmtopng -alpha="$work/alpha.pgm" >"$work/geändert/$(basename "$png")"
done
WRITES=$work/neü.bin both import-all import-all "$firmware" "$work/geändert" -o "$work/neü.bin"
if cmp -s "$firmware" "$work/neü.bin.linux"; then
    echo "FAIL import-all changed nothing" >&2
    failures=$((failures + 1))
fi
both verify-imported verify "$work/neü.bin.linux"
both diff diff "$firmware" "$work/neü.bin.linux"

# On a German desktop, where Windows shows its own texts in German: the same German words on both
# systems, from the same catalogue, and what scripts read as it is in English.
german() {
    LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de "$@"
}
german both missing-german info "$work/missing.bin"
german both help-german --help
german both list-german list "$firmware"
if cmp -s "$work/missing.linux.err" "$work/missing-german.linux.err"; then
    echo "FAIL the refusal of a missing file reads the same in German as in English" >&2
    failures=$((failures + 1))
fi
if ! cmp -s "$work/list.linux.out" "$work/list-german.linux.out"; then
    echo "FAIL list writes otherwise in German" >&2
    failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
    echo "tessel-cli.exe differs from tessel-cli in $failures check(s)" >&2
    exit 1
fi
echo "tessel-cli.exe gives what tessel-cli gives"
