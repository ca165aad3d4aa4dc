#!/usr/bin/env bash
# The per-profile balance report end to end on a small run: tools/balance_goals.py plays short
# careers (two levels) and battles with two skill profiles, keeps the rows per profile, and
# tools/profile_report.py draws every plot (none blank) and a summary with each goal's figure.
# Usage: profile_report.sh SKYBREAK_BINARY SOURCE_DIR
set -u
bin="$1" src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3   # Debian's, with python3-matplotlib
if ! "$py" -c 'import matplotlib' 2>/dev/null; then
  echo "profile_report: matplotlib missing (scripts/setup.sh installs python3-matplotlib)" >&2
  exit 1
fi
"$py" "$src/tools/balance_goals.py" --bin "$bin" --profiles casual,expert --careers 2 --jobs 2 --fresh-seeds 2 \
  --progression-seeds 2 --progression-careers 1 --sim=--levels --sim=1-2 --out "$work/rows" > "$work/goals.txt" || exit 1
for p in casual expert; do
  for f in career1.jsonl career2.jsonl fresh.jsonl progression.jsonl; do
    [ -s "$work/rows/$p/$f" ] || { echo "profile_report: $p/$f missing" >&2; exit 1; }
  done
  grep -q "\"skill\":\"$p\"" "$work/rows/$p/career1.jsonl" || { echo "profile_report: $p's career not played as $p" >&2; exit 1; }
done
grep -q '^== casual' "$work/goals.txt" && grep -q 'fresh ship wins level 1' "$work/goals.txt" ||
  { echo "profile_report: goals not printed" >&2; cat "$work/goals.txt"; exit 1; }
"$py" "$src/tools/profile_report.py" "$work/rows" --out "$work/out" || exit 1
plots="levels_by_hour battles_per_level streaks lost_time won_time boss_time pacing weapon_lift damage_shares energy_equipment"
"$py" - "$work/out" $plots <<'PY' || exit 1
import sys, os
import matplotlib.image as mpimg
for name in sys.argv[2:]:
    path = os.path.join(sys.argv[1], name + ".png")
    if not os.path.exists(path):
        sys.exit("profile_report: %s.png missing" % name)
    px = mpimg.imread(path)[:, :, :3].reshape(-1, 3)
    ink = (px.sum(axis=1) < 2.9).mean()
    colours = len({tuple((p * 255).astype(int)) for p in px[::37]})
    if ink < 0.02 or colours < 5:
        sys.exit("profile_report: %s.png looks blank (ink %.3f, %d colours)" % (name, ink, colours))
PY
for want in '## casual' '## expert' '| no losing streak longer than 6 | longest ' '| battles lost in their first 90 s'; do
  grep -qF "$want" "$work/out/summary.md" || { echo "profile_report: summary lacks: $want" >&2; cat "$work/out/summary.md"; exit 1; }
done
echo "profile_report: ok"
