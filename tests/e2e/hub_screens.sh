#!/usr/bin/env bash
# Screenshots of the hub's three pages, the chest popup and the gold offer at three phone shapes
# (9:16, 9:20, 3:4), rendered off screen by the headless driver: none may be blank, none may have
# an empty bar along an edge, and the gold widgets (start button, selected tab, popup buttons)
# must be where the layout puts them.
# Usage: hub_screens.sh SKYBREAK_BINARY SOURCE_DIR   (SKYBREAK_KEEP_SHOTS=DIR keeps the pictures)
set -euo pipefail
BIN=$1
SRC=$2
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
CHECK="$SRC/tests/e2e/png_check.py"
SCENE="$SRC/assets/Scenes/main.json"
fail=0

# A gold patch check at an object's centre moved by DX reference pixels: "NAME:FX,FY:gold".
gold_at() {  # NAME SCENE OBJECT W H DX
  read -r x y < <(python3 "$SRC/tests/e2e/ui_locate.py" "$2" "$3" "$4" "$5")
  python3 -c "s = min($4 / 1080, $5 / 1920); print('%s:%f,%f:gold' % ('$1', ($x + $6 * s) / $4, $y / $5))"
}

for shape in 1080x1920 1080x2400 1080x1440; do
  W=${shape%x*}
  H=${shape#*x}
  OUT="$TMP/$shape"
  mkdir -p "$OUT"
  cat >"$TMP/hub.script" <<EOF
set GameManager.GoldCount 1234
call GameManager.AddEngry -4
frames 3
screenshot $OUT/fight.png
press Canvas/Main/Tabs/IntensifyTab
frames 2
call Intensify.Buy
call Intensify.Buy
frames 2
screenshot $OUT/talents.png
press Canvas/Main/Tabs/EquipTab
frames 2
screenshot $OUT/equipment.png
press Canvas/Main/Tabs/FightTab
press Canvas/Main/Fight/Box
frames 2
screenshot $OUT/chest.png
press Canvas/BoxUI/Panel/Close
press Canvas/Main/Gold/Add
frames 2
screenshot $OUT/gold_offer.png
EOF
  if ! "$BIN" --headless --data-dir "$TMP/data-$shape" --scene main --window "$shape" --script "$TMP/hub.script" \
      >"$OUT/run.log" 2>&1; then
    echo "FAIL: the hub script failed at $shape"
    grep '"ok":false' "$OUT/run.log" || cat "$OUT/run.log"
    fail=1
    continue
  fi
  python3 "$CHECK" "$OUT/fight.png" edges "$(gold_at start "$SCENE" Canvas/Main/Fight/Play "$W" "$H" -200)" \
    "$(gold_at tab "$SCENE" Canvas/Main/Tabs/FightTab "$W" "$H" -120)" || fail=1
  python3 "$CHECK" "$OUT/talents.png" edges "$(gold_at tab "$SCENE" Canvas/Main/Tabs/IntensifyTab "$W" "$H" -120)" || fail=1
  python3 "$CHECK" "$OUT/equipment.png" edges "$(gold_at tab "$SCENE" Canvas/Main/Tabs/EquipTab "$W" "$H" -120)" || fail=1
  python3 "$CHECK" "$OUT/chest.png" edges \
    "$(gold_at double "$SRC/assets/BoxUI/BoxUI.json" BoxUI/Panel/Ad "$W" "$H" 150)" || fail=1
  python3 "$CHECK" "$OUT/gold_offer.png" edges || fail=1
done
if [ -n "${SKYBREAK_KEEP_SHOTS:-}" ]; then mkdir -p "$SKYBREAK_KEEP_SHOTS" && cp -r "$TMP"/1080x* "$SKYBREAK_KEEP_SHOTS"/; fi
exit $fail
