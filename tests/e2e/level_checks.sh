#!/usr/bin/env bash
# Out-of-range levels are refused clearly: --level 0, 11, -1 or a non-number prints one line that
# names the valid range and exits non-zero (no empty battle); setting GameManager.selectLevel
# outside the level table through the automation driver fails that line and leaves the value.
# Usage: level_checks.sh SKYBREAK_BINARY SOURCE_DIR
set -u
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "level_checks: $1" >&2; exit 1; }

levels="$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))))" "$2/assets/PlayerData/GameLevelData.json" 2>/dev/null)"
[ -n "$levels" ] || fail "cannot count the rows of PlayerData/GameLevelData.json"

for bad in 0 "$((levels + 1))" -1 abc 2x; do
  out="$("$bin" --headless --level "$bad" --frames 5 --data-dir "$work/data" 2>&1)"
  status=$?
  echo "--level $bad -> $status: $out"
  [ "$status" -ne 0 ] || fail "--level $bad was accepted"
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "--level $bad printed more than one line"
  echo "$out" | grep -q "1 to $levels" || fail "--level $bad does not name the range 1 to $levels"
  echo "$out" | grep -q "ran " && fail "--level $bad still ran a battle"
done
"$bin" --headless --level "$levels" --frames 5 --data-dir "$work/data" > "$work/ok.txt" 2>&1 || fail "--level $levels was refused: $(cat "$work/ok.txt")"

cat > "$work/script" <<SCRIPT
set GameManager.selectLevel $((levels + 1))
set GameManager.selectLevel 0
expect GameManager.selectLevel 1
set GameManager.selectLevel $levels
expect GameManager.selectLevel $levels
SCRIPT
out="$("$bin" --headless --level 1 --data-dir "$work/data" --script "$work/script" 2>&1)"
status=$?
echo "$out"
[ "$status" -ne 0 ] || fail "the driver accepted a level outside the table"
[ "$(echo "$out" | grep -c '"ok":false')" -eq 2 ] || fail "exactly the two out-of-range lines should fail"
echo "$out" | grep '"line":1' | grep -q "1 to $levels" || fail "the failed line does not name the range"
echo "level_checks: ok"
