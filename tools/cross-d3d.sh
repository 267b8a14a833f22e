#!/usr/bin/env bash
# The Direct3D 11 and 9 back ends, cross-built for Windows with mingw-w64 and tested under
# Wine on Xvfb, where Wine's Direct3D runs over Mesa's OpenGL. Steps: the packages of the
# list below, the HLSL texts of the programs (a Linux tool of the test build) beside their GLSL
# sources, glslang for Windows from Debian's source (kept from an earlier run), the cross build,
# the Windows test program under a fresh Wine prefix, which translates and compiles the
# Direct3D 11 programs at run time and compares every device scene with the OpenGL golden
# picture; then the report and the wall times of each step.
#
# usage: tools/cross-d3d.sh
#   QEL_CROSS_SKIP_MISSING=1  a missing cross compiler or Wine is a skip (exit 0), not installed
#   QEL_HOST_BUILD=<folder>   the Linux build to take the HLSL text tool from (default:
#                             build-tests when configured, else a sanitizer build in the temp folder)
#   QEL_CROSS_JOBS=<n>        build jobs (default: nproc)
#   QEL_CROSS_CACHE=<folder>  where glslang for Windows is kept between runs
#                             (default: /tmp/qel-cross-d3d-cache, beside the runs' own folders)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${QEL_CROSS_JOBS:-$(nproc)}
cache=${QEL_CROSS_CACHE:-/tmp/qel-cross-d3d-cache}

# dpkg-dev unpacks the source package, python3 runs glslang's configure step.
packages=(g++-mingw-w64-x86-64 mingw-w64-x86-64-dev wine64 wine xvfb xauth dpkg-dev python3)
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "${QEL_CROSS_SKIP_MISSING:-0}" = 1 ]; then
    echo "cross-d3d: skipped, not installed: ${missing[*]}"
    exit 0
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

work=$(mktemp -d /tmp/qel-cross-d3d.XXXXXX)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
failed_log=
cleanup() {
  [ -z "$failed_log" ] || cat "$failed_log"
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

# glslang for Windows, the GLSL front end of the Direct3D 11 run-time shaders: Debian's source
# of the glslang the Linux build uses, built with the cross compiler into the parts the
# cross-compiler needs (the GLSL front end and its default limits; no HLSL input, no SPIR-V,
# no tools, no tests). It is kept by version, compiler, options and steps, so that the next run,
# a clean clone's too, links the same libraries without building them.
glslang_options=(-DCMAKE_BUILD_TYPE=Release -DENABLE_HLSL=OFF -DENABLE_OPT=OFF -DBUILD_EXTERNAL=OFF
  -DENABLE_CTEST=OFF -DENABLE_SPVREMAPPER=OFF -DSKIP_GLSLANG_INSTALL=ON)
glslang_targets=(glslang glslang-default-resource-limits)
glslang_version=$(dpkg-query -W -f='${Version}' glslang-dev)

# A deb-src entry beside each entry of the archive that the Linux glslang came from, so that
# apt-get source fetches its source from there.
add_source_entries() {
  local archive entries
  archive=$(apt-cache policy glslang-dev | awk '$2 ~ /^[a-z]+:\/\// { print $2; exit }')
  entries=$(awk -v archive="$archive" 'BEGIN { RS = ""; ORS = "\n\n" }
    /(^|\n)Types:([^\n]* )?deb( |\n|$)/ && index($0, archive) { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
    /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  [ -z "$entries" ] || printf '%s\n' "$entries" | "${as_root[@]}" tee /etc/apt/sources.list.d/qel-deb-src.sources > /dev/null
  entries=$(grep -h "^deb[[:space:]].*$archive" /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    sed 's/^deb/deb-src/' || true)
  [ -z "$entries" ] || printf '%s\n' "$entries" | "${as_root[@]}" tee /etc/apt/sources.list.d/qel-deb-src.list > /dev/null
  "${as_root[@]}" apt-get update
}

build_glslang() {
  local source=$work/glslang-source build=$work/glslang-build
  if ! apt-cache showsrc --only-source glslang 2>/dev/null | grep -x "Version: $glslang_version" > /dev/null; then
    add_source_entries
  fi
  mkdir -p "$source"
  # apt-get source as root downloads as root; its warning about that says nothing here.
  (cd "$source" && apt-get source -q -o APT::Sandbox::User="$(id -un)" "glslang=$glslang_version")
  # Debian's patches are left out: they fit glslang to Debian's Linux packages (pkg-config files,
  # the packaged SPIR-V tools, which the configure step would then require), and touch none of
  # the front end's code.
  local tree
  tree=$(find "$source" -mindepth 1 -maxdepth 1 -type d -name 'glslang-*')
  cmake -S "$tree" -B "$build" -G Ninja "${glslang_options[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
  cmake --build "$build" --parallel "$jobs" --target "${glslang_targets[@]}"
  local partial=$glslang.partial
  rm -rf "$partial"
  mkdir -p "$partial/include" "$partial/lib"
  (cd "$tree" && find glslang -name '*.h' -exec cp --parents {} "$partial/include/" \;)
  cp "$build/include/glslang/build_info.h" "$partial/include/glslang/"
  find "$build" -name '*.a' -exec cp {} "$partial/lib/" \;
  mv "$partial" "$glslang"
}

# The key: the cross compiler, the options and the steps below.
glslang_key=$(printf '%s\n' "$(x86_64-w64-mingw32-g++-posix --version | head -n1)" "${glslang_options[*]}" \
  "${glslang_targets[*]}" "$(declare -f add_source_entries build_glslang)" | sha1sum | cut -c1-12)
glslang=$cache/glslang-${glslang_version}-$glslang_key

start=$(date +%s)
glslang_state="kept from an earlier run"
mkdir -p "$cache"
# One run builds it while another waits and then takes it.
exec 9> "$cache/glslang.lock"
flock 9
if [ ! -d "$glslang" ]; then
  glslang_state="built from Debian's source"
  # A failing step ends the run, and the exit shows this log.
  failed_log=$work/glslang.log
  build_glslang > "$failed_log" 2>&1
  failed_log=
fi
exec 9>&-
glslang_seconds=$(( $(date +%s) - start ))

start=$(date +%s)
cmake -S "$root" -B "$work/cross" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" -DQEL_GLSLANG_ROOT="$glslang" \
  > "$work/cross.log"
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
echo "cross-d3d: glslang $glslang_version for Windows $glslang_state (${glslang_seconds} s, $glslang)"
echo "cross-d3d: HLSL texts ${host_seconds} s, cross build ${cross_seconds} s, Wine run ${wine_seconds} s"
exit "$status"
