#!/usr/bin/env bash
# Measures next-word predictions (top-1, top-3 of `nuvaro_host predict`) on the text held out from the word
# pairs, English and Arabic; tools/eval/predict_eval.py says how. Extra options go to both runs, e.g.
# --resources DIR to measure another bundle on the same text.
# Usage: tools/eval/run_predict_eval.sh [predict_eval.py options...]
# Needs npm, a configured build/, the Debian packages sword-text-web, libsword-utils and wordnet-base, and
# the Arabic pair counts ($NUVARO_AR_TEXT_DIR, default ../shared/data/ar_text).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
AR_TEXT_DIR="${NUVARO_AR_TEXT_DIR:-$ROOT/../shared/data/ar_text}"
# shellcheck source=eval_setup.sh
. "$ROOT/tools/eval/eval_setup.sh" nuvaro_host
echo "English:"
python3 "$ROOT/tools/eval/predict_eval.py" --lang en --host "$BUILD/nuvaro_host" --sotu-dir "$work/package" "$@"
echo "Arabic:"
python3 "$ROOT/tools/eval/predict_eval.py" --lang ar --host "$BUILD/nuvaro_host" \
  --arabic-pairs "$AR_TEXT_DIR/ar_bigrams.tsv" "$@"
