#!/usr/bin/env bash
# Configures and builds Skybreak into build/ (Release).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${SKYBREAK_JOBS:-$(nproc 2>/dev/null || echo 2)}
# SKYBREAK_WERROR=ON makes warnings in the game's own code errors (the test script sets it).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release ${SKYBREAK_WERROR:+-DSKYBREAK_WERROR=$SKYBREAK_WERROR} >/dev/null
cmake --build build -j"$jobs"
