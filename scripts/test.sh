#!/usr/bin/env bash
# Sets up, builds and runs every test (unit, end-to-end, asset validation).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
jobs=${SKYBREAK_JOBS:-$(nproc 2>/dev/null || echo 2)}
ctest --test-dir build --output-on-failure -j"$jobs"
