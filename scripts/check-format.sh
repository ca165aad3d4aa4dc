#!/usr/bin/env bash
# Checks that the lines a branch changes in C++ files follow .clang-format; the rest of the tree
# keeps its layout (it is never reformatted as a whole). Prints what clang-format would change and
# fails when anything.
#   "Changed" means since the branch left main: the diff from the merge base of HEAD with
#   origin/main (or main) to the working tree, moved files followed (only their edited lines
#   count). On main itself, in a shallow clone, or with no main to compare with, there is no
#   branch and the check says so and passes. SKYBREAK_FORMAT_BASE=REV compares with REV instead.
#   --fix formats those lines in place.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
[ "${1:-}" = --fix ] && fix=1
fmt_diff=$(command -v clang-format-diff || command -v clang-format-diff-14 || true)
if [ -z "$fmt_diff" ] || ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/setup.sh installs it); skipped"
  exit 0
fi
base=${SKYBREAK_FORMAT_BASE:-}
if [ -z "$base" ]; then
  for main in origin/main main; do
    git rev-parse -q --verify "$main^{commit}" >/dev/null || continue
    base=$(git merge-base HEAD "$main" 2>/dev/null || true)
    break
  done
  if [ -z "$base" ]; then
    echo "check-format: no main to compare with (a shallow or single-branch clone); skipped"
    exit 0
  fi
  if [ "$base" = "$(git rev-parse HEAD)" ]; then
    echo "check-format: HEAD is on main, no branch changes to check; skipped"
    exit 0
  fi
fi
patch=$(git diff -M -U0 --no-color "$base" -- '*.cpp' '*.h' '*.hpp' '*.cc')
if [ -z "$patch" ]; then
  echo "check-format: no C++ lines changed since $(git rev-parse --short "$base")"
  exit 0
fi
if [ "$fix" = 1 ]; then
  printf '%s\n' "$patch" | "$fmt_diff" -p1 -i
  echo "check-format: formatted the lines changed since $(git rev-parse --short "$base")"
  exit 0
fi
out=$(printf '%s\n' "$patch" | "$fmt_diff" -p1)
if [ -n "$out" ]; then
  printf '%s\n' "$out"
  echo "check-format: lines changed since $(git rev-parse --short "$base") do not follow .clang-format" \
       "(bash scripts/check-format.sh --fix formats them)" >&2
  exit 1
fi
echo "check-format: the lines changed since $(git rev-parse --short "$base") follow .clang-format"
