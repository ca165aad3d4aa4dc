#!/usr/bin/env bash
# Copies the interface font into the game's assets as Font/main.ttc: the file of the Debian
# package fonts-wqy-microhei (scripts/setup.sh installs it), with the package's copyright file and
# the Apache-2.0 licence text next to it. The game reads its font from its assets only, never from
# the system's font folders. The copies are not kept in git (.gitignore).
#
#   bash scripts/ship_font.sh [ASSETS_DIR]     (default: the repository's assets/)
#
# SKYBREAK_FONT_FILE, SKYBREAK_FONT_COPYRIGHT and SKYBREAK_FONT_LICENSE name other source files
# (a machine without the Debian package). Copies only what changed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dest="${1:-$root/assets}/Font"
font="${SKYBREAK_FONT_FILE:-/usr/share/fonts/truetype/wqy/wqy-microhei.ttc}"
copyright="${SKYBREAK_FONT_COPYRIGHT:-/usr/share/doc/fonts-wqy-microhei/copyright}"
licence="${SKYBREAK_FONT_LICENSE:-/usr/share/common-licenses/Apache-2.0}"
for f in "$font" "$copyright" "$licence"; do
  if [ ! -r "$f" ]; then
    echo "ship_font: $f is missing: install the fonts-wqy-microhei package (bash scripts/setup.sh)" >&2
    exit 1
  fi
done
mkdir -p "$dest"
copy() { cmp -s "$1" "$2" || cp "$1" "$2"; }
copy "$font" "$dest/main.ttc"
copy "$copyright" "$dest/main.ttc.copyright"
copy "$licence" "$dest/main.ttc.Apache-2.0"
