#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz) and runs them.
#
#   scripts/fuzz.sh                 run each target for 10 minutes
#   scripts/fuzz.sh --time 60       ... for 60 seconds each
#   scripts/fuzz.sh --short         a short run of each (the CTest "fuzz" test)
#   scripts/fuzz.sh save            only the save target (save, content)
#
# The seed corpus lives in fuzz/corpus/<target>; new inputs the fuzzer finds go to
# build/fuzz/corpus/<target>, crashes to build/fuzz/crashes/<target>. Exits 77 (skipped)
# when clang or its fuzzer runtime is missing: install clang-14 and libclang-rt-14-dev.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=600
TARGETS=()
while [ $# -gt 0 ]; do
  case "$1" in
    --short) SECONDS_EACH=${CW_FUZZ_SHORT_SECONDS:-30} ;;
    --time) SECONDS_EACH="$2"; shift ;;
    save|content) TARGETS+=("$1") ;;
    *) echo "usage: $0 [--short | --time SECONDS] [save] [content]" >&2; exit 2 ;;
  esac
  shift
done
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(save content)

CXX=""
for c in clang++-14 clang++; do
  if command -v "$c" >/dev/null 2>&1; then CXX=$(command -v "$c"); break; fi
done
if [ -z "$CXX" ]; then
  echo "fuzz: clang is not installed (apt-get install clang-14 libclang-rt-14-dev); skipped" >&2
  exit 77
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe/p.cpp"
if ! "$CXX" -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  echo "fuzz: $CXX has no fuzzer runtime (apt-get install libclang-rt-14-dev); skipped" >&2
  exit 77
fi

B=build/fuzz
# Only the core layers are built (clang 14 cannot build the coroutine-heavy game folders).
cmake -S . -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$CXX" -DCW_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >"$B.configure.log" 2>&1 \
  || { cat "$B.configure.log" >&2; exit 1; }
cmake --build "$B" -j"${CW_FUZZ_JOBS:-8}" --target $(printf 'fuzz_%s ' "${TARGETS[@]}") >"$B.build.log" 2>&1 \
  || { tail -40 "$B.build.log" >&2; exit 1; }

status=0
for t in "${TARGETS[@]}"; do
  mkdir -p "$B/corpus/$t" "$B/crashes/$t"
  max_len=16384
  extra=()
  [ "$t" = content ] && max_len=262144
  [ -f "fuzz/$t.dict" ] && extra+=(-dict="fuzz/$t.dict")
  echo "fuzz: $t for ${SECONDS_EACH}s"
  log="$B/$t-$(date +%Y%m%dT%H%M%S)-$$.log"
  # No allocation stacks (half the time per input); rerun a crash input to see them.
  if ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:malloc_context_size=0 UBSAN_OPTIONS=print_stacktrace=1 \
     "$B/fuzz_$t" "$B/corpus/$t" "fuzz/corpus/$t" -max_total_time="$SECONDS_EACH" -max_len="$max_len" \
       -timeout=20 -rss_limit_mb=3072 -print_final_stats=1 -artifact_prefix="$B/crashes/$t/" "${extra[@]}" \
       >"$log" 2>&1; then
    grep -aE "^#[0-9]+.*(DONE|pulse|NEW|REDUCE)" "$log" | tail -1 || true
    grep -aE "stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb" "$log" || true
  else
    status=1
    echo "fuzz: $t FOUND A PROBLEM; the input is in $B/crashes/$t:" >&2
    grep -avE "^#[0-9]+" "$log" | tail -60 >&2
  fi
done
exit $status
