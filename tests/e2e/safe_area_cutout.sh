#!/usr/bin/env bash
# A phone with a camera cut-out, simulated on the desktop (--safe-area T,R,B,L): a battle at 9:20
# with a 150-reference-pixel cut-out at the top is drawn with a black band there, and the HUD's
# top row (the pause button's gold ring) starts below the band; without the cut-out the same row
# sits higher, inside what the band would hide.
# Usage: safe_area_cutout.sh SKYBREAK_BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "safe_area_cutout: $1" >&2; exit 1; }

shoot() {  # shoot NAME [options...]
  local name="$1"; shift
  printf 'seconds 1\nscreenshot %s\n' "$work/$name.png" > "$work/$name.script"
  out="$("$bin" --headless --level 1 --seed 5 --window 432x960 --data-dir "$work/data_$name" --script "$work/$name.script" "$@" 2>&1)"
  status=$?
  echo "$out"
  if echo "$out" | grep -q 'screenshot needs the renderer'; then
    echo "safe_area_cutout: skipped (this build has no off-screen renderer)"
    exit 0
  fi
  [ "$status" -eq 0 ] || fail "$name: the script reported failed lines"
}
shoot cut --safe-area 150,0,0,0
shoot plain
"$bin" --headless --safe-area 150,0,0 --frames 1 >/dev/null 2>&1 && fail "a cut-out of three edges was taken"

# The picture check (Python with PIL).
cat > "$work/check.py" <<'PY'
import sys
from PIL import Image

def read_png(path):
    with Image.open(path) as im:
        im = im.convert("RGB")
        data = im.tobytes()
    w, h = im.size
    return w, h, 3, [data[y * w * 3:(y + 1) * w * 3] for y in range(h)]

band = round(150 * min(432 / 1080, 960 / 1920))  # the cut-out in window pixels

def first_gold_row(path):
    w, h, ch, rows = read_png(path)
    for y in range(0, h // 5):
        row = rows[y]
        gold = 0
        for x in range(int(w * 0.85), w):
            r, g, b = row[x * ch], row[x * ch + 1], row[x * ch + 2]
            if r > 150 and g > 110 and b < 110 and r - b > 60:
                gold += 1
        if gold >= 2:
            return y
    return None

w, h, ch, rows = read_png(sys.argv[1])
for y in range(band):
    row = rows[y]
    if any(row[x * ch + c] for x in range(w) for c in range(3)):
        sys.exit("row %d of the cut-out band is not black" % y)
cut, plain = first_gold_row(sys.argv[1]), first_gold_row(sys.argv[2])
if cut is None or plain is None:
    sys.exit("no pause button found (cut %s, plain %s)" % (cut, plain))
if cut < band:
    sys.exit("the pause button starts at row %d, inside the %d-pixel cut-out" % (cut, band))
if plain >= band:
    sys.exit("without the cut-out the pause button starts at row %d: the check shows nothing" % plain)
print("cut-out %d px: pause button from row %d (row %d without it)" % (band, cut, plain))
PY
# Debian's python3 has PIL (the set-up installs python3-pil); another python3 first on PATH may not.
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" "$work/check.py" "$work/cut.png" "$work/plain.png" || fail "picture check"
echo "safe_area_cutout: ok"
