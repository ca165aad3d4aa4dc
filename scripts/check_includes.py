#!/usr/bin/env python3
"""Checks that every include under src/ runs down the floors of docs/architecture.md.

    python3 scripts/check_includes.py [ROOT]            # fails (exit 1) on a wrong-way include or a circle
    python3 scripts/check_includes.py --report [ROOT]   # also prints the includes between rooms, by pair
    python3 scripts/check_includes.py --self-test       # the checker against a small planted tree

A room is a folder of src/ (the engine, src/platform/, counts as one room; its own folders are
the engine's business), src/game.h and src/game.cpp form the room `game`, and each folder of
src/battle/ is a room of its own. A file may include files of its own room and of the rooms its
row of ALLOWED names; anything else is reported with file, line, include and the rule it breaks.
Circles between rooms are reported too (there must be none; with the table they cannot arise,
but the check stands on its own should the table ever allow one).
"""
import os
import re
import sys
import tempfile

# The floors, bottom to top. A room may include the rooms of every lower floor, never a room of
# its own floor (rooms side by side) nor of a higher one, except where APART says otherwise.
FLOORS = [
    ["platform"],
    ["game"],
    ["state", "messaging"],
    ["shared_ui"],
    ["ads"],
    ["battle/core"],
    ["battle/ship"],
    ["battle/shots"],
    ["battle/weapons", "battle/enemies"],
    ["battle/hud"],
    ["battle/waves"],
    ["screens"],
    ["sim"],
    ["app"],
]
# Pairs of (room, prefix) that stay apart although the floors would allow the include: the hub
# screens and the battle meet only through scenes loaded by name.
APART = [("screens", "battle/")]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def allowed_table():
    table = {}
    below = []
    for floor in FLOORS:
        for room in floor:
            table[room] = [r for r in below if not any(room == a and r.startswith(p) for a, p in APART)]
        below = below + floor
    return table


ALLOWED = allowed_table()


def room_of(rel):
    """The room of a path relative to src/, or None for a file outside every room."""
    parts = rel.split("/")
    if len(parts) == 1:
        return "game" if parts[0] in ("game.h", "game.cpp") else None
    if parts[0] == "battle":
        return "battle/" + parts[1] if len(parts) > 2 else None
    return parts[0]


def scan(src):
    """Every include between files of src/: (file, line, included file), paths relative to src/."""
    found = []
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    if not os.path.isfile(os.path.join(src, target)):
                        local = os.path.normpath(os.path.join(os.path.dirname(rel), target)).replace(os.sep, "/")
                        if not os.path.isfile(os.path.join(src, local)):
                            continue  # a system or third-party header
                        target = local
                    found.append((rel, number, target))
    return found


def circles(edges):
    """Strongly connected sets of more than one room (Tarjan), each sorted, in sorted order."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, out = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                out.append(sorted(group))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return sorted(out)


def check(root, report=False, out=sys.stdout):
    """Prints every problem; returns their number."""
    src = os.path.join(root, "src")
    problems = 0
    pairs = {}
    example = {}
    for rel, line, target in scan(src):
        a, b = room_of(rel), room_of(target)
        for path, room in ((rel, a), (target, b)):
            if room is None or room not in ALLOWED:
                print(f"src/{path}: not in a room of the floors table (scripts/check_includes.py, "
                      f"docs/architecture.md): give its folder a floor", file=out)
                problems += 1
        if a is None or b is None or a not in ALLOWED or b not in ALLOWED or a == b:
            continue
        pairs[(a, b)] = pairs.get((a, b), 0) + 1
        example.setdefault((a, b), f"src/{rel}:{line}")
        if b not in ALLOWED[a]:
            apart = any(a == x and b.startswith(p) for x, p in APART)
            wing = next((p for x, p in APART if a == x and b.startswith(p)), "")
            why = f"{a} and {wing.rstrip('/')} stay apart" if apart else f"{b} is not below {a}"
            print(f"src/{rel}:{line}: includes {target}: {a} may not include {b} ({why}; "
                  f"{a} may include: {', '.join(ALLOWED[a]) or 'nothing outside itself'})", file=out)
            problems += 1
    for group in circles(pairs):
        ties = [f"{a} -> {b} ({example[(a, b)]})" for (a, b) in sorted(pairs) if a in group and b in group]
        print(f"include circle between rooms {', '.join(group)}: {'; '.join(ties)}", file=out)
        problems += 1
    if report:
        print(f"includes between rooms: {sum(pairs.values())} over {len(pairs)} pairs", file=out)
        for (a, b), n in sorted(pairs.items()):
            print(f"  {a:16} -> {b:16} {n}", file=out)
    return problems


def self_test():
    """Plants a wrong-way include and a circle in a small tree: both must be reported."""
    def tree(files):
        d = tempfile.mkdtemp(prefix="check_includes_")
        for rel, text in files.items():
            path = os.path.join(d, "src", rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        return d

    class Sink:
        def __init__(self):
            self.text = ""

        def write(self, s):
            self.text += s

    cases = [
        # name, files, problems expected, words each report must hold
        ("down the floors", {"platform/a.h": "", "state/b.h": '#include "platform/a.h"\n',
                             "battle/ship/p.h": '#include "state/b.h"\n#include <vector>\n'}, 0, []),
        ("wrong way", {"platform/a.h": '#include "battle/ship/p.h"\n', "battle/ship/p.h": ""}, 1,
         ["src/platform/a.h:1", "platform may not include battle/ship"]),
        ("side by side", {"battle/enemies/e.cpp": '#include "battle/weapons/w.h"\n', "battle/weapons/w.h": ""}, 1,
         ["battle/enemies may not include battle/weapons"]),
        ("apart", {"screens/s.cpp": '\n#include "battle/hud/h.h"\n', "battle/hud/h.h": ""}, 1,
         ["src/screens/s.cpp:2", "screens and battle stay apart"]),
        ("outside every room", {"battle/x.h": "", "battle/hud/h.cpp": '#include "battle/x.h"\n'}, 1,
         ["src/battle/x.h: not in a room"]),
        ("relative include", {"state/b.h": "", "state/c.h": "", "platform/a.h": '#include "../state/b.h"\n'}, 1,
         ["platform may not include state"]),
    ]
    failed = 0
    for name, files, expected, words in cases:
        sink = Sink()
        got = check(tree(files), out=sink)
        missing = [w for w in words if w not in sink.text]
        if got != expected or missing:
            print(f"self-test '{name}': {got} problems (expected {expected}), missing {missing}:\n{sink.text}")
            failed += 1
    # A circle the table allowed would still be reported.
    ring = circles({("a", "b"): 1, ("b", "c"): 1, ("c", "a"): 1, ("c", "d"): 1})
    if ring != [["a", "b", "c"]]:
        print(f"self-test 'circle': {ring}")
        failed += 1
    print("self-test:", "failed" if failed else "passed")
    return failed


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    if "--self-test" in argv:
        return 1 if self_test() else 0
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    problems = check(root, report="--report" in argv)
    if problems:
        print(f"{problems} include problem(s): see the floors in docs/architecture.md")
        return 1
    print("includes: every one runs down the floors; no circle between rooms")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
