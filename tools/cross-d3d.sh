#!/usr/bin/env bash
# The Direct3D 11 and 9 back ends, cross-built for Windows with mingw-w64 and tested under
# Wine on Xvfb, where Wine's Direct3D runs over Mesa's OpenGL. Steps: the packages of the
# list below, the HLSL texts of the programs (a Linux tool of the test build) beside their GLSL
# sources, the cross build, the Windows test program under a fresh Wine prefix, which compiles
# the Direct3D 11 programs at run time and compares every device scene with the OpenGL golden
# picture; then the report and the wall times of the cross build and the run.
#
# usage: tools/cross-d3d.sh
#   QEL_CROSS_SKIP_MISSING=1  a missing cross compiler or Wine is a skip (exit 0), not installed
#   QEL_HOST_BUILD=<folder>   the Linux build to take the HLSL text tool from (default:
#                             build-tests when configured, else a sanitizer build in the temp folder)
#   QEL_CROSS_JOBS=<n>        build jobs (default: nproc)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${QEL_CROSS_JOBS:-$(nproc)}

packages=(g++-mingw-w64-x86-64 mingw-w64-x86-64-dev wine64 wine xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "${QEL_CROSS_SKIP_MISSING:-0}" = 1 ]; then
    echo "cross-d3d: skipped, not installed: ${missing[*]}"
    exit 0
  fi
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

work=$(mktemp -d /tmp/qel-cross-d3d.XXXXXX)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  # Only this prefix's Wine server; then every file of the run.
  [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# The HLSL texts come from the shader cross-compiler, a Linux library.
host=${QEL_HOST_BUILD:-}
if [ -z "$host" ]; then
  if [ -f "$root/build-tests/CMakeCache.txt" ]; then
    host=$root/build-tests
  else
    host=$work/host
    cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_SANITIZE=ON > "$work/host.log"
  fi
fi
start=$(date +%s)
cmake --build "$host" --parallel "$jobs" --target hlsl_text_containers > "$work/host-build.log" ||
  { cat "$work/host-build.log"; exit 1; }
mkdir -p "$work/texts" "$work/out"
programs=()
for vertex in "$root"/graphics/shaders/*.vert "$root"/tests/data/graphics/scenes/constants.vert; do
  programs+=("${vertex%.vert}")
done
ASAN_OPTIONS=detect_leaks=0 "$host/tests/graphics/shadercross/hlsl_text_containers" "$work/texts" "${programs[@]}"
# The GLSL sources beside their texts: the Direct3D 11 programs are compiled from them at run time.
for program in "${programs[@]}"; do cp "$program.vert" "$program.frag" "$work/texts/"; done
host_seconds=$(( $(date +%s) - start ))

start=$(date +%s)
cmake -S "$root" -B "$work/cross" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" > "$work/cross.log"
cmake --build "$work/cross" --parallel "$jobs" --target qel_d3d_backends_test >> "$work/cross.log" ||
  { cat "$work/cross.log"; exit 1; }
cross_seconds=$(( $(date +%s) - start ))

start=$(date +%s)
status=0
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  wineboot --init > /dev/null 2>&1
  wineserver -w
  wine "$0" "$1" "$2" "$3"' \
  "$work/cross/tests/graphics/graphicslib/qel_d3d_backends_test.exe" "$(windows_path "$root/tests/data/graphics/scenes")" \
  "$(windows_path "$work/texts")" "$(windows_path "$work/out")" > "$work/run.log" 2>&1 || status=$?
wine_seconds=$(( $(date +%s) - start ))

# The report: every check, skip and compiled-program list; the log lines of the back ends stay
# in the run's own log, shown only on failure.
grep -E '^(PASS|FAIL|SKIP|hlsl[34] |  |dx(9|11) renderer|[0-9]+ failed)' "$work/run.log" || true
[ "$status" -eq 0 ] || { echo "--- the run's log"; cat "$work/run.log"; }
echo "cross-d3d: wine $(wine --version 2>/dev/null), $(x86_64-w64-mingw32-g++-posix --version | head -n1)"
echo "cross-d3d: HLSL texts ${host_seconds} s, cross build ${cross_seconds} s, Wine run ${wine_seconds} s"
exit "$status"
