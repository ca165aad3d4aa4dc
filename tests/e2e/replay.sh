#!/usr/bin/env bash
# A recorded battle (--record: seed, saves, clock and every frame's input) replays headless
# (--replay) to the same battle, from a data folder of its own, without touching any saves; a
# recording without its input does not; a damaged recording is refused, naming its line.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The player's saves before the battle: gold and a talent level that the battle's ship reads.
cat > "$work/saves.script" <<'SCRIPT'
pref set GoldCount 4321
pref set IntensifyLevel 3
SCRIPT
"$bin" --headless --scene main --seed 1 --data-dir "$work/player" --script "$work/saves.script" > /dev/null

# What the player does: queued drags and pointer moves, presses handled at once (pause and
# resume), and fighting in between.
cat > "$work/play.script" <<'SCRIPT'
seconds 3
drag 540 1500 300 1400 30
pointer down 300 1400
pointer move 700 1300
seconds 2
pointer move 820 1550
pointer up
press Canvas/Safe/Pause
seconds 1
press Canvas/StopgameUI/Resume
seconds 15
drag 800 1500 200 1450 40
seconds 10
SCRIPT
# The battle's state afterwards, read the same way after the original and after the replay.
cat > "$work/state.script" <<'SCRIPT'
get Player.Playerlife
get Player.playerExp
get Player.playerLevel
get Player.position
get Player.oldAtk
get UI_plane.GetGoldCount
get GameManager.GoldCount
get GameLevel.turnNum
count tag enemy
count tag buttle
count objects
SCRIPT
cat "$work/play.script" "$work/state.script" > "$work/record.script"

values() { python3 -c '
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
for j in lines[-int(sys.argv[2]):]:
    print(j["cmd"], json.dumps(j.get("value")), j["ok"])' "$1" "$2"; }
n=$(grep -c . "$work/state.script")

"$bin" --headless --level 1 --seed 42 --data-dir "$work/player" --record "$work/battle.rec" \
  --script "$work/record.script" > "$work/original.txt"
values "$work/original.txt" "$n" > "$work/original.values"
if grep -q ' False$' "$work/original.values"; then
  echo "FAIL: the recorded run's state could not be read:"; cat "$work/original.values"; exit 1
fi
if ! grep -q '^get GameManager.GoldCount 4321 ' "$work/original.values"; then
  echo "FAIL: the recorded run did not start from the player's saves:"; cat "$work/original.values"; exit 1
fi
for kind in q p; do
  if ! grep -q "^$kind " "$work/battle.rec"; then
    echo "FAIL: the recording has no '$kind' input lines:"; head -20 "$work/battle.rec"; exit 1
  fi
done
# Frames without input share a line: a few dozen lines, not one per frame.
if [ "$(wc -l < "$work/battle.rec")" -gt 400 ]; then
  echo "FAIL: the recording has $(wc -l < "$work/battle.rec") lines for 31 seconds"; exit 1
fi

# The replay: another data folder, empty; nothing from the command line but the recording.
"$bin" --replay "$work/battle.rec" --data-dir "$work/other" --script "$work/state.script" > "$work/replay.txt"
values "$work/replay.txt" "$n" > "$work/replay.values"
if ! diff -u "$work/original.values" "$work/replay.values"; then
  echo "FAIL: the replay ended in another state than the recorded battle"; exit 1
fi
if compgen -G "$work/other/prefs*.sqlite3" > /dev/null; then
  echo "FAIL: the replay wrote saves into its data folder:"; ls "$work/other"; exit 1
fi
# Without its replay, the program runs the frames and says how many.
"$bin" --replay "$work/battle.rec" --data-dir "$work/other" > "$work/plain.txt"
grep -q '^replayed [0-9]* frames; scene 1$' "$work/plain.txt" || { echo "FAIL: $(cat "$work/plain.txt")"; exit 1; }

# The input matters: the same recording without its pointer lines is another battle.
grep -v '^[pq] ' "$work/battle.rec" > "$work/no-input.rec"
"$bin" --replay "$work/no-input.rec" --data-dir "$work/other" --script "$work/state.script" > "$work/no-input.txt"
values "$work/no-input.txt" "$n" > "$work/no-input.values"
if cmp -s "$work/original.values" "$work/no-input.values"; then
  echo "FAIL: the replay without input ended the same: the input is not what moves the battle"; exit 1
fi

# Damaged recordings are refused with the line at fault, and exit status 2.
refused() {  # refused NAME EXPECTED_TEXT
  local rc=0
  "$bin" --replay "$work/$1" --data-dir "$work/other" > "$work/out.txt" 2> "$work/err.txt" || rc=$?
  if [ "$rc" -ne 2 ] || ! grep -qF "$2" "$work/err.txt"; then
    echo "FAIL: $1: exit $rc, expected 2 with '$2':"; cat "$work/err.txt"; exit 1
  fi
}
{ head -n 2 "$work/battle.rec"; echo "F 0.0166666675 0"; } > "$work/short-frame.rec"
refused short-frame.rec "recording line 3: frames are DT CLOCK_STEP COUNT"
{ head -n 2 "$work/battle.rec"; echo "q 7 0 1 1"; } > "$work/bad-kind.rec"
refused bad-kind.rec "recording line 3: a pointer event is KIND ID X Y"
{ head -n 2 "$work/battle.rec"; echo "z"; } > "$work/unknown.rec"
refused unknown.rec "recording line 3: unknown record"
echo "not a recording" > "$work/text.rec"
refused text.rec "not a recording"
{ head -n 1 "$work/battle.rec"; echo '{"seed":1}'; } > "$work/no-start.rec"
refused no-start.rec "recording line 2"
rc=0
"$bin" --replay "$work/battle.rec" --seed 3 > /dev/null 2> "$work/err.txt" || rc=$?
if [ "$rc" -ne 2 ] || ! grep -q 'takes the seed' "$work/err.txt"; then
  echo "FAIL: --replay with --seed: exit $rc: $(cat "$work/err.txt")"; exit 1
fi
echo "replay: OK"
