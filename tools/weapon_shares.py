#!/usr/bin/env python3
"""Weapon figures from the balance simulator's battle rows: each weapon system's share of all
damage (over every battle and per card policy) and its damage per second at each of its levels
while the ship held that level.

    tools/weapon_shares.py ROWS.jsonl [MORE.jsonl ...] [--markdown]

Damage per second needs the rows' "damage_steps" (damage by source between level-up choices);
rows without them still give the shares. The goal the tables are tuned to: every system's share
between 3 % and 40 % across the bot's battles."""
import argparse
import collections
import gzip
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from balance_report import SKILL_NAMES, WEAPON_OF  # noqa: E402

SHARE_LOW, SHARE_HIGH = 3.0, 40.0
SYSTEM_OF_NAME = {name: n for n, name in SKILL_NAMES.items()}


def load_battles(paths):
    """The battle rows of the files (career rows are left out)."""
    rows = []
    for p in paths:
        with (gzip.open if p.endswith(".gz") else open)(p, "rt", encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if line.startswith("{"):
                    row = json.loads(line)
                    if "result" in row and "career" not in row:
                        rows.append(row)
    return rows


def system_of(source):
    """The weapon system (1 to 11) whose projectile component is `source`; None for the rest."""
    return SYSTEM_OF_NAME.get(WEAPON_OF.get(source))


def shares(rows):
    """Per cent of all damage by weapon system (systems never used show 0)."""
    total = collections.Counter()
    for r in rows:
        for source, d in r.get("damage_by", {}).items():
            total[system_of(source) or source] += d
    s = sum(total.values())
    return {k: 100.0 * total.get(k, 0) / s for k in list(SKILL_NAMES) + sorted(
        (k for k in total if k not in SKILL_NAMES), key=str)} if s else {}


def level_dps(rows):
    """{(system, level): (damage, seconds held)} summed over the battles, from the damage steps
    between choices: the loadout of step k is the main gun at level 1 plus the first k cards."""
    acc = collections.defaultdict(lambda: [0.0, 0.0])
    for r in rows:
        steps = r.get("damage_steps")
        times = r.get("choice_times", [])
        if not steps or len(steps) != len(times) + 1:
            continue
        levels = {1: 1}
        bounds = [0.0] + times + [r["time"]]
        cards = r.get("cards", [])
        for k, step in enumerate(steps):
            if k > 0 and k - 1 < len(cards) and cards[k - 1] in SKILL_NAMES:
                levels[cards[k - 1]] = levels.get(cards[k - 1], 0) + 1
            held = bounds[k + 1] - bounds[k]
            dealt = collections.Counter()
            for source, d in step.items():
                n = system_of(source)
                if n:
                    dealt[n] += d
            for n, lv in levels.items():
                a = acc[(n, lv)]
                a[0] += dealt.get(n, 0)
                a[1] += held
    return acc


def taken(rows):
    """Per cent of battles in which each system was taken (the main gun always)."""
    c = collections.Counter()
    for r in rows:
        for n in set(r.get("cards", [])) | {1}:
            if n in SKILL_NAMES:
                c[n] += 1
    return {n: 100.0 * c[n] / len(rows) for n in SKILL_NAMES} if rows else {}


def name(k):
    return SKILL_NAMES.get(k, str(k))


def report(rows, markdown):
    policies = sorted({r["policy"] for r in rows})
    cols = ["all"] + policies
    table = {"all": shares(rows)}
    for p in policies:
        table[p] = shares([r for r in rows if r["policy"] == p])
    use = taken(rows)
    out = []
    sep = " | " if markdown else "  "
    use_by = {p: taken([r for r in rows if r["policy"] == p]) for p in policies}
    head = ["system"] + ["%s %%" % c for c in cols] + ["taken %"] + ["taken %s" % p[:4] for p in policies]
    if markdown:
        out += ["| " + " | ".join(head) + " |", "|" + " --- |" * len(head)]
    else:
        out.append(sep.join("%-12s" % h for h in head))
    keys = [k for k in table["all"]]
    for k in keys:
        cells = [name(k)] + ["%.1f" % table[c].get(k, 0) for c in cols] + ["%.0f" % use.get(k, 0)] + [
            "%.0f" % use_by[p].get(k, 0) for p in policies]
        out.append(("| " + " | ".join(cells) + " |") if markdown else sep.join("%-12s" % x for x in cells))
    bad = [name(k) for k in SKILL_NAMES if not SHARE_LOW <= table["all"].get(k, 0) <= SHARE_HIGH]
    out.append("")
    out.append("outside %g-%g %% over all battles: %s" % (SHARE_LOW, SHARE_HIGH, ", ".join(bad) or "none"))
    for p in policies:
        bad = [name(k) for k in SKILL_NAMES if not SHARE_LOW <= table[p].get(k, 0) <= SHARE_HIGH]
        out.append("outside with the %s policy: %s" % (p, ", ".join(bad) or "none"))
    acc = level_dps(rows)
    if acc:
        out += ["", "damage per second while held (battle seconds held in brackets):"]
        for n in SKILL_NAMES:
            cells = []
            for lv in range(1, 6):
                d, t = acc.get((n, lv), (0, 0))
                cells.append("L%d %6.1f (%5.0f s)" % (lv, d / t, t) if t > 0 else "L%d      -          " % lv)
            out.append("%-12s %s" % (name(n), "  ".join(cells)))
    return "\n".join(out)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--markdown", action="store_true", help="the share table as markdown")
    ap.add_argument("rows", nargs="+")
    a = ap.parse_args(argv)
    battles = load_battles(a.rows)
    if not battles:
        print("weapon_shares: no battle rows in %s" % ", ".join(a.rows), file=sys.stderr)
        return 1
    try:
        print(report(battles, a.markdown))
    except BrokenPipeError:  # piped into head
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
