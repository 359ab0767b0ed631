#!/usr/bin/env bash
# Installs the Debian packages the build needs. Quiet and quick when all is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libbox2d-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libglm-dev nlohmann-json3-dev libcli11-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-wqy-microhei
  python3
)

# `make fuzz` builds the libFuzzer targets with clang.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
# `make bench` counts the game's instructions with valgrind.
if [ "${1:-}" = "--bench" ]; then
  packages+=(valgrind)
fi
# `make web` builds with Debian's emscripten from Debian's source packages, cuts the fonts down
# (fonttools), encodes the sounds (vorbis-tools) and precompresses the files (brotli); `make
# test-web` drives the page in Debian's chromium with node modules that npm installs. Debian's
# nodejs comes without npm: its own package is added unless a node installed otherwise has one.
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten dpkg-dev chromium nodejs fonttools vorbis-tools brotli)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" > /tmp/inkguard-apt.log 2>&1 \
  || { cat /tmp/inkguard-apt.log; exit 1; }
