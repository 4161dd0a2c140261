#!/usr/bin/python3
"""The window's files need no file that needs them back.

A unit is a header with its source (x.h and x.cpp), or a source alone. A
unit needs another when one of its files includes the other's header, and
when a class its header declares has members defined in the other's
source. Prints every circle of units, every class whose members are
defined in more than one source, and every file over 400 lines; exits 1
when there is any.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
APP = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "app"  # another folder, to try it
LIMIT = 400

INCLUDE = re.compile(r'^\s*#\s*include\s+"app/([^"]+)\.h"', re.M)
CLASS = re.compile(r"^\s*class\s+(\w+)\s*(?:final\s*)?[:{]", re.M)


def member_definitions(text):
    """Names of classes with a member defined in `text` (Class::Name(...) {)."""
    found = set()
    for m in re.finditer(r"^[\w:<>,&*\s]*?\b(\w+)::~?\w+\s*\(", text, re.M):
        found.add(m.group(1))
    return found


def main():
    files = sorted(p for p in APP.iterdir() if p.suffix in (".h", ".cpp"))
    units = {p.stem for p in files}
    text = {p: p.read_text(encoding="utf-8") for p in files}
    needs = {u: set() for u in units}
    owner = {}  # class name -> unit of its header
    for p in files:
        for included in INCLUDE.findall(text[p]):
            if included != p.stem and included in units:
                needs[p.stem].add(included)
        if p.suffix == ".h":
            for name in CLASS.findall(text[p]):
                owner[name] = p.stem
    problems = []
    spread = {}
    for p in files:
        if p.suffix != ".cpp":
            continue
        for name in member_definitions(text[p]):
            if name in owner:
                spread.setdefault(name, set()).add(p.stem)
                if owner[name] != p.stem:
                    needs[owner[name]].add(p.stem)
    for name, sources in sorted(spread.items()):
        if len(sources) > 1:
            problems.append(f"{name}: members defined in {', '.join(sorted(s + '.cpp' for s in sources))}")
    # Circles: strongly connected groups of more than one unit.
    index, low, stack, on, groups = {}, {}, [], set(), []

    def visit(u):
        index[u] = low[u] = len(index)
        stack.append(u)
        on.add(u)
        for v in sorted(needs[u]):
            if v not in index:
                visit(v)
                low[u] = min(low[u], low[v])
            elif v in on:
                low[u] = min(low[u], index[v])
        if low[u] == index[u]:
            group = []
            while True:
                v = stack.pop()
                on.discard(v)
                group.append(v)
                if v == u:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for u in sorted(units):
        if u not in index:
            visit(u)
    for group in groups:
        problems.append("circle: " + " <-> ".join(group))
    for p in files:
        lines = text[p].count("\n")
        if lines > LIMIT:
            problems.append(f"{p.name}: {lines} lines, over {LIMIT}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
