#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer build, runs every test, then checks the
# layout and the naming rule of the code (scripts/lint.sh; skipped without clang 14).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j"$(nproc)" "$@"
bash scripts/lint.sh build/asan
