#!/usr/bin/env bash
# The same battle on every architecture: plays the same seeded battles with two builds of the game
# and compares what they print byte for byte (docs/frame.md). Each battle is played by the
# balance bot for up to ten simulated minutes and prints its state at every battle second
# (`simulate --trace`: the ship, the waves, gold, kills, damage and a hash of every enemy's and
# shot's position, the floats written exactly), then its result row.
#   bash scripts/compare-battles.sh BINARY_A BINARY_B
# Battles: level 1 and level 5 from a fresh game, and levels 4 to 8 from the saved progress of a
# career (the ship strong enough to last the ten minutes); the career, played by BINARY_A, writes
# those saves and is itself compared too (its battles, hub purchases, equipment and merges).
# Exit status 1 and the first differing lines when the two differ.
set -euo pipefail
cd "$(dirname "$0")/.."
a="$1"
b="$2"
jobs=${SKYBREAK_JOBS:-$(nproc 2>/dev/null || echo 2)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {  # play BINARY OUT_DIR
  local bin="$1" out="$2"
  mkdir -p "$out"
  "$bin" simulate --career --levels 1-8 --max-battles 60 --seed-base 5 \
    ${3:+--save-states "$3"} > "$out/career.txt"
  "$bin" simulate --level 1 --seeds 2 --seed-base 42 --max-seconds 600 --trace --jobs "$jobs" > "$out/fresh-1.txt"
  "$bin" simulate --level 5 --seeds 2 --seed-base 7 --max-seconds 600 --trace --jobs "$jobs" > "$out/fresh-5.txt"
  "$bin" simulate --levels 4-8 --seeds 2 --seed-base 1 --max-seconds 600 --trace --jobs "$jobs" \
    --state-dir "$work/states" > "$out/career-states.txt"
}

# BINARY_A first: its career writes the saves both then start from.
play "$a" "$work/a" "$work/states"
play "$b" "$work/b"

status=0
for f in career fresh-1 fresh-5 career-states; do
  lines=$(wc -l < "$work/a/$f.txt")
  if [ "$lines" -lt 2 ]; then
    echo "FAIL: $f: $a printed almost nothing"; status=1; continue
  fi
  if ! cmp -s "$work/a/$f.txt" "$work/b/$f.txt"; then
    echo "FAIL: $f: the two builds played different battles; first differing lines:"
    { diff "$work/a/$f.txt" "$work/b/$f.txt" || true; } | head -n 6 | cut -c1-400
    status=1
  else
    seconds=$(grep -c '"t":' "$work/a/$f.txt" || true)
    echo "same: $f ($lines lines, $seconds battle seconds)"
  fi
done
[ "$status" -eq 0 ] && echo "compare-battles: the two builds played the same battles"
exit $status
