#!/usr/bin/env python3
"""Mutation testing of the core: what a small slip in base/, model/, pixels/, png/ (and texts/)
does to the headless tests.

Each mutant is one small change to one source file: a comparison swapped, a boolean operator
swapped or a `!` dropped, an integer constant moved by one, a check (`if (...) return ...;`)
or a statement deleted. For each, the build is brought up to date, and the headless tests run,
the quickest first, until one fails. A mutant that no test kills is a survivor: a fault a
developer could make that the tests would let through. A mutant that does not compile, or that
leaves every object file as it was, says nothing about the tests and is passed over.

The work happens on a copy of the tree in the build folder (`build-mutate/` by default), so the
checkout is never changed, even when the run is killed halfway.

Usage: scripts/mutate.sh [--sample N] [--seed S] [--files REGEX] [--kinds LIST] [--minutes M]
                         [--jobs J] [--build-dir DIR] [--sanitize] [--retry REPORT] [--list]
"""

import argparse
import dataclasses
import hashlib
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import FIRST_COMPLETED, ThreadPoolExecutor, wait
from pathlib import Path

CORE_FOLDERS = ("base", "model", "pixels", "png", "texts")
SOURCE_SUFFIXES = (".h", ".cpp")
KINDS = ("compare", "logic", "constant", "check", "statement")

# ---------------------------------------------------------------------------------------------
# Reading C++ well enough to find the places a slip can happen.

PUNCTUATORS = sorted(
    """>>= <<= ->* ... :: -> ++ -- << >> <= >= == != && || += -= *= /= %= &= |= ^= .*
    { } [ ] ( ) ; : , . ? ~ ! + - * / % ^ & | = < > #""".split(),
    key=len,
    reverse=True,
)
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z_0-9]*")
NUMBER = re.compile(r"\.?[0-9](?:[eEpP][+-]|'[0-9A-Za-z_]|[0-9A-Za-z_.])*")
INTEGER = re.compile(r"(0[xX][0-9A-Fa-f']+|0[bB][01']+|[0-9][0-9']*)([uUlLzZ]*)")
# Words that begin a declaration, or a statement that is no expression.
NOT_EXPRESSION_STARTS = {
    "return", "if", "else", "for", "while", "do", "switch", "case", "default", "goto", "try",
    "catch", "throw", "const", "constexpr", "static", "auto", "using", "typedef", "struct",
    "class", "enum", "union", "namespace", "template", "typename", "inline", "extern", "volatile",
    "unsigned", "signed", "int", "long", "short", "char", "bool", "float", "double", "void",
    "thread_local", "static_assert", "public", "private", "protected", "friend", "virtual",
    "explicit", "operator", "new", "delete", "sizeof", "alignas", "decltype", "noexcept",
    "mutable", "register",
}


@dataclasses.dataclass
class Token:
    text: str
    start: int
    end: int
    line: int
    kind: str  # "id", "num", "punct", "str"


def tokenize(source):
    """The tokens of `source`, comments, string literals and preprocessor lines left out."""
    tokens = []
    pos = 0
    line = 1
    at_line_start = True
    length = len(source)
    while pos < length:
        char = source[pos]
        if char == "\n":
            line += 1
            pos += 1
            at_line_start = True
            continue
        if char in " \t\r\f\v":
            pos += 1
            continue
        if source.startswith("//", pos):
            pos = source.find("\n", pos)
            pos = length if pos < 0 else pos
            continue
        if source.startswith("/*", pos):
            end = source.find("*/", pos + 2)
            end = length if end < 0 else end + 2
            line += source.count("\n", pos, end)
            pos = end
            continue
        if char == "#" and at_line_start:
            # A preprocessor line, with its continuations.
            end = pos
            while True:
                end = source.find("\n", end)
                if end < 0:
                    end = length
                    break
                if source[end - 1] == "\\":
                    end += 1
                    line += 1
                    continue
                break
            pos = end
            continue
        at_line_start = False
        raw = re.match(r'(?:u8|u|U|L)?R"([^()\\ ]{0,16})\(', source[pos:])
        if raw:
            closing = ")" + raw.group(1) + '"'
            end = source.find(closing, pos + raw.end())
            end = length if end < 0 else end + len(closing)
            tokens.append(Token(source[pos:end], pos, end, line, "str"))
            line += source.count("\n", pos, end)
            pos = end
            continue
        prefixed = re.match(r"(?:u8|u|U|L)?(['\"])", source[pos:])
        if prefixed and (pos == 0 or not (source[pos - 1].isalnum() or source[pos - 1] == "_")):
            quote = prefixed.group(1)
            end = pos + prefixed.end()
            while end < length and source[end] != quote:
                end += 2 if source[end] == "\\" else 1
            end += 1
            tokens.append(Token(source[pos:end], pos, end, line, "str"))
            pos = end
            continue
        identifier = IDENTIFIER.match(source, pos)
        if identifier:
            tokens.append(Token(identifier.group(), pos, identifier.end(), line, "id"))
            pos = identifier.end()
            continue
        number = NUMBER.match(source, pos)
        if number:
            tokens.append(Token(number.group(), pos, number.end(), line, "num"))
            pos = number.end()
            continue
        for punctuator in PUNCTUATORS:
            if source.startswith(punctuator, pos):
                tokens.append(Token(punctuator, pos, pos + len(punctuator), line, "punct"))
                pos += len(punctuator)
                break
        else:
            pos += 1
    return tokens


NOT_IN_TYPES = {"return", "if", "else", "for", "while", "do", "switch", "case", "goto",
                "throw", "new", "delete", "and", "or", "not"}
TYPE_LIKE = {"::", ",", "*", "&", "&&", "const", "...", "typename", "unsigned", "long"}


def template_brackets(tokens):
    """The indices of the `<` and `>` tokens that open and close template argument lists."""
    brackets = set()
    for i, token in enumerate(tokens):
        if token.text != "<" or i == 0:
            continue
        before = tokens[i - 1]
        if before.text == "operator":
            brackets.add(i)
            continue
        if before.kind != "id" and before.text != "template":
            continue
        # A template's arguments hold names, numbers, `::`, pointers, references and nested
        # argument lists; a comparison's right side soon holds something else.
        depth = 1
        parentheses = 0
        j = i + 1
        inner = []
        while j < len(tokens) and depth > 0:
            text = tokens[j].text
            if text == "<":
                depth += 1
                inner.append(j)
            elif text == ">":
                depth -= 1
                inner.append(j)
            elif text == ">>":
                depth -= 2
                inner.append(j)
            elif text == "(":
                # Function types, as in std::function<void(size_t)>.
                parentheses += 1
            elif text == ")":
                if parentheses == 0:
                    break
                parentheses -= 1
            elif tokens[j].kind == "num" or text in TYPE_LIKE or \
                    tokens[j].kind == "id" and text not in NOT_IN_TYPES:
                pass
            else:
                break
            j += 1
        if depth <= 0:
            brackets.add(i)
            brackets.update(inner)
    return brackets


@dataclasses.dataclass
class Mutant:
    path: str  # relative to the tree
    line: int
    kind: str
    start: int
    end: int
    replacement: str
    description: str

    def key(self):
        return f"{self.path}:{self.start}:{self.end}:{self.replacement}"


COMPARISON_SWAPS = {
    "<": ("<=", ">="),
    "<=": ("<", ">"),
    ">": (">=", "<="),
    ">=": (">", "<"),
    "==": ("!=",),
    "!=": ("==",),
}


def shorten(text, most=60):
    text = " ".join(text.split())
    return text if len(text) <= most else text[: most - 3] + "..."


def excerpt(source, start, end, replacement, most=48):
    """The line of a change as the change leaves it, cut to `most` characters around it."""
    line_start = source.rfind("\n", 0, start) + 1
    line_end = source.find("\n", start)
    line_end = len(source) if line_end < 0 else line_end
    before = source[line_start:start].lstrip()
    after = source[end:max(end, line_end)].rstrip()
    changed = replacement.strip()
    room = max(0, most - len(changed))
    left = before[-(room // 2):] if len(before) > room // 2 else before
    right = after[: room - len(left)]
    text = ("..." if len(left) < len(before) else "") + left + changed + right + \
        ("..." if len(right) < len(after) else "")
    return " ".join(text.split())


def matching(tokens, i, opening, closing):
    """The index of the token that closes the one at `i`."""
    depth = 0
    for j in range(i, len(tokens)):
        if tokens[j].text == opening:
            depth += 1
        elif tokens[j].text == closing:
            depth -= 1
            if depth == 0:
                return j
    return len(tokens) - 1


def statement_end(tokens, i):
    """The index of the `;` that ends the statement starting at `i`, or None."""
    depth = 0
    for j in range(i, len(tokens)):
        text = tokens[j].text
        if text in "([{":
            depth += 1
        elif text in ")]}":
            depth -= 1
            if depth < 0:
                return None
        elif text == ";" and depth == 0:
            return j
    return None


def code_scopes(tokens, brackets):
    """For each token, whether it stands in a function's body (a lambda's included)."""
    in_code = [False] * len(tokens)
    stack = []  # per open brace: "code", "type" (namespace, class, enum) or "init"
    head_start = 0
    for i, token in enumerate(tokens):
        in_code[i] = "code" in stack
        text = token.text
        if text == "{":
            before = tokens[i - 1].text if i > 0 else ""
            head = {t.text for t in tokens[head_start:i]}
            if head & {"namespace", "struct", "class", "enum", "union"} and "(" not in head:
                kind = "type"
            elif before in (")", "]", "else", "do", "try", "noexcept", "const", "override",
                            "mutable"):
                kind = "code"
            elif before in (";", "{", "}", ":") and stack and stack[-1] == "code":
                kind = "code"
            elif before == ">" and i - 1 not in brackets:
                kind = "init"
            elif "->" in head and stack and "code" in stack:
                kind = "code"
            else:
                kind = "init"
            stack.append(kind)
            head_start = i + 1
        elif text == "}":
            if stack:
                stack.pop()
            head_start = i + 1
        elif text == ";":
            head_start = i + 1
    return in_code


def is_expression_statement(tokens, i, brackets):
    """Whether the statement starting at token `i` is an expression statement (a call, an
    assignment, an increment), not a declaration."""
    first = tokens[i]
    if first.text in ("++", "--"):
        return True
    if first.kind != "id" or first.text in NOT_EXPRESSION_STARTS:
        return False
    j = i
    # A qualified name, with template arguments.
    while j < len(tokens):
        if tokens[j].kind != "id":
            return False
        j += 1
        if j < len(tokens) and tokens[j].text == "<" and j in brackets:
            j = matching(tokens, j, "<", ">") + 1
        if j < len(tokens) and tokens[j].text == "::":
            j += 1
            continue
        break
    if j >= len(tokens):
        return False
    follower = tokens[j].text
    return follower in ("(", ".", "->", "[", "=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=",
                        "<<=", ">>=", "++", "--")


def after_label(tokens, colon):
    """Whether the `:` at `colon` ends a case label (not the middle of a ?: expression)."""
    j = colon - 1
    while j >= 0 and tokens[j].text not in (";", "{", "}"):
        j -= 1
    return tokens[j + 1].text in ("case", "default")


def moved_constants(text):
    """An integer literal moved by one up and (above 0) down, written as it was (base, suffix)."""
    integer = INTEGER.fullmatch(text)
    if not integer:
        return []
    digits, suffix = integer.group(1), integer.group(2)
    octal = re.fullmatch(r"0[0-7']+", digits) is not None
    value = int(digits.replace("'", ""), 8 if octal else 0)
    moved = []
    for number in (value + 1, value - 1):
        if number < 0:
            continue
        if digits[:2] in ("0x", "0X"):
            written = f"0x{number:X}"
        elif digits[:2] in ("0b", "0B"):
            written = f"0b{number:b}"
        elif octal:
            written = f"0{number:o}"
        else:
            written = str(number)
        moved.append(written + suffix)
    return moved


def blanked(source, start, end):
    """What a deleted statement leaves: an empty statement that keeps its line breaks, so that
    every later line keeps its number."""
    return ";" + "\n" * source.count("\n", start, end)


def deleted_check(path, source, tokens, i):
    """`if (...) return ...;` (or `continue;`, `break;`, braced or not, with no else) at token
    `i`, deleted; or None."""
    if i + 1 >= len(tokens) or tokens[i + 1].text != "(":
        return None
    close = matching(tokens, i + 1, "(", ")")
    body = close + 1
    if body >= len(tokens):
        return None
    braced = tokens[body].text == "{"
    first = body + 1 if braced else body
    body_end = matching(tokens, body, "{", "}") if braced else statement_end(tokens, body)
    if body_end is None or first >= len(tokens):
        return None
    # The body is that one statement.
    if tokens[first].text not in ("return", "continue", "break"):
        return None
    if statement_end(tokens, first) != (body_end - 1 if braced else body_end):
        return None
    if body_end + 1 < len(tokens) and tokens[body_end + 1].text == "else":
        return None
    start, end = tokens[i].start, tokens[body_end].end
    return Mutant(path, tokens[i].line, "check", start, end, blanked(source, start, end),
                  f"deleted {shorten(source[start:tokens[close].end])} {tokens[first].text}")


def deleted_statement(path, source, tokens, i, brackets):
    """The expression statement (a call, an assignment, an increment) or the `break;` or
    `continue;` that starts at token `i`, deleted; or None."""
    token = tokens[i]
    before = tokens[i - 1].text if i > 0 else "{"
    if before not in (";", "{", "}", ":") or (before == ":" and not after_label(tokens, i - 1)):
        return None
    if token.text in ("break", "continue") and i + 1 < len(tokens) and tokens[i + 1].text == ";":
        return Mutant(path, token.line, "statement", token.start, tokens[i + 1].end, ";",
                      f"deleted '{token.text};'")
    if not is_expression_statement(tokens, i, brackets):
        return None
    semicolon = statement_end(tokens, i)
    if semicolon is None:
        return None
    start, end = token.start, tokens[semicolon].end
    return Mutant(path, token.line, "statement", start, end, blanked(source, start, end),
                  f"deleted '{shorten(source[start:end])}'")


def find_mutants(path, source):
    tokens = tokenize(source)
    brackets = template_brackets(tokens)
    in_code = code_scopes(tokens, brackets)
    mutants = []

    def changed(kind, token, replacement, description):
        description += ": " + excerpt(source, token.start, token.end, replacement)
        mutants.append(Mutant(path, token.line, kind, token.start, token.end, replacement,
                              description))

    for i, token in enumerate(tokens):
        text = token.text
        if text in COMPARISON_SWAPS and i not in brackets and in_code[i]:
            for swapped in COMPARISON_SWAPS[text]:
                changed("compare", token, swapped, f"'{text}' -> '{swapped}'")
        elif text in ("&&", "||") and in_code[i]:
            swapped = "||" if text == "&&" else "&&"
            changed("logic", token, swapped, f"'{text}' -> '{swapped}'")
        elif text == "!" and in_code[i]:
            changed("logic", token, " ", "'!' dropped")
        elif token.kind == "num":
            # An array's size outside a function is the layout of a type, not a value.
            if i > 0 and tokens[i - 1].text == "[" and not in_code[i]:
                continue
            for moved in moved_constants(text):
                changed("constant", token, moved, f"{text} -> {moved}")

    for i, token in enumerate(tokens):
        if not in_code[i]:
            continue
        deleted = (deleted_check(path, source, tokens, i) if token.text == "if"
                   else deleted_statement(path, source, tokens, i, brackets))
        if deleted:
            mutants.append(deleted)
    return mutants


# ---------------------------------------------------------------------------------------------
# The copy of the tree, its build, and its tests.


def log(message):
    print(message, flush=True)


def tracked_files(tree):
    listed = subprocess.run(
        ["git", "-C", str(tree), "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        check=True, capture_output=True).stdout
    return [name for name in listed.decode().split("\0") if name]


def sync_copy(tree, copy):
    """Brings `copy` to the files of `tree`, leaving the files that did not change untouched, so
    that the build there only redoes what changed."""
    wanted = set()
    for name in tracked_files(tree):
        source = tree / name
        if not source.is_file() or source.is_symlink():
            continue
        wanted.add(name)
        target = copy / name
        if target.is_file() and target.stat().st_size == source.stat().st_size and \
                target.read_bytes() == source.read_bytes():
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        # A new time, so that whatever was built from the old content is built again.
        shutil.copyfile(source, target)
        shutil.copymode(source, target)
    for path in copy.rglob("*"):
        if path.is_file() and path.relative_to(copy).as_posix() not in wanted:
            path.unlink()


class Journal:
    """Names the file being mutated while it is, so that a run killed halfway is undone by the
    next: that file is then rebuilt, whatever the times of the object files say."""

    def __init__(self, path):
        self.path = path

    def begin(self, name):
        self.path.write_text(json.dumps({"file": name}))

    def left_behind(self):
        try:
            return json.loads(self.path.read_text())["file"]
        except (FileNotFoundError, ValueError, KeyError):
            return None

    def end(self):
        self.path.unlink(missing_ok=True)


def hash_file(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


class Build:
    def __init__(self, copy, folder, jobs, sanitize):
        self.copy = copy
        self.folder = folder
        self.jobs = jobs
        self.sanitize = sanitize
        self.baseline = folder.parent / "baseline-objects"
        self.objects = {}  # relative path -> hash of the object file as the tree builds it
        self.stats = {}  # relative path -> (mtime, size) when its hash was taken

    def configure(self):
        # No debug information: an object file then changes only when its code does, and a
        # moved column or line does not count. Otherwise the optimisation of the tests' build.
        subprocess.run(
            ["cmake", "-S", str(self.copy), "-B", str(self.folder),
             "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
             "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG",
             "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG",
             "-DTESSEL_BUILD_TESTS=ON", "-DTESSEL_BUILD_GUI=OFF",
             "-DTESSEL_BUILD_BENCHMARKS=OFF", "-DTESSEL_WERROR=OFF",
             "-DTESSEL_SANITIZE=" + ("ON" if self.sanitize else "OFF")],
            check=True, stdout=subprocess.DEVNULL)

    def build(self, timeout=None):
        """(whether it built, its output, whether it ran out of time). A step of the build runs
        what it built (the fuzz targets' seed writers run the core), so a mutant can make the
        build itself loop forever."""
        process = subprocess.Popen(["cmake", "--build", str(self.folder), "-j", str(self.jobs)],
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, start_new_session=True)
        try:
            output, _ = process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            output, _ = process.communicate()
            return False, output.decode(errors="replace"), True
        return process.returncode == 0, output.decode(errors="replace"), False

    def object_files(self):
        return sorted(p.relative_to(self.folder).as_posix() for p in self.folder.rglob("*.o"))

    def current_hash(self, name):
        path = self.folder / name
        try:
            stat = path.stat()
        except FileNotFoundError:
            return None
        known = self.stats.get(name)
        if known and known[0] == (stat.st_mtime_ns, stat.st_size):
            return known[1]
        digest = hash_file(path)
        self.stats[name] = ((stat.st_mtime_ns, stat.st_size), digest)
        return digest

    def keep_baseline(self):
        shutil.rmtree(self.baseline, ignore_errors=True)
        self.objects = {}
        for name in self.object_files():
            target = self.baseline / name
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(self.folder / name, target)
            self.objects[name] = self.current_hash(name)

    def changed_objects(self):
        return [name for name, digest in self.objects.items()
                if self.current_hash(name) != digest]

    def missing_objects(self):
        return [name for name in self.objects if not (self.folder / name).exists()]

    def restore_objects(self):
        """Puts back every object file a mutant changed, as the unchanged tree builds it: the
        restored source is older than them again, so the next build only archives and links."""
        for name in self.changed_objects():
            shutil.copyfile(self.baseline / name, self.folder / name)
            os.utime(self.folder / name)


@dataclasses.dataclass
class TestGroup:
    name: str
    command: list
    directory: str
    environment: dict
    via_ctest: bool
    seconds: float = 0.0


def headless_test_groups(build_folder):
    """The headless tests, one group per test program: a program of discovered GoogleTest cases
    runs them all in one process, stopping at the first failure."""
    shown = subprocess.run(
        ["ctest", "--test-dir", str(build_folder), "-L", "headless", "--show-only=json-v1"],
        check=True, capture_output=True).stdout
    groups = {}
    for test in json.loads(shown)["tests"]:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        command = test.get("command") or []
        environment = dict(item.split("=", 1) for item in properties.get("ENVIRONMENT", []))
        directory = properties.get("WORKING_DIRECTORY", str(build_folder))
        special = set(properties) - {"ENVIRONMENT", "WORKING_DIRECTORY", "LABELS", "TIMEOUT",
                                     "SKIP_REGULAR_EXPRESSION", "_BACKTRACE_TRIPLES"}
        filters = [a for a in command[1:] if a.startswith("--gtest_filter=")]
        simple = len(filters) == 1 and "-" not in filters[0][len("--gtest_filter="):]
        if simple and not special:
            key = (command[0], directory, json.dumps(environment, sort_keys=True))
            group = groups.get(key)
            if group is None:
                others = [a for a in command[1:] if not a.startswith("--gtest_filter=")]
                group = groups[key] = TestGroup(Path(command[0]).name, [command[0]] + others +
                                                ["--gtest_fail_fast", "--gtest_filter="],
                                                directory, environment, False)
            group.command[-1] += ("" if group.command[-1].endswith("=") else ":") + \
                filters[0][len("--gtest_filter="):]
        else:
            groups[("ctest", test["name"])] = TestGroup(
                test["name"], ["ctest", "--test-dir", str(build_folder), "-R",
                               "^" + re.escape(test["name"]) + "$", "--output-on-failure"],
                str(build_folder), {}, True)
    return list(groups.values())


# What the sanitizers print, as scripts/sanitize.sh searches for it: a test that ignores a child's
# exit status still fails on the child's report.
SANITIZER_REPORT = re.compile(rb"runtime error:|ERROR: (Address|Leak)Sanitizer")
SANITIZER_ENVIRONMENT = {
    "ASAN_OPTIONS": "abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:"
                    "strict_string_checks=1:check_initialization_order=1",
    "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
}


class TestRun:
    """Runs test groups in parallel, the quickest first, until one fails."""

    def __init__(self, jobs, sanitize):
        self.jobs = jobs
        self.sanitize = sanitize
        self.lock = threading.Lock()
        self.running = set()
        self.stopping = False

    def run_group(self, group, timeout):
        with self.lock:
            if self.stopping:
                return None
            output = tempfile.TemporaryFile()
            environment = {**os.environ, **group.environment}
            if self.sanitize:
                environment.update(SANITIZER_ENVIRONMENT)
            process = subprocess.Popen(group.command, cwd=group.directory, env=environment,
                                       stdin=subprocess.DEVNULL, stdout=output,
                                       stderr=subprocess.STDOUT, start_new_session=True)
            self.running.add(process)
        started = time.monotonic()
        try:
            code = process.wait(timeout=timeout)
            outcome = "passed" if code == 0 else "failed"
        except subprocess.TimeoutExpired:
            outcome = "timeout"
        finally:
            with self.lock:
                self.running.discard(process)
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        if outcome == "passed" and self.sanitize:
            output.seek(0)
            if SANITIZER_REPORT.search(output.read()):
                outcome = "failed"
        output.close()
        if self.stopping and outcome != "passed":
            return None
        return outcome, time.monotonic() - started

    def stop_all(self):
        with self.lock:
            self.stopping = True
            for process in self.running:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass

    def run(self, groups, timeout_of):
        """(the first group that failed or None, its outcome, seconds per group that passed)."""
        self.stopping = False
        order = sorted(groups, key=lambda g: g.seconds)
        failed = None
        seconds = {}
        with ThreadPoolExecutor(max_workers=self.jobs) as pool:
            pending = {pool.submit(self.run_group, g, timeout_of(g)): g for g in order}
            while pending:
                done, _ = wait(pending, return_when=FIRST_COMPLETED)
                for future in done:
                    group = pending.pop(future)
                    result = future.result()
                    if result is None:
                        continue
                    outcome, took = result
                    if outcome == "passed":
                        seconds[group.name] = took
                    elif failed is None:
                        failed = (group, outcome)
                        self.stop_all()
        return failed, seconds


# ---------------------------------------------------------------------------------------------


def core_sources(tree):
    names = []
    for folder in CORE_FOLDERS:
        base = tree / folder
        if base.is_dir():
            names += sorted(p.relative_to(tree).as_posix() for p in base.rglob("*")
                            if p.suffix in SOURCE_SUFFIXES and p.is_file())
    return names


def parse_arguments():
    parser = argparse.ArgumentParser(
        prog="scripts/mutate.sh",
        description="Applies one small fault at a time to the core's sources and lists the "
                    "ones the headless tests do not catch.")
    parser.add_argument("--sample", type=int, metavar="N",
                        help="try N mutants drawn at random (default: every one)")
    parser.add_argument("--seed", type=int, default=1, metavar="S",
                        help="the seed of the draw (default 1)")
    parser.add_argument("--files", metavar="REGEX", default="",
                        help="only source files whose path (base/..., model/...) matches")
    parser.add_argument("--kinds", default=",".join(KINDS), metavar="LIST",
                        help="comma-separated kinds of change: " + ", ".join(KINDS) +
                             " (default: all)")
    parser.add_argument("--minutes", type=float, metavar="M",
                        help="start no mutant after M minutes")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1), metavar="J",
                        help="build jobs and tests run at once (default: 6, or fewer cores)")
    parser.add_argument("--build-dir", metavar="DIR",
                        help="where the copy of the tree and its build go (default build-mutate, "
                             "build-mutate-sanitize with --sanitize)")
    parser.add_argument("--sanitize", action="store_true",
                        help="build with AddressSanitizer and UndefinedBehaviorSanitizer, as the "
                             "sanitizer stage of ./test.sh does, so that a change that reads or "
                             "writes outside a buffer is caught too")
    parser.add_argument("--retry", metavar="REPORT",
                        help="only the survivors listed in the output of an earlier run")
    parser.add_argument("--list", action="store_true",
                        help="list the mutants that would be tried, and try none")
    arguments = parser.parse_args()
    kinds = [k for k in arguments.kinds.split(",") if k]
    unknown = [k for k in kinds if k not in KINDS]
    if unknown:
        parser.error("unknown kind: " + ", ".join(unknown))
    arguments.kinds = kinds
    if arguments.build_dir is None:
        arguments.build_dir = "build-mutate-sanitize" if arguments.sanitize else "build-mutate"
    return arguments


# The targets a failed build names: make's "*** [target] Error 1", Ninja's "FAILED: target".
FAILED_TARGET = re.compile(r"\*\*\* \[([^\]]+)\] Error|^FAILED: (\S+)", re.MULTILINE)


def failed_to_compile(output):
    """Whether a failed build failed at compiling: a mutant that is not valid C++ (a template's
    `<` taken for a comparison), or one a `static_assert` refuses, says nothing about the tests.
    A compiler that fails leaves the object file of the unchanged source in place, so the
    objects alone cannot tell."""
    return any((make or ninja).endswith((".o", ".obj"))
               for make, ninja in FAILED_TARGET.findall(output))


def row_key(mutant):
    return (f"{mutant.path}:{mutant.line}", mutant.kind, mutant.description)


def survivors_in(report):
    """The (place, kind, change) of each survivor a report lists."""
    survivors = set()
    for line in report.splitlines():
        fields = line.split(None, 3)
        if len(fields) < 4 or fields[0] != "SURVIVED":
            continue
        change = fields[3].rstrip()
        if change.endswith("]") and "  [" in change:
            change = change.rsplit("  [", 1)[0]
        survivors.add((fields[1], fields[2], change))
    return survivors


def row(result, mutant, note=""):
    place = f"{mutant.path}:{mutant.line}"
    return f"{result:<10} {place:<34} {mutant.kind:<9} {mutant.description}" + \
        (f"  [{note}]" if note else "")


def main():
    arguments = parse_arguments()
    tree = Path(__file__).resolve().parent.parent
    work = (tree / arguments.build_dir).resolve()
    copy = work / "source"
    work.mkdir(parents=True, exist_ok=True)

    sources = [name for name in core_sources(tree) if re.search(arguments.files, name)]
    mutants = []
    for name in sources:
        mutants += [m for m in find_mutants(name, (tree / name).read_text())
                    if m.kind in arguments.kinds]
    if arguments.retry:
        wanted = survivors_in(Path(arguments.retry).read_text())
        mutants = [m for m in mutants if row_key(m) in wanted]
    if arguments.sample is not None:
        random.Random(arguments.seed).shuffle(mutants)
        mutants = mutants[:arguments.sample]
    else:
        mutants.sort(key=lambda m: (m.path, m.start, m.replacement))
    if arguments.list:
        for mutant in mutants:
            log(row("mutant", mutant))
        log(f"{len(mutants)} mutants in {len(sources)} files")
        return 0

    log(f"== copying the tree to {copy}")
    copy.mkdir(exist_ok=True)
    journal = Journal(work / "mutating.json")
    sync_copy(tree, copy)  # also undoes a mutant that a killed run left behind
    left_behind = journal.left_behind()
    if left_behind and (copy / left_behind).exists():
        os.utime(copy / left_behind)
    journal.end()
    build = Build(copy, work / "build", arguments.jobs, arguments.sanitize)
    log("== building the unchanged tree")
    build.configure()
    build_started = time.monotonic()
    built, output, _ = build.build()
    if not built:
        log(output[-4000:])
        log("mutate: the unchanged tree does not build")
        return 2
    # A mutant's build redoes less than this one (which is the whole build on a first run), so
    # twice as long, or ten minutes, means a step that runs the mutant does not end.
    build_timeout = max(600.0, 2 * (time.monotonic() - build_started))
    build.keep_baseline()
    groups = headless_test_groups(build.folder)
    log(f"== running the {len(groups)} headless test programs on the unchanged tree")
    runner = TestRun(arguments.jobs, arguments.sanitize)
    failed, seconds = runner.run(groups, lambda g: 600)
    if failed:
        log(f"mutate: {failed[0].name} fails ({failed[1]}) without any mutant; fix it first")
        return 2
    for group in groups:
        group.seconds = seconds.get(group.name, 0.0)
    total_seconds = sum(seconds.values())
    log(f"   {total_seconds:.0f} s of tests")

    # A mutant that makes a test loop forever is killed by this.
    def timeout_of(group):
        return max(20.0, 5 * group.seconds + 10)

    results = {"killed": 0, "SURVIVED": 0, "no-build": 0, "same-code": 0}
    survivors = []
    started = time.monotonic()
    interrupted = False

    def stop(signum, frame):
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, stop)
    log(f"== {len(mutants)} mutants")
    log(f"{'result':<10} {'place':<34} {'kind':<9} change")
    try:
        for mutant in mutants:
            if arguments.minutes is not None and \
                    time.monotonic() - started > arguments.minutes * 60:
                log(f"mutate: the time limit of {arguments.minutes:g} minutes is reached")
                break
            path = copy / mutant.path
            mutant_started = time.monotonic()
            original = path.read_bytes()
            mtime = path.stat().st_mtime_ns
            text = original.decode()
            journal.begin(mutant.path)
            try:
                path.write_text(text[:mutant.start] + mutant.replacement + text[mutant.end:])
                built, output, timed_out = build.build(build_timeout)
                if timed_out:
                    result, note = "killed", "by the build (timeout)"
                elif not built and (build.missing_objects() or failed_to_compile(output)):
                    result, note = "no-build", ""
                elif not built:
                    # Compiled, but a step of the build that runs what it built failed.
                    result, note = "killed", "by the build"
                elif not build.changed_objects():
                    result, note = "same-code", ""
                else:
                    failed, _ = runner.run(groups, timeout_of)
                    if failed:
                        result = "killed"
                        note = failed[0].name + (" (timeout)" if failed[1] == "timeout" else "")
                    else:
                        result, note = "SURVIVED", ""
            finally:
                path.write_bytes(original)
                os.utime(path, ns=(mtime, mtime))
                build.restore_objects()
                journal.end()
            results[result] += 1
            if result == "SURVIVED":
                survivors.append(mutant)
            took = f"{time.monotonic() - mutant_started:.0f} s"
            log(row(result, mutant, f"{note}, {took}" if note else took))
    except KeyboardInterrupt:
        interrupted = True
        log("mutate: interrupted")

    tested = results["killed"] + results["SURVIVED"]
    log("")
    log(f"== {tested} mutants changed the code: {results['killed']} killed, "
        f"{results['SURVIVED']} survived"
        + (f" ({100.0 * results['killed'] / tested:.1f} % killed)" if tested else ""))
    log(f"   passed over: {results['no-build']} do not compile, "
        f"{results['same-code']} leave the object code as it was")
    if survivors:
        log("== survivors")
        for mutant in survivors:
            log(row("SURVIVED", mutant))
    # A run that ends with the build out of date leaves nothing wrong behind: the copy holds the
    # tree as it is and the next build redoes what differs.
    return 130 if interrupted else 0


if __name__ == "__main__":
    sys.exit(main())
