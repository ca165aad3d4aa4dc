#!/usr/bin/env bash
# tools/raster_sprites.py on a small asset folder: each SVG gets its densities at the right pixel
# sizes (a full-screen picture stops once it covers the screen, but always has 1x), a second run
# renders nothing, a removed source takes its pictures with it, and a source declaring more than
# 4096 pixels a side (or no size) fails the run naming it. The game then draws from the pictures.
# Usage: raster_sprites.sh SKYBREAK_BINARY SOURCE_DIR
set -u
bin="$1"
tool="$2/tools/raster_sprites.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "raster_sprites: $1" >&2; exit 1; }
command -v rsvg-convert >/dev/null || fail "rsvg-convert is missing (librsvg2-bin)"

a="$work/assets"
mkdir -p "$a/Art/UI"
svg() { echo "<svg xmlns=\"http://www.w3.org/2000/svg\" $2><rect width=\"100%\" height=\"100%\" fill=\"#ff0000\"/></svg>" >"$a/$1.svg"; }
svg Art/ship 'width="128" height="96"'
svg Art/UI/back 'width="2200" height="4000"'
svg Art/box 'viewBox="0 0 30 40"'

python3 "$tool" "$a" >/dev/null || fail "the first run failed"
# "density width height" of every picture, as its PNG header declares it.
sizes() {
  python3 - "$a/Raster" "$1" <<'PY'
import os, struct, sys
root, sprite = sys.argv[1], sys.argv[2]
for d in sorted(os.listdir(root)):
    p = os.path.join(root, d, sprite + ".png")
    if os.path.isfile(p):
        w, h = struct.unpack(">II", open(p, "rb").read()[16:24])
        print(d, w, h)
PY
}
expect() { [ "$(sizes "$1" | tr '\n' ' ')" = "$2" ] || fail "$1: pictures $(sizes "$1" | tr '\n' ' '), expected $2"; }
expect Art/ship "0.5x 64 48 0.75x 96 72 1.5x 192 144 1x 128 96 2x 256 192 "
expect Art/UI/back "0.5x 1100 2000 0.75x 1650 3000 1x 2200 4000 "
expect Art/box "0.5x 15 20 0.75x 22 30 1.5x 45 60 1x 30 40 2x 60 80 "

out="$(python3 "$tool" "$a")" || fail "the second run failed"
[ -z "$out" ] || fail "a second run rendered again: $out"

rm "$a/Art/box.svg"
python3 "$tool" "$a" >/dev/null || fail "the run after a removal failed"
[ -z "$(sizes Art/box)" ] || fail "the pictures of a removed source stay"

svg Art/huge 'width="1e30" height="10"'
svg Art/none ''
err="$(python3 "$tool" "$a" 2>&1)" && fail "sources no sprite may have were accepted"
echo "$err" | grep -q "Art/huge.svg: declares 1e+30x10 pixels; a sprite may be at most 4096" || fail "huge source not named: $err"
echo "$err" | grep -q "Art/none.svg: the SVG declares no size" || fail "sizeless source not named: $err"
rm "$a/Art/huge.svg" "$a/Art/none.svg"

# The game draws the rendered sprite (red) where a scene places it.
mkdir -p "$a/Scenes" "$a/Font"
cp -r "$2/assets/PlayerData" "$a/"
cp "$2/assets/Font/main.ttc" "$a/Font/" 2>/dev/null
cat >"$a/Scenes/s.json" <<'JSON'
{"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
             {"name": "Ship", "components": [{"type": "SpriteRenderer", "sprite": "Art/ship", "size": [2, 2]}]}]}
JSON
"$bin" --headless --assets "$a" --data-dir "$work/data" --scene s --frames 1 --screenshot "$work/s.png" >"$work/out.txt" 2>&1 ||
  fail "the game did not draw the scene: $(cat "$work/out.txt")"
# The system python has PIL (python3-pil, installed by the set-up).
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
centre="$("$py" -c 'import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
print("%02x%02x%02x" % im.getpixel((im.width // 2, im.height // 2)))' "$work/s.png")"
[ "$centre" = ff0000 ] || fail "the rendered sprite is not drawn (centre $centre)"
echo "raster_sprites: ok"
