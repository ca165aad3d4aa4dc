#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game; with none, a battle of
# level 1 starts (the hub screen is not there yet).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
if [ $# -eq 0 ]; then set -- --level 1; fi
exec build/skybreak "$@"
