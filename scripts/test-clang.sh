#!/usr/bin/env bash
# The phones' compiler family: builds Skybreak with clang into build-clang/ (Release, warnings
# in the game's own code as errors, no benchmarks) and runs the unit tests there, with the asset
# validation, the JNI bridge and the Java check; the end-to-end and window tests run on the GCC
# build only (same sources, and they mostly wait on clocks and windows). Installs clang if missing.
#   bash scripts/test-clang.sh                               # build and test
#   SKYBREAK_CLANG_STEP=build|test bash scripts/test-clang.sh   # one half (scripts/test.sh)
#   bash scripts/test-clang.sh -R unit                        # extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${SKYBREAK_JOBS:-$(nproc 2>/dev/null || echo 2)}
step=${SKYBREAK_CLANG_STEP:-all}
if [ "$step" != test ]; then
  if ! command -v clang++ >/dev/null; then
    echo "Installing: clang"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends clang
  fi
  # The unit tests as gtest shards: one process per test would cost more than the tests.
  CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYBREAK_WERROR=ON \
    -DSKYBREAK_BENCH=OFF -DSKYBREAK_TEST_SHARDS=4 >/dev/null
  cmake --build build-clang -j"$jobs"
fi
if [ "$step" = build ]; then
  exit 0
fi
ctest --test-dir build-clang --output-on-failure -j"$jobs" -E '^e2e_' "$@"
