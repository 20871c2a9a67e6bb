#!/usr/bin/env bash
# Builds Epochs for the browser into build-web/ (the page, its script, the
# WebAssembly and the data) and, with --serve, serves it on 127.0.0.1 with
# the headers its threads need. The libraries (SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer, FreeType, HarfBuzz, zlib, Ogg and Vorbis) are built once from Debian's own
# source packages with Debian's emscripten into a cache folder
# ($EPOCHS_WEB_CACHE, by default ~/.cache/epochs-web) and reused after.
#   scripts/web.sh [--serve [PORT]]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
JOBS=${EPOCHS_JOBS:-$(nproc)}
scripts/install-deps.sh --web

CACHE=${EPOCHS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/epochs-web}
PREFIX=$CACHE/prefix
# The recipe below, by its hash: a change to it builds the libraries anew.
RECIPE=$(sed -n '/^# -- libraries --/,/^# -- end of libraries --/p' "$0" | sha256sum | cut -c1-16)
export NODE_PATH=/usr/share/nodejs   # emscripten's own modules, whatever node is on the PATH
# emscripten builds the system libraries a build asks for once into its cache;
# where that folder cannot be written, into ours.
[ -w /usr/share/emscripten/cache ] || export EM_CACHE=$CACHE/emscripten

# -- libraries --
build_libraries() {
  rm -rf "$CACHE/src" "$CACHE/build" "$PREFIX"
  mkdir -p "$CACHE/apt/lists/partial" "$CACHE/apt/cache/archives/partial" "$CACHE/src" "$CACHE/build" "$PREFIX"
  # A private apt state with the same suites as source packages: the system's
  # own configuration is left alone.
  sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$CACHE/apt/sources.sources"
  local apt=(-o Dir::Etc::SourceList="$CACHE/apt/sources.sources" -o Dir::Etc::SourceParts=/nonexistent
             -o Dir::State::Lists="$CACHE/apt/lists" -o Dir::Cache="$CACHE/apt/cache")
  apt-get "${apt[@]}" -qq update
  (cd "$CACHE/src" &&
   apt-get "${apt[@]}" -qq source --download-only libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz zlib libogg libvorbis &&
   for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done)
  local src=$CACHE/src build=$CACHE/build
  local cm=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX"
            -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-pthread -DCMAKE_CXX_FLAGS=-pthread)
  (cd "$src"/zlib-[0-9]*/ && CFLAGS="-O2 -pthread" emconfigure ./configure --static --prefix="$PREFIX" >/dev/null &&
   emmake make -j "$JOBS" libz.a >/dev/null && emmake make install >/dev/null)
  lib() { local name=$1; shift; emcmake cmake -S "$src"/$name-[0-9]*/ -B "$build/$name" "${cm[@]}" "$@" >/dev/null &&
          cmake --build "$build/$name" -j "$JOBS" >/dev/null && cmake --install "$build/$name" >/dev/null; }
  lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_PTHREADS=ON -DSDL_TEST=OFF
  # The music: Ogg Vorbis, read as it plays (vorbisfile). Ogg by its own
  # configure, told it cross-compiles (its CMake build cannot run its size
  # checks under the browser's compiler); Vorbis's decoder files compiled as
  # they are (its configure adds x86 flags that compiler refuses).
  (cd "$src"/libogg-[0-9]*/ && CFLAGS="-O2 -pthread" emconfigure ./configure --host=i686-pc-linux-gnu \
     --disable-shared --enable-static --prefix="$PREFIX" >/dev/null && emmake make -j "$JOBS" >/dev/null &&
   emmake make install >/dev/null)
  (cd "$src"/libvorbis-[0-9]*/lib &&
   files="mdct.c smallft.c block.c envelope.c window.c lsp.c lpc.c analysis.c synthesis.c psy.c info.c floor1.c
     floor0.c res0.c mapping0.c registry.c codebook.c sharedbook.c lookup.c bitrate.c" &&
   emcc -O2 -pthread -I../include -I"$PREFIX/include" -c $files vorbisfile.c &&
   emar rcs "$PREFIX/lib/libvorbis.a" ${files//.c/.o} && emar rcs "$PREFIX/lib/libvorbisfile.a" vorbisfile.o &&
   mkdir -p "$PREFIX/include/vorbis" && cp ../include/vorbis/*.h "$PREFIX/include/vorbis/")
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\nName: vorbisfile\nDescription: vorbisfile for the browser\nVersion: 1.3.7\nRequires: ogg\nLibs: -L${libdir} -lvorbisfile -lvorbis\nCflags: -I${includedir}\n' \
    "$PREFIX" > "$PREFIX/lib/pkgconfig/vorbisfile.pc"
  lib freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
      -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
  lib harfbuzz -DHB_HAVE_FREETYPE=ON -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
      -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" -DHB_BUILD_SUBSET=OFF
  lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
  # Pictures: PNG through stb_image and SVG through SDL_image's own reader.
  lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
      -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
      -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
  lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
      -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_VORBIS=STB
  # Their CMake builds install no pkg-config files for static libraries; the game's build reads those.
  local entry name package req version
  for entry in "SDL2_image:libsdl2-image:" "SDL2_ttf:libsdl2-ttf:harfbuzz freetype2" "SDL2_mixer:libsdl2-mixer:"; do
    IFS=: read -r name package req <<<"$entry"
    version=$(basename "$src"/$package-[0-9]*/); version=${version#$package-}; version=${version%%+*}
    printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\nName: %s\nDescription: %s for the browser\nVersion: %s\nRequires: sdl2 %s\nLibs: -L${libdir} -l%s\nCflags: -I${includedir}/SDL2\n' \
      "$PREFIX" "$name" "$name" "$version" "$req" "$name" > "$PREFIX/lib/pkgconfig/$name.pc"
  done
  # nlohmann_json is headers only: the system's copy serves.
  mkdir -p "$PREFIX/share/cmake" && cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  echo "$RECIPE" > "$PREFIX/recipe"
}
# -- end of libraries --

if [ "$(cat "$PREFIX/recipe" 2>/dev/null)" != "$RECIPE" ]; then
  echo "== the libraries for the browser (once, into $CACHE) =="
  build_libraries
fi

echo "== the game for the browser =="
PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DEPOCHS_TESTS=OFF -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
  -Dnlohmann_json_DIR="$PREFIX/share/cmake/nlohmann_json" -DCMAKE_CXX_FLAGS=-pthread -DCMAKE_C_FLAGS=-pthread >/dev/null
cmake --build build-web -j "$JOBS" --target epochs
echo "built $ROOT/build-web/index.html"

if [ "${1:-}" = "--serve" ]; then
  exec python3 web/serve.py build-web "${2:-8080}"
fi
