#!/usr/bin/env bash
# Sets up, builds and runs every test (unit, end-to-end, asset validation).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# SKYBREAK_WERROR=ON: a warning in the game's own code fails the build.
bash scripts/build.sh
jobs=${SKYBREAK_JOBS:-$(nproc 2>/dev/null || echo 2)}
ctest --test-dir build --output-on-failure -j"$jobs"
# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/).
if [ "${SKYBREAK_SANITIZE:-0}" = "1" ]; then
  bash scripts/test-sanitize.sh
fi
