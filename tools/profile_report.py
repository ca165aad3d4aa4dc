#!/usr/bin/env python3
"""The balance report per skill profile: plots and a summary from the careers and the battles
at the player's progression that tools/balance_goals.py plays (or kept with --out).

    tools/profile_report.py ROWS_DIR [--out DIR] [--check]

ROWS_DIR holds one folder per profile (casual, average, expert) with career1.jsonl ... (one
career each), fresh.jsonl (level 1 with a fresh ship) and progression.jsonl (every level from
saved career states), plain or gzipped. Writes into DIR (default ROWS_DIR): levels_by_hour.png,
battles_per_level.png, streaks.png, lost_time.png, won_time.png, boss_time.png, pacing.png,
weapon_lift.png, damage_shares.png, energy_equipment.png and summary.md. Every goal is drawn as
a shaded band (or a line at its limit). Needs matplotlib (Debian: python3-matplotlib). --check
writes nothing and fails naming the files in DIR that differ from what the rows give
(scripts/check-generated.sh)."""
import argparse
import collections
import io
import os
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import balance_goals as g  # noqa: E402
from gen_output import finish, write  # noqa: E402

COLOURS = {"casual": "#e4572e", "average": "#f2c240", "expert": "#37a3ff"}
POLICY_COLOURS = {"random": "#8aa0c8", "priority": "#f2c240", "greedy": "#37e3ff"}
BAND = dict(color="#5cb85c", alpha=0.15, lw=0)
LIMIT = dict(color="#3c8d3c", ls="--", lw=1)
LEVELS = range(1, g.LEVELS + 1)


def style(ax, title, xlabel, ylabel):
    ax.set_title(title, fontsize=10)
    ax.set_xlabel(xlabel)
    ax.set_ylabel(ylabel)
    ax.grid(True, alpha=0.3)


def save(fig, out, name):
    fig.tight_layout()
    blob = io.BytesIO()
    fig.savefig(blob, format="png", dpi=80)
    write(os.path.join(out, name), blob.getvalue())
    plt.close(fig)


def per_profile_axes(profiles, title_each, height=3.2):
    fig, axes = plt.subplots(1, len(profiles), figsize=(4.6 * len(profiles), height), squeeze=False)
    return fig, [(p, ax) for p, ax in zip(profiles, axes[0])]


def levels_by_hour(data, out):
    fig, axes = per_profile_axes(list(data), "")
    for p, ax in axes:
        for c in data[p]["careers"]:
            xs, ys = [0], [0]
            for r in c:
                xs.append(r["play_time"] / 3600)
                ys.append(r["cleared"])
            ax.step(xs, ys, where="post", color=COLOURS.get(p, "grey"), alpha=0.5, lw=1)
        band = g.CAREER_HOURS.get(p)
        if band:
            ax.axvspan(*band, **BAND, label="goal: a career of %d–%d h" % band)
            ax.legend(loc="lower right", fontsize=8)
        style(ax, "%s: levels cleared by hour of play (%d careers)" % (p, len(data[p]["careers"])), "hours of play", "levels cleared")
        ax.set_ylim(0, g.LEVELS + 0.5)
    save(fig, out, "levels_by_hour.png")


def battles_per_level(data, out):
    fig, axes = per_profile_axes(list(data), "")
    for p, ax in axes:
        per = [g.level_battles(c)[0] for c in data[p]["careers"]]
        vals = [[c[L] for c in per if L in c] for L in LEVELS]
        ax.boxplot([v or [0] for v in vals], positions=list(LEVELS), widths=0.6)
        ax.plot(list(LEVELS), [statistics.mean(v) if v else 0 for v in vals], "o-", color=COLOURS.get(p), label="mean")
        if p == "average":
            ax.axhspan(*g.AVERAGE_LEVEL_BATTLES, **BAND, label="goal: 1–4 a level")
        else:
            ax.axhspan(1, g.LEVEL_BATTLES_MAX, **BAND, label="goal (casual): ≤ %d a level" % g.LEVEL_BATTLES_MAX)
            ax.axhline(g.LEVEL_BATTLES_MEDIAN, **LIMIT, label="median ≤ %d" % g.LEVEL_BATTLES_MEDIAN)
        ax.legend(fontsize=8)
        style(ax, "%s: battles each level took along the career" % p, "level", "battles")
    save(fig, out, "battles_per_level.png")


def streaks(data, out):
    fig, ax = plt.subplots(figsize=(7, 3.4))
    top = 1
    for i, p in enumerate(data):
        s = collections.Counter(g.longest_losing_streak(c) for c in data[p]["careers"])
        top = max([top] + list(s))
        xs = sorted(s)
        ax.bar([x + (i - 1) * 0.27 for x in xs], [s[x] for x in xs], width=0.27, color=COLOURS.get(p), label=p)
    ax.axvspan(-0.5, g.STREAK_MAX + 0.5, **BAND, label="goal: no streak longer than %d" % g.STREAK_MAX)
    ax.set_xlim(-0.5, top + 0.8)
    ax.legend(fontsize=8)
    style(ax, "Longest losing streak of each career", "losses in a row", "careers")
    save(fig, out, "streaks.png")


def lost_time(data, out):
    fig, (a, b) = plt.subplots(1, 2, figsize=(11, 3.4))
    w = 0.8 / max(1, len(data))
    for i, p in enumerate(data):
        rows = [r for c in data[p]["careers"] for r in c]
        n = max(1, len(data[p]["careers"]))
        lost = [sum(r["time"] for r in rows if r["level"] == L and r["result"] != "win") / 60 / n for L in LEVELS]
        a.bar([L + (i - 1) * w for L in LEVELS], lost, width=w, color=COLOURS.get(p), label=p)
        early = [g.pct(sum(r["result"] != "win" and r["time"] < g.EARLY_LOSS_SECONDS for r in rows if r["level"] == L),
                       max(1, sum(r["level"] == L for r in rows))) for L in LEVELS]
        b.plot(list(LEVELS), early, "o-", color=COLOURS.get(p), label=p)
    style(a, "Minutes spent in lost battles, per career", "level", "minutes")
    a.legend(fontsize=8)
    b.axhspan(0, g.EARLY_LOSS_MAX, **BAND, label="goal: ≤ %.0f %% of battles" % g.EARLY_LOSS_MAX)
    b.legend(fontsize=8)
    style(b, "Battles lost in their first %d s" % g.EARLY_LOSS_SECONDS, "level", "% of the level's battles")
    save(fig, out, "lost_time.png")


def won_time(data, out):
    fig, axes = per_profile_axes(list(data), "")
    for p, ax in axes:
        won = [r for c in data[p]["careers"] for r in c if r["result"] == "win"]
        vals = [[r["time"] / 60 for r in won if r["level"] == L] or [0] for L in LEVELS]
        ax.boxplot(vals, positions=list(LEVELS), widths=0.6)
        ax.fill_between([0.5, 2.5], *g.WON_MINUTES_EARLY, **BAND, label="goal: 2–8 min (levels 1–2)")
        ax.fill_between([2.5, 10.5], *g.WON_MINUTES_LATE, color="#5cb85c", alpha=0.25, lw=0, label="6–12 min (levels 3–10)")
        ax.legend(fontsize=8, loc="upper left")
        style(ax, "%s: length of the careers' won battles" % p, "level", "minutes")
    save(fig, out, "won_time.png")


def boss_time(data, out):
    fig, axes = per_profile_axes(list(data), "")
    for p, ax in axes:
        won = [r for c in data[p]["careers"] for r in c if r["result"] == "win" and r.get("boss_time", -1) > 0]
        vals = [[r["boss_time"] for r in won if r["level"] == L] or [0] for L in LEVELS]
        ax.boxplot(vals, positions=list(LEVELS), widths=0.6)
        ax.axhspan(*g.BOSS_SECONDS, **BAND, label="goal: 30–90 s")
        ax.legend(fontsize=8)
        style(ax, "%s: boss fight, arrival to death (won battles)" % p, "level", "seconds")
    save(fig, out, "boss_time.png")


def pacing(data, out):
    fig, (a, b) = plt.subplots(1, 2, figsize=(11, 3.4))
    for p in data:
        won = [r for c in data[p]["careers"] for r in c if r["result"] == "win"]
        first = [statistics.median([r["first_choice"] for r in won if r["level"] == L and r.get("first_choice", -1) >= 0] or [0])
                 for L in LEVELS]
        gaps = []
        for L in LEVELS:
            gs = [y - x for r in won if r["level"] == L for x, y in zip(r["choice_times"], r["choice_times"][1:])]
            gaps.append(statistics.mean(gs) if gs else 0)
        a.plot(list(LEVELS), first, "o-", color=COLOURS.get(p), label=p)
        b.plot(list(LEVELS), gaps, "o-", color=COLOURS.get(p), label=p)
    a.axhline(10, **LIMIT, label="not before 10 s")
    b.axhspan(15, 30, **BAND, label="goal: one every 15–30 s")
    for ax in (a, b):
        ax.legend(fontsize=8)
    style(a, "First level-up card (median, won battles)", "level", "battle seconds")
    style(b, "Mean gap between cards (won battles)", "level", "seconds")
    save(fig, out, "pacing.png")


def weapon_lift(data, out):
    if not any(d["progression"] for d in data.values()):
        return
    fig, axes = per_profile_axes([p for p in data if data[p]["progression"]], "", height=3.8)
    names = [g.SKILL_NAMES[s] for s in g.SKILL_NAMES]
    for p, ax in axes:
        lift = g.weapon_lift(data[p]["progression"])
        for i, pol in enumerate(g.POLICIES):
            d = lift.get(pol, {})
            ys = [(d.get(s) or (None,))[0] for s in g.SKILL_NAMES]
            ax.bar([k + (i - 1) * 0.27 for k in range(len(names))], [y or 0 for y in ys], width=0.27,
                   color=POLICY_COLOURS[pol], label=pol)
        ax.axhspan(-g.LIFT_POINTS, g.LIFT_POINTS, **BAND, label="goal: ±%.0f points" % g.LIFT_POINTS)
        ax.set_xticks(range(len(names)))
        ax.set_xticklabels(names, rotation=60, ha="right", fontsize=8)
        ax.legend(fontsize=7, ncol=2)
        style(ax, "%s: win-rate lift of a system among the first six cards" % p, "", "points")
    save(fig, out, "weapon_lift.png")


def damage_shares(data, out):
    if not any(d["progression"] for d in data.values()):
        return
    fig, axes = per_profile_axes([p for p in data if data[p]["progression"]], "", height=3.8)
    names = [g.SKILL_NAMES[s] for s in g.SKILL_NAMES]
    for p, ax in axes:
        groups = [(pol, [r for r in data[p]["progression"] if r["policy"] == pol]) for pol in g.POLICIES]
        groups.append(("careers", [r for c in data[p]["careers"] for r in c]))
        for i, (name, rows) in enumerate(groups):
            sh = g.damage_shares(rows)
            ax.bar([k + (i - 1.5) * 0.2 for k in range(len(names))], [sh.get(s, 0) for s in g.SKILL_NAMES], width=0.2,
                   color=POLICY_COLOURS.get(name, COLOURS.get(p)), label=name)
        ax.axhspan(*g.SHARE_BAND, **BAND, label="goal: 3–40 %")
        ax.set_xticks(range(len(names)))
        ax.set_xticklabels(names, rotation=60, ha="right", fontsize=8)
        ax.legend(fontsize=7, ncol=2)
        style(ax, "%s: share of the weapons' damage" % p, "", "%")
    save(fig, out, "damage_shares.png")


def energy_equipment(data, out):
    fig, (a, b) = plt.subplots(1, 2, figsize=(11, 3.4))
    w = 0.8 / max(1, len(data))
    for i, p in enumerate(data):
        rows = [r for c in data[p]["careers"] for r in c[1:]]
        waits = [g.pct(sum(r.get("waited", 0) > 0 for r in rows if r["level"] == L), max(1, sum(r["level"] == L for r in rows)))
                 for L in LEVELS]
        a.bar([L + (i - 1) * w for L in LEVELS], waits, width=w, color=COLOURS.get(p), label=p)
        eq = [[100 * r.get("equipment_share", {}).get("atk", 0) for c in data[p]["careers"] for r in c if r["level"] == L]
              for L in LEVELS]
        b.plot(list(LEVELS), [statistics.median(v) if v else 0 for v in eq], "o-", color=COLOURS.get(p), label=p)
    a.axhspan(0, g.ENERGY_WAIT_MAX, **BAND, label="goal: ≤ %.0f %% of battles" % g.ENERGY_WAIT_MAX)
    a.legend(fontsize=8)
    style(a, "Battles the player waited for energy before", "level", "%")
    b.axhspan(g.EQUIP_SHARE_MIN, 100, **BAND, label="goal: ≥ %.0f %% by level 5's clear" % g.EQUIP_SHARE_MIN)
    b.set_ylim(0, 50)
    b.legend(fontsize=8)
    style(b, "Equipment's share of the ship's attack (median, no ads)", "level played", "%")
    save(fig, out, "energy_equipment.png")


PLOTS = (levels_by_hour, battles_per_level, streaks, lost_time, won_time, boss_time, pacing, weapon_lift,
         damage_shares, energy_equipment)


def summary(data, out):
    lines = ["# Balance report", "",
             "Written by `bash scripts/balance.sh` (tools/balance_goals.py, tools/profile_report.py). Per skill "
             "profile: %s careers from a fresh start (fixed-order card policy, no ads), level 1 with a fresh ship, and "
             "every level from the saved states of the first careers with each card policy. The goals and why the "
             "profiles look as they do: docs/balance.md." % "/".join(str(len(d["careers"])) for d in data.values()), ""]
    for p, d in data.items():
        lines += ["## %s" % p, "", "| goal | figure | met |", "| --- | --- | --- |"]
        for goal, fig, ok in g.judge(p, d):
            lines.append("| %s | %s | %s |" % (goal, fig, "—" if ok is None else "yes" if ok else "**no**"))
        lift = g.weapon_lift(d["progression"]) if d["progression"] else {}
        if lift:
            lines += ["", "Win-rate lift (points) of each system among the first six cards, by card policy:", "",
                      "| system | " + " | ".join(lift) + " |", "|---" * (len(lift) + 1) + "|"]
            for s, name in g.SKILL_NAMES.items():
                cells = []
                for pol in lift:
                    v = lift[pol].get(s, (None,))[0]
                    cells.append("-" if v is None else "%+.0f" % v)
                lines.append("| %s | %s |" % (name, " | ".join(cells)))
        lines.append("")
    lines += ["Plots: " + ", ".join("%s.png" % f.__name__ for f in PLOTS), ""]
    write(os.path.join(out, "summary.md"), "\n".join(lines))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("rows")
    ap.add_argument("--out")
    args = ap.parse_args()
    out = os.path.abspath(args.out or args.rows)
    data = {}
    for p in g.PROFILES:
        folder = os.path.join(os.path.abspath(args.rows), p)
        if os.path.isdir(folder):
            data[p] = g.load_profile(folder)
    if not data:
        sys.exit("profile_report: no profile folders in " + args.rows)
    for plot in PLOTS:
        plot(data, out)
    summary(data, out)
    finish()


if __name__ == "__main__":
    main()
