#!/usr/bin/env bash
# Style checks of the source tree, run by the test command:
#   - every C++ file is formatted as .clang-format says (clang-format 14, Debian 12's);
#   - the member naming rule of .clang-tidy holds in src/ (clang-tidy 14 over the
#     compile commands of the build given as $1, default build/asan).
# A check whose tool is missing is skipped with a note; other clang versions format
# differently, so only version 14 is used.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/asan}"
status=0

pick() {  # pick <tool>: the version-14 binary, or nothing
    local t="$1"
    if command -v "$t-14" >/dev/null; then echo "$t-14"; return; fi
    if command -v "$t" >/dev/null && "$t" --version | grep -q "version 14\."; then echo "$t"; fi
}

mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h' 2>/dev/null || true)

fmt="$(pick clang-format)"
if [[ -z "$fmt" ]]; then
    echo "lint: clang-format 14 not found, format check skipped"
elif ! "$fmt" --dry-run --Werror "${files[@]}" 2>/tmp/cw-format.$$; then
    grep -E "^[^ ].*: (error|warning):" /tmp/cw-format.$$ | cut -d: -f1 | sort -u | sed 's/^/  not formatted: /'
    echo "lint: run  $fmt -i <file>  (or scripts/format.sh) on the files above"
    status=1
else
    echo "lint: formatting ok (${#files[@]} files)"
fi
rm -f /tmp/cw-format.$$

tidy="$(pick clang-tidy)"
runner="$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)"
if [[ -z "$tidy" || -z "$runner" ]]; then
    echo "lint: clang-tidy 14 not found, naming check skipped"
elif [[ ! -f "$build/compile_commands.json" ]]; then
    echo "lint: $build/compile_commands.json missing (configure the build first)"
    status=1
else
    out="$(mktemp)"
    if "$runner" -clang-tidy-binary "$(command -v "$tidy")" -p "$build" -quiet -j "$(nproc)" \
        "$PWD/src/" >"$out" 2>&1 && ! grep -q "readability-identifier-naming" "$out"; then
        echo "lint: member naming ok"
    else
        grep -E "(warning|error):" "$out" | sort -u | head -50
        echo "lint: member naming check failed (docs/conventions.md says the rule)"
        status=1
    fi
    rm -f "$out"
fi
exit $status
