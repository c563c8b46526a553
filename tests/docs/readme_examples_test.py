#!/usr/bin/env python3
"""Runs every command the README shows, as a new user would type it after ./run.sh, and compares
what it prints with what the README says it prints.

A fenced block whose lines begin with "$ " is a session: each "$ " line is a command, and the
lines after it, up to the next command, are its standard output. The commands run one after
another in one scratch folder, where build/ holds the programs and the sample firmware that the
README names, so that a command can use what an earlier one wrote.

Usage: readme_examples_test.py README TESSEL_CLI SAMPLE_FIRMWARE
"""

import os
import subprocess
import sys
import tempfile


def sessions(readme_text):
    """Yields each session of the README as a list of (command, expected output lines)."""
    in_block = False
    session = []
    for line in readme_text.splitlines():
        if line.startswith("```"):
            if in_block and session:
                yield session
            in_block = not in_block
            session = []
            continue
        if not in_block:
            continue
        if line.startswith("$ "):
            session.append((line[2:], []))
        elif session:
            session[-1][1].append(line)


def main():
    readme, cli, firmware = sys.argv[1:4]
    with open(readme, encoding="utf-8") as file:
        found = list(sessions(file.read()))
    if not found:
        print(f"{readme} shows no command to run")
        return 1
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        os.makedirs(os.path.join(scratch, "build", "sample"))
        os.symlink(cli, os.path.join(scratch, "build", "tessel-cli"))
        os.symlink(firmware, os.path.join(scratch, "build", "sample", "firmware.bin"))
        environment = dict(os.environ, LC_ALL="C", LANGUAGE="")
        for session in found:
            for command, expected in session:
                run = subprocess.run(["bash", "-c", command], cwd=scratch, env=environment,
                                     capture_output=True, text=True, timeout=60)
                printed = run.stdout.splitlines()
                if run.returncode != 0 or printed != expected:
                    failures += 1
                    print(f"$ {command}\n  exit status {run.returncode}")
                    print("  expected:\n" + "".join(f"    {line}\n" for line in expected))
                    print("  printed:\n" + "".join(f"    {line}\n" for line in printed))
                    print("  standard error:\n    " + run.stderr.replace("\n", "\n    "))
    commands = sum(len(session) for session in found)
    print(f"{commands - failures} of {commands} commands of {readme} print what it says")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
