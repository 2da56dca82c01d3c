#!/usr/bin/env bash
# Measures the whole keyboard on everyday texts of the project's own making: the correct texts and common
# typos of tools/eval/data/everyday.tsv, each typed in its field with auto-correction on (under a minute).
# Usage: tools/eval/run_everyday_eval.sh [--resources DIR] [FILE]; FILE defaults to that set, and --resources
# measures another bundle of resources (e.g. a dictionary of a sweep) on the same texts.
# Needs only the build's tools (cmake, ninja, a compiler); builds nuvaro_everyday_eval in build/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${NUVARO_BUILD_DIR:-$ROOT/build}"
arguments=("$@")
file_given=no
for ((i = 0; i < ${#arguments[@]}; i++)); do
  case "${arguments[i]}" in
    --resources) i=$((i + 1)) ;;
    *) file_given=yes ;;
  esac
done
if [[ $file_given == no ]]; then
  arguments+=("$ROOT/tools/eval/data/everyday.tsv")
fi
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target nuvaro_everyday_eval >/dev/null
"$BUILD/nuvaro_everyday_eval" "${arguments[@]}"
