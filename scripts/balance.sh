#!/usr/bin/env bash
# Plays the balance simulation and writes the report into docs/balance/ (plots, summary.md and
# the rows they come from). Extra arguments go to the battle simulation (e.g. --seeds 10).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
mkdir -p docs/balance
build/skybreak simulate --levels 1-10 --seeds 50 --policy all "$@" > docs/balance/battles.jsonl
build/skybreak simulate --career --policy priority > docs/balance/career.jsonl
build/skybreak simulate --career --policy priority --ads watch > docs/balance/career_ads.jsonl
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
"$py" tools/balance_report.py --out docs/balance --equipment docs/balance/career_ads.jsonl \
  docs/balance/battles.jsonl docs/balance/career.jsonl
