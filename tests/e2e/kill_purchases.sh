#!/usr/bin/env bash
# Headless runs buying talent steps are killed (SIGKILL) at random moments; after every kill the
# saved gold plus the prices of the saved bought steps must still equal the gold we started with:
# a purchase is saved whole or not at all.
set -euo pipefail
bin="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$bin" "$src" "$work" <<'PY'
import json, os, random, signal, subprocess, sys, time
bin_, src, work = sys.argv[1:4]
prices = [r["price"] for r in json.load(open(os.path.join(src, "assets/PlayerData/IntensifyItemDatas.json")))]
total = sum(prices)
data = os.path.join(work, "data")
rounds = int(os.environ.get("KILL_ROUNDS", "80"))
rng = random.Random(int(os.environ.get("KILL_SEED", "20261223")))

def script(name, lines):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path

prep = script("prep.script", ["pref set GoldCount %d" % total, "pref set IntensifyLevel 0", "pref get GoldCount"])
# Both the talent page's purchase and the bare GameManager operation, one after the other.
buys = []
for i in range(len(prices)):
    buys.append("call GameManager.BuyTalentStep" if i % 2 == 0 else "call GameManager.UpgradeIntensify")
buy = script("buy.script", buys)
check = script("check.script", ["pref get GoldCount", "pref get IntensifyLevel"])

def run(path):
    out = subprocess.run([bin_, "--headless", "--script", path, "--data-dir", data], capture_output=True, text=True)
    vals = [json.loads(l).get("value") for l in out.stdout.splitlines() if l.startswith("{")]
    return out.returncode, vals

def state():
    rc, vals = run(check)
    if rc != 0 or len(vals) != 2:
        sys.exit("FAIL: the store could not be read back after a kill (rc %d, %r)" % (rc, vals))
    return vals[0] or 0, vals[1] or 0

# How long a whole buying run takes, and a run that only starts and reads the store: kills are
# spread from late in the start-up to past the end, so they land while buying also when starting
# up is most of the run (a slow machine, the sanitizer build).
run(prep)
t0 = time.monotonic()
rc, _ = run(buy)
full = time.monotonic() - t0
t0 = time.monotonic()
run(check)
startup = min(time.monotonic() - t0, full)
if rc != 0:
    sys.exit("FAIL: the buying run itself failed (rc %d)" % rc)
gold, level = state()
if level != len(prices) or gold != 0:
    sys.exit("FAIL: an unkilled run should buy every step: gold %d, level %d" % (gold, level))

# A loaded machine stretches the runs unevenly: the window then narrows to the moments seen to
# fall between the first and the last purchase (the latest kill that found nothing bought, the
# earliest that found everything), with a margin either side.
before, after = startup * 0.7, full * 1.1
midway = 0
for k in range(rounds):
    run(prep)
    lo, hi = before * 0.9, after * 1.1
    if hi - lo < 0.02:
        before, after = startup * 0.7, full * 1.1
        lo, hi = before, after
    p = subprocess.Popen([bin_, "--headless", "--script", buy, "--data-dir", data],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    t = rng.uniform(lo, hi)
    time.sleep(t)
    p.send_signal(signal.SIGKILL)
    p.wait()
    gold, level = state()
    if level == 0:
        before = max(before, t)
    elif level == len(prices):
        after = min(after, t)
    if level < 0 or level > len(prices):
        sys.exit("FAIL: round %d: saved talent level %d is outside the ladder" % (k, level))
    if gold + sum(prices[:level]) != total:
        sys.exit("FAIL: round %d: gold %d + prices of %d bought steps %d != %d (a purchase was half saved)"
                 % (k, gold, level, sum(prices[:level]), total))
    if 0 < level < len(prices):
        midway += 1
print("kill_purchases: %d kills, %d in the middle of the ladder, every purchase whole" % (rounds, midway))
if midway < rounds // 10:
    sys.exit("FAIL: too few kills landed while buying (%d of %d): the test proves nothing" % (midway, rounds))
PY
