#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the sound generator need.
# As root it runs apt-get; otherwise it prints the exact command and stops.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache clang-format
  libsdl2-dev libsdl2-image-dev libcairo2-dev libpugixml-dev libcurl4-openssl-dev
  nlohmann-json3-dev libstb-dev zlib1g-dev libpng-dev libvorbis-dev libjpeg62-turbo-dev libdeflate-dev fonts-comic-neue
  clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  festival festvox-us-slt-hts sox libsox-fmt-all python3
  xvfb xauth
  # the browser build: Emscripten, the tools its library builds use, Chromium for its tests
  emscripten dpkg-dev autotools-dev chromium
)
# The browser build's libraries are built from Debian's source packages (apt-get source).
have_sources() { apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version'; }
if ! have_sources && [ "$(id -u)" -eq 0 ]; then
  cat >/etc/apt/sources.list.d/debian-src.sources <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  apt-get update -qq
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
