#!/usr/bin/env python3
"""Turns a gettext catalogue (po/LANG.po) into what the page reads: a JSON object holding "texts",
the English texts to their translations, "plurals", each plural sentence's English singular to
its translated forms, and "pluralRule", the language's rule as its header gives it. Entries marked
fuzzy and entries not yet translated are left out, so that the page says them in English, as
gettext does.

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
    texts, plurals, rule = {}, {}, "n != 1"
    for entry, fuzzy in entries(lines):
        english = entry.get("msgid", "")
        if not english:
            for line in entry.get("msgstr", "").splitlines():
                if line.startswith("Plural-Forms:") and "plural=" in line:
                    rule = line.split("plural=", 1)[1].strip().rstrip(";").strip()
                    if rule.startswith("(") and rule.endswith(")"):
                        rule = rule[1:-1].strip()
            continue
        if fuzzy or "msgctxt" in entry:
            continue
        if "msgid_plural" in entry:
            forms = [entry[key] for key in sorted(k for k in entry if k.startswith("msgstr["))]
            if forms and all(forms):
                plurals[english] = forms
        elif entry.get("msgstr"):
            texts[english] = entry["msgstr"]
    with open(output, "w", encoding="utf-8") as out:
        json.dump({"texts": texts, "plurals": plurals, "pluralRule": rule}, out,
                  ensure_ascii=False, sort_keys=True)


if __name__ == "__main__":
    main()
