#!/usr/bin/env bash
# Completes partial tessel-cli command lines in bash as bash-completion does, through the
# installed completion file, and checks what is offered; then checks that the file offers every
# subcommand and option that the program's own --help lists, so that the two cannot drift apart.
# Usage: CompletionTest.sh COMPLETION_FILE TESSEL_CLI BASH_COMPLETION SAMPLE_FIRMWARE
set -uo pipefail

# The tests run in a folder of their own, so the paths given are made absolute first.
completion_file=$(realpath -- "$1")
tessel_cli=$(realpath -- "$2")
sample_firmware=$(realpath -- "$4")
# bash-completion's own start-up: its helpers, then the file as it would load it.
source "$3"
source "$completion_file"

failures=0
checks=0

# The sorted, space-separated completions of LINE (the cursor at its end), run from the
# playground folder with tessel-cli as the command typed.
completions() {
    local line=$1
    local -a COMP_WORDS
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    local COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    local COMP_LINE=$line COMP_POINT=${#line}
    COMPREPLY=()
    _tessel_cli "$tessel_cli" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | paste -sd' ' -
}

expect() {
    local line=$1 expected=$2 actual
    actual=$(completions "$line")
    checks=$((checks + 1))
    if [[ $actual != "$expected" ]]; then
        printf 'FAIL: [%s]\n  expected: [%s]\n  actual:   [%s]\n' "$line" "$expected" "$actual"
        failures=$((failures + 1))
    fi
}

playground=$(mktemp -d)
trap 'rm -rf "$playground"' EXIT
cd "$playground" || exit 1
cp "$sample_firmware" fw.bin
touch pic3.png PHOTO.PNG notes.txt look.zip
mkdir theme themes2

# LINE (the cursor at its end) | what is offered
expect "tessel-cli " "apply-theme diff export export-all export-sheet import import-all import-sheet info list make-theme port verify"
expect "tessel-cli ex" "export export-all export-sheet"
expect "tessel-cli import-" "import-all import-sheet"
expect "tessel-cli -" "--help --version"
expect "tessel-cli --version " "apply-theme diff export export-all export-sheet import import-all import-sheet info list make-theme port verify"
expect "tessel-cli frob " ""
# FIRMWARE: any file, and folders to reach one.
expect "tessel-cli info " "PHOTO.PNG fw.bin look.zip notes.txt pic3.png theme themes2"
expect "tessel-cli info f" "fw.bin"
expect "tessel-cli list --all " "PHOTO.PNG fw.bin look.zip notes.txt pic3.png theme themes2"
# The options of each subcommand.
expect "tessel-cli info -" "--help --json"
expect "tessel-cli list -" "--all --all-formats --help --json"
expect "tessel-cli list fw.bin --" "--all --all-formats --help --json"
expect "tessel-cli verify -" "--help"
expect "tessel-cli export -" "--all-formats --help"
expect "tessel-cli import -" "--all-formats --dither --fit --help --output -o"
expect "tessel-cli import-all fw.bin theme -" "--all-formats --check --dither --fit --help --made-for --output --skip-mismatched -o"
expect "tessel-cli diff -" "--all-formats --help --json"
expect "tessel-cli port -" "--all-formats --from --help --json --output --to -o"
expect "tessel-cli port " "theme themes2"
expect "tessel-cli port theme --from f" "fw.bin"
expect "tessel-cli import --dither " "classic diffusion nearest ordered"
expect "tessel-cli import-all --dither=o" "ordered"
expect "tessel-cli import-all fw.bin --fit c" "contain cover"
expect "tessel-cli import --dither ordered --fit cover fw.bin " "12 3 40 7"
# ID: the pictures that the firmware on the line lists, each once.
expect "tessel-cli export fw.bin " "12 3 40 7"
expect "tessel-cli import fw.bin 1" "12"
expect "tessel-cli export missing.bin " ""
# With --all-formats the command takes the RGB565 pictures too, wherever the flag stands.
expect "tessel-cli export --all-formats fw.bin " "12 3 40 41 7"
expect "tessel-cli import fw.bin --all-formats 4" "40 41"
# PNG arguments: PNG files and folders; DIR: folders only.
expect "tessel-cli export fw.bin 12 " "PHOTO.PNG pic3.png theme themes2"
expect "tessel-cli import fw.bin 12 " "PHOTO.PNG pic3.png theme themes2"
expect "tessel-cli import fw.bin 12 p" "pic3.png"
expect "tessel-cli export-all fw.bin " "theme themes2"
expect "tessel-cli import-all fw.bin them" "theme themes2"
expect "tessel-cli import-all --output out.bin fw.bin " "theme themes2"
# The value of -o is any file, and it does not count as a positional argument.
expect "tessel-cli import -o " "PHOTO.PNG fw.bin look.zip notes.txt pic3.png theme themes2"
expect "tessel-cli import-all --output=n" "notes.txt"
expect "tessel-cli import -o new.bin fw.bin " "12 3 40 7"
# Past the last argument nothing is offered.
expect "tessel-cli verify fw.bin " ""
expect "tessel-cli diff fw.bin " "PHOTO.PNG fw.bin look.zip notes.txt pic3.png theme themes2"
expect "tessel-cli diff fw.bin fw.bin " ""
expect "tessel-cli export fw.bin 12 out.png " ""
# THEME: zip files and folders; a sheet is a PNG.
expect "tessel-cli apply-theme fw.bin " "look.zip theme themes2"
expect "tessel-cli apply-theme --dither " "classic diffusion nearest ordered"
expect "tessel-cli import-sheet fw.bin " "PHOTO.PNG pic3.png theme themes2"
expect "tessel-cli make-theme fw.bin " "PHOTO.PNG fw.bin look.zip notes.txt pic3.png theme themes2"
expect "tessel-cli make-theme fw.bin fw.bin " ""
expect "tessel-cli export-sheet --changed-from f" "fw.bin"

# What the program's help lists: its subcommands, and each one's options.
help_entries() {  # the first words of the entries of SECTION in the help of a command line
    local section=$1
    shift
    "$tessel_cli" "$@" --help | awk -v section="$section:" '
        /^[^ ]/ { inside = ($0 == section); next }
        inside && /^  [^ ]/ { print $1 }'
}
listed_subcommands=$(help_entries Subcommands | sort | paste -sd' ' -)
expect "tessel-cli " "$listed_subcommands"
for subcommand in $listed_subcommands; do
    options=$(help_entries Options "$subcommand" | tr ',' '\n' | sed '/^-h$/d' | sort |
        paste -sd' ' -)
    [[ $subcommand == import* ]] && prefix="fw.bin " || prefix=""
    expect "tessel-cli $subcommand $prefix-" "$options"
done

echo "$((checks - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
