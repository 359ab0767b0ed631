#!/usr/bin/env bash
# Builds what the web game links, once, into a cache folder outside the repository:
# Box2D, SDL2, freetype, SDL2_ttf, SDL2_image (stb back end) and SDL2_mixer (WAV, and Ogg Vorbis
# through its bundled stb decoder, so the page can carry compressed sounds), all
# static, from Debian's own source packages, with Debian's emscripten. A library already in the
# cache is not built again. Prints the prefix on its last line.
set -euo pipefail

CACHE=${INKGUARD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/inkguard-web}
PREFIX=$CACHE/prefix
SRC=$CACHE/src
JOBS=${JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs
export DEBIAN_FRONTEND=noninteractive
mkdir -p "$PREFIX" "$SRC"

sudo_if() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
log() { echo "web-deps: $*" >&2; }

need=()
command -v emcc >/dev/null || need+=(emscripten)
command -v dpkg-source >/dev/null || need+=(dpkg-dev)
if [ ${#need[@]} -gt 0 ]; then
  log "installing ${need[*]}"
  sudo_if apt-get install -y -qq "${need[@]}" >/dev/null
fi

# Debian's source packages: a deb-src entry beside the binary one, same mirror and suites.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/inkguard-deb-src.sources
  [ -f "$list" ] && return 0
  local uri
  uri=$(grep -h -m1 -E '^URIs:.*debian/?$' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}' || true)
  [ -n "$uri" ] || uri=$(grep -h -m1 -E '^deb .*debian/? bookworm' /etc/apt/sources.list 2>/dev/null | awk '{print $2}' || true)
  [ -n "$uri" ] || { log "no Debian mirror found in the apt sources"; exit 1; }
  log "adding a deb-src entry for $uri"
  printf 'Types: deb-src\nURIs: %s\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' "$uri" \
    | sudo_if tee "$list" >/dev/null
  sudo_if apt-get update -qq
}

# Unpacks Debian's source of $1 under $SRC and prints its folder.
source_of() {
  local pkg=$1 dir
  dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -1)
  if [ -z "$dir" ]; then
    ensure_deb_src
    (cd "$SRC" && apt-get source -qq "$pkg" >/dev/null 2>&1) || (cd "$SRC" && apt-get source "$pkg" >&2)
    dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -1)
  fi
  [ -n "$dir" ] || { log "source of $pkg not found"; exit 1; }
  echo "$dir"
}

# build NAME SOURCE-PACKAGE [cmake args...]
build() {
  local name=$1 pkg=$2; shift 2
  [ -f "$PREFIX/.done-$name" ] && return 0
  local src
  src=$(source_of "$pkg")
  log "building $name from $(basename "$src")"
  rm -rf "$CACHE/build-$name"
  emcmake cmake -S "$src" -B "$CACHE/build-$name" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    "$@" > "$CACHE/build-$name.log" 2>&1 || { tail -40 "$CACHE/build-$name.log"; exit 1; }
  cmake --build "$CACHE/build-$name" -j "$JOBS" >> "$CACHE/build-$name.log" 2>&1 || { tail -40 "$CACHE/build-$name.log"; exit 1; }
  cmake --install "$CACHE/build-$name" >> "$CACHE/build-$name.log" 2>&1 || { tail -40 "$CACHE/build-$name.log"; exit 1; }
  touch "$PREFIX/.done-$name"
}

build box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
build sdl2_image libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
build sdl2_mixer-ogg libsdl2-mixer -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"

# The header-only libraries come from Debian's -dev packages, copied so that the web build sees
# them without the host's system headers.
if [ ! -f "$PREFIX/.done-headers" ]; then
  for h in glm nlohmann CLI fmt; do
    [ -d "/usr/include/$h" ] || { log "/usr/include/$h missing (run scripts/install-deps.sh)"; exit 1; }
    rm -rf "$PREFIX/hostinclude/$h"; mkdir -p "$PREFIX/hostinclude"; cp -r "/usr/include/$h" "$PREFIX/hostinclude/"
  done
  touch "$PREFIX/.done-headers"
fi
echo "$PREFIX"
