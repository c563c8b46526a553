#!/usr/bin/env python3
"""Reads the sources' own #include lines and checks the structure they make.

- No two files include each other in a loop, and no two units do: a header and the source file
  of the same name are one unit, so a loop that runs through a source file (the table's order
  including the files of commands, whose headers include the table) is found too. A call from
  one unit into another goes through the other's header, so this is also the loop of calls.
- Every member of MainWindow is defined in app/MainWindow.cpp: the frame is one file.

Usage: structure_test.py SOURCE_DIR
"""

import os
import re
import sys

FOLDERS = ["base", "model", "pixels", "png", "texts", "theme", "app", "cli", "web"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# A definition of a member, not a use of one: `Type MainWindow::Name(` or `MainWindow::MainWindow(`
# at the start of a line, outside a function body.
MEMBER_DEFINITION = re.compile(r"^[^\s/#][^;{}]*\bMainWindow::~?\w+\s*\(", re.M)


def sources(root):
    for folder in FOLDERS:
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(directory, name), root)


def loops(graph):
    """The groups of nodes that reach each other (Tarjan's strongly connected components)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in sorted(graph.get(node, ())):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            group = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                group.append(other)
                if other == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def main():
    root = sys.argv[1]
    failures = []
    includes = {}
    texts = {}
    for path in sources(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            texts[path] = source.read()
        includes[path] = {name for name in INCLUDE.findall(texts[path])
                          if os.path.exists(os.path.join(root, name))}
    if not includes:
        failures.append("no sources found under " + root)

    for group in loops(includes):
        failures.append("files that include each other in a loop: " + ", ".join(group))

    def unit(path):
        return os.path.splitext(path)[0]

    units = {}
    for path, names in includes.items():
        units.setdefault(unit(path), set()).update(
            unit(name) for name in names if unit(name) != unit(path))
    for group in loops(units):
        failures.append("units (a header with its source) that depend on each other in a loop: "
                        + ", ".join(group))

    for path, text in texts.items():
        if path == os.path.join("app", "MainWindow.cpp"):
            continue
        for match in MEMBER_DEFINITION.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            failures.append("%s:%d defines a member of MainWindow outside app/MainWindow.cpp"
                            % (path, line))

    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("%d files in %d units, no loop; MainWindow is defined in app/MainWindow.cpp alone"
              % (len(includes), len(units)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
