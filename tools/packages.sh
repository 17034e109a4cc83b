#!/usr/bin/env bash
# Installs the Debian 12 packages Quindle builds, runs and tests with. Sourced by play.sh and test.sh.
set -euo pipefail

QUINDLE_PACKAGES=(
  cmake ninja-build g++ pkg-config git ca-certificates
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libgl-dev libglew-dev libgl1-mesa-dri libbullet-dev libcurl4-openssl-dev nlohmann-json3-dev libssl-dev
  libboost-dev libsqlite3-dev libpq-dev
  fonts-dejavu-core xdg-utils
)
QUINDLE_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick locales postgresql python3
  clang libclang-rt-14-dev llvm)
# The web service's load benchmark (bench/server/run.sh) only; the tests never need them. Debian's
# nginx may start a system service of its own on port 80: the benchmark never uses it, it runs a
# copy with its own configuration.
QUINDLE_BENCH_PACKAGES=(wrk nginx)
# The picture recipe only (tools/make_pictures.sh, tools/online_pictures_sheet.sh); the game and
# the tests use the committed PNGs.
QUINDLE_ART_PACKAGES=(librsvg2-bin pngquant python3-pil fonts-dejavu-core imagemagick)

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
