#!/usr/bin/env bash
# Every level from 1 to 10 can be won by play: a ship made sturdy and strong through the driver
# sweeps across the screen turn after turn until the boss comes, shoots the boss down, and the
# win is checked: the result panel shown as a win, the cleared level saved and the next one
# unlocked, the battle's gold paid once however often the panel is closed. Each boss fight is
# photographed while the boss is alive and the picture checked (not blank, the boss bar lit).
# Usage: levels_win.sh SKYBREAK_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "${SKYBREAK_KEEP_WORK:-}" ] && trap - EXIT
fail() { echo "levels_win: level $1: $2" >&2; exit 1; }

levels="$src/assets/PlayerData/GameLevelData.json"
enemies="$src/assets/PlayerData/EnemyPlaneData.json"
constants="$src/assets/PlayerData/ConstantData.json"

# The script of one level: the strengthening, then enough sweeps, each followed by a look at
# the turn and the boss; after the last sweep the result panel is read and closed twice.
# A screenshot goes after the look of sweep $3 when it is given.
script() {
  local level=$1 boss=$2 shot_at=${3:-0}
  # the gun one-shots the regular enemies of the level (twice the toughest regular's life, read
  # from the tables) and brings the boss down in 60 hits
  local power
  power=$(python3 -c "
import json
levels = json.load(open('$levels'))
rows = {r['id']: r for r in json.load(open('$enemies'))}
groups = [g for t in levels[$level - 1]['Turnlist'] for g in t['PlaneDatalist']]
regular = [rows[g['id']] for g in groups if g['model'] < 2000]
boss = [rows[g['id']] for g in groups if g['model'] > 3000]
print(int(max([2 * r['hp'] + r['def'] for r in regular] + [r['hp'] / 60 + r['def'] for r in boss])))")
  echo "frames 2"
  echo "set GameManager.Level $((level - 1))"
  # no level-up choice to stop the clock in this run
  echo 'set GameManager.expDatas [{"Level": 1, "Exp": 1000000000}]'
  echo "set Player.playermaxlife 100000000"
  echo "set Player.Playerlife 100000000"
  echo "set Player.buttle1power $power"
  # sweeps of 2 s each: the level's spawning time (every regular at its turn's interval) and two
  # minutes for the boss
  local blocks
  blocks=$(python3 -c "
import json
levels = json.load(open('$levels'))
cd = next(r for r in json.load(open('$constants')) if r['ID'] == 100001)['Value']
turns = levels[$level - 1]['Turnlist']
spawn = sum(g['num'] * cd[t] for t, turn in enumerate(turns[:-1]) for g in turn['PlaneDatalist'])
print(int(spawn / 2) + 60)")
  for i in $(seq 1 "$blocks"); do
    echo "drag 540 1500 140 1500 30"
    echo "drag 140 1500 940 1500 60"
    echo "drag 940 1500 540 1500 30"
    echo "get GameLevel.turnNum"
    echo "get Enemy$boss.hp"
    if [ "$i" = "$shot_at" ]; then echo "screenshot $work/boss_$level.png"; fi
  done
  echo "get SettleMentUI.active"
  echo "get SettleMentUI.isWin"
  echo "get UI_plane.GetGoldCount"
  echo "pref get GoldCount"
  echo "call SettleMentUI.Close"
  echo "call SettleMentUI.Close"
  echo "frames 3"
  echo "pref get Level"
  echo "pref get GoldCount"
  echo "get GameManager.Level"
}

value() {  # value of the last line whose command is $2 in file $1
  grep -F "\"cmd\":\"$2\"" "$1" | tail -1 | sed 's/.*"value":\([^,}]*\).*/\1/'
}

for level in $(seq 1 10); do
  boss=$(python3 -c "import json; d = json.load(open('$levels')); print(d[$level - 1]['Turnlist'][-1]['PlaneDatalist'][0]['model'])")
  turns=$(python3 -c "import json; d = json.load(open('$levels')); print(len(d[$level - 1]['Turnlist']))")
  data="$work/data$level"
  # First run: when is the boss on the field?
  script "$level" "$boss" > "$work/probe.script"
  "$bin" --headless --level "$level" --seed 5 --data-dir "$work/probe$level" --script "$work/probe.script" > "$work/probe.txt" || true
  sweep=$(grep -F "\"cmd\":\"get Enemy$boss.hp\"" "$work/probe.txt" | grep -n '"ok":true' | head -1 | cut -d: -f1 || true)
  [ -n "$sweep" ] || fail "$level" "the boss $boss never came (last turn index $(value "$work/probe.txt" "get GameLevel.turnNum") of $turns)"
  # The same seeded run again, photographing that moment of the boss fight.
  script "$level" "$boss" "$sweep" > "$work/level.script"
  "$bin" --headless --level "$level" --seed 5 --data-dir "$data" --script "$work/level.script" > "$work/out$level.txt" || true
  out="$work/out$level.txt"
  grep -F '"cmd":"get Enemy' "$out" | grep '"ok":true' >/dev/null || fail "$level" "no boss in the replay"
  [ "$(value "$out" "get GameLevel.turnNum")" = "$((turns - 1))" ] || fail "$level" "the battle did not reach its boss turn"
  [ "$(value "$out" "get SettleMentUI.active")" = "true" ] || fail "$level" "no result panel: the boss was not shot down"
  [ "$(value "$out" "get SettleMentUI.isWin")" = "true" ] || fail "$level" "the result is not a win"
  gold=$(value "$out" "get UI_plane.GetGoldCount")
  before=$(grep -F '"cmd":"pref get GoldCount"' "$out" | head -1 | sed 's/.*"value":\([^,}]*\).*/\1/')
  [ "$before" != null ] || before=0  # nothing saved yet on a fresh data folder
  after=$(value "$out" "pref get GoldCount")
  [ "$gold" -gt 0 ] || fail "$level" "the battle earned no gold"
  [ "$after" = "$((before + gold))" ] || fail "$level" "gold paid $((after - before)) instead of the battle's $gold once"
  [ "$(value "$out" "pref get Level")" = "$level" ] || fail "$level" "the cleared level was not saved"
  [ "$(value "$out" "get GameManager.Level")" = "$level" ] || fail "$level" "the next level is not unlocked"
  [ -s "$work/boss_$level.png" ] || fail "$level" "no screenshot of the boss fight"
  python3 "$src/tests/e2e/png_check.py" "$work/boss_$level.png" "bossbar:0.2,0.096:bright" ||
    fail "$level" "the boss fight's picture is blank or has no boss bar"
  if [ -n "${SKYBREAK_KEEP_SHOTS:-}" ]; then cp "$work/boss_$level.png" "$SKYBREAK_KEEP_SHOTS/"; fi
  echo "level $level: boss $boss on the field after $sweep sweeps and shot down; gold $gold paid once; level saved"
done
echo "levels_win: OK"
