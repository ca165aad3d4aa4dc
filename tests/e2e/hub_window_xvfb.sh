#!/usr/bin/env bash
# The hub in a real window under a virtual X server, driven by xdotool clicks and drags:
#   1. a returning player (terms agreed, the hub seen once) starts the game: the loading screen,
#      then the hub;
#   2. presses start, plays the battle until the result panel, closes it and is back on the hub
#      with the battle's gold added and 3 energy spent;
#   3. opens the talent page and buys the first step by clicking it.
# Every effect is read back from the saved preferences; the window's screenshots must not be blank.
# The battle of this test is made short with its own copy of the tables: level 1 is a stream of
# rammers that cannot be shot down, fast and as wide as the screen, and a ship that two touches
# destroy, so the second rammer to come down ends the battle; the first one's touch pays its gold.
# Skips (exit 0) only when Xvfb is not installed.
# Usage: hub_window_xvfb.sh SKYBREAK_BINARY SOURCE_DIR
set -euo pipefail
BIN=$1
SRC=$2
. "$SRC/tests/e2e/lib/xvfb.sh"

cp -r "$SRC/assets" "$TMP/assets"
python3 - "$TMP/assets/PlayerData" <<'PY'
import json, os, sys
d = sys.argv[1]
def edit(name, fn):
    p = os.path.join(d, name)
    with open(p, encoding="utf-8") as f:
        rows = json.load(f)
    fn(rows)
    with open(p, "w", encoding="utf-8") as f:
        json.dump(rows, f, ensure_ascii=False)
def ship(rows):
    for r in rows: r["HP"] = 1500
def enemies(rows):
    for r in rows:
        if r["id"] == 10101: r.update(hp=1000000, atk=1000, goldOdds=1.0, exp=0)
def levels(rows):
    rows[0]["Turnlist"] = [{"TurnID": 1, "PlaneDatalist": [{"id": 10101, "model": 1001, "num": 30}]},
                           {"TurnID": 2, "PlaneDatalist": [{"id": 10104, "model": 3001, "num": 1}]}]
edit("PlayerData.json", ship)
p = os.path.join(d, "..", "Enemy", "1001.json")
with open(p, encoding="utf-8") as f:
    rammer = json.load(f)
for c in rammer["components"]:
    if c["type"] == "Enemy1001": c["speed"] = 4
    if c["type"] == "CircleCollider2D": c["radius"] = 3
with open(p, "w", encoding="utf-8") as f:
    json.dump(rammer, f, ensure_ascii=False)
edit("EnemyPlaneData.json", enemies)
edit("GameLevelData.json", levels)
PY

W=$GAME_W
H=$GAME_H
at() {  # SCENE OBJECT/PATH -> "x y" in the window
  ui_at "$TMP/assets/Scenes/$1.json" "$2"
}
read -r PLAY_X PLAY_Y < <(at main Canvas/Main/Fight/Play)
read -r TALENT_X TALENT_Y < <(at main Canvas/Main/Tabs/IntensifyTab)
read -r CLOSE_X CLOSE_Y < <(at 1 Canvas/SettleMentUI/Close)
# The first talent row's buy button: the row at the top of the list, its button right of centre.
read -r LIST_X LIST_Y < <(at main Canvas/Main/Intensify_/Panel/List)
read -r _ LIST_TOP _ _ < <(ui_at "$TMP/assets/Scenes/main.json" Canvas/Main/Intensify_/Panel/List --rect)
BUY_X=$((LIST_X + 150))                         # +300 reference pixels
BUY_Y=$((LIST_TOP + 45 * H / 960))              # the list's top plus half a row (180 / 2 reference pixels)

DATA="$TMP/data"
pref() {  # KEY -> saved integer (empty when absent)
  python3 - "$DATA/prefs.sqlite3" "$1" <<'PY'
import sqlite3, sys
try:
    db = sqlite3.connect("file:%s?mode=ro" % sys.argv[1], uri=True, timeout=2)
    row = db.execute("SELECT int_value FROM prefs WHERE key = ?", (sys.argv[2],)).fetchone()
    print("" if row is None or row[0] is None else row[0])
except sqlite3.Error:
    print("")
PY
}

xvfb_start
start_game() {  # FRAMES SHOT
  game_start "$2" "$1" --assets "$TMP/assets" --data-dir "$DATA"
}
finish_game() { game_finish "$1"; }

fail=0
expect() {  # DESCRIPTION GOT WANTED
  if [ "$2" = "$3" ]; then echo "ok: $1 ($2)"; else echo "FAIL: $1: got '$2', expected '$3'"; fail=1; fi
}

# 1. A returning player: terms agreed and the hub's first visit made (a headless run), so the
#    game goes from its loading screen to the hub.
printf 'pref set version 1\nframes 2\n' >"$TMP/seed.script"
"$BIN" --headless --assets "$TMP/assets" --data-dir "$DATA" --scene main --script "$TMP/seed.script" >/dev/null
expect "energy of a new player" "$(pref EngryCount)" 12
[ -n "$(pref LastLoginTime)" ] && [ "$(pref LastLoginTime)" != 0 ] || { echo "FAIL: the hub's first visit was not saved"; fail=1; }
start_game 300 hub_start
finish_game hub_start
python3 "$SRC/tests/e2e/png_check.py" "$TMP/hub_start.png" "start:$(python3 -c "print(($PLAY_X - 100) / $W)"),$(python3 -c "print($PLAY_Y / $H)"):gold" \
  || { echo "FAIL: the game did not open on the hub"; fail=1; }
GOLD0=$(pref GoldCount); GOLD0=${GOLD0:-0}

# 2. Start, fight until the result panel, close it.
start_game 2100 hub_back
sleep 4  # the loading screen
click "$PLAY_X" "$PLAY_Y"
sleep 1.5
back=""
for _ in $(seq 1 60); do
  # Steer a little (the drag moves the ship), then press where the result panel's close button is.
  xdotool mousemove --window "$WID" 270 820 mousedown 1
  for x in 250 230 250 270; do
    xdotool mousemove --window "$WID" "$x" 820
    sleep 0.03
  done
  xdotool mouseup 1
  sleep 0.3
  # The desktop host's stand-in native ad shows with the result panel, below it: the panel's
  # close button is pressed with the ad on screen.
  click "$CLOSE_X" "$CLOSE_Y"
  sleep 0.3
  g=$(pref GoldCount)
  if [ -n "$g" ] && [ "$g" -gt "$GOLD0" ]; then back=yes; break; fi
done
[ -n "$back" ] || { echo "FAIL: the battle did not end with gold paid"; kill "$APID" 2>/dev/null || true; cat "$TMP/hub_back.log"; exit 1; }
finish_game hub_back
expect "energy after one battle" "$(pref EngryCount)" 9
GOLD1=$(pref GoldCount)
echo "ok: gold $GOLD0 -> $GOLD1 after the battle"
python3 "$SRC/tests/e2e/png_check.py" "$TMP/hub_back.png" "start:$(python3 -c "print(($PLAY_X - 100) / $W)"),$(python3 -c "print($PLAY_Y / $H)"):gold" \
  || { echo "FAIL: the screen after the battle is not the hub"; fail=1; }

# 3. The talent page: buy the first step by clicking it. The short battle pays a few gold only,
#    so the player is given the step's price and 20 more first.
PRICE0=$(python3 -c "import json, sys; print(json.load(open(sys.argv[1]))[0]['price'])" "$TMP/assets/PlayerData/IntensifyItemDatas.json")
printf 'pref set GoldCount %d\n' $((PRICE0 + 20)) >"$TMP/gold.script"
"$BIN" --headless --assets "$TMP/assets" --data-dir "$DATA" --scene main --script "$TMP/gold.script" >/dev/null
GOLD1=$((PRICE0 + 20))
start_game 480 hub_talent
sleep 4
# The stand-in banner ad shows along the bottom edge, under the page tabs.
click "$TALENT_X" "$TALENT_Y"
sleep 0.7
click "$BUY_X" "$BUY_Y"
finish_game hub_talent
expect "talent steps bought" "$(pref IntensifyLevel)" 1
expect "gold after the talent" "$(pref GoldCount)" $((GOLD1 - PRICE0))
python3 "$SRC/tests/e2e/png_check.py" "$TMP/hub_talent.png" \
  "tab:$(python3 -c "print(($TALENT_X - 60) / $W)"),$(python3 -c "print($TALENT_Y / $H)"):gold" \
  || { echo "FAIL: the talent tab is not shown selected"; fail=1; }
# SKYBREAK_KEEP_SHOTS=DIR keeps the window's screenshots for looking at them.
if [ -n "${SKYBREAK_KEEP_SHOTS:-}" ]; then mkdir -p "$SKYBREAK_KEEP_SHOTS" && cp "$TMP"/*.png "$SKYBREAK_KEEP_SHOTS"/; fi
exit $fail
