#!/usr/bin/env python3
"""The balance goals, measured per skill profile: plays the careers and battles they are judged
by (or reads rows already played) and prints every goal beside its figure.

    tools/balance_goals.py [--profiles casual,average,expert] [--careers 24] [--jobs 4]
                           [--fresh-seeds 40] [--progression-seeds 8] [--progression-careers 3]
                           [--set KNOB=VALUE ...] [--overrides FILE.json] [--bin build/skybreak]
                           [--out DIR] [--read DIR [--before DIR]] [--markdown] [--sim=ARG ...]

Each profile plays --careers careers from a fresh start (seeds 1 to N, the fixed-order card
policy, no ads), level 1 with a fresh ship (--fresh-seeds seeds, every card policy), and every
level from the saved states of its first --progression-careers careers (--progression-seeds seeds
a level and policy: the weapons' figures). --jobs caps the processes running at once (careers
run side by side, one process each; battles share the cap). --set / --overrides write trial
tables into a scratch copy of the assets first (tools/gen_player_data.py's knobs). --out keeps
the rows (DIR/PROFILE/...); --read skips the simulations and judges rows kept that way, and
--before DIR judges a second set beside them (a before/after table in markdown).

The goals are the ones in docs/balance.md ("Goals and measured figures")."""
import argparse
import collections
import gzip
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

SKILL_NAMES = {1: "main gun", 2: "satellites", 3: "arrows", 4: "seeker ball", 5: "force field",
               6: "attack ships", 7: "missile", 8: "fast shots", 9: "vortex", 10: "lightning", 11: "beam"}
WEAPON_OF = {
    "buttle": 1, "angle_buttle": 1, "Palyer_bullet": 1, "Laser_buttle": 1,
    "PlayerButtle2": 2, "PlayerButtle3": 3, "PlayerButtle4": 4, "PlayerButtle5": 5, "PlayerButtle6": 6,
    "PlayerButtle7": 7, "PlayerButtle7_2": 7, "PlayerButtle8": 8, "PlayerButtle9": 9,
    "PlayerButtle10": 10, "PlayerButtle11": 11,
}
POLICIES = ("random", "priority", "greedy")
PROFILES = ("casual", "average", "expert")
LEVELS = 10

# The goals' bands.
FRESH_L1_WIN = 95.0
LEVEL_BATTLES_MAX, LEVEL_BATTLES_MEDIAN = 5, 3
STREAK_MAX = 6
EARLY_LOSS_SECONDS, EARLY_LOSS_MAX = 90, 10.0
CAREER_HOURS = {"casual": (4, 12), "average": (3, 8)}
AVERAGE_LEVEL_BATTLES = (1, 4)
WON_MINUTES_EARLY, WON_MINUTES_LATE = (2, 8), (6, 12)
BOSS_SECONDS = (30, 90)
ENERGY_WAIT_MAX = 20.0
LIFT_POINTS = 15.0
SHARE_BAND = (3.0, 40.0)
EQUIP_SHARE_MIN = 10.0
FIRST_CARDS = 6


def rows_of(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.startswith("{")]


# ---- playing ---------------------------------------------------------------------------------

def run(cmd):
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        sys.exit("balance_goals: %s failed: %s" % (" ".join(cmd[:4]), r.stderr.strip()[-400:]))


def trial_assets(args, scratch):
    """The asset folder to play with: the shipped one, or a scratch copy with trial tables."""
    knobs = {}
    if args.overrides:
        knobs.update(json.load(open(args.overrides, encoding="utf-8")))
    for kv in args.set or []:
        k, v = kv.split("=", 1)
        knobs[k] = json.loads(v)
    if not knobs:
        return os.path.join(ROOT, "assets")
    assets = os.path.join(scratch, "assets")
    shutil.copytree(os.path.join(ROOT, "assets"), assets)
    over = os.path.join(scratch, "knobs.json")
    json.dump(knobs, open(over, "w", encoding="utf-8"))
    r = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "gen_player_data.py"),
                        os.path.join(assets, "PlayerData"), "--overrides", over],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        sys.exit("balance_goals: gen_player_data: " + r.stderr.strip())
    return assets


def play(args, out):
    """Plays every profile's careers and battles into out/PROFILE/."""
    scratch = tempfile.mkdtemp(prefix="skybreak-goals-")
    try:
        assets = trial_assets(args, scratch)
        base = [args.bin, "simulate", "--assets", assets] + (args.sim or [])
        careers = []
        for p in args.profiles:
            os.makedirs(os.path.join(out, p), exist_ok=True)
            for s in range(1, args.careers + 1):
                cmd = base + ["--career", "--skill", p, "--seed-base", str(s), "--effect-seeds", "0",
                              "--out", os.path.join(out, p, "career%d.jsonl" % s)]
                if s <= args.progression_careers:
                    cmd += ["--save-states", os.path.join(scratch, p, "states%d" % s)]
                careers.append(cmd)
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            list(pool.map(run, careers))
        jobs = ["--jobs", str(args.jobs)]
        for p in args.profiles:
            if args.fresh_seeds:
                run(base + ["--level", "1", "--seeds", str(args.fresh_seeds), "--policy", "all", "--skill", p,
                            "--out", os.path.join(out, p, "fresh.jsonl")] + jobs)
            if args.progression_seeds:
                parts = []
                for s in range(1, args.progression_careers + 1):
                    states = os.path.join(scratch, p, "states%d" % s)
                    have = [L for L in range(1, LEVELS + 1) if os.path.exists(os.path.join(states, "level-%d.sqlite3" % L))]
                    if not have:
                        continue
                    part = os.path.join(scratch, "%s-progression%d.jsonl" % (p, s))
                    run(base + ["--levels", "%d-%d" % (min(have), max(have)), "--seeds", str(args.progression_seeds),
                                "--seed-base", str(1000 * s), "--policy", "all", "--skill", p, "--state-dir", states,
                                "--out", part] + jobs)
                    parts.append(part)
                with open(os.path.join(out, p, "progression.jsonl"), "w", encoding="utf-8") as f:
                    for part in parts:
                        f.write(open(part, encoding="utf-8").read())
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


# ---- judging ---------------------------------------------------------------------------------

def load_profile(folder):
    """careers: list of battle-row lists; fresh and progression: battle rows."""
    careers = []
    for name in sorted(os.listdir(folder), key=lambda n: (len(n), n)):
        if name.startswith("career") and name.split(".")[0][6:].isdigit():
            careers.append([r for r in rows_of(os.path.join(folder, name)) if r.get("career") == "battle"])
    def maybe(name):
        for ext in ("", ".gz"):
            p = os.path.join(folder, name + ext)
            if os.path.exists(p):
                return rows_of(p)
        return []
    return {"careers": careers, "fresh": maybe("fresh.jsonl"), "progression": maybe("progression.jsonl")}


def pct(n, d):
    return 100.0 * n / d if d else float("nan")


def inside(v, band):
    return band[0] <= v <= band[1]


def level_battles(career):
    """Battles each level took along the career: {level: count} for the levels it cleared."""
    counts = collections.Counter(r["level"] for r in career)
    cleared = max((r["cleared"] for r in career), default=0)
    return {L: counts[L] for L in range(1, cleared + 1)}, cleared


def longest_losing_streak(career):
    best = run_ = 0
    for r in career:
        run_ = run_ + 1 if r["result"] != "win" else 0
        best = max(best, run_)
    return best


def weapon_lift(rows):
    """{policy: {system: (lift in points, battles with, battles without)}} over battles with six
    cards or more: the win rate of battles that took the system among their first six cards
    minus that of the battles that did not. The main gun (every ship has it) counts as taken
    when one of its levels was."""
    out = {}
    for pol in POLICIES + ("all",):
        rs = [r for r in rows if (pol == "all" or r["policy"] == pol) and len(r.get("cards", [])) >= FIRST_CARDS]
        if not rs:
            continue
        d = {}
        for s in SKILL_NAMES:
            w = [r for r in rs if s in r["cards"][:FIRST_CARDS]]
            wo = [r for r in rs if s not in r["cards"][:FIRST_CARDS]]
            if len(w) < 5 or len(wo) < 5:
                d[s] = (None, len(w), len(wo))
                continue
            win = lambda xs: pct(sum(x["result"] == "win" for x in xs), len(xs))
            d[s] = (win(w) - win(wo), len(w), len(wo))
        out[pol] = d
    return out


def damage_shares(rows):
    total = collections.Counter()
    for r in rows:
        for src, v in r.get("damage_by", {}).items():
            if src in WEAPON_OF:
                total[WEAPON_OF[src]] += v
    s = sum(total.values())
    return {k: pct(total[k], s) for k in SKILL_NAMES} if s else {}


def equipment_at_level5(career):
    """The equipment share of attack and of hit points (per cent) as the battle that cleared
    level 5 started; None when the career did not clear it."""
    for r in career:
        if r["level"] == 5 and r["result"] == "win":
            e = r.get("equipment_share", {})
            return 100.0 * e.get("atk", 0), 100.0 * e.get("hp", 0)
    return None


def fmt_range(vs, f="%.1f"):
    if not vs:
        return "-"
    vs = sorted(vs)
    return (f + "–" + f + " (median " + f + ")") % (vs[0], vs[-1], statistics.median(vs))


def judge(profile, data):
    """[(goal, figure, ok or None)] for one profile."""
    goals = []
    careers = data["careers"]
    add = lambda g, fig, ok: goals.append((g, fig, ok))
    fresh = [r for r in data["fresh"] if r["level"] == 1]
    if fresh:
        by = {pol: [r for r in fresh if r["policy"] == pol] for pol in POLICIES}
        pri = by["priority"] or fresh
        w = pct(sum(r["result"] == "win" for r in pri), len(pri))
        others = ", ".join("%s %.0f %%" % (pol, pct(sum(r["result"] == "win" for r in rs), len(rs)))
                           for pol, rs in by.items() if rs and pol != "priority")
        add("fresh ship wins level 1 ≥ %.0f %%" % FRESH_L1_WIN,
            "%.0f %% of %d (%s)" % (w, len(pri), others), w >= FRESH_L1_WIN if profile == "casual" else None)
    if careers:
        per = [level_battles(c) for c in careers]
        finished = sum(cl >= LEVELS for _, cl in per)
        later = [n for counts, _ in per for L, n in counts.items() if L >= 2]
        if later:
            med = statistics.median(later)
            within = sum(n <= LEVEL_BATTLES_MAX for n in later)
            add("levels 2–10 each cleared within ≤ %d battles (median ≤ %d)" % (LEVEL_BATTLES_MAX, LEVEL_BATTLES_MEDIAN),
                "%d of %d level-careers within %d, longest %d, median %.1f; %d of %d careers cleared level 10"
                % (within, len(later), LEVEL_BATTLES_MAX, max(later), med, finished, len(careers)),
                (within == len(later) and med <= LEVEL_BATTLES_MEDIAN and finished == len(careers))
                if profile == "casual" else None)
            lo, hi = AVERAGE_LEVEL_BATTLES
            inb = sum(lo <= n <= hi for n in later)
            add("battles per level %d–%d" % (lo, hi), "%d of %d level-careers (%.0f %%), means %s" % (
                inb, len(later), pct(inb, len(later)),
                ", ".join("%.1f" % statistics.mean([c[L] for c, _ in per if L in c]) for L in range(2, LEVELS + 1)
                          if any(L in c for c, _ in per))),
                inb == len(later) if profile == "average" else None)
        streak = max(longest_losing_streak(c) for c in careers)
        add("no losing streak longer than %d" % STREAK_MAX, "longest %d" % streak,
            streak <= STREAK_MAX if profile == "casual" else None)
        allb = [r for c in careers for r in c]
        early = sum(r["result"] != "win" and r["time"] < EARLY_LOSS_SECONDS for r in allb)
        add("battles lost in their first %d s ≤ %.0f %%" % (EARLY_LOSS_SECONDS, EARLY_LOSS_MAX),
            "%.1f %% (%d of %d)" % (pct(early, len(allb)), early, len(allb)),
            pct(early, len(allb)) <= EARLY_LOSS_MAX if profile == "casual" else None)
        hours = [c[-1]["play_time"] / 3600 for c in careers if c and level_battles(c)[1] >= LEVELS]
        band = CAREER_HOURS.get(profile)
        add("whole career %s h" % ("%d–%d" % band if band else "(no goal)"),
            fmt_range(hours, "%.1f") + ("" if finished == len(careers) else "; %d unfinished" % (len(careers) - finished)),
            (all(inside(h, band) for h in hours) and finished == len(careers)) if band else None)
        won = [r for r in allb if r["result"] == "win"]
        for (lo, hi), levels, name in ((WON_MINUTES_EARLY, (1, 2), "1–2"), (WON_MINUTES_LATE, range(3, LEVELS + 1), "3–10")):
            ts = [r["time"] / 60 for r in won if r["level"] in levels]
            inb = sum(lo <= t <= hi for t in ts)
            meds = ", ".join("L%d %.1f" % (L, statistics.median([r["time"] / 60 for r in won if r["level"] == L]))
                             for L in levels if any(r["level"] == L for r in won))
            add("won battle at levels %s lasts %d–%d min" % (name, lo, hi),
                "%d of %d inside (%.0f %%); medians %s" % (inb, len(ts), pct(inb, len(ts)), meds),
                inb == len(ts) if ts else None)
        bosses = [r["boss_time"] for r in won if r["level"] >= 3 and r.get("boss_time", -1) > 0]
        inb = sum(inside(b, BOSS_SECONDS) for b in bosses)
        add("boss fight %d–%d s (levels 3–10)" % BOSS_SECONDS,
            "%d of %d inside (%.0f %%), median %.0f s" % (inb, len(bosses), pct(inb, len(bosses)),
                                                          statistics.median(bosses) if bosses else 0),
            pct(inb, len(bosses)) >= 90 if bosses else None)
        after = [r for c in careers for r in c[1:]]
        waits = sum(r.get("waited", 0) > 0 for r in after)
        add("waits for energy before ≤ %.0f %% of battles" % ENERGY_WAIT_MAX,
            "%.1f %% (%d of %d)" % (pct(waits, len(after)), waits, len(after)),
            pct(waits, len(after)) <= ENERGY_WAIT_MAX if profile == "casual" else None)
        eq = [e for e in (equipment_at_level5(c) for c in careers) if e is not None]
        if eq:
            best = [max(a, h) for a, h in eq]
            add("equipment ≥ %.0f %% of attack or HP at level 5's clear (no ads)" % EQUIP_SHARE_MIN,
                "attack %s %%, HP %s %%" % (fmt_range([a for a, _ in eq], "%.0f"), fmt_range([h for _, h in eq], "%.0f")),
                min(best) >= EQUIP_SHARE_MIN if profile == "casual" else None)
    prog = data["progression"]
    if prog:
        lift = weapon_lift(prog)
        worst = []
        for pol, d in lift.items():
            if pol == "all":
                continue
            for s, (v, nw, nwo) in d.items():
                if v is not None:
                    worst.append((abs(v), v, pol, s))
        worst.sort(reverse=True)
        out = [w for w in worst if w[0] > LIFT_POINTS]
        add("win-rate lift of each system among the first six cards within ±%.0f points" % LIFT_POINTS,
            "%d of %d policy-system pairs outside; largest %s" % (
                len(out), len(worst), ", ".join("%s/%s %+.0f" % (SKILL_NAMES[s], pol, v) for _, v, pol, s in worst[:3])),
            not out)
        sh = []
        for pol in POLICIES:
            d = damage_shares([r for r in prog if r["policy"] == pol])
            sh += [(v, pol, s) for s, v in d.items()]
        d = damage_shares([r for c in careers for r in c])
        sh += [(v, "careers", s) for s, v in d.items()]
        bad = [x for x in sh if not inside(x[0], SHARE_BAND)]
        sh.sort()
        add("damage shares %.0f–%.0f %%" % SHARE_BAND, "%d of %d outside; lowest %s; highest %s" % (
            len(bad), len(sh), ", ".join("%s/%s %.1f" % (SKILL_NAMES[s], p, v) for v, p, s in sh[:2]),
            "%s/%s %.1f" % (SKILL_NAMES[sh[-1][2]], sh[-1][1], sh[-1][0])), not bad)
    return goals


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--profiles", default=",".join(PROFILES))
    ap.add_argument("--careers", type=int, default=24)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--fresh-seeds", type=int, default=40)
    ap.add_argument("--progression-seeds", type=int, default=8)
    ap.add_argument("--progression-careers", type=int, default=3)
    ap.add_argument("--set", action="append")
    ap.add_argument("--sim", action="append", help="one more argument for every simulate run (e.g. --sim=--attention --sim=4)")
    ap.add_argument("--overrides")
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "skybreak"))
    ap.add_argument("--out", help="keep the rows in DIR/PROFILE/")
    ap.add_argument("--read", help="judge the rows in DIR/PROFILE/ without playing")
    ap.add_argument("--markdown", action="store_true")
    ap.add_argument("--before", help="with --read: rows of the tables before, judged beside (a before/after table)")
    args = ap.parse_args()
    args.profiles = [p for p in args.profiles.split(",") if p]
    folder = args.read
    temp = None
    if not folder:
        folder = args.out or tempfile.mkdtemp(prefix="skybreak-goal-rows-")
        temp = None if args.out else folder
        play(args, folder)
    try:
        if args.before:
            for p in args.profiles:
                before = {g: fig for g, fig, _ in judge(p, load_profile(os.path.join(args.before, p)))}
                print("\n| %s: goal | before | after | met |\n| --- | --- | --- | --- |" % p)
                for g, fig, ok in judge(p, load_profile(os.path.join(folder, p))):
                    print("| %s | %s | %s | %s |" % (g, before.get(g, "-"), fig, "—" if ok is None else "yes" if ok else "**no**"))
            return
        for p in args.profiles:
            goals = judge(p, load_profile(os.path.join(folder, p)))
            if args.markdown:
                print("\n| %s: goal | figure | met |\n| --- | --- | --- |" % p)
                for g, fig, ok in goals:
                    print("| %s | %s | %s |" % (g, fig, "—" if ok is None else "yes" if ok else "**no**"))
            else:
                print("== " + p)
                for g, fig, ok in goals:
                    print("  %-4s %s: %s" % ("" if ok is None else "ok" if ok else "NO", g, fig))
    finally:
        if temp:
            shutil.rmtree(temp, ignore_errors=True)


if __name__ == "__main__":
    main()
