#!/usr/bin/env python3
"""Reads the built manual pages as man shows them, in every kind of locale, and checks what they
say.

- A character outside ASCII reaches man as groff's escape for it, never as raw bytes, which a
  locale without it shows as question marks: the page source is ASCII, and neither the C nor a
  UTF-8 rendering holds "??" or a replacement character. tessel-cli's diff line shows its sizes
  as "W×H → W×H" in UTF-8 and as "WxH -> WxH" under C.
- tessel-cli(1)'s EXIT STATUS has an entry for every exit status cli/ExitStatus.h defines.
- tessel(1) describes every window command that docs/window.md lists.

Usage: manual_pages_test.py EXIT_STATUS_HEADER WINDOW_MANUAL CLI_PAGE [WINDOW_PAGE]
"""

import gzip
import os
import re
import subprocess
import sys

failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text)


def rendered(page, locale):
    """The page as man shows it under LC_ALL=locale, wide enough that no line is broken."""
    environment = dict(os.environ, LC_ALL=locale, LANGUAGE="", MANWIDTH="200")
    result = subprocess.run(["man", "--warnings", "-l", page], env=environment,
                            capture_output=True, check=False)
    if result.returncode != 0 or result.stderr:
        fail("man -l %s under %s (%d): %s" % (page, locale, result.returncode,
                                             result.stderr.decode(errors="replace")))
    text = result.stdout.decode("utf-8", errors="replace")
    # Bold and underlined letters come as overstrikes when man writes to a pipe.
    return re.sub(r".\x08", "", text)


def section(text, title):
    """The lines of the section TITLE of a rendered page."""
    match = re.search(r"^%s\n(.*?)(?=^\S)" % re.escape(title), text, re.M | re.S)
    return match.group(1) if match else ""


def check_characters(page):
    with gzip.open(page, "rb") as source:
        raw = source.read()
    outside = sorted({byte for byte in raw if byte > 0x7F})
    if outside:
        line = raw[:raw.index(bytes([outside[0]]))].count(b"\n") + 1
        fail("%s holds bytes outside ASCII, from line %d" % (page, line))
    for locale in ("C", "C.UTF-8", "de_DE.UTF-8"):
        text = rendered(page, locale)
        for broken in ("??", "\ufffd"):
            if broken in text:
                at = text.index(broken)
                fail("%s under %s shows %r: %r" % (page, locale, broken, text[at - 30:at + 30]))


def check_exit_statuses(page, header):
    with open(header, encoding="utf-8") as source:
        statuses = sorted(set(re.findall(r"constexpr int k\w+ = (\d+);", source.read())))
    described = section(rendered(page, "C.UTF-8"), "EXIT STATUS")
    entries = re.findall(r"^ {7}(\d+)\s*$", described, re.M) + \
        re.findall(r"^ {7}(\d+) {2,}", described, re.M)
    for status in statuses:
        if status not in entries:
            fail("tessel-cli(1) describes no exit status %s:\n%s" % (status, described))


def check_window_commands(page, manual):
    with open(manual, encoding="utf-8") as source:
        commands = re.findall(r"^\| ((?:File|Edit|View|Help), [^|]*?)(?:\.\.\.)? \|", source.read(),
                              re.M)
    if not commands:
        fail("%s lists no commands" % manual)
    text = " ".join(rendered(page, "C.UTF-8").split())
    for command in commands:
        if command not in text:
            fail("tessel(1) does not describe %s" % command)


def main():
    header, window_manual, cli_page = sys.argv[1:4]
    window_page = sys.argv[4] if len(sys.argv) > 4 else None
    for page in [cli_page] + ([window_page] if window_page else []):
        check_characters(page)
    sizes = {"C": "size WxH -> WxH", "C.UTF-8": "size W\u00d7H \u2192 W\u00d7H",
             "de_DE.UTF-8": "size W\u00d7H \u2192 W\u00d7H"}
    for locale, expected in sizes.items():
        if expected not in rendered(cli_page, locale):
            fail("tessel-cli(1) under %s does not show %r" % (locale, expected))
    check_exit_statuses(cli_page, header)
    if window_page:
        check_window_commands(window_page, window_manual)
    if failures:
        print("%d checks failed" % len(failures))
        return 1
    print("manual pages: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
