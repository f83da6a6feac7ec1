#!/usr/bin/env bash
# Builds the release game and its Debian package (cpack -G DEB) into the top folder:
#   bash scripts/package.sh        ->  ./cluckwerk_<version>_<arch>.deb
# Install it with `sudo apt-get install ./cluckwerk_*.deb`. Builds for players pass their own
# save cipher: CW_SAVE_KEY=<32 characters> CW_SAVE_IV=<16 characters> bash scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
args=()
if [ -n "${CW_SAVE_KEY:-}" ] || [ -n "${CW_SAVE_IV:-}" ]; then
  args+=("-DCW_SAVE_KEY=${CW_SAVE_KEY:-}" "-DCW_SAVE_IV=${CW_SAVE_IV:-}")
else
  echo "package.sh: using the development save key (set CW_SAVE_KEY and CW_SAVE_IV for a release)" >&2
fi
cmake --preset release "${args[@]}" >/dev/null
cmake --build --preset release --target cluckwerk cw_install_files
out="build/release/package"
rm -rf "$out"
cpack -G DEB --config build/release/CPackConfig.cmake -B "$out"
for deb in "$out"/cluckwerk_*.deb; do
  mv -f "$deb" .
  echo "Built $(basename "$deb")"
  dpkg-deb --field "$(basename "$deb")" Package Version Architecture Depends
done
