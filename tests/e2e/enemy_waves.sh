#!/usr/bin/env bash
# A whole level's waves through the automation driver: the wave controller on its own with a
# bare ship, enemies spawned on their timer and by hand, every one shot down, the turns following
# each other up to the boss turn, whose kills are not counted.
# Usage: enemy_waves.sh SKYBREAK_BINARY SOURCE_DIR
set -euo pipefail
BIN=$1
SRC=$2
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
cp -r "$SRC/assets" "$TMP/assets"
# A level of its own, so that balance changes leave this run alone: five turns, the last the boss's.
cat > "$TMP/assets/PlayerData/GameLevelData.json" <<'JSON'
[{"LevelID": 1, "Turnlist": [
  {"TurnID": 1, "PlaneDatalist": [{"id": 901, "model": 1001, "num": 3}]},
  {"TurnID": 2, "PlaneDatalist": [{"id": 901, "model": 1001, "num": 4}, {"id": 901, "model": 1003, "num": 2}]},
  {"TurnID": 3, "PlaneDatalist": [{"id": 901, "model": 1003, "num": 5}, {"id": 901, "model": 2001, "num": 2}]},
  {"TurnID": 4, "PlaneDatalist": [{"id": 901, "model": 1001, "num": 6}, {"id": 901, "model": 1003, "num": 3}]},
  {"TurnID": 5, "PlaneDatalist": [{"id": 902, "model": 3001, "num": 1}]}
]}]
JSON
cat > "$TMP/assets/PlayerData/EnemyPlaneData.json" <<'JSON'
[{"id": 901, "atk": 10, "def": 2, "hp": 40, "exp": 3, "goldOdds": 0.5, "gold": 4, "bloodOdds": 0.1, "blood": 10},
 {"id": 902, "atk": 20, "def": 5, "hp": 5000, "exp": 100, "goldOdds": 1, "gold": 100, "bloodOdds": 0, "blood": 0}]
JSON
cat > "$TMP/assets/PlayerData/ConstantData.json" <<'JSON'
[{"ID": 100001, "Value": [2.0, 1.8, 1.6, 1.5, 1.4]}]
JSON
cat > "$TMP/assets/Scenes/enemywaves.json" <<'JSON'
{"objects": [
  {"name": "ship", "components": [{"type": "Player"}], "children": [{"name": "hitbox", "tag": "player"}]},
  {"template": "GameLevel/Gamelevel"}
]}
JSON

# Shoots down the one enemy on screen, then lets the frame end.
kill_one() { printf 'call Enemy.Enemydamage 1000000\nframes 1\nexpect count tag enemy 0\n'; }

{
  echo "set GameManager.selectLevel 1"
  # No battle level is reached here: the level-up panel would stop time.
  echo 'set GameManager.expDatas [{"Level": 1, "Exp": 100000000}]'
  echo "scene enemywaves"
  echo "frames 1"
  echo "expect GameLevel.levelNum 1"
  echo "expect GameLevel.turnNum 0"
  echo "expect GameLevel.enemyCount 3"
  echo "expect GameLevel.GenerateCD 2"
  # The first enemy comes once more than 2 s have passed since the turn began.
  echo "seconds 1.9"
  echo "expect GameLevel.count 0"
  echo "seconds 0.2"
  echo "expect GameLevel.count 1"
  echo "expect count tag enemy 1"
  echo "expect Enemy.ID 1001"
  echo "expect Enemy.ObjID 10010000"
  echo "expect Enemy.hp 40"
  kill_one
  echo "expect GameLevel.enemyCount 2"
  echo "expect GameLevel.turnNum 0"
  # The rest of the level by hand: turn t has ${counts[t]} enemies.
  counts=(2 6 7 9)
  for t in 0 1 2 3; do
    for ((i = 0; i < counts[t]; i++)); do
      echo "call GameLevel.Generate"
      kill_one
    done
    echo "expect GameLevel.turnNum $((t + 1))"
  done
  # The boss turn: one boss, spawned and shot down; its kill changes nothing.
  echo "expect GameLevel.enemyCount 1"
  echo "expect GameLevel.count 25"
  echo "call GameLevel.Generate"
  echo "expect Enemy.ID 3001"
  echo "expect Enemy.ObjID 30010025"
  kill_one
  echo "expect GameLevel.turnNum 4"
  echo "expect GameLevel.enemyCount 1"
  echo "call GameLevel.Generate"
  echo "expect count tag enemy 0"
} > "$TMP/script.txt"

"$BIN" --headless --script "$TMP/script.txt" --seed 7 --assets "$TMP/assets" --data-dir "$TMP/data"
