#!/usr/bin/env python3
"""Writes the fields of every component's reflect() as lists of names.

A field registered under its member's own name,

    t.field("buttlePower", &PlayerButtle9::buttlePower)
        .field("buttleSpeed", &PlayerButtle9::buttleSpeed)
        .op("buttlelimit", &PlayerButtle9::buttlelimit);

becomes one entry of SB_FIELDS (src/platform/reflect.h), which registers exactly the same:

    SB_FIELDS(t, PlayerButtle9, buttlePower, buttleSpeed)
        .op("buttlelimit", &PlayerButtle9::buttlelimit);

Fields with a check or registered under another name stay as they are, and the order of every
field and operation is kept (a run of fields after one that stays starts a new statement).

    python3 tools/reflect_fields.py            rewrites the files under src/ (then let
                                               bash scripts/check-format.sh --fix lay them out)
    python3 tools/reflect_fields.py --check    writes nothing; lists every field() that repeats
                                               its member's name and fails if there is one
    python3 tools/reflect_fields.py FILE...    only these files
    python3 tools/reflect_fields.py --self-test
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DIRS = ("src",)
WIDTH = 112  # longest line written

# .field("name", &Class::name) with nothing after the member: the name is typed twice.
REPEATED = re.compile(r'\.field\(\s*"(\w+)"\s*,\s*&\s*((?:\w+::)*\w+)::(\w+)\s*\)')
CHAIN_START = re.compile(r'\b(\w+)\s*\.\s*(field|op)\s*\(')


def skip_string(s, i):
    """i is at a quote; returns the index after the closing quote."""
    q = s[i]
    i += 1
    while s[i] != q:
        i += 2 if s[i] == "\\" else 1
    return i + 1


def close_paren(s, i):
    """i is at '('; returns the index after its ')'."""
    depth = 0
    while True:
        c = s[i]
        if c in "\"'":
            i = skip_string(s, i)
            continue
        if s.startswith("//", i):
            i = s.index("\n", i)
            continue
        if s.startswith("/*", i):
            i = s.index("*/", i) + 2
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1


def skip_gap(s, i):
    """Whitespace and comments from i; returns the index of the next code character."""
    while True:
        while i < len(s) and s[i].isspace():
            i += 1
        if s.startswith("//", i):
            i = s.index("\n", i)
        elif s.startswith("/*", i):
            i = s.index("*/", i) + 2
        else:
            return i


def parse_chain(s, start):
    """The statement `b.call(...).call(...) ... ;` from start (at b). Returns (builder, calls, end)
    where calls are (gap before the call, call text from its dot) and end is after the ';'; None
    when the statement is not a plain chain of field/op calls."""
    m = CHAIN_START.match(s, start)
    builder = m.group(1)
    i = start + len(builder)
    calls = []
    while True:
        j = skip_gap(s, i)
        if j < len(s) and s[j] == ";":
            return builder, calls, j + 1
        if j >= len(s) or s[j] != ".":
            return None
        gap = s[i:j]
        k = skip_gap(s, j + 1)
        name = re.match(r"\w+", s[k:])
        if not name or name.group(0) not in ("field", "op"):
            return None
        p = skip_gap(s, k + len(name.group(0)))
        if s[p] != "(":
            return None
        e = close_paren(s, p)
        calls.append((gap, s[j:e]))
        i = e


def wrap_fields(builder, cls, names, indent):
    """SB_FIELDS(builder, Class, names...) broken after commas to stay within WIDTH. names are
    (comment lines, name): a name's comments go on lines of their own just before it."""
    head = "SB_FIELDS(%s, %s, " % (builder, cls)
    lines, line = [], indent + head
    cont = indent + " " * 4
    for n, (comments, name) in enumerate(names):
        piece = name + (", " if n + 1 < len(names) else ")")
        if comments:
            if line.strip():
                lines.append(line.rstrip())
            lines += [cont + c for c in comments]
            line = cont
        elif len(line) + len(piece.rstrip()) > WIDTH and line.strip() != head.strip():
            lines.append(line.rstrip())
            line = cont
        line += piece
    lines.append(line)
    return "\n".join(lines)[len(indent):]


def rewrite_chain(builder, calls, indent):
    """The chain again, with each run of repeated-name fields of one class as SB_FIELDS."""
    items = []  # ("run", cls, [names]) or ("call", gap, text)
    for gap, text in calls:
        m = REPEATED.fullmatch(text)
        if m and m.group(1) == m.group(3):
            cls = m.group(2)
            comments = [c.strip() for c in gap.splitlines() if c.strip()]
            entry = (comments, m.group(1))
            if items and items[-1][0] == "run" and items[-1][1] == cls:
                items[-1][2].append(entry)
            else:
                items.append(("run", cls, [entry]))
        else:
            items.append(("call", gap, text))
    if not any(it[0] == "run" for it in items):
        return None
    out = ""
    cont = "\n" + indent + " " * 4
    for n, it in enumerate(items):
        if it[0] == "run":
            fields = wrap_fields(builder, it[1], it[2], indent)
            out += fields if n == 0 else ";\n" + indent + fields
        else:
            gap, text = it[1], it[2]
            if n == 0:
                out += builder + gap + text
            elif items[n - 1][0] == "run" and "\n" not in gap and len(out.rsplit("\n", 1)[-1]) + len(text) > WIDTH:
                out += cont + text
            elif items[n - 1][0] == "run" and "\n" in gap and not gap.strip():
                out += cont + text
            else:
                out += gap + text
    return out + ";"


def convert(text):
    """Returns the text with every chain converted, and the number of fields converted."""
    out, pos, count = [], 0, 0
    for m in CHAIN_START.finditer(text):
        if m.start() < pos:
            continue
        if text[m.start() - 1 : m.start()] in (".", ">", ":"):  # part of a longer expression
            continue
        parsed = parse_chain(text, m.start())
        if not parsed:
            continue
        builder, calls, end = parsed
        line_start = text.rfind("\n", 0, m.start()) + 1
        line = text[line_start : m.start()]
        if line.lstrip().startswith("//"):
            continue
        indent = line[: len(line) - len(line.lstrip())]
        new = rewrite_chain(builder, calls, indent)
        if new is None:
            continue
        count += sum(1 for _, t in calls if (r := REPEATED.fullmatch(t)) and r.group(1) == r.group(3))  # all converted
        out.append(text[pos : m.start()])
        out.append(new)
        pos = end
    out.append(text[pos:])
    return "".join(out), count


def sources(paths):
    if paths:
        return [os.path.abspath(p) for p in paths]
    found = []
    for d in DIRS:
        for base, _, files in os.walk(os.path.join(ROOT, d)):
            found += [os.path.join(base, f) for f in files if f.endswith((".h", ".cpp"))]
    return sorted(found)


def repeated_lines(path, text):
    hits = []
    for n, line in enumerate(text.splitlines(), 1):
        for m in REPEATED.finditer(line.split("//")[0]):
            if m.group(1) == m.group(3):
                hits.append("%s:%d: field \"%s\" repeats its member's name; list it in SB_FIELDS" %
                            (os.path.relpath(path, ROOT), n, m.group(1)))
    return hits


SELF_TEST_IN = """struct X {
  template <class T>
  static void reflect(T& t) { t.field("solo", &X::solo); }
  template <class T>
  static void reflect2(T& t) {
    t.field("a", &X::a)
        // what b is
        .field("b", &X::b)
        .field("c", &X::renamed, [](const X&, int) {})
        .field("d", &X::d).field("e", &Base::e).op("Go", &X::Go);
    // t.field("x", &X::x) in a comment stays
  }
};
"""
SELF_TEST_OUT = """struct X {
  template <class T>
  static void reflect(T& t) { SB_FIELDS(t, X, solo); }
  template <class T>
  static void reflect2(T& t) {
    SB_FIELDS(t, X, a,
        // what b is
        b)
        .field("c", &X::renamed, [](const X&, int) {});
    SB_FIELDS(t, X, d);
    SB_FIELDS(t, Base, e).op("Go", &X::Go);
    // t.field("x", &X::x) in a comment stays
  }
};
"""


def self_test():
    """Converts a sample: fields in order, a check and a renamed field kept, comments kept."""
    out, count = convert(SELF_TEST_IN)
    ok = out == SELF_TEST_OUT and count == 5
    ok = ok and len(repeated_lines("in.h", SELF_TEST_IN)) == 5 and not repeated_lines("out.h", out)
    ok = ok and convert(out) == (out, 0)
    if not ok:
        print("reflect_fields self-test failed; converted:\n" + out)
    return 0 if ok else 1


def main(argv):
    if "--self-test" in argv:
        return self_test()
    check = "--check" in argv
    paths = [a for a in argv if a != "--check"]
    if check:
        hits = []
        for path in sources(paths):
            with open(path, encoding="utf-8") as f:
                hits += repeated_lines(path, f.read())
        for h in hits:
            print(h)
        if hits:
            print("%d field registration(s) to convert: python3 tools/reflect_fields.py" % len(hits))
        return 1 if hits else 0
    total = 0
    for path in sources(paths):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        new, count = convert(text)
        if new != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(new)
            print("%s: %d field(s)" % (os.path.relpath(path, ROOT), count))
            total += count
    print("%d field registration(s) converted" % total)
    if total:
        print("now lay them out: bash scripts/check-format.sh --fix")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
