#!/usr/bin/env bash
# `make web`: the browser build in build/web. A desktop build (build/release, or the folder in
# NATIVE_BUILD, already built) gives the content with its generated sounds and draws the icons;
# the wasm libraries come from the cache (build-libs.sh); the game is built with the `web`
# CMake preset and the site assembled.
# usage: [NATIVE_BUILD=DIR] tools/web/build.sh [JOBS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
jobs="${1:-4}"
cd "$root"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export EM_NODE_JS="${EM_NODE_JS:-/usr/bin/node}"

native="${NATIVE_BUILD:-}"
if [ -z "$native" ]; then
  native="$root/build/release"
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs" --target pelloria
fi

libs="$(tools/web/build-libs.sh "$jobs" | tail -1)"

icons=build/web-build/icons
mkdir -p "$icons"
# The baby's head, four times the design scale, is the icon's art.
"$native/pelloria" --render ShellBabyHead --out "$icons/art.png" --size 5120x3200
node tools/web/make_icons.js "$icons/art.png" "$icons"

cmake --preset web -DPELLORIA_WEB_LIBS="$libs" -DPELLORIA_NATIVE_BUILD="$native" >/dev/null
cmake --build --preset web -j "$jobs"
