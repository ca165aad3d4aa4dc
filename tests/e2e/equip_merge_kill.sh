#!/usr/bin/env bash
# Headless runs merging equipment through the merge screen are killed (SIGKILL) at random moments.
# After every kill the saved lists must still hold every item once: 4^(quality-1) summed over the
# owned items stays what it was (a merge turns four of quality q into one of q + 1), no ID is
# shared, and a worn ID names an owned item that was never merged (a merge unequips its material
# in the same save). Every run goes on from what the last one left (its script merges, by the
# screen's own choosing operation, the groups of four the saved lists hold; once everything is
# merged the set is laid out again), and runs without kills finish the job.
set -euo pipefail
bin="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$bin" "$src" "$work" <<'PY'
import json, os, random, signal, sqlite3, subprocess, sys, time
bin_, src, work = sys.argv[1:4]
data = os.path.join(work, "data")
rounds = int(os.environ.get("KILL_ROUNDS", "25"))
rng = random.Random(int(os.environ.get("KILL_SEED", "20261223")))
templates = {t["EquipID"]: t for t in json.load(open(os.path.join(src, "assets/PlayerData/EquipData.json")))}
t = templates[401]
top = 5
count = 4 ** (top - 1)  # merges all the way up to one item of the highest quality
items = [dict(t, ID=4010000 + i, Quality=1, Level=1 + i % 7) for i in range(count)]
weight = count

def script(name, lines):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path

prep = script("prep.script", ["pref set MyEquipData " + json.dumps(items, ensure_ascii=False),
                              "pref set MyEquipedlist [0,0,0,4010000]", "pref set LastLoginTime 1800000000"])
def plan():
    """A merging run for the saved lists: every group of four of the lowest qualities."""
    owned, _ = saved()
    lines = ["call Main.OpenPage 2", "frames 2", "call EquipUI.Merge", "frames 2"]
    for q in range(1, top):
        same = [e["ID"] for e in owned if e["Quality"] == q]
        for g in range(len(same) // 4):
            lines += ["call EquipMergeUI.Up %d" % i for i in same[4 * g:4 * g + 4]]
            lines += ["call EquipMergeUI.Merge", "frames 30"]
    return script("merge.script", lines)

def run(path, wait=True):
    args = [bin_, "--headless", "--scene", "main", "--script", path, "--data-dir", data]
    if wait:
        return subprocess.run(args, capture_output=True, text=True)
    return subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def saved():
    db = sqlite3.connect(os.path.join(data, "prefs.sqlite3"))
    rows = dict(db.execute("select key, text_value from prefs where key in ('MyEquipData', 'MyEquipedlist')"))
    db.close()
    return json.loads(rows["MyEquipData"]), json.loads(rows["MyEquipedlist"])

def check(tag):
    owned, worn = saved()
    ids = [e["ID"] for e in owned]
    if len(set(ids)) != len(ids):
        sys.exit("FAIL: %s: an ID is shared by two saved items" % tag)
    total = sum(4 ** (e["Quality"] - 1) for e in owned)
    if total != weight:
        sys.exit("FAIL: %s: the saved items weigh %d, not %d (a merge was half saved)" % (tag, total, weight))
    for w in worn:
        if w == 0:
            continue
        e = next((e for e in owned if e["ID"] == w), None)
        if e is None or e["Quality"] != 1:
            sys.exit("FAIL: %s: worn ID %d is %s" % (tag, w, "not owned" if e is None else "a merged item"))
    return owned, worn

run(prep)
t0 = time.monotonic()
out = run(plan())
full = time.monotonic() - t0
if out.returncode != 0:
    sys.exit("FAIL: the merging run failed (rc %d): %s" % (out.returncode, out.stdout[-2000:]))
owned, worn = check("an unkilled run")
if len(owned) != count // 4 or worn != [0, 0, 0, 0]:
    sys.exit("FAIL: an unkilled run should leave %d items of quality 2 and nothing worn: %d items, worn %r"
             % (count // 4, len(owned), worn))

midway = 0
run(prep)
for k in range(rounds):
    p = run(plan(), wait=False)
    time.sleep(rng.uniform(0.05, full))
    p.send_signal(signal.SIGKILL)
    p.wait()
    owned, _ = check("kill %d" % k)
    if os.environ.get("KILL_VERBOSE"): print(k, len(owned), round(full, 2))
    if 1 < len(owned) < count:
        midway += 1
    if len(owned) == 1 and k < rounds - 1:
        run(prep)  # all merged: start again from the full set
for _ in range(top):
    run(plan())
owned, worn = check("the last runs")
if len(owned) != 1 or owned[0]["Quality"] != top:
    sys.exit("FAIL: after the kills the merges did not finish: %d items left" % len(owned))
print("equip_merge_kill: %d kills, %d between merges, every merge whole" % (rounds, midway))
if midway < rounds // 3:
    sys.exit("FAIL: too few kills landed while merging (%d of %d)" % (midway, rounds))
PY
