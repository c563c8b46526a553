#!/usr/bin/env python3
"""Checks each translation against the template the build made from the sources.

Usage: check_translations.py TEMPLATE PO...

A translation passes when msgfmt accepts it with its checks (format placeholders of the same
kinds in the same order, one mnemonic where the English has one), none of its entries is
untranslated or fuzzy, it holds every text of the template, and each menu item keeps the
accelerator that follows its tab in English.
"""

import re
import subprocess
import sys


def run(*command):
    return subprocess.run(command, capture_output=True, text=True)


def entries(po_path):
    """The (msgid, msgstr forms) pairs of a PO file, header and obsolete entries left out."""
    text = open(po_path, encoding="utf-8").read()
    pairs = []
    for block in text.split("\n\n"):
        lines = [line for line in block.splitlines() if not line.startswith("#")]
        fields = {}
        key = None
        for line in lines:
            match = re.match(r'^(msgid|msgid_plural|msgstr(?:\[\d+\])?|msgctxt) "(.*)"$', line)
            if match:
                key = match.group(1)
                fields[key] = match.group(2)
            elif line.startswith('"') and key:
                fields[key] += line[1:-1]
        if "msgid" in fields and fields["msgid"]:
            forms = [value for name, value in fields.items() if name.startswith("msgstr")]
            pairs.append((fields["msgid"], forms))
    return pairs


def accelerator(text):
    return text.split("\\t", 1)[1] if "\\t" in text else None


def check(template, po_path):
    failures = []
    checked = run("msgfmt", "--check", "--check-accelerators=&", "--statistics",
                  "--output-file=/dev/null", po_path)
    if checked.returncode != 0:
        failures.append("msgfmt --check refused it:\n" + checked.stderr)
    elif "untranslated" in checked.stderr or "fuzzy" in checked.stderr:
        failures.append("msgfmt counts entries that are not done: " + checked.stderr.strip())
    for option in ("--untranslated", "--only-fuzzy"):
        left = run("msgattrib", option, "--no-obsolete", po_path)
        if left.returncode != 0 or left.stdout.strip():
            failures.append("msgattrib %s finds:\n%s%s" % (option, left.stdout, left.stderr))
    compared = run("msgcmp", po_path, template)
    if compared.returncode != 0:
        failures.append("texts of the template missing from it:\n" + compared.stderr)
    for msgid, forms in entries(po_path):
        for form in forms:
            if accelerator(form) != accelerator(msgid):
                failures.append("the accelerator of %r became %r" % (msgid, form))
    return failures


def main():
    template, *translations = sys.argv[1:]
    failed = False
    for po_path in translations:
        for failure in check(template, po_path):
            print("%s: %s" % (po_path, failure))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
