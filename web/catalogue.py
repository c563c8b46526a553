#!/usr/bin/env python3
"""Turns a gettext catalogue (po/LANG.po) into what the page reads: one JSON object of the English
texts to their translations. Entries marked fuzzy and entries not yet translated are left out, so
that the page says them in English, as gettext does.

Usage: catalogue.py LANG.po OUTPUT.json
"""

import json
import sys

ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r", "a": "\a", "b": "\b",
           "f": "\f", "v": "\v"}


def unquote(text):
    """The C string literal `text`, quotes included, as the text it stands for."""
    text = text.strip()
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise ValueError(f"not a quoted string: {text}")
    out, i, body = [], 0, text[1:-1]
    while i < len(body):
        if body[i] == "\\" and i + 1 < len(body):
            out.append(ESCAPES.get(body[i + 1], body[i + 1]))
            i += 2
        else:
            out.append(body[i])
            i += 1
    return "".join(out)


def entries(lines):
    """Each entry of the catalogue as a dict of its keywords (msgid, msgstr, msgstr[0], ...)
    and whether it is fuzzy."""
    entry, keyword, fuzzy = {}, None, False
    for line in lines + [""]:
        line = line.rstrip("\n")
        if not line.strip():
            if entry:
                yield entry, fuzzy
            entry, keyword, fuzzy = {}, None, False
        elif line.startswith("#,"):
            fuzzy = fuzzy or "fuzzy" in line
        elif line.startswith("#"):
            continue
        elif line.startswith('"'):
            entry[keyword] += unquote(line)
        else:
            keyword, _, value = line.partition(" ")
            entry[keyword] = unquote(value)


def main():
    source, output = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as po:
        lines = po.readlines()
    catalogue = {}
    for entry, fuzzy in entries(lines):
        english = entry.get("msgid", "")
        translation = entry.get("msgstr", entry.get("msgstr[0]", ""))
        if english and translation and not fuzzy and "msgctxt" not in entry:
            catalogue[english] = translation
    with open(output, "w", encoding="utf-8") as out:
        json.dump(catalogue, out, ensure_ascii=False, sort_keys=True)


if __name__ == "__main__":
    main()
