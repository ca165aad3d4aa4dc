#!/usr/bin/env bash
# Every weapon system at level 5 through the automation driver: for each one a scene with the
# ship and a still enemy placed in the system's reach; the system is taken to level 5 by its
# cards (the fire trail by its equipment attribute), must hurt the enemy with the main gun
# silent, and leaves a screenshot that is checked not to be blank.
# Usage: weapon_systems.sh SKYBREAK_BINARY SOURCE_DIR [OUT_DIR]
set -euo pipefail
BIN=$1
SRC=$2
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
OUT=${3:-$TMP/shots}
mkdir -p "$OUT"
cp -r "$SRC/assets" "$TMP/assets"

# system  enemy-x enemy-y enemy-radius  seconds
CASES="2 1.45 -3 0.3 4
3 -1.5 0 0.5 6
4 1 1 0.3 4
5 1.1 -3 0.3 4
6 0.65 1 0.3 4
7 0 1 0.3 4
8 1 1 0.3 4
9 0 0.5 1.4 12
10 1 1 0.3 4
11 0 1 0.3 4
12 0 -3.5 0.3 3"

echo "$CASES" | while read -r SYS EX EY ER SECS; do
  cat > "$TMP/assets/Scenes/weapons$SYS.json" <<JSON
{"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "Ground", "position": [0, 0, 5],
   "components": [{"type": "SpriteRenderer", "sprite": "Map/1", "size": [6, 10], "sortingOrder": -100}]},
  {"template": "Player/player1", "position": [0, -3, 0]},
  {"name": "target", "tag": "enemy", "position": [$EX, $EY, 0],
   "components": [{"type": "Enemy", "ID": 1001, "ObjID": 10011001, "speed": 0, "hp": 10000000, "def": 0},
                  {"type": "SpriteRenderer", "sprite": "Art/Enemy/1001", "sortingOrder": 10},
                  {"type": "CircleCollider2D", "isTrigger": true, "layer": "Enemy", "radius": $ER}]}
]}
JSON
  {
    echo "set Player.Buttle1ID 1001"
    echo "frames 1"
    echo "set Player.expTimes -1"
    echo "set Player.critTimes 0"
    echo "set Player.bulletspeed 100000"
    if [ "$SYS" = 12 ]; then
      python3 -c 'print("set GameManager.equipValue", [1 if i == 29 else 0 for i in range(46)])'
    else
      for _ in 1 2 3 4 5; do echo "call Player.ATKLevelUp $SYS"; done
      echo "expect Player.buttleLevellist[$((SYS - 1))] 5"
    fi
    echo "seconds $SECS"
    echo "get Enemy.hp"
    echo "screenshot $OUT/weapon_$SYS.png"
  } > "$TMP/script$SYS.txt"
  "$BIN" --headless --scene "weapons$SYS" --script "$TMP/script$SYS.txt" --seed 5 --assets "$TMP/assets" --data-dir "$TMP/data" \
    > "$TMP/out$SYS.txt" 2>&1 || {
    echo "system $SYS: the script failed"
    cat "$TMP/out$SYS.txt"
    exit 1
  }
  HP=$(python3 -c '
import json, sys
for line in open(sys.argv[1]):
    line = line.strip()
    if line.startswith("{"):
        j = json.loads(line)
        if j.get("cmd") == "get Enemy.hp":
            print(j["value"])
' "$TMP/out$SYS.txt")
  python3 -c 'import sys; hp = float(sys.argv[2]); sys.exit(0 if hp < 1e7 else "system %s did not hurt its enemy (hp %s)" % (sys.argv[1], hp))' "$SYS" "$HP"
  python3 "$SRC/tests/e2e/png_check.py" "$OUT/weapon_$SYS.png"
  echo "system $SYS at level 5: enemy down to $HP"
done
