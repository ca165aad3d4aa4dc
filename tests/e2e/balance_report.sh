#!/usr/bin/env bash
# The balance report script on a small fixture of simulator rows: it writes every plot and the
# summary, and the plots are not blank.
# Usage: balance_report.sh SKYBREAK_BINARY SOURCE_DIR
set -u
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3   # Debian's, with python3-matplotlib
if ! "$py" -c 'import matplotlib' 2>/dev/null; then
  echo "balance_report: matplotlib missing (scripts/setup.sh installs python3-matplotlib)" >&2
  exit 1
fi
cat > "$work/rows.jsonl" <<'ROWS'
{"level":1,"seed":1,"policy":"priority","result":"win","time":120.5,"life_left":0.8,"battle_level":9,"cards":[1,1,11,102],"gold":300,"kills":60,"damage":9000,"damage_by":{"buttle":6000,"PlayerButtle12":3000},"first_choice":11.0,"choice_times":[11.0,30.0,52.0,80.0]}
{"level":1,"seed":2,"policy":"random","result":"loss","time":80.0,"life_left":0.0,"battle_level":6,"cards":[105,7],"gold":120,"kills":30,"damage":4000,"damage_by":{"buttle":3000,"PlayerButtle7":1000},"first_choice":12.5,"choice_times":[12.5,40.0]}
{"level":2,"seed":1,"policy":"priority","result":"win","time":150.0,"life_left":0.5,"battle_level":10,"cards":[1,11],"gold":350,"kills":70,"damage":12000,"damage_by":{"buttle":8000,"PlayerButtle12":4000},"first_choice":10.0,"choice_times":[10.0,35.0]}
{"career":"battle","n":1,"level":1,"result":"loss","time":40.0,"life_left":0.0,"cards":[],"play_time":70,"policy":"priority","damage_by":{"buttle":10},"hurt_by":{"shot":240,"body":60}}
{"career":"battle","n":2,"level":1,"result":"win","time":120.0,"life_left":0.8,"cards":[1],"play_time":220,"policy":"priority","damage_by":{"buttle":100},"hurt_by":{"shot":100}}
{"career":"level","level":1,"battles":2,"wins":1,"play_time":220}
ROWS
# Battles played from a career's saved states (the ship at the player's progression).
cat > "$work/progression.jsonl" <<'ROWS'
{"level":1,"seed":1,"policy":"priority","result":"win","time":110.0,"life_left":0.9,"battle_level":9,"cards":[5],"gold":300,"kills":60,"damage":10000,"damage_by":{"buttle":5000,"PlayerButtle5":5000},"first_choice":11.0,"choice_times":[11.0],"state":"level-1","talent_level":0}
{"level":2,"seed":1,"policy":"greedy","result":"win","time":140.0,"life_left":0.6,"battle_level":10,"cards":[6],"gold":350,"kills":70,"damage":10000,"damage_by":{"buttle":7000,"PlayerButtle6":3000},"first_choice":10.0,"choice_times":[10.0],"state":"level-2","talent_level":4}
ROWS
cat > "$work/ads.jsonl" <<'ROWS'
{"career":"battle","n":1,"level":1,"result":"win","time":100.0,"life_left":0.9,"cards":[1],"play_time":130,"policy":"priority","damage_by":{"buttle":100}}
{"career":"equipment","ads":true,"policy":"priority","battles":40,"play_time":18000,"clock":36000,"chests":41,"chest_items":8,"first_merge":{"battle":31,"play_time":14400,"clock":27000,"chests":31},"full_set_q2":null,"strength":{"attack":{"base":20,"talents":20,"equipment":8,"equipment_share":0.167},"hp":{"base":300,"talents":160,"equipment":0,"equipment_share":0},"def":{"base":5,"talents":8,"equipment":0,"equipment_share":0}},"effect":{"level":10,"with":{"battles":3,"wins":3,"time":200,"life_left":0.5,"dps":400},"without":{"battles":3,"wins":2,"time":230,"life_left":0.3,"dps":350}}}
ROWS
"$py" "$src/tools/balance_report.py" --out "$work/out" --equipment "$work/ads.jsonl" "$work/rows.jsonl" \
  "$work/progression.jsonl" || exit 1
for f in winrate time_to_win life_left weapons pacing career_battles progression; do
  [ -s "$work/out/$f.png" ] || { echo "balance_report: $f.png missing" >&2; exit 1; }
done
# Not blank: plots are mostly white, so ask for ink (non-white pixels) and several colours.
"$py" - "$work/out" <<'PY' || exit 1
import sys, os
import matplotlib.image as mpimg
for name in ("winrate", "time_to_win", "life_left", "weapons", "pacing", "career_battles", "progression"):
    px = mpimg.imread(os.path.join(sys.argv[1], name + ".png"))[:, :, :3].reshape(-1, 3)
    ink = (px.sum(axis=1) < 2.9).mean()
    colours = len({tuple((p * 255).astype(int)) for p in px[::37]})
    if ink < 0.02 or colours < 5:
        sys.exit("balance_report: %s.png looks blank (ink %.3f, %d colours)" % (name, ink, colours))
PY
grep -q '| 1 | priority | 1 | 100 |' "$work/out/summary.md" || { echo "balance_report: summary table wrong" >&2; cat "$work/out/summary.md"; exit 1; }
grep -q 'main gun' "$work/out/summary.md" || { echo "balance_report: damage shares missing" >&2; exit 1; }
# The progression rows have their own table (beside the fresh ship's win rate) and shares per
# policy, and stay out of the fresh ship's table (its level-1 priority row above counts one battle).
for row in '| 1 | priority | 1 | 0 | 100 | 100 | 110 | 0.90 | - |' '| 2 | greedy | 1 | 4 | 100 | - | 140 | 0.60 | - |' \
    '| force field | 25.0 | - | 50.0 | - |' '| attack ships | 15.0 | - | - | 30.0 |'; do
  grep -qF "$row" "$work/out/summary.md" || { echo "balance_report: progression row missing: $row" >&2; cat "$work/out/summary.md"; exit 1; }
done
# The ad-watching career counts for its equipment line only.
grep -q '| 31 / 4.0 h / 7.5 h | - | 17 % |' "$work/out/summary.md" || { echo "balance_report: equipment line wrong" >&2; cat "$work/out/summary.md"; exit 1; }
# The careers' losses: how many, how soon, and what took the ship's life.
grep -q 'Battles lost: 1 of 2; in their first 90 s: 1 (50 % of all battles). The ship.s life went to enemy shots 85 %, enemy bodies 15 %.' "$work/out/summary.md" ||
  { echo "balance_report: losses line wrong" >&2; cat "$work/out/summary.md"; exit 1; }
if ! grep -q 'Career 1: 2 battles' "$work/out/summary.md" || grep -q 'Career 2' "$work/out/summary.md"; then
  echo "balance_report: the equipment rows leaked into the careers" >&2; cat "$work/out/summary.md"; exit 1
fi
echo "balance_report: ok"
