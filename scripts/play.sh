#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (e.g. --level 1).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec build/skybreak "$@"
