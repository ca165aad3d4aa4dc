#!/usr/bin/env bash
# Equipment by clicks in a real window under a virtual X server: open the hub's equipment page,
# open an item, upgrade it, close; open the merge screen, pick four items, merge, close; open the
# new item and equip it. Then, headless on the same saved data, the driver starts a battle from
# the hub and reads the ship's life: above a battle without the merged item by its unlocked line
# (the shipped kind whose first line is "血量+{0}%"). Skips (exit 0) only when Xvfb is not installed.
# Usage: equip_window_xvfb.sh SKYBREAK_BINARY SOURCE_DIR
set -euo pipefail
BIN=$1
SRC=$2
. "$SRC/tests/e2e/lib/xvfb.sh"

# The saved state: the first cannon worn, four items of levels 1 to 4 of the kind whose first line
# is hit points, gold for upgrades.
python3 - "$SRC" "$TMP" <<'PY'
import json, os, sys
src, tmp = sys.argv[1:3]
t = {e["EquipID"]: e for e in json.load(open(os.path.join(src, "assets/PlayerData/EquipData.json")))}
items = [dict(t[101], ID=1010000, Quality=1, Level=1)]
life = next(e for e in t.values() if e["ArmsAttribute"][0] == 29)
items += [dict(life, ID=life["EquipID"] * 10000 + k, Quality=1, Level=1 + k) for k in range(4)]
open(os.path.join(tmp, "kind"), "w").write("%d %d %s\n" % (life["EquipID"], life["Type"], life["ArmsAttributeNum"][0]))
with open(os.path.join(tmp, "prep.script"), "w") as f:
    f.write("pref set MyEquipData %s\n" % json.dumps(items, ensure_ascii=False))
    f.write("pref set MyEquipedlist [1010000,0,0,0]\npref set GoldCount 5000\npref set EngryCount 12\n")
    f.write("pref set LastLoginTime 1800000000\npref set Level 0\n")
PY
cat > "$TMP/battle.script" <<'EOF2'
call Main.Play
frames 30
get Player.playermaxlife
EOF2
cat > "$TMP/state.script" <<'EOF2'
pref get MyEquipData
pref get MyEquipedlist
pref get GoldCount
EOF2
"$BIN" --headless --data-dir "$TMP/data" --scene main --script "$TMP/prep.script" >/dev/null
cp -r "$TMP/data" "$TMP/base"
value() { python3 -c 'import json,sys; print([json.loads(l) for l in sys.stdin if l.startswith("{")][int(sys.argv[1])]["value"])' "$1"; }
BASE=$("$BIN" --headless --data-dir "$TMP/base" --scene main --script "$TMP/battle.script" | value 2)

xvfb_start
# Every click lands where the scenes and templates put the widget (the window is 540x960).
MAIN=$SRC/assets/Scenes/main.json
PAGE=Canvas/Main/Equip_/EquipUI
DETAIL=$SRC/assets/EquipDetailUI/EquipDetailUI.json
MERGE=$SRC/assets/EquipMergeUI/EquipMergeUI.json
read -r GRID_L GRID_T _ _ < <(ui_at "$MAIN" $PAGE/Grid --rect)
read -r MGRID_L MGRID_T _ _ < <(ui_at "$MERGE" EquipMergeUI/Panel/Grid --rect)
game_start after 1500 --data-dir "$TMP/data" --scene main
sleep 1
press() {  # SCENE_OR_TEMPLATE OBJECT/PATH
  local x y
  read -r x y < <(ui_at "$1" "$2")
  click "$x" "$y"
  sleep 0.6
}
cell() {  # LEFT TOP N: the centre of cell N of a 5-column grid of 180x210 cells (reference
          # pixels, 25 apart, rows 230 apart below a 14 px padding), in window pixels
  local c=$(($3 % 5)) r=$(($3 / 5))
  click $(($1 + (c * 205 + 90) / 2)) $(($2 + (14 + r * 230 + 105) / 2))
  sleep 0.6
}
press "$MAIN" Canvas/Main/Tabs/EquipTab
cell "$GRID_L" "$GRID_T" 0                    # the level-4 life core (the grid is by level)
press "$DETAIL" EquipDetailUI/Panel/Upgrade
press "$DETAIL" EquipDetailUI/Panel/Close
press "$MAIN" $PAGE/Tools/Merge
for _ in 1 2 3 4; do cell "$MGRID_L" "$MGRID_T" 0; done  # the first candidate, four times: main, then material
press "$MERGE" EquipMergeUI/Panel/Merge
press "$MERGE" EquipMergeUI/Panel/Close
cell "$GRID_L" "$GRID_T" 0                    # the new item (level 5) leads the grid
press "$DETAIL" EquipDetailUI/Panel/Deploy    # equip
game_finish after

fail=0
read -r KIND SLOT GAIN < "$TMP/kind"
python3 - "$TMP" "$BIN" "$KIND" "$SLOT" <<'PY' || fail=1
import json, subprocess, sys
tmp, bin_ = sys.argv[1:3]
kind, slot = int(sys.argv[3]), int(sys.argv[4])
out = subprocess.run([bin_, "--headless", "--data-dir", tmp + "/data", "--scene", "main", "--script", tmp + "/state.script"],
                     capture_output=True, text=True).stdout
vals = [json.loads(l)["value"] for l in out.splitlines() if l.startswith("{")]
items, worn, gold = json.loads(vals[0]), json.loads(vals[1]), vals[2]
made = [e for e in items if e["EquipID"] == kind]
ok = True
def check(what, cond):
    global ok
    print(("ok: " if cond else "FAIL: ") + what)
    ok &= cond
check("four items merged into one of quality 2 (%d left)" % len(made), len(made) == 1 and made[0]["Quality"] == 2)
check("it kept the upgraded level 5", bool(made) and made[0]["Level"] == 5)
want = [1010000, 0, 0, 0]
if made: want[slot - 1] = made[0]["ID"]
check("it is worn in slot %d: %r" % (slot, worn), bool(made) and worn == want)
check("one upgrade was paid for (gold %d)" % gold, gold < 5000)
sys.exit(0 if ok else 1)
PY
LIFE=$("$BIN" --headless --data-dir "$TMP/data" --scene main --script "$TMP/battle.script" | value 2)
if python3 -c "import sys; b, l, g = map(float, sys.argv[1:4]); sys.exit(0 if g > 0 and abs(l - b * (1 + g / 100)) < 1e-3 * b else 1)" "$BASE" "$LIFE" "$GAIN"; then
  echo "ok: the battle ship's life $LIFE is $GAIN % above $BASE"
else
  echo "FAIL: the battle ship's life is $LIFE, expected $GAIN % above $BASE"
  fail=1
fi
python3 "$SRC/tests/e2e/png_check.py" "$TMP/after.png" edges || fail=1
[ -n "${EQUIP_SHOTS:-}" ] && cp "$TMP/after.png" "$EQUIP_SHOTS/window_after.png"
exit $fail
