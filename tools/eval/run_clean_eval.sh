#!/usr/bin/env bash
# Measures false corrections: the State of the Union addresses of years ending in 7, which are held out of
# the dictionaries (tools/resources/running_text.py), typed without a mistake through the whole keyboard with
# auto-correction on; the newest addresses first, whole sentences up to 20,000 words (about 2 minutes).
# Usage: tools/eval/run_clean_eval.sh [nuvaro_clean_eval options...], e.g. --words 20000 --top 40.
# Needs npm and a configured build/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=eval_setup.sh
. "$ROOT/tools/eval/eval_setup.sh" nuvaro_clean_eval
mapfile -t texts < <(printf '%s\n' "$work"/package/data/???7_*.txt | sort -r)
"$BUILD/nuvaro_clean_eval" "$@" "${texts[@]}"
