#!/usr/bin/env bash
# Plays the balance simulation per skill profile (casual, average, expert) and writes the report
# into docs/balance/: plots, summary.md (every goal beside its figure) and the rows they come from,
# gzipped, in docs/balance/rows/PROFILE/. Each profile plays 24 careers from a fresh start, level 1
# with a fresh ship, and every level from the saved states of its first three careers with each
# card policy (tools/balance_goals.py, tools/profile_report.py).
#
#   bash scripts/balance.sh [--jobs J] [--careers N] [--progression-seeds S]
#
# --jobs caps the processes of every step (default 4; careers run side by side, one process
# each). On 4 cores the whole report takes about four minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=4 careers=24 progression=6
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs="$2"; shift 2 ;;
    --careers) careers="$2"; shift 2 ;;
    --progression-seeds) progression="$2"; shift 2 ;;
    *) echo "balance.sh: unknown option $1 (--jobs, --careers, --progression-seeds)" >&2; exit 2 ;;
  esac
done
SKYBREAK_JOBS=$jobs bash scripts/setup.sh
SKYBREAK_JOBS=$jobs bash scripts/build.sh
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3   # Debian's, with python3-matplotlib
mkdir -p docs/balance
rm -rf docs/balance/rows docs/balance/*.jsonl docs/balance/*.jsonl.gz docs/balance/*.png
start=$SECONDS
"$py" tools/balance_goals.py --careers "$careers" --jobs "$jobs" --fresh-seeds 40 \
  --progression-seeds "$progression" --progression-careers 3 --out docs/balance/rows > /dev/null
played=$((SECONDS - start))
gzip -n -9 docs/balance/rows/*/*.jsonl
"$py" tools/profile_report.py docs/balance/rows --out docs/balance
echo "balance: simulations ${played} s, report $((SECONDS - start - played)) s; docs/balance/summary.md"
