#!/usr/bin/env bash
# All set-up, then the main job: build both programs (and only what they need) and start
# the player. Arguments are handed to qelplayer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
QEL_BUILD_TARGETS="qelplayer qeleditor" "$root/tools/build.sh" build
exec "$root/build/player/qelplayer" "$@"
