#!/usr/bin/env bash
# The ship through the automation driver: the shipped ship template in a bare scene takes hits,
# gains a battle level, takes skills and its main gun levels, and is destroyed.
# Usage: player_ship.sh SKYBREAK_BINARY SOURCE_DIR
set -euo pipefail
BIN=$1
SRC=$2
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
cp -r "$SRC/assets" "$TMP/assets"
cat > "$TMP/assets/Scenes/shiptest.json" <<'JSON'
{"objects": [
  {"template": "Player/player1", "position": [0, -4, 0]}
]}
JSON

cat > "$TMP/script.txt" <<'SCRIPT'
set GameManager.expDatas [{"Level": 1, "Exp": 10}, {"Level": 2, "Exp": 10}]
scene shiptest
set Player.Buttle1ID 1001
frames 2
expect count tag player 1
expect Player.buttleLevellist[0] 1
# A hit of 10 on a ship without defence costs 11.
call Player.Playerdamage 10
expect Player.Playerlife 89
# Experience: 10 makes battle level 1 and stops time for the choice.
call Player.AddExp 4
expect Player.playerLevel 0
call Player.AddExp 6
expect Player.playerLevel 1
expect Player.playerExp 0
expect Player.isBreaking true
# Cards: passive skill 102 (attack) and two main gun levels.
call Player.DefLevelUp 102
expect Player.equipLevellist[1] 1
expect Player.deflist [102]
call Player.ATKLevelUp 1
call Player.ATKLevelUp 1
expect Player.buttleLevellist[0] 3
expect Player.atklist [1]
# A weapon system recorded when chosen.
call Player.ATKLevelUp 5
expect Player.buttleLevellist[4] 1
expect Player.atklist [1, 5]
# Destroyed: the ship is gone at the end of the frame.
call Player.Playerdamage 100000
frames 1
expect count tag player 0
SCRIPT

"$BIN" --headless --script "$TMP/script.txt" --seed 3 --assets "$TMP/assets" --data-dir "$TMP/data" > "$TMP/out.txt" 2>&1 || {
  cat "$TMP/out.txt"
  exit 1
}
grep -c "\"ok\":true" "$TMP/out.txt" | xargs echo "ship script passed, lines ok:"
