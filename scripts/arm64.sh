#!/usr/bin/env bash
# The phones' processor, checked on this machine: cross-builds Skybreak for 64-bit ARM into
# build-arm64/, runs its unit and end-to-end tests under qemu-user (the window tests stay on
# x86-64), then plays the same seeded battles with the x86-64 build in build/ and with the ARM64
# one and compares them byte for byte (scripts/compare-battles.sh). scripts/test.sh runs it after
# the x86-64 build.
#   bash scripts/arm64.sh                  # install what is missing, build, test, compare
#   SKYBREAK_ARM64_STEP=setup|build|test|compare bash scripts/arm64.sh   # one step only
# Only what the cross build needs is installed: the cross compiler, qemu-user and the arm64
# builds of the libraries the game and its tests link (no benchmark library: no benchmarks here).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${SKYBREAK_JOBS:-$(nproc 2>/dev/null || echo 2)}
step=${SKYBREAK_ARM64_STEP:-all}
dir=build-arm64

setup() {
  local host=(g++-aarch64-linux-gnu qemu-user)
  # libjack: SDL2_mixer's arm64 build pulls a JACK library that apt cannot choose by itself.
  local arm=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libsqlite3-dev
             libgtest-dev libgmock-dev libjack-dev libjack0)
  local missing=() p
  for p in "${host[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  for p in "${arm[@]}"; do
    dpkg-query -W -f='${Status}' "$p:arm64" 2>/dev/null | grep -q "install ok installed" || missing+=("$p:arm64")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  dpkg --print-foreign-architectures | grep -qx arm64 || $sudo dpkg --add-architecture arm64
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  # One gtest process per shard: under qemu starting a process costs more than most tests.
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DSKYBREAK_WERROR=ON -DSKYBREAK_BENCH=OFF \
    -DSKYBREAK_TEST_SHARDS="$jobs" -DCMAKE_DISABLE_FIND_PACKAGE_JNI=ON >/dev/null
  cmake --build "$dir" -j"$jobs" --target skybreak skybreak_tests
}

# Left to the x86-64 pass: the window tests, and the kill loops, which aim SIGKILLs at the moments
# a purchase is being written and, ten times slower under emulation, mostly land at start-up
# instead (what they test is SQLite's transactions on the host's file system, not the CPU).
run_tests() {
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" -E '_xvfb$|^e2e_kill_purchases$|^e2e_equip_merge_kill$'
}

compare() {
  bash scripts/compare-battles.sh build/skybreak "$dir/skybreak-emulated"
}

case "$step" in
  setup) setup ;;
  build) build ;;
  test) run_tests ;;
  compare) compare ;;
  all) setup; build; run_tests; compare ;;
  *) echo "SKYBREAK_ARM64_STEP is setup, build, test or compare" >&2; exit 2 ;;
esac
