#!/usr/bin/env python3
"""Writes src/battle/weapons/weapon_rows_table.h, the game's table of the weapon systems' levels,
from tools/weapon_rows.json (the one place of those numbers: tools/gen_player_data.py and
tools/gen_weapon_templates.py read the same file).

    python3 tools/gen_weapon_rows.py            writes the table
    python3 tools/gen_weapon_rows.py --check    writes nothing; fails when the table is not what
                                                the data gives (edit the data, then run it again)
"""
import json
import os

from gen_output import finish, write

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DATA = os.path.join(ROOT, "tools", "weapon_rows.json")
OUT = os.path.join(ROOT, "src", "battle", "weapons", "weapon_rows_table.h")

# Row's members in declaration order (src/battle/weapons/weapon_rows.h) and their kinds.
FIELDS = [("cooldown", "float"), ("cdAttr", "attr"), ("copies", "int"), ("scaleX", "float"), ("scaleY", "float"),
          ("speed", "float"), ("speedAttr", "attr"), ("factorAttr", "attr"), ("evolved", "bool"), ("hits", "int")]
KINDS = dict(FIELDS)


def load(path=DATA):
    """The systems by number, each {"primesTimer", "levels": [row dicts]}; checked."""
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    systems = {}
    for s in doc["systems"]:
        n = s["system"]
        if n in systems:
            raise SystemExit("%s: system %d twice" % (path, n))
        if len(s["levels"]) != 5:
            raise SystemExit("%s: system %d has %d levels, not 5" % (path, n, len(s["levels"])))
        for lv, row in enumerate(s["levels"], 1):
            for key in row:
                if key not in KINDS:
                    raise SystemExit("%s: system %d level %d: unknown key '%s'" % (path, n, lv, key))
        systems[n] = s
    return systems


def value(kind, v):
    if kind == "attr":
        return "A::" + v
    if kind == "bool":
        return "true" if v else "false"
    if kind == "int":
        if not isinstance(v, int) or isinstance(v, bool):
            raise SystemExit("%s: expected a whole number, got %r" % (DATA, v))
        return str(v)
    text = repr(float(v))
    if text.endswith(".0"):
        text = text[:-2]
    return text + ("f" if "." in text or "e" in text else "")


def table(systems):
    out = ["#pragma once",
           "// Written by tools/gen_weapon_rows.py from tools/weapon_rows.json: edit the data and run the",
           "// script again (scripts/check-generated.sh fails while this file is not what the data gives).",
           "// A member a row leaves out keeps its default (weapon_rows.h): the level keeps the cooldown,",
           "// scale and speed it had, has no attribute, fires one copy.",
           '#include "battle/weapons/weapon_rows.h"',
           "",
           "namespace weapon_rows::table {",
           "",
           "using A = ArmsAttributeId;",
           "",
           "// clang-format off",
           "inline constexpr System kSystems[] = {"]
    for n in sorted(systems):
        s = systems[n]
        note = s["name"] + (": " + s["note"] if s.get("note") else "")
        out.append("    // %d %s" % (n, note))
        out.append("    {%d, %s, {{" % (n, "true" if s["primesTimer"] else "false"))
        for lv, row in enumerate(s["levels"]):
            parts = [".%s = %s" % (k, value(kind, row[k])) for k, kind in FIELDS if k in row]
            out.append("        {%s}%s" % (", ".join(parts), "," if lv < 4 else ""))
        out.append("    }}},")
    out += ["};", "// clang-format on", "", "}  // namespace weapon_rows::table", ""]
    return "\n".join(out)


def main():
    write(OUT, table(load()))
    finish()


if __name__ == "__main__":
    main()
