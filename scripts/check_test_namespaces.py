#!/usr/bin/env python3
"""Checks the one rule for namespaces under tests/.

Shared helpers (every header under tests/) live in namespace `test` inside the namespace of the
code they exercise: engine::test, game::test or sdk::test, opened at file level in one line
(`namespace game::test {`). Test bodies (TEST, TEST_F, TEST_P and the suites they instantiate)
sit in an anonymous namespace, so nothing of one test file leaks into another. No other named
namespace is opened under tests/, except a block of PrintTo printers in the namespace of the
types they print.

usage: check_test_namespaces.py      (exit status 1 and one line a fault when there are faults)
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HELPER_NAMESPACES = {"engine::test", "game::test", "sdk::test"}
OPEN = re.compile(r"^\s*namespace\s*([\w:]*)\s*\{")
ALIAS = re.compile(r"^\s*namespace\s+\w+\s*=")
BODY = re.compile(r"^\s*(TEST|TEST_F|TEST_P|TYPED_TEST|INSTANTIATE_TEST_SUITE_P)\s*\(")


def strip(line):
    """The line without // comments and string literals, enough to count braces."""
    line = re.sub(r'R"(\w*)\((.|\n)*?\)\1"', '""', line)
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    line = re.sub(r"'(\\.|[^'\\])*'", "''", line)
    return line.split("//", 1)[0]


# GoogleTest finds a PrintTo by argument-dependent lookup: the printers of the code's own types
# sit in the types' namespace, in a block that holds nothing else.
PRINTER_NAMESPACES = {"engine", "game", "sdk"}


def only_printers(text, number):
    lines = text.splitlines()[number:]
    end = next((i for i, l in enumerate(lines) if re.match(r"\}\s*// namespace", l)), len(lines))
    block = "\n".join(lines[:end])
    return "PrintTo(" in block and not re.search(r"\b(class|struct|TEST\w*)\b", block)


def check(path):
    faults = []
    rel = path.relative_to(ROOT).as_posix()
    # Raw strings may span lines: blank them first, keeping the line count.
    text = re.sub(r'R"(\w*)\((.|\n)*?\)\1"', lambda m: '""' + "\n" * m.group(0).count("\n"),
                  path.read_text(encoding="utf-8"))
    stack = []  # one entry an open brace: a namespace's name ("" when anonymous) or None
    for number, raw in enumerate(text.splitlines(), 1):
        line = strip(raw)
        opened = OPEN.match(line)
        if opened and not ALIAS.match(line):
            name = opened.group(1)
            if name and (name not in HELPER_NAMESPACES or any(n is not None for n in stack)) and not (
                    name in PRINTER_NAMESPACES and only_printers(text, number)):
                faults.append(f"{rel}:{number}: namespace {name}: shared helpers go in engine::test, "
                              "game::test or sdk::test (at file level), test bodies in an anonymous one")
            if not name and path.suffix == ".h":
                faults.append(f"{rel}:{number}: a header opens an anonymous namespace")
            stack.append(name)
            line = line[opened.end():]
        if BODY.match(line) and "" not in stack:
            faults.append(f"{rel}:{number}: a test body outside an anonymous namespace")
        for ch in line:
            if ch == "{":
                stack.append(None)
            elif ch == "}" and stack:
                stack.pop()
    return faults


def main():
    faults = []
    for path in sorted((ROOT / "tests").rglob("*")):
        if path.suffix in (".h", ".cpp") and "node_modules" not in path.parts:
            faults.extend(check(path))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
