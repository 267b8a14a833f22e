#!/usr/bin/env bash
# Installs every Debian package that the build, the programs and the tests need.
# Safe to run again: it does nothing when everything is already there.
set -euo pipefail

packages=(
  antlr4
  build-essential
  ccache
  cmake
  default-jre-headless
  fontconfig-config
  fonts-dejavu-core
  glslang-tools
  googletest
  libantlr4-runtime-dev
  libbenchmark-dev
  libgl-dev
  libgl1-mesa-dri
  libglew-dev
  libglm-dev
  libgmock-dev
  libgtest-dev
  liblua5.4-dev
  librapidxml-dev
  libsdl2-dev
  libxml2-utils
  ninja-build
  pigz
  python3
  rapidjson-dev
  shared-mime-info
  xauth
  xdg-utils
  xvfb
  zlib1g-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
