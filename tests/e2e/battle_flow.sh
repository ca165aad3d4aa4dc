#!/usr/bin/env bash
# Plays a battle headless through the automation driver and checks the flow end to end.
# Usage: battle_flow.sh SKYBREAK_BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

out="$("$bin" --headless --level 1 --seed 7 --data-dir "$data" --script "$src/tests/e2e/battle_flow.script" 2>&1)"
status=$?
echo "$out"
fail() { echo "battle_flow: $1" >&2; exit 1; }

[ "$status" -eq 0 ] || fail "the script reported failed lines (status $status)"
echo "$out" | grep -q '"ok":false' && fail "a line failed"
echo "$out" | grep -q '"cmd":"pref get GoldCount".*"value":100' || fail "the battle's gold was not saved"

# The same seed plays the same battle.
again="$("$bin" --headless --level 1 --seed 7 --data-dir "$(mktemp -d)" --script "$src/tests/e2e/battle_flow.script" 2>&1)"
[ "$(echo "$out" | grep -v '"cmd":"log"')" = "$(echo "$again" | grep -v '"cmd":"log"')" ] || fail "a seeded run is not repeatable"
echo "battle_flow: ok"
