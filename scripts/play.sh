#!/usr/bin/env bash
# Sets up, builds and starts the game on the hub. Extra arguments go to the game
# (--level N starts a battle of level N directly).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec build/skybreak "$@"
