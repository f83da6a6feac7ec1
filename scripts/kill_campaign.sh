#!/usr/bin/env bash
# Kills the real game at random moments, round after round, and checks each time that
# the farm on disk is whole and the next start continues it (tests/core/save/kill_test.cpp).
#
#   scripts/kill_campaign.sh                  2000 rounds on the release build
#   scripts/kill_campaign.sh 10000            that many rounds
#   scripts/kill_campaign.sh 500 asan         on the sanitizer build
#   CW_KILL_SEED=7 scripts/kill_campaign.sh   other kill moments
#
# Builds what it needs first. Prints the rounds, how many kills landed while the game ran
# and how many inside a save; exits non-zero at the first round that lost anything.
set -euo pipefail
cd "$(dirname "$0")/.."
ROUNDS=${1:-2000}
PRESET=${2:-release}
case "$ROUNDS" in ''|*[!0-9]*) echo "usage: $0 [ROUNDS] [release|asan|debug]" >&2; exit 2 ;; esac
[ -d "build/$PRESET" ] || cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j8 --target cluckwerk test_core_save >/dev/null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
CW_KILL_ROUNDS=$ROUNDS CW_KILL_SEED=${CW_KILL_SEED:-$RANDOM} \
  "build/$PRESET/tests/test_core_save" --gtest_filter='KillTest.*' --gtest_brief=0
