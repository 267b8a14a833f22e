#!/usr/bin/env bash
# All set-up, then the main job: build both programs and the Orvex unit tool (and only what they
# need) and start the player. Arguments are handed to qelplayer; with none it plays the demo game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
QEL_BUILD_TARGETS="qelplayer qeleditor orvexunit" "$root/tools/build.sh" build
# Without a game named, the demo game is generated (pictures, sounds, font, and its Orvex units
# written by the unit tool) and played.
if [ $# -eq 0 ]; then
  python3 "$root/games/demo/make_project.py" "$root/build/demo" \
    --orvex-unit-tool "$root/build/script/orvex/unittool/orvexunit"
  set -- "$root/build/demo/Demo.qed"
fi
exec "$root/build/player/qelplayer" "$@"
