#!/usr/bin/env bash
# Checks that this tree's engine answers exactly as the engine of another revision: both type the same
# words key by key over the same dictionaries (this tree's resources/), and every suggestion list,
# score, type with its flags, and next-word prediction must be byte for byte the same.
#
# Usage: tools/eval/compare_dumps.sh BASE_REV [COUNT]
#   BASE_REV  any revision git knows (main, a commit, a tag)
#   COUNT     words typed per language (default 10000), spread evenly over resources/<lang>/words.tsv
# Builds BASE_REV in a temporary worktree and both engines with tools/eval/revision/CMakeLists.txt.
# Set NUVARO_COMPARE_WORK=DIR to keep the builds and dumps in DIR and reuse them on the next run.
# Exit status 0 when the dumps are identical, 1 when they differ, 2 on a usage or build failure.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=tools/eval/revision/revision_builds.sh
source "$ROOT/tools/eval/revision/revision_builds.sh"

[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 BASE_REV [COUNT]" >&2; exit 2; }
BASE_REV="$1"
COUNT="${2:-10000}"

revision_work_dir
revision_build_both "$BASE_REV" revision_dump

status=0
for lang in en ar; do
  locale=$([ "$lang" = en ] && echo en_US || echo ar_SA)
  for side in base current; do
    echo "==> dumping $lang with the $side engine ($COUNT words)"
    "$WORK/$side-build/revision_dump" --lang "$lang" --dictionary "$ROOT/resources/$locale.dic" \
      --keys "$ROOT/resources" --words "$ROOT/resources/$locale/words.tsv" --count "$COUNT" \
      --out "$WORK/$lang-$side.txt" >/dev/null
  done
  if cmp -s "$WORK/$lang-base.txt" "$WORK/$lang-current.txt"; then
    echo "$lang: identical ($(wc -l <"$WORK/$lang-current.txt") lines)"
  else
    echo "$lang: DIFFERENT; first differing lines (< $BASE_REV, > this tree):"
    diff "$WORK/$lang-base.txt" "$WORK/$lang-current.txt" | head -n 20 || true
    status=1
  fi
done
exit "$status"
