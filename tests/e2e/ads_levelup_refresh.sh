#!/usr/bin/env bash
# The level-up refresh through a rewarded video, headless with the desktop host's stand-in:
# watched -> new cards; skipped -> the same cards; no video (failed) -> the no-ad tip, same cards;
# in every case the choice stays open.
# The stand-in runs on real time while the level-up choice has stopped the battle's clock.
# Usage: ads_levelup_refresh.sh SKYBREAK_BINARY SOURCE_DIR
set -euo pipefail
BIN=$1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail=0

run() {  # OUTCOME -> JSON lines
  cat > "$TMP/s.script" <<SCRIPT
pref set version 1
pref set LastLoginTime 1700000000
seconds 3
expect GameManager.active true
scene 1
ads $1
seconds 1
call Player.AddExp 30
frames 3
get EventItem.id
press Canvas/EventUI/Refresh
frames 2
ads
get ADTipsUI.active
seconds 5
get EventItem.id
get EventUI.active
log
SCRIPT
  rm -rf "$TMP/data"
  "$BIN" --headless --seed 7 --data-dir "$TMP/data" --script "$TMP/s.script"
}

check() {  # OUTCOME CHANGED(yes/no) LOGTEXT
  local out
  out=$(run "$1") || { echo "FAIL: $1: a script line failed"; echo "$out" | grep '"ok":false'; fail=1; return; }
  python3 - "$1" "$2" "$3" <<PY || fail=1
import json, sys
outcome, changed, text = sys.argv[1], sys.argv[2] == "yes", sys.argv[3]
lines = [json.loads(l) for l in """$out""".splitlines() if l.strip()]
des = [l["value"] for l in lines if l["cmd"] == "get EventItem.id"]
log = [l for l in lines if l["cmd"] == "log"][0]["lines"]
ok = True
if (des[0] != des[1]) != changed:
    print("FAIL: %s: cards %s" % (outcome, "unchanged" if changed else "changed")); ok = False
if not any(text in l for l in log):
    print("FAIL: %s: no log line %r" % (outcome, text)); ok = False
# The no-ad tip (hidden, yet read as false) shows only when no video could be shown.
tip = [l["value"] for l in lines if l["cmd"] == "get ADTipsUI.active"][0]
if tip != (outcome == "failed"):
    print("FAIL: %s: the no-ad tip is %s" % (outcome, "shown" if tip else "hidden")); ok = False
# Whatever the video did, the choice stays open until a card is taken.
if not [l["value"] for l in lines if l["cmd"] == "get EventUI.active"][0]:
    print("FAIL: %s: the level-up choice closed" % outcome); ok = False
if ok: print("ok: %s" % outcome)
sys.exit(0 if ok else 1)
PY
}

check watched yes "激励广告看完了，发奖励"
check skipped no "激励广告没看完"
check failed no "Rewarded广告展示失败"
exit $fail
