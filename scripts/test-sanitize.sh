#!/usr/bin/env bash
# Builds Skybreak with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and runs
# every unit and end-to-end test there. Any sanitizer report fails the test it happens in; only
# leaks inside third-party libraries are suppressed, by library name (scripts/sanitize/lsan.supp).
#   bash scripts/test-sanitize.sh            # build and run everything
#   bash scripts/test-sanitize.sh -R Prefs   # extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${SKYBREAK_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DSKYBREAK_SANITIZE=ON -DSKYBREAK_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"
supp="$(pwd)/scripts/sanitize/lsan.supp"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" "$@"
