#!/usr/bin/env python3
"""Turns the balance simulator's rows into plots and a short summary.

    tools/balance_report.py [--out DIR] [--check] ROWS.jsonl [MORE.jsonl ...]

ROWS are the JSON lines of `skybreak simulate` (battle rows) and `skybreak simulate --career`
(career rows: "career": "battle" / "level"), plain or gzipped (.gz); each career file is one
career (one seed). Battle rows with a "state" were played from a career's saved state (`simulate
--state-dir`): the ship at the player's progression; the rest are a fresh ship's. Writes into DIR
(default docs/balance): winrate.png, time_to_win.png, life_left.png, boss_time.png (fresh ship),
progression.png (at the player's progression), career_battles.png, weapons.png, pacing.png and
summary.md. Needs matplotlib (Debian: python3-matplotlib). --check writes nothing and fails
naming the files in DIR that differ from what the rows give (scripts/check-generated.sh)."""
import argparse
import collections
import gzip
import io
import json
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_output import finish, write  # noqa: E402

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

# Projectile component -> weapon system that fires it (the rest are shown by their own name).
WEAPON_OF = {
    "buttle": "main gun", "angle_buttle": "main gun", "Palyer_bullet": "main gun", "Laser_buttle": "main gun",
    "PlayerButtle2": "satellites", "PlayerButtle3": "arrows", "PlayerButtle4": "seeker ball",
    "PlayerButtle5": "force field", "PlayerButtle6": "attack ships", "PlayerButtle7": "missile",
    "PlayerButtle7_2": "missile", "PlayerButtle8": "fast shots", "PlayerButtle9": "vortex",
    "PlayerButtle10": "lightning", "PlayerButtle11": "beam", "PlayerButtle12": "fire trail",
    "PlayerButtle13": "poison cloud",
}
SKILL_NAMES = {1: "main gun", 2: "satellites", 3: "arrows", 4: "seeker ball", 5: "force field",
               6: "attack ships", 7: "missile", 8: "fast shots", 9: "vortex", 10: "lightning", 11: "beam"}
POLICY_COLOURS = {"random": "#8aa0c8", "priority": "#f2c240", "greedy": "#37e3ff"}
POLICIES = ("random", "priority", "greedy")


def load(paths):
    """Battle rows, and per career file its battle rows and level rows."""
    battles, careers = [], []
    for p in paths:
        career, levels = [], []
        opener = gzip.open if p.endswith(".gz") else open
        with opener(p, "rt", encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if not line or not line.startswith("{"):
                    continue
                row = json.loads(line)
                kind = row.get("career")
                if kind == "battle":
                    career.append(row)
                elif kind == "level":
                    levels.append(row)
                elif "result" in row:
                    battles.append(row)
        if career or levels:
            careers.append((career, levels))
    return battles, careers


def style(ax, title, xlabel, ylabel):
    ax.set_title(title)
    ax.set_xlabel(xlabel)
    ax.set_ylabel(ylabel)
    ax.grid(True, alpha=0.3)


def by_level_policy(rows):
    groups = collections.defaultdict(list)
    for r in rows:
        groups[(r["level"], r["policy"])].append(r)
    return groups


def bars_per_level(ax, rows, value):
    groups = by_level_policy(rows)
    levels = sorted({k[0] for k in groups})
    policies = sorted({k[1] for k in groups})
    width = 0.8 / max(1, len(policies))
    for i, pol in enumerate(policies):
        xs, ys = [], []
        for lv in levels:
            v = value(groups.get((lv, pol), []))
            if v is not None:
                xs.append(lv + (i - (len(policies) - 1) / 2) * width)
                ys.append(v)
        ax.bar(xs, ys, width=width, label=pol, color=POLICY_COLOURS.get(pol))
    ax.set_xticks(levels)
    if policies:
        ax.legend()


def save_plot(fig, path):
    blob = io.BytesIO()
    fig.savefig(blob, format="png", dpi=90)
    write(path, blob.getvalue())


def plot_progression(rows, out):
    """Win rate, time to win and life left per level of the battles played from saved states."""
    fig, axes = plt.subplots(1, 3, figsize=(15, 4.5))
    for ax, (title, ylabel, value) in zip(axes, PER_LEVEL[:3]):
        bars_per_level(ax, rows, value)
        style(ax, title + " at the player's progression", "level", ylabel)
    fig.tight_layout()
    save_plot(fig, os.path.join(out, "progression.png"))
    plt.close(fig)


def plot_per_level(rows, out, name, title, ylabel, value):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    bars_per_level(ax, rows, value)
    style(ax, title, "level", ylabel)
    fig.tight_layout()
    save_plot(fig, os.path.join(out, name))
    plt.close(fig)


def win_rate(rows):
    return 100.0 * sum(r["result"] == "win" for r in rows) / len(rows) if rows else None


def median_or_none(values):
    return statistics.median(values) if values else None


def policy_shares(rows):
    """Damage shares over all the rows and per policy: {weapon: [all, random, priority, greedy]}."""
    columns = [damage_shares(rows)] + [damage_shares([r for r in rows if r["policy"] == p]) for p in POLICIES]
    names = list(columns[0]) + [k for c in columns[1:] for k in c if k not in columns[0]]
    return {k: [c.get(k) for c in columns] for k in dict.fromkeys(names)}


def share_table(rows):
    cells = lambda v: "%.1f" % v if v is not None else "-"
    lines = ["| weapon | all | " + " | ".join(POLICIES) + " |", "| --- | --- | " + " | ".join("---" for _ in POLICIES) + " |"]
    lines += ["| %s | %s |" % (k, " | ".join(cells(v) for v in vs)) for k, vs in policy_shares(rows).items()]
    return lines


def damage_shares(rows):
    total = collections.Counter()
    for r in rows:
        for source, d in r.get("damage_by", {}).items():
            total[WEAPON_OF.get(source, source)] += d
    s = sum(total.values())
    return {k: 100.0 * v / s for k, v in total.most_common()} if s else {}


def card_usage(rows):
    used = collections.Counter()
    for r in rows:
        for c in set(r.get("cards", [])):
            if c in SKILL_NAMES:
                used[SKILL_NAMES[c]] += 1
    return used


def plot_weapons(rows, out):
    shares = damage_shares(rows)
    usage = card_usage(rows)
    fig, (a, b) = plt.subplots(1, 2, figsize=(11, 4.5))
    if shares:
        a.barh(list(shares.keys()), list(shares.values()), color="#f2c240")
    style(a, "damage share by weapon", "% of all damage", "")
    if usage:
        names = sorted(usage, key=usage.get)
        b.barh(names, [100.0 * usage[n] / len(rows) for n in names], color="#37e3ff")
    style(b, "battles in which the weapon was taken", "% of battles", "")
    fig.tight_layout()
    save_plot(fig, os.path.join(out, "weapons.png"))
    plt.close(fig)
    return shares


def plot_pacing(rows, out):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    for r in rows[:200]:
        t = r.get("choice_times", [])
        if t:
            ax.plot(t, range(1, len(t) + 1), color=POLICY_COLOURS.get(r["policy"], "#888"), alpha=0.3)
    style(ax, "level-up choices over the battle", "battle second", "choices so far")
    fig.tight_layout()
    save_plot(fig, os.path.join(out, "pacing.png"))
    plt.close(fig)


def plot_career(careers, out):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    width = 0.8 / max(1, len(careers))
    colours = ["#f2c240", "#37e3ff", "#8aa0c8", "#e0607e", "#7fd67f", "#b07fe0", "#f08a3c", "#4a6fa5"]
    for i, (_, levels) in enumerate(careers):
        xs = [l["level"] + (i - (len(careers) - 1) / 2) * width for l in levels]
        ax.bar(xs, [l["battles"] for l in levels], width=width, color=colours[i % len(colours)],
               label="career %d" % (i + 1))
    all_levels = sorted({l["level"] for _, levels in careers for l in levels})
    if all_levels:
        ax.set_xticks(all_levels)
        ax.legend()
    style(ax, "career: battles needed per level", "level", "battles")
    fig.tight_layout()
    save_plot(fig, os.path.join(out, "career_battles.png"))
    plt.close(fig)


def thirds_of_gaps(rows):
    """Gaps between level-up choices, split by the third of the battle in which they begin."""
    thirds = [[], [], []]
    for r in rows:
        t, end = r.get("choice_times", []), r.get("time", 0)
        if end > 0:
            for a, b in zip(t, t[1:]):
                thirds[min(2, int(3 * a / end))].append(b - a)
    return thirds


def mean_or_dash(values):
    return "%.1f" % statistics.mean(values) if values else "-"


def boss_times(rows):
    return [r["boss_time"] for r in rows if r["result"] == "win" and r.get("boss_time", -1) >= 0]


EARLY_LOSS = 90  # seconds: a battle lost this soon brought home almost nothing


def losses_lines(rows):
    """How the careers' battles were lost: how many, how soon, and what took the ship's life."""
    if not rows:
        return []
    lost = [r for r in rows if r["result"] != "win"]
    early = [r for r in lost if r["time"] < EARLY_LOSS]
    hurt = collections.Counter()
    for r in rows:
        hurt.update(r.get("hurt_by", {}))
    total = sum(hurt.values())
    names = {"shot": "enemy shots", "body": "enemy bodies", "laser": "enemy lasers", "other": "other"}
    text = "Battles lost: %d of %d; in their first %d s: %d (%.0f %% of all battles)." % (
        len(lost), len(rows), EARLY_LOSS, len(early), 100.0 * len(early) / len(rows))
    if total > 0:
        text += " The ship's life went to " + ", ".join(
            "%s %.0f %%" % (names.get(k, k), 100.0 * v / total) for k, v in hurt.most_common()) + "."
    return [text]


def progression_summary(rows, fresh):
    """The battles played from each level's saved state, beside the fresh ship's win rate."""
    if not rows:
        return []
    fresh_groups = by_level_policy(fresh)
    lines = ["", "## Battles at the player's progression", "",
             "Each level played from the state of the career's battle that first cleared it (talents "
             "and equipment as the player had them; `simulate --state-dir`).", "",
             "| level | policy | battles | talent steps | win % | fresh ship win % | median time to win (s) | "
             "median life left | median boss fight (s) |",
             "| --- | --- | --- | --- | --- | --- | --- | --- | --- |"]
    for (lv, pol), rs in sorted(by_level_policy(rows).items()):
        t = median_or_none([r["time"] for r in rs if r["result"] == "win"])
        boss = median_or_none(boss_times(rs))
        talents = median_or_none([r.get("talent_level", 0) for r in rs])
        f = fresh_groups.get((lv, pol))
        lines.append("| %d | %s | %d | %s | %.0f | %s | %s | %.2f | %s |" % (
            lv, pol, len(rs), "%.0f" % talents if talents is not None else "-", win_rate(rs),
            "%.0f" % win_rate(f) if f else "-", "%.0f" % t if t is not None else "-",
            median_or_none([r["life_left"] for r in rs]), "%.0f" % boss if boss is not None else "-"))
    lines += ["", "Damage share by weapon in these battles (per cent of all damage; goal: every system 3-40 %):", ""]
    return lines + share_table(rows)


def summary(battles, careers, shares, progression=()):
    lines = ["# Balance simulation summary", "",
             "Written by `tools/balance_report.py` from the rows of `skybreak simulate`; do not edit.", ""]
    groups = by_level_policy(battles)
    if groups:
        lines += ["## Battles of a fresh ship", "",
                  "| level | policy | battles | win % | median time to win (s) | median life left | median boss fight (s) |",
                  "| --- | --- | --- | --- | --- | --- | --- |"]
        for (lv, pol), rows in sorted(groups.items()):
            wins = [r for r in rows if r["result"] == "win"]
            t = median_or_none([r["time"] for r in wins])
            life = median_or_none([r["life_left"] for r in rows])
            boss = median_or_none(boss_times(rows))
            lines.append("| %d | %s | %d | %.0f | %s | %s | %s |" % (
                lv, pol, len(rows), win_rate(rows), "%.0f" % t if t is not None else "-",
                "%.2f" % life if life is not None else "-", "%.0f" % boss if boss is not None else "-"))
        firsts = [r["first_choice"] for r in battles if r.get("first_choice", -1) >= 0]
        gaps = [g for third in thirds_of_gaps(battles) for g in third]
        lines += ["", "## Level-up pacing", "",
                  "First choice at a median of %s s (earliest %s s); mean gap between choices %s s." % (
                      "%.1f" % statistics.median(firsts) if firsts else "-", "%.1f" % min(firsts) if firsts else "-",
                      mean_or_dash(gaps)), "",
                  "| level | median first choice (s) | mean gap (s) | in the first third | second third | last third |",
                  "| --- | --- | --- | --- | --- | --- |"]
        by_level = collections.defaultdict(list)
        for r in battles:
            by_level[r["level"]].append(r)
        for lv, rows in sorted(by_level.items()):
            f = [r["first_choice"] for r in rows if r.get("first_choice", -1) >= 0]
            th = thirds_of_gaps(rows)
            lines.append("| %d | %s | %s | %s | %s | %s |" % (
                lv, "%.1f" % statistics.median(f) if f else "-", mean_or_dash([g for t in th for g in t]),
                mean_or_dash(th[0]), mean_or_dash(th[1]), mean_or_dash(th[2])))
    lines += progression_summary(list(progression), battles)
    if shares:
        lines += ["", "## Damage share by weapon", ""]
        if battles:
            lines += ["Over the fresh ship's battles (levels past the first are lost early with the main gun alone):", ""]
            lines += share_table(battles)
        else:
            lines += ["| weapon | share % |", "| --- | --- |"] + ["| %s | %.1f |" % (k, v) for k, v in shares.items()]
    career_shares = damage_shares([r for c, _ in careers for r in c])
    if battles and career_shares:
        lines += ["", "In the careers' battles (the ship at the player's progression):", "",
                  "| weapon | share % |", "| --- | --- |"]
        lines += ["| %s | %.1f |" % (k, v) for k, v in career_shares.items()]
    if careers:
        n = len(careers)
        all_levels = sorted({l["level"] for _, levels in careers for l in levels})
        lines += ["", "## Career", "",
                  "Play time counts the battles, %s and the hub between battles; the waits for energy are "
                  "not play (the calendar column adds them)." % "the level-up choices", "",
                  "| level | " + " | ".join("battles (career %d)" % (i + 1) for i in range(n)) +
                  " | median play time (min) | median boss fight in won battles (s) |",
                  "| --- | " + " | ".join("---" for _ in range(n)) + " | --- | --- |"]
        for lv in all_levels:
            cells, times = [], []
            for _, levels in careers:
                l = next((x for x in levels if x["level"] == lv), None)
                cells.append(str(l["battles"]) if l else "-")
                if l:
                    times.append(l["play_time"] / 60)
            boss = median_or_none(boss_times([r for career, _ in careers for r in career if r["level"] == lv]))
            lines.append("| %d | %s | %s | %s |" % (lv, " | ".join(cells), "%.0f" % statistics.median(times) if times else "-",
                                                  "%.0f" % boss if boss is not None else "-"))
        lines += [""]
        for i, (career, levels) in enumerate(careers):
            total = sum(l["play_time"] for l in levels)
            calendar = career[-1].get("clock", 0) / 3600 if career else 0
            lines.append("Career %d: %d battles, %d levels cleared, %.1f hours of play (%.1f hours on the calendar)." % (
                i + 1, len(career), career[-1].get("cleared", 0) if career else 0, total / 3600, calendar))
        lines += [""] + losses_lines([r for career, _ in careers for r in career])
    return "\n".join(lines) + "\n"


def equipment_lines(paths):
    """The "equipment" line that ends each career (`skybreak simulate --career`)."""
    rows = []
    for p in paths:
        opener = gzip.open if p.endswith(".gz") else open
        with opener(p, "rt", encoding="utf-8") as f:
            for line in f:
                if '"equipment"' in line and line.lstrip().startswith("{"):
                    row = json.loads(line)
                    if row.get("career") == "equipment":
                        rows.append(row)
    return rows


def equipment_summary(rows):
    """Markdown: when equipment first counts in each career, and what it adds at the end."""
    if not rows:
        return ""

    def moment(m):
        return "-" if not m else "%d / %.1f h / %.1f h" % (m["battle"], m["play_time"] / 3600, m["clock"] / 3600)

    def share(stat):
        return "%.0f %%" % (100 * stat["equipment_share"])

    lines = ["", "## Equipment", "",
             "Moments are battle / modelled play / modelled clock; shares are of the ship's stat at the end.", "",
             "| player | battles | clock (h) | chests | items from chests | first merge | full set of quality 2 | attack | HP | defence |",
             "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |"]
    for r in rows:
        st = r["strength"]
        lines.append("| %s | %d | %.1f | %d | %d | %s | %s | %s | %s | %s |" % (
            "watches the chest's videos" if r["ads"] else "no ads", r["battles"], r["clock"] / 3600, r["chests"],
            r["chest_items"], moment(r.get("first_merge")), moment(r.get("full_set_q2")), share(st["attack"]),
            share(st["hp"]), share(st["def"])))
    def figures(f):
        boss = f.get("boss_time")
        return "%d/%d won, %.0f s, boss %s, life left %.2f, %.0f damage/s" % (
            f["wins"], f["battles"], f["time"], "%.0f s" % boss if boss is not None else "-", f["life_left"], f["dps"])

    for r in rows:
        for key, what in (("first_item_effect", "the first item with an unlocked line"), ("effect", "the worn items at the end")):
            e = r.get(key)
            if e:
                lines += ["", "%s, level %d with %s: %s; without: %s." % (
                    "Ads" if r["ads"] else "No ads", e["level"], what, figures(e["with"]), figures(e["without"]))]
    return "\n".join(lines) + "\n"


PER_LEVEL = [  # (title, axis label, value of a level's rows) of the per-level plots
    ("win rate", "% of battles won", win_rate),
    ("time to win", "median seconds", lambda rs: median_or_none([r["time"] for r in rs if r["result"] == "win"])),
    ("life left at the end", "median share of life", lambda rs: median_or_none([r["life_left"] for r in rs])),
    ("boss fight (arrival to death, won battles)", "median seconds", lambda rs: median_or_none(boss_times(rs))),
]


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs", "balance"))
    ap.add_argument("--equipment", action="append", default=[],
                    help="a further career's rows, read for its equipment line only (e.g. the ad-watching player)")
    ap.add_argument("rows", nargs="+")
    a = ap.parse_args(argv)
    battles, careers = load(a.rows)
    progression = [r for r in battles if r.get("state")]
    battles = [r for r in battles if not r.get("state")]
    career = [r for c, _ in careers for r in c]
    if not battles and not career and not progression:
        print("balance_report: no rows in %s" % ", ".join(a.rows), file=sys.stderr)
        return 1
    rows = battles or career or progression
    for (title, ylabel, value), name in zip(PER_LEVEL, ("winrate", "time_to_win", "life_left", "boss_time")):
        plot_per_level(rows, a.out, name + ".png", title, ylabel, value)
    if progression:
        plot_progression(progression, a.out)
    shares = plot_weapons(rows, a.out)
    plot_pacing(rows, a.out)
    plot_career(careers, a.out)
    write(os.path.join(a.out, "summary.md"),
          summary(battles, careers, shares, progression) + equipment_summary(equipment_lines(a.rows + a.equipment)))
    print("balance_report: wrote plots and summary.md into %s" % os.path.relpath(a.out))
    finish()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
