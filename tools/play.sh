#!/usr/bin/env bash
# From a fresh Debian 12 machine to the game window: packages, build, play.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
install_packages "${QUINDLE_PACKAGES[@]}"
cmake --preset release -DQUINDLE_TESTS=OFF -DQUINDLE_BENCH=OFF
cmake --build build
exec ./build/quindle "$@"
