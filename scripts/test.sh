#!/usr/bin/env bash
# Sets up, builds and runs every test; this is what CI runs (.ci/run).
#   0. The habits: the C++ lines this branch changes follow .clang-format (scripts/check-format.sh)
#      and every generated file is what its generator in tools/ makes (scripts/check-generated.sh).
#   1. build/: the Release build with warnings in the game's own code as errors (the benchmarks
#      are built too, never run), then every test (unit, end-to-end, asset validation, JNI bridge,
#      the Java sources' compile check).
#   2. build-sanitize/: the unit and end-to-end tests again under AddressSanitizer and
#      UndefinedBehaviorSanitizer (scripts/test-sanitize.sh). It compiles at low priority while
#      the Release tests run, which mostly wait on the game's windows and clocks.
#   3. build-fuzz/: the libFuzzer harnesses (clang), 10 seconds each (scripts/fuzz.sh).
#   4. The phone's build: build-clang/, the game built with clang (the Android NDK's compiler
#      family), warnings as errors, and its unit tests (scripts/test-clang.sh); build-arm64/, the
#      game cross-built for ARM64, its unit and end-to-end tests under qemu-user, and the same
#      seeded battles played by the x86-64 and the ARM64 build compared byte for byte
#      (scripts/arm64.sh). Both compile at low priority while the Release tests run, too.
# Switches:
#   SKYBREAK_SANITIZE=0   the quick pass: step 1 only (unless SKYBREAK_CLANG or SKYBREAK_ARM64 ask)
#   SKYBREAK_FUZZ=0       no fuzzing (step 3)
#   SKYBREAK_CLANG=0|1    step 4's clang build (default: as SKYBREAK_SANITIZE)
#   SKYBREAK_ARM64=0|1    step 4's ARM64 build (default: as SKYBREAK_SANITIZE)
#   SKYBREAK_WERROR=OFF   warnings stay warnings
#   SKYBREAK_JOBS=N       parallel compile and test jobs (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${SKYBREAK_JOBS:-$(nproc 2>/dev/null || echo 2)}
sanitize=${SKYBREAK_SANITIZE:-1}
clang=${SKYBREAK_CLANG:-$sanitize}
arm64=${SKYBREAK_ARM64:-$sanitize}
bash scripts/setup.sh
habits=0
bash scripts/check-format.sh || habits=1
bash scripts/check-generated.sh || habits=1
if [ "$arm64" != 0 ]; then
  # Before any build: the arm64 C library brings the host's to the same version, headers included.
  SKYBREAK_ARM64_STEP=setup bash scripts/arm64.sh
fi
SKYBREAK_WERROR=${SKYBREAK_WERROR:-ON} bash scripts/build.sh
san_log=build/sanitize-build.log
if [ "$sanitize" != 0 ]; then
  SKYBREAK_SANITIZE_STEP=build nice -n 15 bash scripts/test-sanitize.sh >"$san_log" 2>&1 &
  san_build=$!
fi
# 4. The phone's builds compile beside the Release tests; their tests run after them.
phone_log=build/phone-build.log
if [ "$clang" != 0 ] || [ "$arm64" != 0 ]; then
  (
    if [ "$clang" != 0 ]; then SKYBREAK_CLANG_STEP=build nice -n 15 bash scripts/test-clang.sh; fi
    if [ "$arm64" != 0 ]; then SKYBREAK_ARM64_STEP=build nice -n 15 bash scripts/arm64.sh; fi
  ) >"$phone_log" 2>&1 &
  phone_build=$!
fi
status=0
ctest --test-dir build --output-on-failure -j"$jobs" || status=$?
if [ "$clang" != 0 ] || [ "$arm64" != 0 ]; then
  phone_status=0
  wait "$phone_build" || phone_status=$?
  cat "$phone_log"
  if [ "$phone_status" -ne 0 ]; then
    status=1
  else
    if [ "$clang" != 0 ]; then SKYBREAK_CLANG_STEP=test bash scripts/test-clang.sh || status=1; fi
    if [ "$arm64" != 0 ]; then
      SKYBREAK_ARM64_STEP=test bash scripts/arm64.sh || status=1
      SKYBREAK_ARM64_STEP=compare bash scripts/arm64.sh || status=1
    fi
  fi
fi
if [ "$sanitize" != 0 ]; then
  san_status=0
  wait "$san_build" || san_status=$?
  cat "$san_log"
  if [ "$status" -ne 0 ] || [ "$san_status" -ne 0 ]; then
    exit 1
  fi
  SKYBREAK_SANITIZE_STEP=test bash scripts/test-sanitize.sh
  # 3. build-fuzz/: each libFuzzer harness for a short while (scripts/fuzz.sh).
  if [ "${SKYBREAK_FUZZ:-1}" != 0 ]; then
    bash scripts/fuzz.sh
  fi
fi
[ "$habits" -ne 0 ] && echo "test.sh: the format or generated-file check failed (see above)" >&2
[ "$status" -ne 0 ] && exit "$status"
exit $habits
