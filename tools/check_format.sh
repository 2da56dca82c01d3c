#!/usr/bin/env bash
# Checks that C++ sources are formatted as .clang-format says, changing nothing; lists each file that is
# not and exits 1, or 0 when all are.
#
#   tools/check_format.sh                 every C++ source git tracks
#   tools/check_format.sh --since REV     only those added or changed since REV, committed or not
#
# Generated files ("Do not edit" in their first lines) are left as their generator writes them.
# To format a file: clang-format -i FILE (or, for the lines of a change only, git clang-format REV).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
CLANG_FORMAT="${CLANG_FORMAT:-clang-format}"

files=()
case "${1:-}" in
  "")
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc') ;;
  --since)
    [ $# -eq 2 ] || { echo "usage: $0 [--since REV]" >&2; exit 2; }
    mapfile -t files < <({ git diff --name-only --diff-filter=ACMR "$2" -- '*.cpp' '*.h' '*.hpp' '*.cc';
                           git ls-files --others --exclude-standard -- '*.cpp' '*.h' '*.hpp' '*.cc'; } | sort -u) ;;
  *)
    echo "usage: $0 [--since REV]" >&2; exit 2 ;;
esac

command -v "$CLANG_FORMAT" >/dev/null || { echo "check_format: $CLANG_FORMAT not found" >&2; exit 2; }
checked=()
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  # Generated sources keep their generator's layout, so regenerating them never needs a format pass.
  head -n 5 "$file" | grep -qi 'do not edit' && continue
  checked+=("$file")
done
# clang-format takes many files at once and names each it would change in a line "FILE:LINE:COL: error:
# ..."; a start of clang-format costs more than formatting a file, so each takes a batch, as many batches
# at once as there are cores.
status=0
output="$(printf '%s\0' "${checked[@]}" |
  xargs -0 -r -n 64 -P "${NUVARO_JOBS:-$(nproc)}" "$CLANG_FORMAT" --dry-run --Werror --style=file 2>&1 >/dev/null)" ||
  status=$?
report="$(printf '%s\n' "$output" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/not formatted: \1/p' | sort -u)"
if [ -z "$report" ] && { [ "$status" -ne 0 ] || [ -n "$output" ]; }; then
  # It failed without naming a file: clang-format itself failed (its configuration, say).
  echo "$output" >&2
  echo "check_format: $CLANG_FORMAT failed" >&2
  exit 2
fi
if [ -n "$report" ]; then
  echo "$report"
  echo "check_format: $(printf '%s\n' "$report" | wc -l) of ${#files[@]} files need clang-format" >&2
  exit 1
fi
echo "check_format: ${#files[@]} files formatted as .clang-format says"
