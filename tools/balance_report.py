#!/usr/bin/env python3
"""Turns the balance simulator's rows into plots and a short summary.

    tools/balance_report.py [--out DIR] ROWS.jsonl [MORE.jsonl ...]

ROWS are the JSON lines of `skybreak simulate` (battle rows) and `skybreak simulate --career`
(career rows: "career": "battle" / "level"). Writes into DIR (default docs/balance):
winrate.png, time_to_win.png, life_left.png, career_battles.png, weapons.png, pacing.png and
summary.md. Needs matplotlib (Debian: python3-matplotlib)."""
import argparse
import collections
import json
import os
import statistics
import sys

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


def load(paths):
    battles, career, levels = [], [], []
    for p in paths:
        with open(p, encoding="utf-8") as f:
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
    return battles, career, levels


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


def plot_per_level(rows, out, name, title, ylabel, value):
    groups = by_level_policy(rows)
    levels = sorted({k[0] for k in groups})
    policies = sorted({k[1] for k in groups})
    fig, ax = plt.subplots(figsize=(8, 4.5))
    width = 0.8 / max(1, len(policies))
    for i, pol in enumerate(policies):
        xs, ys = [], []
        for lv in levels:
            v = value(groups.get((lv, pol), []))
            if v is not None:
                xs.append(lv + (i - (len(policies) - 1) / 2) * width)
                ys.append(v)
        ax.bar(xs, ys, width=width, label=pol, color=POLICY_COLOURS.get(pol))
    style(ax, title, "level", ylabel)
    ax.set_xticks(levels)
    if policies:
        ax.legend()
    fig.tight_layout()
    fig.savefig(os.path.join(out, name), dpi=90)
    plt.close(fig)


def win_rate(rows):
    return 100.0 * sum(r["result"] == "win" for r in rows) / len(rows) if rows else None


def median_or_none(values):
    return statistics.median(values) if values else None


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
    fig.savefig(os.path.join(out, "weapons.png"), dpi=90)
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
    fig.savefig(os.path.join(out, "pacing.png"), dpi=90)
    plt.close(fig)


def plot_career(levels, out):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    if levels:
        ax.bar([l["level"] for l in levels], [l["battles"] for l in levels], color="#f2c240")
        ax.set_xticks([l["level"] for l in levels])
    style(ax, "career: battles needed per level", "level", "battles")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "career_battles.png"), dpi=90)
    plt.close(fig)


def summary(battles, career, levels, shares):
    lines = ["# Balance simulation summary", "",
             "Written by `tools/balance_report.py` from the rows of `skybreak simulate`; do not edit.", ""]
    groups = by_level_policy(battles)
    if groups:
        lines += ["## Battles", "", "| level | policy | battles | win % | median time to win (s) | median life left |",
                  "| --- | --- | --- | --- | --- | --- |"]
        for (lv, pol), rows in sorted(groups.items()):
            wins = [r for r in rows if r["result"] == "win"]
            t = median_or_none([r["time"] for r in wins])
            life = median_or_none([r["life_left"] for r in rows])
            lines.append("| %d | %s | %d | %.0f | %s | %s |" % (
                lv, pol, len(rows), win_rate(rows), "%.0f" % t if t is not None else "-",
                "%.2f" % life if life is not None else "-"))
        firsts = [r["first_choice"] for r in battles if r.get("first_choice", -1) >= 0]
        gaps = []
        for r in battles:
            t = r.get("choice_times", [])
            gaps += [b - a for a, b in zip(t, t[1:])]
        lines += ["", "Pacing: first level-up choice at a median of %s s; median gap between choices %s s." % (
            "%.1f" % statistics.median(firsts) if firsts else "-", "%.1f" % statistics.median(gaps) if gaps else "-")]
    if shares:
        lines += ["", "## Damage share by weapon", "", "| weapon | share % |", "| --- | --- |"]
        lines += ["| %s | %.1f |" % (k, v) for k, v in shares.items()]
    if levels:
        total = sum(l["play_time"] for l in levels)
        lines += ["", "## Career", "", "| level | battles | wins | play time (min) |", "| --- | --- | --- | --- |"]
        lines += ["| %d | %d | %d | %.0f |" % (l["level"], l["battles"], l["wins"], l["play_time"] / 60) for l in levels]
        lines += ["", "Whole career: %d battles, %.1f hours of modelled play." % (len(career), total / 3600)]
    return "\n".join(lines) + "\n"


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs", "balance"))
    ap.add_argument("rows", nargs="+")
    a = ap.parse_args(argv)
    battles, career, levels = load(a.rows)
    if not battles and not career:
        print("balance_report: no rows in %s" % ", ".join(a.rows), file=sys.stderr)
        return 1
    os.makedirs(a.out, exist_ok=True)
    rows = battles or career
    plot_per_level(rows, a.out, "winrate.png", "win rate", "% of battles won", win_rate)
    plot_per_level(rows, a.out, "time_to_win.png", "time to win", "median seconds",
                   lambda rs: median_or_none([r["time"] for r in rs if r["result"] == "win"]))
    plot_per_level(rows, a.out, "life_left.png", "life left at the end", "median share of life",
                   lambda rs: median_or_none([r["life_left"] for r in rs]))
    shares = plot_weapons(rows, a.out)
    plot_pacing(rows, a.out)
    plot_career(levels, a.out)
    with open(os.path.join(a.out, "summary.md"), "w", encoding="utf-8") as f:
        f.write(summary(battles, career, levels, shares))
    print("balance_report: wrote plots and summary.md into %s" % os.path.relpath(a.out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
