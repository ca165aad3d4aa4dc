#!/usr/bin/env bash
# Builds Skybreak with AddressSanitizer and UndefinedBehaviorSanitizer (with float-cast-overflow,
# which GCC leaves out of "undefined") into build-sanitize/ and runs
# every unit and end-to-end test there (and the JNI bridge against its JVM). Any sanitizer report
# fails the run, also one in a process whose exit status a test does not look at: every report is
# written under build-sanitize/sanitizer-reports/ and shown at the end. Only leaks inside
# third-party libraries are suppressed, by library name (scripts/sanitize/lsan.supp).
# No benchmarks here: they are timing programs, built in the Release build only.
# The unit tests run as 8 gtest shards (one process per test costs more than most tests here).
#   bash scripts/test-sanitize.sh                        # build and run everything
#   bash scripts/test-sanitize.sh -R e2e_levels_win      # extra arguments go to ctest
#   GTEST_FILTER='Prefs*' bash scripts/test-sanitize.sh -R unit   # some unit tests only
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${SKYBREAK_JOBS:-$(nproc 2>/dev/null || echo 2)}
# SKYBREAK_SANITIZE_STEP=build or test does one half only (scripts/test.sh builds while the
# Release tests run); the default does both.
step=${SKYBREAK_SANITIZE_STEP:-all}
if [ "$step" != test ]; then
  # -O1: a sanitized run at -O0 is several times slower; -g1: line tables for the reports' stacks.
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DSKYBREAK_SANITIZE=ON -DSKYBREAK_BENCH=OFF -DSKYBREAK_TEST_SHARDS=8 >/dev/null
  cmake --build build-sanitize -j"$jobs"
fi
if [ "$step" = build ]; then
  exit 0
fi

reports="$(pwd)/build-sanitize/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
supp="$(pwd)/scripts/sanitize/lsan.supp"
common="abort_on_error=1:log_path=$reports/report"
export ASAN_OPTIONS="$common:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
export UBSAN_OPTIONS="$common:print_stacktrace=1:halt_on_error=1"
status=0
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" "$@" || status=$?
# A report names its error ("ERROR: AddressSanitizer", "runtime error:"); other lines in these
# files are the sanitizers' notes (such as LeakSanitizer missing a thread that was just exiting).
if compgen -G "$reports/report*" >/dev/null; then
  echo "Sanitizer output:"
  for f in "$reports"/report*; do
    echo "== $(basename "$f")"
    cat "$f"
    if grep -q -E "ERROR: [A-Za-z]+Sanitizer|runtime error:" "$f"; then status=1; fi
  done
fi
exit $status
