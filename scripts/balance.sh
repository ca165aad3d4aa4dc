#!/usr/bin/env bash
# Plays the balance simulation and writes the report into docs/balance/ (plots, summary.md and
# the rows they come from, gzipped): ten levels x 50 seeds x 3 card policies of a fresh ship,
# six careers (seeds 1 to 6) from a fresh start, and ten levels x 50 seeds x 3 policies at the
# player's progression (each level from career 1's store at the start of the battle that first
# cleared it). Extra arguments go to the battle simulations (e.g. --seeds 10 or --jobs 4; by
# default they use every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
mkdir -p docs/balance
rm -f docs/balance/*.jsonl docs/balance/*.jsonl.gz
start=$SECONDS
build/skybreak simulate --levels 1-10 --seeds 50 --policy all "$@" --out docs/balance/battles.jsonl
battles=$((SECONDS - start))
states="$(mktemp -d)"
trap 'rm -rf "$states"' EXIT
pids=()
for seed in 1 2 3 4 5 6; do
  build/skybreak simulate --career --policy priority --seed-base "$seed" --save-states "$states/career$seed" \
    --out "docs/balance/career$seed.jsonl" &
  pids+=($!)
done
# The player who watches the chest's videos: read for its equipment line only.
build/skybreak simulate --career --policy priority --ads watch --out docs/balance/career_ads.jsonl &
pids+=($!)
for pid in "${pids[@]}"; do wait "$pid"; done
careers=$((SECONDS - start - battles))
build/skybreak simulate --levels 1-10 --seeds 50 --policy all --state-dir "$states/career1" "$@" \
  --out docs/balance/progression.jsonl
progression=$((SECONDS - start - battles - careers))
gzip -n -9 docs/balance/*.jsonl
echo "balance: battles ${battles} s, careers ${careers} s, battles at the progression ${progression} s"
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
"$py" tools/balance_report.py --out docs/balance --equipment docs/balance/career_ads.jsonl.gz \
  docs/balance/battles.jsonl.gz docs/balance/progression.jsonl.gz docs/balance/career[0-9].jsonl.gz
