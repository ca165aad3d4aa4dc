#!/usr/bin/env bash
# A 30-minute battle with every weapon system at level 5 and the fire trail, through the
# automation driver: enemies keep coming (three every two seconds, the turn never ends) and are
# shot down, and the number of live objects stays flat from the fifth minute to the thirtieth:
# every projectile that leaves the field or ends its life is removed.
# Usage: weapons_long_battle.sh SKYBREAK_BINARY SOURCE_DIR
set -euo pipefail
BIN=$1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

{
  echo "frames 2"
  echo "set GameLevel.isCanGenerate false"
  echo "set GameLevel.enemyCount 1000000"
  echo "set Player.expTimes -1"
  echo "set Player.playermaxlife 1000000000"
  echo "set Player.Playerlife 1000000000"
  for s in 1 2 3 4 5 6 7 8 9 10 11; do for _ in 1 2 3 4 5; do echo "call Player.ATKLevelUp $s"; done; done
  python3 -c 'print("set GameManager.equipValue", [1 if i == 29 else 0 for i in range(46)])'
  for _ in $(seq 1 30); do
    for _ in $(seq 1 30); do
      echo "call GameLevel.GenerateEnemy 1001"
      echo "call GameLevel.GenerateEnemy 1003"
      echo "call GameLevel.GenerateEnemy 2001"
      echo "seconds 2"
    done
    echo "count objects"
  done
  echo "expect count tag player 1"
  echo "get UI_plane.GetGoldCount"
} > "$TMP/script.txt"

"$BIN" --headless --level 1 --script "$TMP/script.txt" --seed 11 --data-dir "$TMP/data" > "$TMP/out.txt" 2>&1 || {
  grep '"ok":false' "$TMP/out.txt" | head -20
  exit 1
}
python3 - "$TMP/out.txt" <<'PY'
import json, sys
counts, gold = [], None
for line in open(sys.argv[1]):
    line = line.strip()
    if not line.startswith("{"):
        continue
    j = json.loads(line)
    if j.get("cmd") == "count objects":
        counts.append(j["value"])
    elif j.get("cmd") == "get UI_plane.GetGoldCount":
        gold = j["value"]
if len(counts) != 30:
    sys.exit("expected 30 samples, got %d" % len(counts))
base = counts[4]
top = max(counts[4:])
print("objects per minute:", counts)
print("gold earned:", gold)
if top > base * 1.25 + 50:
    sys.exit("the object count grows: %d at minute 5, up to %d later" % (base, top))
if not gold:
    sys.exit("no enemy was shot down")
PY
