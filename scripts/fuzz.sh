#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (AddressSanitizer and UndefinedBehaviorSanitizer,
# every source instrumented) into build-fuzz/ and runs each for a while on seeds made from the
# shipped assets. A harness that finds a fault stops, its input is saved under
# build-fuzz/findings/<harness>/ and the run fails: fix the fault, then keep the input as a
# regression case in fuzz/regressions/<harness>/ (the unit tests run every kept input).
#   bash scripts/fuzz.sh                 # 10 seconds a harness (what CI runs)
#   SKYBREAK_FUZZ_SECONDS=600 bash scripts/fuzz.sh tables pictures   # longer, some harnesses
# The corpora grow in build-fuzz/corpus/<harness>/ and are kept between runs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${SKYBREAK_JOBS:-$(nproc 2>/dev/null || echo 2)}
seconds=${SKYBREAK_FUZZ_SECONDS:-10}
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(tables objects pictures prefs driver)
out=build-fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer -g1"
CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYBREAK_FUZZ=ON -DSKYBREAK_TESTS=OFF \
  -DSKYBREAK_BENCH=OFF -DSKYBREAK_PCH=OFF "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined,float-cast-overflow" >/dev/null
cmake --build "$out" -j"$jobs" --target "${harnesses[@]/#/fuzz_}"

# Seeds: the shipped tables (a first byte picks the table, in the harness's order of names),
# templates and scenes, pictures and SVG sources, an empty and a fresh preference store, the
# end-to-end scripts.
seed() {
  local h=$1 dir="$out/corpus/$1"
  mkdir -p "$dir"
  [ -z "$(ls -A "$dir")" ] || return 0
  case $h in
    tables)
      local i=0
      for t in BoxGoldData ConstantData EnemyPlaneData EquipData EquipMainNumData EquipUpgradeData ExpData \
               GameLevelData IntensifyItemDatas PlaneData PlayerButtleData PlayerData SkillData; do
        { printf "\\$(printf '%03o' $i)"; cat "assets/PlayerData/$t.json"; } >"$dir/$t"
        i=$((i + 1))
      done ;;
    objects)
      find assets -name '*.json' -not -path 'assets/PlayerData/*' -size -64k | sed -n '1,200p' |
        while read -r f; do cp "$f" "$dir/$(echo "$f" | tr '/' '_')"; done ;;
    pictures)
      find assets/Raster/0.5x -name '*.png' -size -8k | sed -n '1,40p' | while read -r f; do cp "$f" "$dir/$(echo "$f" | tr '/' '_')"; done
      find assets -name '*.svg' -not -path 'assets/Raster/*' -size -4k | sed -n '1,20p' |
        while read -r f; do cp "$f" "$dir/$(echo "$f" | tr '/' '_')"; done ;;
    prefs)
      : >"$dir/empty"
      local fresh
      fresh=$(mktemp -d)
      build/skybreak --headless --frames 1 --data-dir "$fresh" >/dev/null 2>&1 && cp "$fresh/prefs.sqlite3" "$dir/fresh" || true
      rm -rf "$fresh" ;;
    driver)
      for f in tests/e2e/*.script; do cp "$f" "$dir/$(basename "$f")"; done ;;
  esac
}

status=0
for h in "${harnesses[@]}"; do
  seed "$h"
  mkdir -p "$out/findings/$h"
  echo "== fuzz_$h: ${seconds} s"
  log="$out/fuzz_$h.log"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$out/fuzz_$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$out/findings/$h/" -print_final_stats=1 "$out/corpus/$h" >"$log" 2>&1; then
    status=1
    tail -60 "$log"
    echo "fuzz_$h found a fault: the input is in $out/findings/$h/"
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$log" | sed "s/^/fuzz_$h /" || true
done
exit $status
