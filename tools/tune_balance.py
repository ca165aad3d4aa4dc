#!/usr/bin/env python3
"""Tries balance numbers without touching the shipped tables: writes trial tables into a scratch
copy of the assets, plays fresh-ship battles and whole careers against them, and prints the
figures the difficulty curve is tuned by.

    tools/tune_balance.py [--overrides FILE.json] [--set KNOB=VALUE ...] [--levels 1-10]
                          [--seeds 20] [--careers 3] [--jobs 4] [--bin build/skybreak]
                          [--keep DIR] [--shipped] [--fit ROUNDS --fit-out FILE.json]

Knobs are the named constants of tools/gen_player_data.py (`knob("NAME", default)`); --set
takes a JSON value (`--set ENEMY_HP_GROWTH=1.25 --set "LEVEL_TURNS=[5,6,6,7,7,8,8,8,9,9]"`),
--overrides a JSON object of them (both may be given; --set wins). --shipped measures
assets/ as it stands instead. --keep writes the scratch tables and the rows into DIR.

--fit ROUNDS fits the per-level enemy factors (ENEMY_HP_LEVEL, ENEMY_ATK_LEVEL) to the career:
each round plays the careers and scales a level's enemies up where it took fewer battles than
--target (default 2.5), down where it took more or stopped the career; the knobs of the best
round go to --fit-out. Then the usual figures are printed for them.

Printed: per level, the fresh ship's win rate, median battle time, boss fight (arrival to death)
and life left; the level-up pacing (first choice; mean gap between choices in the first, middle
and last third of a battle); per career seed, battles per level and hours of play; the boss
fights of the careers' won battles (the intended progression)."""
import argparse
import collections
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def rows_of(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.startswith("{")]


def med(values, fmt="%.0f"):
    return fmt % statistics.median(values) if values else "-"


def pacing(battles):
    """First-choice times and the mean gap between choices by third of the battle."""
    firsts = [r["first_choice"] for r in battles if r.get("first_choice", -1) >= 0]
    thirds = [[], [], []]
    for r in battles:
        t = r.get("choice_times", [])
        end = r["time"]
        for a, b in zip(t, t[1:]):
            thirds[min(2, int(3 * a / end))].append(b - a) if end > 0 else None
    return firsts, thirds


def prepare(a, scratch, knobs):
    assets = os.path.join(scratch, "assets")
    if a.shipped:
        return os.path.join(ROOT, "assets")
    shutil.copytree(os.path.join(ROOT, "assets"), assets, ignore=shutil.ignore_patterns("PlayerData"))
    path = os.path.join(scratch, "knobs.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(knobs, f)
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "gen_player_data.py"),
                    os.path.join(assets, "PlayerData"), "--overrides", path], check=True, stdout=subprocess.DEVNULL)
    v = subprocess.run([a.bin, "validate", "--assets", assets], capture_output=True, text=True)
    if v.returncode != 0:
        sys.exit("tune_balance: the trial tables do not validate:\n" + v.stdout + v.stderr)
    return assets


def run_all(a, assets, scratch, seeds):
    sim = [a.bin, "simulate", "--assets", assets, "--policy", a.policy]
    battles_out = os.path.join(scratch, "battles.jsonl")
    jobs = []
    if seeds > 0:
        jobs.append(sim + ["--levels", a.levels, "--seeds", str(seeds), "--jobs", str(max(1, a.jobs - min(a.careers, a.jobs - 1))),
                           "--out", battles_out])
    career_outs = []
    for c in range(a.careers):
        out = os.path.join(scratch, "career%d.jsonl" % (c + 1))
        career_outs.append(out)
        jobs.append(sim + ["--career", "--seed-base", str(c + 1), "--max-battles", str(a.max_battles), "--out", out])
    with ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        for p in pool.map(lambda cmd: subprocess.run(cmd, capture_output=True, text=True), jobs):
            if p.returncode != 0:
                sys.exit("tune_balance: %s failed:\n%s" % (" ".join(p.args[:2]), p.stderr))
    return (rows_of(battles_out) if seeds > 0 else []), [rows_of(p) for p in career_outs]


def battles_per_level(careers, levels=10):
    """Per level, the mean battles over the careers; a level a career never cleared counts as
    the battles it got plus a penalty (a wall)."""
    means = []
    for lv in range(1, levels + 1):
        counts = []
        for rows in careers:
            cleared = max([r["cleared"] for r in rows if r.get("career") == "battle"] or [0])
            n = sum(1 for r in rows if r.get("career") == "battle" and r["level"] == lv)
            if cleared >= lv:
                counts.append(n)
            elif cleared == lv - 1:
                counts.append(max(n, 8))  # stuck here
        means.append(statistics.mean(counts) if counts else None)
    return means


def shipped_knobs():
    """The generator's knob values as it stands (the start of a fit)."""
    scratch = tempfile.mkdtemp(prefix="skybreak-knobs-")
    try:
        path = os.path.join(scratch, "knobs.json")
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "gen_player_data.py"), scratch, "--dump-knobs", path],
                       check=True, stdout=subprocess.DEVNULL)
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def fit(a, knobs):
    """Rounds of career runs, scaling each level's enemies towards the target battle count."""
    hp = list(knobs.get("ENEMY_HP_LEVEL", shipped_knobs()["ENEMY_HP_LEVEL"]))
    atk = list(knobs.get("ENEMY_ATK_LEVEL", shipped_knobs()["ENEMY_ATK_LEVEL"]))
    best = None
    for rnd in range(a.fit):
        trial = dict(knobs, ENEMY_HP_LEVEL=[round(x, 3) for x in hp], ENEMY_ATK_LEVEL=[round(x, 3) for x in atk])
        scratch = tempfile.mkdtemp(prefix="skybreak-fit-")
        try:
            assets = prepare(a, scratch, trial)
            _, careers = run_all(a, assets, scratch, 0)
        finally:
            shutil.rmtree(scratch, ignore_errors=True)
        means = battles_per_level(careers)
        score = sum((m - a.target) ** 2 for m in means[1:] if m is not None) + 30 * sum(m is None for m in means[1:])
        print("fit round %d: battles per level %s  score %.1f" % (
            rnd + 1, ["%.1f" % m if m is not None else "-" for m in means], score), flush=True)
        if best is None or score < best[0]:
            best = (score, trial)
        for i in range(1, 10):
            m = means[i]
            if m is None:
                break
            f = min(1.15, max(0.88, (m / a.target) ** -a.fit_step if m > 0 else 1.15))
            if m >= 6:
                f = 0.8  # a wall: step down hard
            hp[i] *= f
            atk[i] *= f ** a.fit_atk
            if m >= 8:
                break  # later levels were not played fairly: leave them for the next round
    return best[1]


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--overrides")
    ap.add_argument("--set", action="append", default=[], metavar="KNOB=JSON")
    ap.add_argument("--levels", default="1-10")
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--careers", type=int, default=3, help="career seeds (0: none)")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--policy", default="priority")
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "skybreak"))
    ap.add_argument("--keep")
    ap.add_argument("--shipped", action="store_true")
    ap.add_argument("--max-battles", type=int, default=60, help="a career's cap")
    ap.add_argument("--fit", type=int, default=0, metavar="ROUNDS")
    ap.add_argument("--fit-out")
    ap.add_argument("--target", type=float, default=2.5)
    ap.add_argument("--fit-atk", type=float, default=0.0, help="share of a correction that goes to attack (exponent)")
    ap.add_argument("--fit-step", type=float, default=0.3, help="how hard a round corrects (an exponent)")
    a = ap.parse_args(argv)
    knobs = {}
    if a.overrides:
        with open(a.overrides, encoding="utf-8") as f:
            knobs.update(json.load(f))
    for s in a.set:
        name, _, value = s.partition("=")
        knobs[name] = json.loads(value)
    if a.fit:
        knobs = fit(a, knobs)
        if a.fit_out:
            with open(a.fit_out, "w", encoding="utf-8") as f:
                json.dump(knobs, f, indent=1)

    scratch = a.keep or tempfile.mkdtemp(prefix="skybreak-tune-")
    os.makedirs(scratch, exist_ok=True)
    try:
        assets = prepare(a, scratch, knobs)
        report(*run_all(a, assets, scratch, a.seeds))
    finally:
        if not a.keep:
            shutil.rmtree(scratch, ignore_errors=True)
    return 0


def report(battles, careers):
    if battles:
        print("fresh ship, %s policy:" % battles[0]["policy"])
        print("level  win%  time(s)  boss(s)  life  choices  first(s)  gap 1st/2nd/3rd third (s)")
        by = collections.defaultdict(list)
        for r in battles:
            by[r["level"]].append(r)
        for lv, rs in sorted(by.items()):
            wins = [r for r in rs if r["result"] == "win"]
            firsts, thirds = pacing(rs)
            print("%5d  %4.0f  %7s  %7s  %4s  %7s  %8s  %s" % (
                lv, 100.0 * len(wins) / len(rs), med([r["time"] for r in rs]),
                med([r["boss_time"] for r in wins if r.get("boss_time", -1) >= 0]),
                med([r["life_left"] for r in rs], "%.2f"), med([len(r["cards"]) for r in rs]), med(firsts, "%.1f"),
                " / ".join(("%.1f" % statistics.mean(g)) if g else "-" for g in thirds)))
        firsts, thirds = pacing(battles)
        allgaps = [g for t in thirds for g in t]
        print("all: first choice median %s s (min %s), mean gap %s s" % (
            med(firsts, "%.1f"), "%.1f" % min(firsts) if firsts else "-",
            "%.1f" % statistics.mean(allgaps) if allgaps else "-"))
    if careers:
        print("careers (battles per level; hours of play; calendar hours):")
        boss, hours = [], []
        for i, rows in enumerate(careers):
            levels = [r for r in rows if r.get("career") == "level"]
            fights = [r for r in rows if r.get("career") == "battle"]
            boss += [r["boss_time"] for r in fights if r["result"] == "win" and r.get("boss_time", -1) >= 0]
            h = sum(l["play_time"] for l in levels) / 3600
            hours.append(h)
            cal = fights[-1]["clock"] / 3600 if fights else 0
            print("  seed %d: %s  cleared %d  %.2f h  (%.1f h calendar, talents %d)" % (
                i + 1, [l["battles"] for l in levels], fights[-1]["cleared"] if fights else 0, h, cal,
                fights[-1]["talent_level"] if fights else 0))
        print("  career boss fights (won battles): median %s s, range %s-%s s" % (
            med(boss), "%.0f" % min(boss) if boss else "-", "%.0f" % max(boss) if boss else "-"))
        wins = collections.defaultdict(list)
        for rows in careers:
            for r in rows:
                if r.get("career") == "battle" and r["result"] == "win":
                    wins[r["level"]].append(r)
        print("  won career battles by level: time(s) / boss(s) / choices: " + "  ".join(
            "%d:%s/%s/%s" % (lv, med([r["time"] for r in rs]), med([r["boss_time"] for r in rs]),
                             med([len(r["cards"]) for r in rs])) for lv, rs in sorted(wins.items())))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
