#!/usr/bin/env bash
# Played with the finger (weaving drags, the first card at every level-up), the first level's waves
# advance turn after turn until its boss turn: kills are counted and turns are not left stuck.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  for i in $(seq 1 60); do
    echo "drag 540 1500 200 1500 40"
    echo "drag 200 1500 880 1500 80"
    echo "drag 880 1500 540 1500 40"
    echo "press Canvas/EventUI/Cards/Card0"
  done
  echo "get GameLevel.turnNum"
  echo "get Player.playerLevel"
  echo "count tag player"
} > "$work/play.script"
"$bin" --headless --level 1 --seed 11 --data-dir "$work/data" --script "$work/play.script" > "$work/out.txt" || true
value() { grep "\"cmd\":\"$1\"" "$work/out.txt" | tail -1 | sed 's/.*"value":\([^,}]*\).*/\1/'; }
turn=$(value "get GameLevel.turnNum")
level=$(value "get Player.playerLevel")
alive=$(value "count tag player")
echo "after four minutes of play: turn index $turn, battle level $level, ship alive: $alive"
# The level table is written one turn a line: count the first level's turns.
last=$(awk '/"LevelID": 1,/{f=1;next} f&&/^  \]/{exit} f&&/TurnID/{n++} END{print n-1}' "$2/assets/PlayerData/GameLevelData.json")
if [ "$turn" != "$last" ]; then
  echo "FAIL: the battle did not reach its boss turn (index $last)"; exit 1
fi
if [ "$level" -lt 2 ]; then
  echo "FAIL: kills gave no battle levels"; exit 1
fi
echo "battle_turns: OK"
