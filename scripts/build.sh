#!/usr/bin/env bash
# Configures and builds Skybreak into build/ (Release).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${SKYBREAK_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
