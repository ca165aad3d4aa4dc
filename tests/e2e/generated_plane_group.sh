#!/usr/bin/env bash
# The plane group's scenes are derived from the battle scene: they must be regenerated whenever
# it changes (python3 tools/gen_plane_group.py). Fails when they are out of date.
# Usage: generated_plane_group.sh SKYBREAK_BINARY SOURCE_DIR
set -u
python3 "$2/tools/gen_plane_group.py" --check
