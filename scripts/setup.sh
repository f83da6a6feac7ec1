#!/usr/bin/env bash
# Installs every Debian package that building, testing and playing Cluckwerk needs.
# As root it runs apt-get; otherwise it prints the command to run.
# With --fuzz it adds the optional fuzzing tools (clang and its libFuzzer runtime); without
# them the "fuzz" test is skipped.
set -euo pipefail
PKGS=(
  g++ cmake ninja-build pkg-config          # compiler and build
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev   # window, input, rendering, text, PNG
  librsvg2-dev                              # SVG art rasterised at device scale
  libbox2d-dev                              # egg physics
  libopenal-dev                             # sound (OpenAL Soft)
  nlohmann-json3-dev                        # save file and content JSON
  libssl-dev                                # AES-256-CBC of the save file
  fonts-quicksand                           # UI font
  libgtest-dev libgmock-dev libbenchmark-dev # tests and benchmarks
  xvfb xauth xfonts-base                    # the real window on a virtual display (fonts for its message boxes)
  help2man                                  # the man page, made from --help
  dpkg-dev file                             # the Debian package's computed Depends (dpkg-shlibdeps)
  desktop-file-utils appstream strace       # install tests: validators, files the game opens
)
if [ "${1:-}" = "--fuzz" ]; then
  PKGS+=(clang-14 libclang-rt-14-dev)       # optional: libFuzzer targets (scripts/fuzz.sh)
fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Cluckwerk needs these packages; install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
