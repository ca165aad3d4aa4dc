#!/usr/bin/env bash
# Damage numbers are readable: the ship's damage shows in the red "hurt" digits near the ship,
# and numbers never cover the turn label, even with the ship at the top of the play field.
# Checked on the 9:16 and the 9:20 shape.
# Usage: damage_numbers.sh SKYBREAK_BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "damage_numbers: $1" >&2; exit 1; }

# shape, the turn label's box and the band around the ship at the top, as fractions from the
# top-left (the label sits 87..143 px under the safe top, which is 80 px down on 9:20; the
# ship's centre 269 px under the reference top, 509 px under the real top on 9:20).
for row in "1080x1920 0.30,0.046,0.70,0.074 0.25,0.076,0.75,0.20" \
           "1080x2400 0.30,0.071,0.70,0.092 0.25,0.095,0.75,0.26"; do
  set -- $row
  shot="$work/numbers_$1.png"
  sed "s#SHOT#$shot#" "$src/tests/e2e/damage_numbers.script" > "$work/script"
  out="$("$bin" --headless --level 1 --seed 4 --window "$1" --data-dir "$work/data_$1" --script "$work/script" 2>&1)"
  status=$?
  echo "$out"
  if echo "$out" | grep -q 'screenshot needs the renderer'; then
    echo "damage_numbers: skipped (this build has no off-screen renderer)"
    exit 0
  fi
  [ "$status" -eq 0 ] || fail "$1: the script reported failed lines"
  python3 "$src/tests/e2e/png_check.py" "$shot" "turn-label:$2:no-red" "around-the-ship:$3:has-red" || fail "$1: picture check"
done
echo "damage_numbers: ok"
