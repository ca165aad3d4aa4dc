#!/usr/bin/env bash
# Renders a running battle, the level-up panel and the result panel off screen and checks that
# each shows what it should (not blank; the expected widgets where the scene puts them).
# Usage: battle_screens.sh SKYBREAK_BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shots" "$work/data"
sed "s#SHOTS#$work/shots#g" "$src/tests/e2e/battle_screens.script" > "$work/script"

out="$("$bin" --headless --level 1 --seed 3 --data-dir "$work/data" --script "$work/script" 2>&1)"
status=$?
echo "$out"
if echo "$out" | grep -q 'screenshot needs the renderer'; then
  echo "battle_screens: skipped (this build has no off-screen renderer)"
  exit 0
fi
[ "$status" -eq 0 ] || { echo "battle_screens: the script reported failed lines" >&2; exit 1; }

check() { python3 "$src/tests/e2e/png_check.py" "$@" || exit 1; }
# The result panel's close button, where the scene puts it on the 1080x1920 screenshots.
CLOSE_Y=$(python3 "$src/tests/e2e/ui_locate.py" "$src/assets/Scenes/1.json" Canvas/SettleMentUI/Close 1080 1920 |
  python3 -c 'import sys; print(round(int(sys.stdin.read().split()[1]) / 1920, 3))')
# Positions are fractions of the screen from the top-left, taken from the scene's layout.
# The ship starts low (y -4): the play field ends above the 116 px strip kept for the banner, so
# its life bar hangs its usual 108 px under it, clear of the strip.
check "$work/shots/battle.png" "life-bar-under-ship:0.5,0.902:green"
check "$work/shots/levelup_gold.png" "gold-button:0.38,0.575:gold"
check "$work/shots/levelup.png" "main-gun-slot:0.305,0.166:bright" "first-card-star:0.404,0.411:gold"
check "$work/shots/settlement.png" "close:0.5,$CLOSE_Y:gold" "banner:0.5,0.208:bright"
echo "battle_screens: ok"
