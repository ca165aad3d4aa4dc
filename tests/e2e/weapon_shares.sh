#!/usr/bin/env bash
# The weapon figures script on a small fixture of simulator rows: shares over all battles and per
# policy, and damage per second at each level from the damage between level-up choices (the
# loadout of a stretch is the main gun plus the cards taken before it).
# Usage: weapon_shares.sh SKYBREAK_BINARY SOURCE_DIR
set -u
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3   # Debian's, with python3-matplotlib
cat > "$work/rows.jsonl" <<'ROWS'
{"level":1,"seed":1,"policy":"random","result":"win","time":40,"cards":[3,101,3],"choice_times":[10,15,20],"damage_by":{"buttle":400,"PlayerButtle3":450},"damage_steps":[{"buttle":100},{"buttle":50,"PlayerButtle3":25},{"buttle":50,"PlayerButtle3":25},{"buttle":200,"PlayerButtle3":400}]}
{"level":1,"seed":2,"policy":"greedy","result":"loss","time":20,"cards":[7],"choice_times":[10],"damage_by":{"angle_buttle":100,"PlayerButtle7_2":50},"damage_steps":[{"angle_buttle":50},{"angle_buttle":50,"PlayerButtle7_2":50}]}
{"career":"battle","n":1,"level":1,"result":"win","time":99,"policy":"priority","damage_by":{"PlayerButtle5":5000}}
ROWS
out="$("$py" "$src/tools/weapon_shares.py" "$work/rows.jsonl")" || exit 1
fail() { echo "weapon_shares: $1" >&2; echo "$out" >&2; exit 1; }
# 1000 damage in all: main gun 500, arrows 450, missile blast 50; career rows are not battles.
echo "$out" | grep -Eq '^main gun +50\.0 +66\.7 +47\.1 ' || fail "main gun share (all, greedy, random)"
echo "$out" | grep -Eq '^arrows +45\.0 +0\.0 +52\.9 ' || fail "arrows share"
echo "$out" | grep -Eq '^missile +5\.0 +33\.3 +0\.0 ' || fail "missile share, blasts counted as the missile's"
echo "$out" | grep -Eq '^force field +0\.0 ' || fail "a career row was counted"
echo "$out" | grep -q 'outside 3-40 % over all battles: main gun, satellites' || fail "systems outside the goal"
# Main gun level 1 held 60 s for 500; arrows level 1 for 10 s (50), level 2 for 20 s (400).
echo "$out" | grep -Eq '^main gun +L1 +8\.3 \( +60 s\)' || fail "main gun damage per second"
echo "$out" | grep -Eq '^arrows +L1 +5\.0 \( +10 s\)  L2 +20\.0 \( +20 s\)' || fail "arrows by level"
echo "$out" | grep -Eq '^missile +L1 +5\.0 \( +10 s\)' || fail "missile by level"
echo "weapon_shares: ok"
