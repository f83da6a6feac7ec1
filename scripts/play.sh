#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

# The game's window needs a display; say so up front rather than play where nobody sees.
needs_window=1
for a in "$@"; do
  case "$a" in
    --headless|--screenshot|--help|-h|--version|--print-economy) needs_window=0 ;;
  esac
done
if [ "$needs_window" -eq 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  cat >&2 <<'MSG'
There is no display here (DISPLAY and WAYLAND_DISPLAY are not set), so the game's window
cannot be shown. To play on this machine:
  xvfb-run -a bash scripts/play.sh        the window on a virtual display (Xvfb)
  bash scripts/play.sh --headless --seconds 600 --autoplay
                                          no window: a built-in player plays ten minutes
Or log in with a display (a desktop session, or ssh -X) and run bash scripts/play.sh again.
MSG
  exit 1
fi

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target cluckwerk
exec ./build/release/cluckwerk "$@"
