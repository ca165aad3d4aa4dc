#!/usr/bin/env bash
# The generators' --check mode (tools/gen_output.py), on a scratch copy of tools/ and one scene:
# it passes on the committed file, fails naming a file that differs or is missing, never writes,
# and counts a file written twice by its last writing.
# Usage: generator_check_mode.sh SKYBREAK_BINARY SOURCE_DIR
set -u
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src/tools" "$work/tools"
mkdir -p "$work/assets/Scenes"
scene=assets/Scenes/loading.json
cp "$src/$scene" "$work/$scene"
fail() { echo "FAIL: $*"; exit 1; }
gen() { python3 "$work/tools/gen_loading_scene.py" "$@" 2>&1; }

out=$(gen --check) || fail "a clean copy does not pass: $out"

printf ' ' >>"$work/$scene"
before=$(cksum <"$work/$scene")
out=$(gen --check) && fail "a changed file passes"
case "$out" in *"$scene"*) ;; *) fail "the changed file is not named: $out" ;; esac
[ "$(cksum <"$work/$scene")" = "$before" ] || fail "--check wrote the file"

rm "$work/$scene"
out=$(gen --check) && fail "a missing file passes"
case "$out" in *"$scene"*) ;; *) fail "the missing file is not named: $out" ;; esac
[ ! -e "$work/$scene" ] || fail "--check made the missing file"

gen >/dev/null || fail "the generator does not run"
cmp -s "$work/$scene" "$src/$scene" || fail "the generator does not make the committed file"

# A file written twice: only the last writing counts, as on disk.
printf 'second\n' >"$work/twice.txt"
cat >"$work/tools/twice.py" <<'PY'
from gen_output import finish, write
write("twice.txt", "first\n")
write("twice.txt", "second\n")
finish()
PY
out=$(python3 "$work/tools/twice.py" --check 2>&1) || fail "a file written twice is judged by its first writing: $out"
echo "generator --check mode: ok"
