#!/usr/bin/env bash
# A damaged preference database at start: the game moves it aside, restores the newest backup
# (made when the hub was entered) and plays on with the saved gold.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
printf 'pref set GoldCount 4321\nframes 2\n' > "$work/save.script"
printf 'scene main\nframes 2\n' > "$work/enter.script"
printf 'frames 2\npref get GoldCount\nget GameManager.GoldCount\n' > "$work/check.script"
"$bin" --headless --script "$work/save.script" --data-dir "$data" > /dev/null
"$bin" --headless --script "$work/enter.script" --data-dir "$data" > /dev/null  # backup on entering the hub
ls "$data"/backups/prefs-*.sqlite3 > /dev/null || { echo "FAIL: no backup was made on entering the hub"; exit 1; }
head -c 20000 /dev/urandom > "$data/prefs.sqlite3"
rm -f "$data/prefs.sqlite3-wal" "$data/prefs.sqlite3-shm"
"$bin" --headless --script "$work/check.script" --data-dir "$data" > "$work/out.txt"
if ! grep -q '"cmd":"get GameManager.GoldCount".*"value":4321' "$work/out.txt"; then
  echo "FAIL: the gold did not come back from the backup:"; cat "$work/out.txt"; cat "$data/skybreak.log"; exit 1
fi
ls "$data"/prefs.sqlite3.damaged-* > /dev/null || { echo "FAIL: the damaged file was not kept"; exit 1; }
grep -q "restored the progress of backup" "$data/skybreak.log" || { echo "FAIL: the log does not say what happened"; exit 1; }
echo "damaged_save: OK"
