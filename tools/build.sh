#!/usr/bin/env bash
# Installs what is missing, configures and builds into the given folder (default build/).
# Usage: [QEL_BUILD_TARGETS="a b"] tools/build.sh [build-dir] [extra cmake arguments...]
# QEL_BUILD_TARGETS limits the build to those targets and what they need.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
shift || true
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
targets=()
for target in ${QEL_BUILD_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$root/$dir" --parallel "$(nproc)" "${targets[@]}"
