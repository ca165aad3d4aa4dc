#!/usr/bin/env bash
# The same seed, script and saved data give the same battle, frame for frame.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/play.script" <<'SCRIPT'
seconds 4
drag 540 1500 300 1400 30
seconds 6
drag 300 1400 800 1450 40
seconds 10
get Player.Playerlife
get Player.playerExp
get Player.playerLevel
count tag enemy
count tag buttle
get GameLevel.count
get Player.position
SCRIPT
run() {
  rm -rf "$work/data"
  "$bin" --headless --level 1 --seed "$1" --data-dir "$work/data" --script "$work/play.script" > "$work/$2" || true
}
run 42 a.txt
run 42 b.txt
run 43 c.txt
if ! diff -u "$work/a.txt" "$work/b.txt"; then
  echo "FAIL: two runs with seed 42 differ"
  exit 1
fi
if [ "$(grep -c '"ok":true' "$work/a.txt")" -lt 8 ]; then
  echo "FAIL: the script did not run through:"; cat "$work/a.txt"; exit 1
fi
if diff -q "$work/a.txt" "$work/c.txt" > /dev/null; then
  echo "FAIL: seeds 42 and 43 gave the very same battle (is the seed used at all?)"
  exit 1
fi
echo "determinism: OK"
