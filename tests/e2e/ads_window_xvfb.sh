#!/usr/bin/env bash
# Start-up and rewarded videos in a real window under a virtual X server, driven by xdotool:
#   1. a first start: the loading screen, then the consent panel; "同意" stores "version", starts
#      the ad SDK and leads to the first battle (the hub has never been visited);
#   2. a player who has been to the hub but not agreed yet: consent, "同意", the hub;
#   3. the hub's gold offer, its ad button, the desktop host's stand-in video watched to the end:
#      the offered gold (a roll of the first chest-gold row) is added;
#   4. the same with the video skipped: nothing is added.
# Every position clicked is read from the scenes and templates; every effect from the saved
# preferences and the game's log. Skips (exit 0) only when Xvfb is not installed.
# Usage: ads_window_xvfb.sh SKYBREAK_BINARY SOURCE_DIR
set -euo pipefail
BIN=$1
SRC=$2
. "$SRC/tests/e2e/lib/xvfb.sh"

read -r AGREE_X AGREE_Y < <(ui_at "$SRC/assets/Scenes/loading.json" ADManager/Person/Box/Confirm)
read -r GOLD_X GOLD_Y < <(ui_at "$SRC/assets/Scenes/main.json" Canvas/Main/Gold/Add)
read -r PLAY_X PLAY_Y < <(ui_at "$SRC/assets/Scenes/main.json" Canvas/Main/Fight/Play)
read -r AD_X AD_Y < <(ui_at "$SRC/assets/AdGetUI/AdGetUI.json" AdGetUI/Panel/Ad)
read -r GOLD_MIN GOLD_MAX < <(python3 -c '
import json, sys
row = json.load(open(sys.argv[1]))[0]
print(row["Min"], row["Max"])' "$SRC/assets/PlayerData/BoxGoldData.json")

xvfb_start

fail=0
ok() { echo "ok: $1"; }
bad() { echo "FAIL: $1"; fail=1; }

pref() {  # DATA KEY -> the saved value ("" when absent); read-only, so a running game is not disturbed
  python3 - "$1/prefs.sqlite3" "$2" <<'PY'
import sqlite3, sys
try:
    db = sqlite3.connect("file:%s?mode=ro" % sys.argv[1], uri=True, timeout=2)
    row = db.execute("SELECT int_value, text_value FROM prefs WHERE key = ?", (sys.argv[2],)).fetchone()
    print("" if row is None else row[0] if row[0] is not None else row[1])
except sqlite3.Error:
    print("")
PY
}
num() { local v; v=$(pref "$1" "$2"); echo "${v:-0}"; }
seed() {  # DATA SCRIPT-LINES...: a headless run on the start-up scene's ad objects, straight to a battle
  local data=$1
  shift
  printf '%s\n' "$@" >"$TMP/seed.script"
  "$BIN" --headless --scene 1 --data-dir "$data" --script "$TMP/seed.script" >/dev/null
}
logged() { grep -qF -- "$2" "$1/skybreak.log"; }
agree() {  # DATA: presses "同意" until the consent is stored (the loading screen covers it for 2.5 s)
  for _ in $(seq 1 40); do
    click "$AGREE_X" "$AGREE_Y"
    sleep 0.5
    [ "$(pref "$1" version)" = 1 ] && return 0
  done
  return 1
}
hub_seen() {  # DATA SEEDED: waits until the hub has set up (its energy clock writes LastLoginTime)
  local seeded=$2
  for _ in $(seq 1 40); do
    [ "$(num "$1" LastLoginTime)" != "$seeded" ] && return 0
    sleep 0.25
  done
  return 1
}

# 1. First start.
D1=$TMP/first
game_start first 600 --data-dir "$D1"
[ -z "$(pref "$D1" version)" ] && ok "no consent stored while the loading screen shows" || bad "consent stored before the panel"
agree "$D1" && ok "同意 stored version 1" || bad "version not stored after pressing 同意"
game_finish first
logged "$D1" "AdSDKInitSuceess" && ok "the ad SDK started after consent" || bad "no SDK start in the log"
[ "$(num "$D1" LastLoginTime)" = 0 ] && ok "the first start went to the battle, not the hub" || bad "the first start entered the hub"
if logged "$D1" "sSetRewardType"; then bad "a rewarded video was asked for"; fi

# 2. Consent, then the hub: a player with a hub visit (LastLoginTime) who has not agreed yet.
D2=$TMP/hub
SEEDED=1700000000
seed "$D2" "pref set LastLoginTime $SEEDED" "pref set EngryCount 12"
game_start hub 480 --data-dir "$D2"
agree "$D2" && ok "同意 stored version 1 (hub player)" || bad "version not stored (hub player)"
hub_seen "$D2" "$SEEDED" && ok "the hub opened after consent" || bad "the hub did not open after consent"
game_finish hub
python3 "$SRC/tests/e2e/png_check.py" "$TMP/hub.png" "play:$(python3 -c "print(($PLAY_X - 100) / $GAME_W)"),$(python3 -c "print($PLAY_Y / $GAME_H)"):gold" \
  && ok "the window shows the hub" || bad "the window does not show the hub"

# 3. The gold offer, video watched.
offer() {  # NAME OUTCOME FRAMES
  game_start "$1" "$3" --data-dir "$D2" --ads "$2"
  sleep 4  # the loading screen, then the hub
  click "$GOLD_X" "$GOLD_Y"
  sleep 1
  click "$AD_X" "$AD_Y"
}
gold_before=$(num "$D2" GoldCount)
offer watched watched 900
for _ in $(seq 1 60); do
  [ "$(num "$D2" GoldCount)" != "$gold_before" ] && break
  sleep 0.25
done
game_finish watched
gold_after=$(num "$D2" GoldCount)
logged "$D2" "desktop host: showRewardAd()" && ok "the stand-in video was shown" || bad "no video shown"
logged "$D2" "激励广告看完了，发奖励" && ok "the watched video was reported" || bad "no watched close in the log"
paid=$((gold_after - gold_before))
if [ "$paid" -ge "$GOLD_MIN" ] && [ "$paid" -le "$GOLD_MAX" ]; then
  ok "the offer paid $paid gold ($gold_before -> $gold_after, offers are $GOLD_MIN to $GOLD_MAX)"
else
  bad "the watched offer paid $paid gold ($gold_before -> $gold_after), expected $GOLD_MIN to $GOLD_MAX"
fi

# 4. The same, video skipped.
lines_before=$(grep -c "激励广告没看完" "$D2/skybreak.log" || true)
offer skipped skipped 600
game_finish skipped
gold_skip=$(num "$D2" GoldCount)
lines_after=$(grep -c "激励广告没看完" "$D2/skybreak.log" || true)
[ "$lines_after" -gt "$lines_before" ] && ok "the skipped video was reported" || bad "no skipped close in the log"
[ "$gold_skip" = "$gold_after" ] && ok "no gold for a skipped video ($gold_skip)" || bad "gold changed on a skip ($gold_after -> $gold_skip)"

# SKYBREAK_KEEP_SHOTS=DIR keeps the window's screenshots for looking at them.
if [ -n "${SKYBREAK_KEEP_SHOTS:-}" ]; then mkdir -p "$SKYBREAK_KEEP_SHOTS" && cp "$TMP"/*.png "$SKYBREAK_KEEP_SHOTS"/; fi
exit $fail
