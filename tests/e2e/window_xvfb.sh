#!/usr/bin/env bash
# The real window under a virtual X server: xdotool clicks a button (its handler switches a
# toggle on, showing a green mark) and drags a slider (its red fill grows); the window's own
# screenshot must show both, where a run without input shows neither.
# Skips (exit 0) only when Xvfb is not installed.
# Usage: window_xvfb.sh SKYBREAK_BINARY SOURCE_DIR
set -euo pipefail
BIN=$1
SRC=$2
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: Xvfb is not installed (scripts/setup.sh installs xvfb)"
  exit 0
fi
command -v xdotool >/dev/null 2>&1 || { echo "FAIL: xdotool is not installed (scripts/setup.sh installs it)"; exit 1; }

TMP=$(mktemp -d)
XPID=""
APID=""
cleanup() {
  [ -n "$APID" ] && kill "$APID" 2>/dev/null || true
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null || true
  rm -rf "$TMP"
}
trap cleanup EXIT

cp -r "$SRC/assets" "$TMP/assets"
# Reference layout 1080x1920 shown in a 540x960 window (half size):
#   toggle mark  canvas (440..640, 860..1060)   window centre (270, 480)
#   button       canvas (340..740, 1260..1460)  window centre (270, 280)
#   slider       canvas (140..940, 520..600)    window y 680, x 70..470
cat > "$TMP/assets/Scenes/xvfb_probe.json" <<'JSON'
{"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bg", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#404040", "raycastTarget": false}]},
    {"name": "Tick", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image", "color": "#202020"},
      {"type": "Toggle", "graphic": {"ref": "Canvas/Tick/Mark"}}],
     "children": [{"name": "Mark", "active": false, "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": "#00FF00"}]}]},
    {"name": "Press", "components": [{"type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [400, 200]},
      {"type": "Image", "color": "#3050C0"},
      {"type": "Button", "onClick": [{"target": {"ref": "Canvas/Tick"}, "op": "Click"}]}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Text", "text": "开始"}]}]},
    {"name": "Bar", "components": [{"type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [800, 80]},
      {"type": "Image", "color": "#000000"},
      {"type": "Slider", "interactable": true, "fillRect": {"ref": "Canvas/Bar/Fill"}}],
     "children": [{"name": "Fill", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": "#FF0000"}]}]}
  ]}
]}
JSON

# A free display number.
DISP=""
for n in $(seq 91 130); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then DISP=":$n"; break; fi
done
[ -n "$DISP" ] || { echo "FAIL: no free X display number"; exit 1; }
Xvfb "$DISP" -screen 0 1024x1024x24 -nolisten tcp >"$TMP/xvfb.log" 2>&1 &
XPID=$!
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X${DISP#:}" ] && break
  sleep 0.1
done
kill -0 "$XPID" 2>/dev/null || { echo "FAIL: Xvfb did not start"; cat "$TMP/xvfb.log"; exit 1; }
export DISPLAY=$DISP
export SDL_AUDIODRIVER=dummy

run_game() {  # FRAMES SHOT
  "$BIN" --assets "$TMP/assets" --data-dir "$TMP/data-$2" --scene xvfb_probe --window 540x960 \
    --frames "$1" --screenshot "$TMP/$2.png" >"$TMP/$2.log" 2>&1 &
  APID=$!
}

# 1. No input: neither the mark nor the fill.
run_game 30 before
wait "$APID" || { echo "FAIL: the game exited with an error"; cat "$TMP/before.log"; exit 1; }
APID=""
if grep -q "no display" "$TMP/before.log"; then echo "FAIL: the game did not open a window on $DISP"; cat "$TMP/before.log"; exit 1; fi

# 2. A click on the button and a drag along the slider.
run_game 420 after
WID=$(timeout 20 xdotool search --sync --onlyvisible --name Skybreak | head -1 || true)
[ -n "$WID" ] || { echo "FAIL: no game window appeared"; cat "$TMP/after.log"; exit 1; }
sleep 0.5
xdotool mousemove --window "$WID" 270 280 click 1
sleep 0.3
xdotool mousemove --window "$WID" 100 680 mousedown 1
for x in 140 190 240 290 340 390 400; do
  sleep 0.05
  xdotool mousemove --window "$WID" "$x" 680
done
sleep 0.1
xdotool mouseup 1
wait "$APID" || { echo "FAIL: the game exited with an error"; cat "$TMP/after.log"; exit 1; }
APID=""

# Pixels of a PNG (8-bit RGB or RGBA, as the game writes them) at window coordinates.
pixel() {  # FILE X Y -> RRGGBB
  perl -MCompress::Zlib -e '
    my ($f, $x, $y) = @ARGV;
    open(my $h, "<:raw", $f) or die "cannot read $f\n"; local $/; my $d = <$h>;
    my $pos = 8; my ($w, $ht, $ct, $idat) = (0, 0, 0, "");
    while ($pos < length $d) {
      my ($len, $type) = unpack("NA4", substr($d, $pos, 8));
      my $body = substr($d, $pos + 8, $len);
      if ($type eq "IHDR") { ($w, $ht, my $bd, $ct) = unpack("NNCC", $body); die "bit depth $bd\n" if $bd != 8; }
      $idat .= $body if $type eq "IDAT";
      $pos += 12 + $len;
    }
    my $bpp = $ct == 6 ? 4 : $ct == 2 ? 3 : die "colour type $ct\n";
    my $raw = uncompress($idat); my $stride = $w * $bpp; my @prev = (0) x $stride; my @row;
    for my $r (0 .. $y) {
      my $ft = ord(substr($raw, $r * ($stride + 1), 1));
      my @cur = unpack("C*", substr($raw, $r * ($stride + 1) + 1, $stride));
      for my $i (0 .. $stride - 1) {
        my $a = $i >= $bpp ? $cur[$i - $bpp] : 0; my $b = $prev[$i]; my $c = $i >= $bpp ? $prev[$i - $bpp] : 0;
        my $p;
        if ($ft == 0) { $p = 0 } elsif ($ft == 1) { $p = $a } elsif ($ft == 2) { $p = $b }
        elsif ($ft == 3) { $p = int(($a + $b) / 2) }
        else { my $q = $a + $b - $c; my ($pa, $pb, $pc) = (abs($q - $a), abs($q - $b), abs($q - $c));
               $p = ($pa <= $pb && $pa <= $pc) ? $a : ($pb <= $pc ? $b : $c); }
        $cur[$i] = ($cur[$i] + $p) & 255;
      }
      @prev = @cur; @row = @cur;
    }
    printf("%02X%02X%02X\n", @row[$x * $bpp .. $x * $bpp + 2]);
  ' "$@"
}

fail=0
check() {  # DESCRIPTION FILE X Y EXPECTED
  local got
  got=$(pixel "$2" "$3" "$4")
  if [ "$got" = "$5" ]; then echo "ok: $1 ($got)"; else echo "FAIL: $1: pixel ($3, $4) of $(basename "$2") is $got, expected $5"; fail=1; fi
}
for f in before after; do [ -s "$TMP/$f.png" ] || { echo "FAIL: no screenshot $f.png"; cat "$TMP/$f.log"; exit 1; }; done
check "no mark before the click" "$TMP/before.png" 270 480 202020
check "the button handler switched the toggle on" "$TMP/after.png" 270 480 00FF00
check "no fill before the drag" "$TMP/before.png" 300 680 000000
check "the drag filled the slider" "$TMP/after.png" 300 680 FF0000
check "the fill stops at the finger" "$TMP/after.png" 460 680 000000
check "the button itself is drawn" "$TMP/after.png" 200 250 3050C0
exit $fail
