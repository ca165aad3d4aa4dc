#!/usr/bin/env bash
# Every phone shape fills the screen: a battle rendered at 9:16, 9:19.5, 9:20 and 3:4 has no
# empty bar on any side (the ground and the HUD reach the real edges), and the ship's life bar is
# drawn under the ship after it was flown to the top of the play field.
# Usage: screen_shapes.sh SKYBREAK_BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "screen_shapes: $1" >&2; exit 1; }

for shape in 1080x1920 1080x2340 1080x2400 720x960; do
  shot="$work/battle_$shape.png"
  sed "s#SHOT#$shot#" "$src/tests/e2e/screen_shapes.script" > "$work/script"
  out="$("$bin" --headless --level 1 --seed 5 --window "$shape" --data-dir "$work/data_$shape" --script "$work/script" 2>&1)"
  status=$?
  echo "$out"
  if echo "$out" | grep -q 'screenshot needs the renderer'; then
    echo "screen_shapes: skipped (this build has no off-screen renderer)"
    exit 0
  fi
  [ "$status" -eq 0 ] || fail "$shape: the script reported failed lines"
  pos="$(echo "$out" | grep '"cmd":"get Player.position"' | sed 's/.*"value":\[\([^]]*\)\].*/\1/')"
  [ -n "$pos" ] || fail "$shape: no ship position"
  # Where the life bar should be: 108 reference pixels under the ship's centre, on this shape.
  # The battle camera's pose comes from the scene (it sees the field above the banner strip).
  bar="$(python3 - "$shape" "$pos" "$src/assets/Scenes/1.json" <<'PY'
import json, sys
w, h = (int(v) for v in sys.argv[1].split("x"))
x, y = (float(v) for v in sys.argv[2].split(",")[:2])
cam = next(o for o in json.load(open(sys.argv[3]))["objects"] if o["name"] == "Main Camera")
cy, size = cam["position"][1], cam["components"][0]["orthographicSize"]
s = min(w / 1080, h / 1920)
ox, oy = (w - 1080 * s) / 2, (h - 1920 * s) / 2
rx = (x / (size * 1080 / 1920) * 0.5 + 0.5) * 1080
ry = ((y - cy) / size * 0.5 + 0.5) * 1920 - 108
if y < 3.4:
    sys.exit("the ship did not reach the top: y %.2f" % y)
print("%.4f,%.4f" % ((ox + rx * s) / w, 1 - (oy + ry * s) / h))
PY
)" || fail "$shape: $bar"
  python3 "$src/tests/e2e/png_check.py" "$shot" edges "life-bar:$bar:green" || fail "$shape: picture check"
done
echo "screen_shapes: ok"
