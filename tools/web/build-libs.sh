#!/usr/bin/env bash
# Builds the libraries the browser build links, from Debian's source packages, as static wasm
# libraries with Debian's Emscripten: zlib, libpng, FreeType, pixman, cairo (image, PNG and
# FreeType backends), SDL2, SDL2_image (its own stb decoder, PNG and JPEG), pugixml, and for the
# engine's own sound and picture decoders libogg, libvorbis (vorbisfile) and libjpeg-turbo.
#
# They are installed into a prefix in the user's cache folder, keyed by the source versions,
# this script, its patches and the compiler, so a machine builds them once and every later run
# (CI included) finds them ready. A build that stops half-way resumes at the library it stopped
# at. Prints the prefix on its last line.
#
# usage: tools/web/build-libs.sh [JOBS]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="${1:-4}"
packages=(zlib libpng1.6 freetype pixman cairo libsdl2 libsdl2-image pugixml libogg libvorbis libjpeg-turbo)

command -v emcc >/dev/null || { echo "build-libs: emcc is missing (tools/install-deps.sh web)" >&2; exit 1; }
# Debian's Emscripten finds its JavaScript tools through Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export EM_NODE_JS="${EM_NODE_JS:-/usr/bin/node}"

versions=""
for p in "${packages[@]}"; do
  v="$(apt-cache showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)"
  [ -n "$v" ] || { echo "build-libs: no source package $p (is deb-src enabled? tools/install-deps.sh web)" >&2; exit 1; }
  versions+="$p=$v;"
done
# The recipe's number goes up with every change to the flags below, so a changed recipe builds anew.
recipe=4
key="$( { echo "$recipe $versions"; emcc --version 2>/dev/null | head -1; cat "$here"/patches/*.patch; } | sha256sum | cut -c1-16)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/pelloria-web"
prefix="$cache/libs-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/work-$key"
mkdir -p "$work/src" "$prefix"
log="$work/build.log"
echo "build-libs: building the browser libraries once into $prefix (log: $log)" >&2
trap 'echo "build-libs: failed; the end of $log:" >&2; tail -30 "$log" >&2' ERR

# The sources: apt-get source downloads them; Debian's patches are applied where the package
# has them, otherwise (a source whose diff is missing from the mirror) the upstream tarball is used.
cd "$work/src"
for p in "${packages[@]}"; do
  apt-get source --download-only "$p" >>"$log" 2>&1 || true
done
unpack() {  # unpack PACKAGE -> prints the source folder
  local dsc
  dsc="$(ls "$work/src/$1"_*.dsc | head -1)"
  local dir="$work/src/$1-src"
  rm -rf "$dir"
  if ! dpkg-source --no-check -x "$dsc" "$dir" >>"$log" 2>&1; then
    rm -rf "$dir"
    mkdir -p "$dir"
    local orig
    orig="$(ls "$work/src/$1"_*.orig.tar.* | grep -v -e '\.asc$' -e '-ft2' | head -1)"
    tar -xf "$orig" -C "$dir" --strip-components=1
  fi
  echo "$dir"
}
# Prepares an autotools source: old config.sub copies reject the wasm32-unknown-emscripten host,
# and the generated files are dated after their inputs so that make does not try to rerun
# automake (Debian's patches leave the inputs newer).
prepare_autotools() {
  find "$1" -name config.sub -exec cp /usr/share/misc/config.sub {} \;
  find "$1" -name config.guess -exec cp /usr/share/misc/config.guess {} \;
  find "$1" -name aclocal.m4 -exec touch {} +
  sleep 1
  find "$1" \( -name configure -o -name config.h.in \) -exec touch {} +
  sleep 1
  find "$1" -name Makefile.in -exec touch {} +
}

export CFLAGS="-O2"
export CXXFLAGS="-O2"
export CPPFLAGS="-I$prefix/include"
export LDFLAGS="-L$prefix/lib"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
host=(--host=wasm32-unknown-emscripten --prefix="$prefix" --disable-shared --enable-static)

# step NAME COMMAND...: builds one library once (a stamp in the work folder records it).
step() {
  local name="$1"
  shift
  [ -f "$work/.done-$name" ] && return 0
  echo "build-libs: $name" >&2
  echo "==== $name" >>"$log"
  "$@"
  touch "$work/.done-$name"
}

build_zlib() {
  d="$(unpack zlib)"
  (cd "$d" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" libz.a && emmake make install) >>"$log" 2>&1
}
step zlib build_zlib

build_libpng() {
  d="$(unpack libpng1.6)"
  prepare_autotools "$d"
  (cd "$d" && emconfigure ./configure "${host[@]}" --disable-tools --disable-hardware-optimizations &&
    emmake make -j"$jobs" && emmake make install) >>"$log" 2>&1
}
step libpng build_libpng

build_freetype() {
  d="$(unpack freetype)"
  prepare_autotools "$d"
  # Its build-time helper runs on this machine: the host compiler builds it. It uses the zlib
  # above, not a copy of its own that would clash with it at link time.
  (cd "$d" && CC_BUILD=gcc emconfigure ./configure "${host[@]}" --with-zlib=yes --with-bzip2=no --with-png=no \
    --with-harfbuzz=no --with-brotli=no && emmake make -j"$jobs" && emmake make install) >>"$log" 2>&1
}
step freetype build_freetype

build_pixman() {
  d="$(unpack pixman)"
  prepare_autotools "$d"
  (cd "$d" && emconfigure ./configure "${host[@]}" --disable-openmp --disable-loongson-mmi --disable-mmx \
    --disable-sse2 --disable-ssse3 --disable-vmx --disable-arm-simd --disable-arm-neon --disable-arm-a64-neon \
    --disable-arm-iwmmxt --disable-mips-dspr2 --disable-gcc-inline-asm --disable-gtk --disable-libpng \
    --disable-timers && emmake make -j"$jobs" -C pixman && emmake make -C pixman install &&
    emmake make install-pkgconfigDATA) >>"$log" 2>&1
}
step pixman build_pixman

build_cairo() {
  d="$(unpack cairo)"
  patch -d "$d" -p1 <"$here/patches/cairo-callback-signatures.patch" >>"$log" 2>&1
  prepare_autotools "$d"
  # One thread: no mutexes. Only the image surface, PNG and FreeType (without fontconfig).
  # Its configure cannot run a test program to learn the float layout: wasm is little-endian.
  (cd "$d" && CPPFLAGS="$CPPFLAGS -DCAIRO_NO_MUTEX=1" ax_cv_c_float_words_bigendian=no emconfigure ./configure "${host[@]}" \
    --enable-pthread=no --enable-ft=yes --enable-fc=no --enable-png=yes --enable-xlib=no --enable-xlib-xrender=no \
    --enable-xcb=no --enable-xcb-shm=no --enable-qt=no --enable-quartz=no --enable-win32=no --enable-gl=no \
    --enable-glesv2=no --enable-glesv3=no --enable-egl=no --enable-glx=no --enable-wgl=no --enable-script=no \
    --enable-ps=no --enable-pdf=no --enable-svg=no --enable-tee=no --enable-xml=no --enable-gobject=no \
    --enable-interpreter=no --enable-trace=no --enable-valgrind=no --enable-symbol-lookup=no \
    --enable-full-testing=no --disable-gtk-doc && emmake make -j"$jobs" -C src && emmake make -C src install) >>"$log" 2>&1
}
step cairo build_cairo

cmake_static=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF -G Ninja)

build_SDL2() {
  d="$(unpack libsdl2)"
  (cd "$d" && emcmake cmake -S . -B build "${cmake_static[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF && cmake --build build -j"$jobs" && cmake --install build) >>"$log" 2>&1
}
step SDL2 build_SDL2

build_SDL2_image() {
  d="$(unpack libsdl2-image)"
  (cd "$d" && emcmake cmake -S . -B build "${cmake_static[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_JPG_SAVE=OFF \
    -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" &&
    cmake --build build -j"$jobs" && cmake --install build) >>"$log" 2>&1
}
step SDL2_image build_SDL2_image

build_pugixml() {
  d="$(unpack pugixml)"
  (cd "$d" && emcmake cmake -S . -B build "${cmake_static[@]}" -DPUGIXML_BUILD_TESTS=OFF &&
    cmake --build build -j"$jobs" && cmake --install build) >>"$log" 2>&1
}
step pugixml build_pugixml

build_libogg() {
  d="$(unpack libogg)"
  prepare_autotools "$d"
  (cd "$d" && emconfigure ./configure "${host[@]}" && emmake make -j"$jobs" -C src &&
    emmake make -C src install && emmake make -C include install && emmake make install-pkgconfigDATA) >>"$log" 2>&1
}
step libogg build_libogg

build_libvorbis() {
  d="$(unpack libvorbis)"
  prepare_autotools "$d"
  (cd "$d" && emconfigure ./configure "${host[@]}" --disable-docs --disable-examples --disable-oggtest &&
    emmake make -j"$jobs" -C lib && emmake make -C lib install && emmake make -C include install &&
    emmake make install-pkgconfigDATA) >>"$log" 2>&1
}
step libvorbis build_libvorbis

build_libjpeg() {
  d="$(unpack libjpeg-turbo)"
  # No SIMD (its assembly is for real processors), no shared library, no TurboJPEG API: the
  # engine reads pictures through libjpeg's own interface, so only the library and its four
  # headers are built and installed. CMake's type-size probe misreads wasm32: its sizes are given.
  (cd "$d" && emcmake cmake -S . -B build "${cmake_static[@]}" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR=lib \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 &&
    cmake --build build -j"$jobs" --target jpeg-static &&
    install -m 644 build/libjpeg.a "$prefix/lib/" &&
    install -m 644 build/jconfig.h jpeglib.h jmorecfg.h jerror.h "$prefix/include/") >>"$log" 2>&1
}
step libjpeg build_libjpeg

echo "$versions" >"$prefix/.complete"
rm -rf "$work"
echo "$prefix"
