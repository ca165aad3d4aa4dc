# Shared by the window tests (tests/e2e/*window_xvfb.sh): a virtual X server, the game in a real
# window on it, xdotool clicks, and the clean-up. Source it after setting BIN and SRC:
#
#   . "$SRC/tests/e2e/lib/xvfb.sh"
#   xvfb_start                       # skips the test (exit 0) when Xvfb is not installed
#   game_start NAME FRAMES ARGS...   # the game for FRAMES frames, its log in $TMP/NAME.log and
#                                    # its last frame in $TMP/NAME.png; sets APID and WID
#   click X Y                        # window pixels, x from the left, y from the top
#   game_finish NAME                 # waits for the game; fails unless it ran in the window
#   ui_at SCENE_OR_TEMPLATE.json OBJECT/PATH [--rect]   # "x y" of an interface object's centre
#                                    # in the window (with --rect: "left top right bottom")
#
# TMP is a fresh directory removed at exit, with the game and the X server stopped.
# GAME_W and GAME_H are the window's size (default 540x960, the reference screen at half size).

TMP=$(mktemp -d)
XPID=""
APID=""
WID=""
GAME_W=${GAME_W:-540}
GAME_H=${GAME_H:-960}

xvfb_cleanup() {
  if [ -n "$APID" ]; then kill "$APID" 2>/dev/null || true; fi
  if [ -n "$XPID" ]; then kill "$XPID" 2>/dev/null || true; fi
  rm -rf "$TMP"
}
trap xvfb_cleanup EXIT

xvfb_start() {
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed (scripts/setup.sh installs xvfb)"
    exit 0
  fi
  command -v xdotool >/dev/null 2>&1 || { echo "FAIL: xdotool is not installed (scripts/setup.sh installs it)"; exit 1; }
  # The server picks a free display itself and writes its number once it accepts clients, so
  # window tests running side by side never race for one.
  : >"$TMP/display"
  Xvfb -displayfd 3 -screen 0 1024x1024x24 -nolisten tcp 3>"$TMP/display" >"$TMP/xvfb.log" 2>&1 &
  XPID=$!
  local n=""
  for _ in $(seq 1 100); do
    n=$(tr -dc '0-9' <"$TMP/display")
    [ -n "$n" ] && break
    kill -0 "$XPID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$n" ] || { echo "FAIL: Xvfb did not start"; cat "$TMP/xvfb.log"; exit 1; }
  export DISPLAY=":$n"
  export SDL_AUDIODRIVER=dummy
}

game_start() {  # NAME FRAMES [ARGS...]
  local name=$1 frames=$2
  shift 2
  "$BIN" --window "${GAME_W}x${GAME_H}" --frames "$frames" --screenshot "$TMP/$name.png" "$@" \
    >"$TMP/$name.log" 2>&1 &
  APID=$!
  WID=$(timeout 20 xdotool search --sync --onlyvisible --pid "$APID" --name Skybreak 2>/dev/null | head -1 || true)
  # A short run may be over before its window is found: game_finish tells how it went.
  [ -n "$WID" ] || ! kill -0 "$APID" 2>/dev/null || { echo "FAIL: no game window appeared"; cat "$TMP/$name.log"; exit 1; }
}

game_finish() {  # NAME
  wait "$APID" || { APID=""; echo "FAIL: the game exited with an error"; cat "$TMP/$1.log"; exit 1; }
  APID=""
  if grep -q "no display" "$TMP/$1.log"; then echo "FAIL: the game did not open a window on $DISPLAY"; cat "$TMP/$1.log"; exit 1; fi
  [ -s "$TMP/$1.png" ] || { echo "FAIL: no screenshot $1.png"; cat "$TMP/$1.log"; exit 1; }
}

click() {  # X Y
  xdotool mousemove --window "$WID" "$1" "$2" click 1
}

ui_at() {  # SCENE_OR_TEMPLATE.json OBJECT/PATH [--rect]
  python3 "$SRC/tests/e2e/ui_locate.py" "$1" "$2" "$GAME_W" "$GAME_H" "${@:3}"
}
