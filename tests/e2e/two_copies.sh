#!/usr/bin/env bash
# Two copies of the game on one data folder: while the first runs, the second is refused at start
# with a clear message and writes nothing; the first's progress is kept whole. Once the first has
# ended, the folder opens again.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
first=""
cleanup() {
  if [ -n "$first" ]; then kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
data="$work/data"
printf 'pref set GoldCount 100\n' > "$work/prep.script"
"$bin" --headless --script "$work/prep.script" --data-dir "$data" > /dev/null
# The first copy: gold, then a long run of frames while the second tries.
printf 'call GameManager.AddGold 5\nlog first copy saved\nframes 10000000\n' > "$work/first.script"
"$bin" --headless --script "$work/first.script" --data-dir "$data" > "$work/first.out" 2>&1 &
first=$!
for _ in $(seq 1 200); do
  grep -q "first copy saved" "$work/first.out" 2>/dev/null && break
  sleep 0.05
done
grep -q "first copy saved" "$work/first.out" || { echo "FAIL: the first copy did not start"; cat "$work/first.out"; exit 1; }
printf 'call GameManager.AddGold 1000\n' > "$work/second.script"
status=0
"$bin" --headless --script "$work/second.script" --data-dir "$data" > "$work/second.out" 2> "$work/second.err" || status=$?
if [ "$status" -eq 0 ]; then
  echo "FAIL: a second copy ran on the same data folder"; cat "$work/second.out" "$work/second.err"; exit 1
fi
grep -q "another copy of the game" "$work/second.err" || { echo "FAIL: the refusal does not say why:"; cat "$work/second.err"; exit 1; }
kill "$first"
wait "$first" 2>/dev/null || true
first=""
printf 'pref get GoldCount\n' > "$work/check.script"
"$bin" --headless --script "$work/check.script" --data-dir "$data" > "$work/check.out"
grep -q '"value":105' "$work/check.out" || { echo "FAIL: the first copy's gold is not what was saved:"; cat "$work/check.out"; exit 1; }
echo "two_copies: OK ($(head -c 200 "$work/second.err"))"
