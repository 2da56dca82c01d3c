#!/usr/bin/env bash
# Measures correction quality on the State of the Union addresses of years ending in 7, which are held
# out of the dictionaries (tools/resources/build_wordlists.py leaves them out).
# Usage: tools/eval/run_eval.sh [nuvaro_eval options...], e.g. --typos edits --words 4000 (the kinds of
# typo: touch, the default; edits; joined; tools/eval/correction_eval.cpp says what each is).
# Needs npm and a configured build/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=eval_setup.sh
. "$ROOT/tools/eval/eval_setup.sh" nuvaro_eval
"$BUILD/nuvaro_eval" "$@" "$work"/package/data/???7_*.txt
