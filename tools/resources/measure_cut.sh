#!/usr/bin/env bash
# Prints, for each candidate cut of the added English words, how many known misspellings it would make into
# dictionary words (tools/resources/misspelling_cut.py; about five minutes). The misspelling lists are
# fetched into a scratch folder, read and removed: they never feed what is shipped.
# Usage: tools/resources/measure_cut.sh        Needs: python3, npm, the Debian package scowl.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
FREQ_DIR="${NUVARO_WORDFREQ_DIR:-$ROOT/../shared/data/wordfreq}"
# shellcheck source=npm_packages.sh
. "$ROOT/tools/resources/npm_packages.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fetch_npm_set "$work/names" "${NAME_PACKAGES[@]}" "${MEASURED_NAME_PACKAGES[@]}"
fetch_npm_set "$work/misspellings" "${MISSPELLING_PACKAGES[@]}"
python3 "$ROOT/tools/resources/misspelling_cut.py" --freq-dir "$FREQ_DIR" --names-dir "$work/names" \
  --misspellings-dir "$work/misspellings"
