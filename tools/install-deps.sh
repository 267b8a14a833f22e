#!/usr/bin/env bash
# Installs every Debian package that the build, the programs and the tests need.
# Safe to run again: it does nothing when everything is already there.
set -euo pipefail

packages=(
  adwaita-icon-theme
  alsa-utils
  aapt
  android-framework-res
  antlr4
  apksigner
  assimp-testmodels
  assimp-utils
  binutils-mingw-w64-x86-64
  build-essential
  ca-certificates
  ccache
  chromium
  cmake
  dbus-daemon
  default-jre-headless
  ffmpeg
  flac
  fontconfig-config
  fonts-dejavu-core
  fonts-firacode
  fonts-liberation2
  fortunes
  g++-mingw-w64-x86-64
  gettext
  glslang-dev
  glslang-tools
  gnome-keyring
  golang-1.19-src
  googletest
  icnsutils
  icoutils
  icu-devtools
  imagemagick
  jq
  libantlr4-runtime-dev
  libasmjit-dev
  libassimp-dev
  libavcodec-dev
  libavformat-dev
  libavutil-dev
  libbenchmark-dev
  libbox2d-dev
  libcpp-httplib-dev
  libcurl4-openssl-dev
  libegl-dev
  libffi-dev
  libfontconfig-dev
  libfreetype-dev
  libgl-dev
  libgl1-mesa-dri
  libgles-dev
  libglew-dev
  libglm-dev
  libgmock-dev
  libgtest-dev
  libharfbuzz-bin
  libharfbuzz-dev
  libjpeg-turbo-progs
  libjpeg62-turbo-dev
  liblua5.4-dev
  libnvtt-dev
  libopenal-dev
  libopusfile-dev
  libpcre2-dev
  libplist-utils
  libpng-dev
  libpolyclipping-dev
  libpython3.11-testsuite
  librapidxml-dev
  librsvg2-bin
  librsvg2-dev
  libsecret-1-dev
  libsdl2-dev
  libsource-highlight-common
  libswresample-dev
  libswscale-dev
  libvorbis-dev
  libwebp-dev
  libx11-dev
  libxml2-utils
  libzip-dev
  lld
  locales
  lua-check
  lua-filesystem
  lua-filesystem-dev
  lua-penlight
  lua-socket
  lua-socket-dev
  lua5.4
  luarocks
  neovim-runtime
  netpbm
  ninja-build
  nodejs
  openjdk-17-jdk-headless
  openssl
  pcre2-utils
  pigz
  pngcheck
  python3
  python3-cairo
  python3-pefile
  python3-pil
  python3-polib
  python3-shapely
  rapidjson-dev
  shared-mime-info
  shellcheck
  sound-theme-freedesktop
  sox
  tiled
  tree
  tzdata
  unzip
  unrtf
  vorbis-tools
  wamerican
  webp
  wine64
  xauth
  xclip
  xdg-utils
  xdotool
  xvfb
  zipalign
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
