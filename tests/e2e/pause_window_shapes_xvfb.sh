#!/usr/bin/env bash
# The battle's pause in a real window under a virtual X server, at the phone shapes 9:16, 9:20 and
# 3:4, driven by xdotool clicks: a player who agreed to the terms starts the game and comes to the
# first battle; presses the pause button (at the top right, which on a 9:20 phone sits lower, below
# the camera cut-out); the native ad is asked for; presses resume: the native ad is taken away
# (it lay over the lower battle, where the ship flies); pauses again. The last frame shows the
# pause panel with its resume button where the scene puts it.
# Every position clicked is read from the scene; every effect from the game's log.
# Skips (exit 0) only when Xvfb is not installed.
# Usage: pause_window_shapes_xvfb.sh SKYBREAK_BINARY SOURCE_DIR
set -euo pipefail
BIN=$1
SRC=$2
. "$SRC/tests/e2e/lib/xvfb.sh"

xvfb_start

fail=0
ok() { echo "ok: $1"; }
bad() { echo "FAIL: $1"; fail=1; }
count() { grep -cF -- "$2" "$1/skybreak.log" 2>/dev/null || true; }
# Clicks X Y until the log of DATA holds TEXT at least N times.
click_until() {  # DATA X Y TEXT N
  for _ in $(seq 1 40); do
    click "$2" "$3"
    sleep 0.4
    [ "$(count "$1" "$4")" -ge "$5" ] && return 0
  done
  return 1
}

for shape in 540x960 432x960 720x960; do
  GAME_W=${shape%x*}
  GAME_H=${shape#*x}
  read -r PAUSE_X PAUSE_Y < <(ui_at "$SRC/assets/Scenes/1.json" Canvas/Safe/Pause)
  read -r RESUME_X RESUME_Y < <(ui_at "$SRC/assets/Scenes/1.json" Canvas/StopgameUI/Resume)
  D=$TMP/data_$shape
  # Terms agreed, the hub never seen: the start goes from the loading screen to the first battle.
  printf 'pref set version 1\npref set LastLoginTime 0\n' >"$TMP/seed.script"
  "$BIN" --headless --scene 1 --data-dir "$D" --script "$TMP/seed.script" >/dev/null
  game_start "pause_$shape" 900 --data-dir "$D" --seed 3
  if click_until "$D" "$PAUSE_X" "$PAUSE_Y" "LoadNativeExpressAd" 1; then
    ok "$shape: the pause button took the press; the native ad was asked for"
  else
    bad "$shape: no pause (pressed at $PAUSE_X,$PAUSE_Y)"
  fi
  if click_until "$D" "$RESUME_X" "$RESUME_Y" "HideNativeExpressAd" 1; then
    ok "$shape: resuming took the native ad away"
  else
    bad "$shape: the native ad stayed after resuming"
  fi
  if click_until "$D" "$PAUSE_X" "$PAUSE_Y" "LoadNativeExpressAd" 2; then
    ok "$shape: paused again"
  else
    bad "$shape: the second pause did not take"
  fi
  game_finish "pause_$shape"
  FX=$(python3 -c "print(round($RESUME_X / $GAME_W, 3))")
  FY=$(python3 -c "print(round($RESUME_Y / $GAME_H, 3))")
  if python3 "$SRC/tests/e2e/png_check.py" "$TMP/pause_$shape.png" "resume:$FX,$FY:gold"; then
    ok "$shape: the last frame shows the pause panel"
  else
    bad "$shape: no pause panel in the last frame"
  fi
done
exit $fail
