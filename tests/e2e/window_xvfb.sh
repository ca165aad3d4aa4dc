#!/usr/bin/env bash
# The real window under a virtual X server: xdotool clicks a button (its handler switches a
# toggle on, showing a green mark) and drags a slider (its red fill grows); the window's own
# screenshot must show both, where a run without input shows neither.
# Skips (exit 0) only when Xvfb is not installed.
# Usage: window_xvfb.sh SKYBREAK_BINARY SOURCE_DIR
set -euo pipefail
BIN=$1
SRC=$2
. "$SRC/tests/e2e/lib/xvfb.sh"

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

xvfb_start
probe() {  # NAME FRAMES
  game_start "$1" "$2" --assets "$TMP/assets" --data-dir "$TMP/data-$1" --scene xvfb_probe
}

# 1. No input: neither the mark nor the fill.
probe before 30
game_finish before

# 2. A click on the button and a drag along the slider.
probe after 420
sleep 0.5
click 270 280
sleep 0.3
xdotool mousemove --window "$WID" 100 680 mousedown 1
for x in 140 190 240 290 340 390 400; do
  sleep 0.05
  xdotool mousemove --window "$WID" "$x" 680
done
sleep 0.1
xdotool mouseup 1
game_finish after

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
check "no mark before the click" "$TMP/before.png" 270 480 202020
check "the button handler switched the toggle on" "$TMP/after.png" 270 480 00FF00
check "no fill before the drag" "$TMP/before.png" 300 680 000000
check "the drag filled the slider" "$TMP/after.png" 300 680 FF0000
check "the fill stops at the finger" "$TMP/after.png" 460 680 000000
check "the button itself is drawn" "$TMP/after.png" 200 250 3050C0
exit $fail
