#!/usr/bin/env bash
# Sets up, builds and runs every test; this is what CI runs (.ci/run).
#   1. build/: the Release build with warnings in the game's own code as errors (the benchmarks
#      are built too, never run), then every test (unit, end-to-end, asset validation, JNI bridge).
#   2. build-sanitize/: the unit and end-to-end tests again under AddressSanitizer and
#      UndefinedBehaviorSanitizer (scripts/test-sanitize.sh).
# Switches:
#   SKYBREAK_SANITIZE=0   the quick pass: step 1 only
#   SKYBREAK_WERROR=OFF   warnings stay warnings
#   SKYBREAK_JOBS=N       parallel compile and test jobs (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
SKYBREAK_WERROR=${SKYBREAK_WERROR:-ON} bash scripts/build.sh
jobs=${SKYBREAK_JOBS:-$(nproc 2>/dev/null || echo 2)}
ctest --test-dir build --output-on-failure -j"$jobs"
if [ "${SKYBREAK_SANITIZE:-1}" != "0" ]; then
  bash scripts/test-sanitize.sh
fi
