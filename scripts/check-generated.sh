#!/usr/bin/env bash
# Runs every generator of tools/ with --check: each makes its files in memory and compares them
# with the committed ones, writing nothing; a file that differs is named and fails the run. The
# order is the order of their inputs: a generator reading another's output comes after it
# (gen_art reads assets/PlayerData/EquipData.json and the sound catalogue, gen_plane_group
# assets/Scenes/1.json, profile_report the rows in docs/balance/rows/), so when an earlier one fails,
# a later failure may only follow from it: regenerate in this order.
set -uo pipefail
cd "$(dirname "$0")/.."
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3  # the system one has matplotlib (scripts/setup.sh)
status=0
run() {
  "$py" "$@" --check || status=1
}
run tools/gen_weapon_rows.py
run tools/gen_player_data.py
run tools/gen_sounds.py
run tools/gen_art.py
run tools/gen_battle_scene.py
run tools/gen_plane_group.py
run tools/gen_enemy_templates.py
run tools/gen_weapon_templates.py
run tools/gen_equip_ui.py
run tools/gen_hub_scene.py
run tools/gen_loading_scene.py
run tools/profile_report.py docs/balance/rows --out docs/balance
if [ "$status" -ne 0 ]; then
  echo "check-generated: generated files differ from their generators (see above)" >&2
fi
exit $status
