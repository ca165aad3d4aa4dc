#!/usr/bin/env bash
# The plane screens' group end to end (headless, through the driver): the select screen tops up
# the currencies, the strengthen screen buys an attack step, the turret battle is played to its
# win and returns to the select screen without clearing a level; screenshots checked.
# Usage: plane_group.sh SKYBREAK_BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shots" "$work/data"
sed "s#SHOTS#$work/shots#g" "$src/tests/e2e/plane_group.script" > "$work/script"

out="$("$bin" --headless --scene ChiocePlane --seed 5 --data-dir "$work/data" --script "$work/script" 2>&1)"
status=$?
echo "$out"
[ "$status" -eq 0 ] || { echo "plane_group: the script reported failed lines" >&2; exit 1; }

value() { echo "$out" | grep "\"cmd\":\"$1\"" | sed -n "${2}p" | sed 's/.*"value":\([-0-9]*\).*/\1/'; }
fail() { echo "plane_group: $*" >&2; exit 1; }
[ "$(value 'pref get playerxinxin' 1)" = 555 ] || fail "first opening should give 555 hearts"
[ "$(value 'pref get playergongji1' 1)" = 1 ] || fail "the attack step was not bought"
[ "$(value 'pref get playerxinxin' 2)" = 355 ] || fail "the attack step should cost 200 hearts"
[ "$(value 'pref get playerxinxin' 3)" = 5200 ] || fail "reopening should top up to 5200"

if echo "$out" | grep -q 'screenshot needs the renderer'; then
  echo "plane_group: screenshots skipped (this build has no off-screen renderer)"
  exit 0
fi
check() { python3 "$src/tests/e2e/png_check.py" "$@" || exit 1; }
# The result panel's close button, where the scene puts it on the 1080x1920 screenshots.
CLOSE_Y=$(python3 "$src/tests/e2e/ui_locate.py" "$src/assets/Scenes/MainUI.json" Canvas/SettleMentUI/Close 1080 1920 |
  python3 -c 'import sys; print(round(int(sys.stdin.read().split()[1]) / 1920, 3))')
check "$work/shots/select.png" "go-button:0.5,0.72:gold" "ship:0.5,0.40:bright"
check "$work/shots/strengthen.png" "ship:0.5,0.33:bright" "grade-button:0.5,0.833:bright"
check "$work/shots/battle.png"
check "$work/shots/win.png" "close:0.5,$CLOSE_Y:gold"
echo "plane_group: ok"
