#!/usr/bin/env bash
# Start-up and rewarded videos in a real window under a virtual X server, driven by xdotool:
#   1. a first start: loading screen, consent panel, "同意" -> the first battle; "version" saved
#   2. a player who has been to the hub but not agreed yet: consent -> "同意" -> the hub
#   3. the hub's gold offer -> its ad button -> the desktop host's stand-in video, watched -> gold
#   4. the same with the video skipped -> no gold
# Skips (exit 0) only when Xvfb is not installed.
# Usage: ads_window_xvfb.sh SKYBREAK_BINARY SOURCE_DIR
set -euo pipefail
BIN=$1
SRC=$2
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: Xvfb is not installed (scripts/setup.sh installs xvfb)"
  exit 0
fi
command -v xdotool >/dev/null 2>&1 || { echo "FAIL: xdotool is not installed (scripts/setup.sh installs it)"; exit 1; }

TMP=$(mktemp -d)
XPID=""
APID=""
cleanup() {
  [ -n "$APID" ] && kill "$APID" 2>/dev/null || true
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null || true
  rm -rf "$TMP"
}
trap cleanup EXIT

DISP=""
for n in $(seq 131 170); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then DISP=":$n"; break; fi
done
[ -n "$DISP" ] || { echo "FAIL: no free X display number"; exit 1; }
Xvfb "$DISP" -screen 0 1024x1024x24 -nolisten tcp >"$TMP/xvfb.log" 2>&1 &
XPID=$!
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X${DISP#:}" ] && break
  sleep 0.1
done
kill -0 "$XPID" 2>/dev/null || { echo "FAIL: Xvfb did not start"; cat "$TMP/xvfb.log"; exit 1; }
export DISPLAY=$DISP
export SDL_AUDIODRIVER=dummy

fail=0
ok() { echo "ok: $1"; }
bad() { echo "FAIL: $1"; fail=1; }

# Headless reads and writes of a data folder's preferences.
pref() {  # DATA KEY -> value (or null)
  printf 'pref get %s\n' "$2" > "$TMP/get.script"
  "$BIN" --headless --scene 1 --data-dir "$1" --script "$TMP/get.script" 2>/dev/null |
    python3 -c 'import json,sys; print(json.loads(sys.stdin.readline()).get("value"))'
}
num() {  # DATA KEY -> a whole number (0 when absent)
  local v
  v=$(pref "$1" "$2")
  [ "$v" = "None" ] && v=0
  echo "$v"
}
seed() {  # DATA KEY VALUE
  printf 'pref set %s %s\n' "$2" "$3" > "$TMP/set.script"
  "$BIN" --headless --scene 1 --data-dir "$1" --script "$TMP/set.script" >/dev/null 2>&1
}

# The game in a 540x960 window (the 1080x1920 reference screen at half size) for FRAMES frames.
start() {  # NAME DATA FRAMES [ARGS...]
  local name=$1 data=$2 frames=$3
  shift 3
  "$BIN" --data-dir "$data" --window 540x960 --frames "$frames" --screenshot "$TMP/$name.png" "$@" \
    >"$TMP/$name.log" 2>&1 &
  APID=$!
  WID=$(timeout 20 xdotool search --sync --onlyvisible --name Skybreak | head -1 || true)
  [ -n "$WID" ] || { echo "FAIL: no game window appeared"; cat "$TMP/$name.log"; exit 1; }
}
click() {  # X Y (window pixels)
  xdotool mousemove --window "$WID" "$1" "$2" click 1
}
finish() {  # NAME
  wait "$APID" || { echo "FAIL: the game exited with an error"; cat "$TMP/$1.log"; exit 1; }
  APID=""
  if grep -q "no display" "$TMP/$1.log"; then echo "FAIL: no window on $DISP"; exit 1; fi
}
logged() {  # DATA TEXT
  grep -qF -- "$2" "$1/skybreak.log"
}

# Window positions (half the reference layout):
AGREE="370 700"     # consent panel "同意"
GOLD_ADD="226 55"   # the hub's gold counter (+)
AD_BUTTON="270 560" # the offer popup's "看视频领取"

# 1. First start.
D1=$TMP/first
start first "$D1" 420
sleep 1
[ "$(pref "$D1" version)" = "None" ] && ok "no consent stored while the loading screen shows" || bad "consent stored early"
sleep 3
click $AGREE
finish first
[ "$(pref "$D1" version)" = "1" ] && ok "agreeing stored version 1" || bad "version not stored"
logged "$D1" "AdSDKInitSuceess" && ok "the ad SDK started after consent" || bad "no SDK start in the log"
logged "$D1" "sSetRewardType" && bad "a rewarded video was asked for" || true

# 2. Consent -> hub.
D2=$TMP/hub
seed "$D2" LastLoginTime 1700000000
start hub "$D2" 300
sleep 3.5
click $AGREE
finish hub
[ "$(pref "$D2" version)" = "1" ] && ok "consent from the hub player" || bad "version not stored (hub run)"

# 3. Gold offer, video watched.
gold_before=$(num "$D2" GoldCount)
start watched "$D2" 900 --ads watched
sleep 4
click $GOLD_ADD
sleep 1
click $AD_BUTTON
sleep 7
finish watched
gold_after=$(num "$D2" GoldCount)
logged "$D2" "激励广告看完了，发奖励" && ok "the watched video was reported" || bad "no watched close in the log"
if [ "$gold_after" -gt "$gold_before" ]; then ok "gold $gold_before -> $gold_after"; else bad "gold not added ($gold_before -> $gold_after)"; fi

# 4. The same, video skipped.
start skipped "$D2" 720 --ads skipped
sleep 4
click $GOLD_ADD
sleep 1
click $AD_BUTTON
sleep 5
finish skipped
gold_skip=$(num "$D2" GoldCount)
logged "$D2" "激励广告没看完" && ok "the skipped video was reported" || bad "no skipped close in the log"
[ "$gold_skip" = "$gold_after" ] && ok "no gold for a skipped video ($gold_skip)" || bad "gold changed on a skip ($gold_after -> $gold_skip)"

if [ -n "${SKYBREAK_E2E_KEEP:-}" ]; then mkdir -p "$SKYBREAK_E2E_KEEP" && cp "$TMP"/*.png "$SKYBREAK_E2E_KEEP"/; fi
exit $fail
