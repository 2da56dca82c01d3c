#!/usr/bin/env bash
# Per-key latency of this tree's engine next to that of another revision, measured side by side: the
# same bridge benchmark (bench/bridge_bench.cpp of this tree) is built against both engines and run in
# turns, base then current, ROUNDS times, over the same dictionaries (this tree's resources/). Prints
# every round and, per benchmark and engine, the median over the rounds of the median and 99th
# percentile per request.
#
# Usage: tools/eval/compare_bench.sh BASE_REV [ROUNDS]      (ROUNDS defaults to 3)
# Set NUVARO_BENCH_WORDS to type fewer words, NUVARO_COMPARE_WORK=DIR to keep and reuse the builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=tools/eval/revision/revision_builds.sh
source "$ROOT/tools/eval/revision/revision_builds.sh"

revision_compare_bench revision_bridge_bench 'KeyByKey' "$@"

python3 - "$WORK" "$ROUNDS" "$BASE_REV" <<'PY'
import json, statistics, sys
work, rounds, rev = sys.argv[1], int(sys.argv[2]), sys.argv[3]
figures = {}
for side in ("base", "current"):
    for r in range(1, rounds + 1):
        with open(f"{work}/revision_bridge_bench-{side}-{r}.json") as f:
            for b in json.load(f)["benchmarks"]:
                name = b["name"].split("/")[0]
                figures.setdefault(name, {}).setdefault(side, []).append((b["median_us"], b["p99_us"]))
print(f"\nper-key latency in microseconds, base = {rev}, current = this tree ({rounds} rounds)")
for name, sides in figures.items():
    print(f"\n{name}")
    for r in range(rounds):
        row = "  ".join(f"{side} median {sides[side][r][0]:8.1f} p99 {sides[side][r][1]:8.1f}" for side in ("base", "current"))
        print(f"  round {r + 1}: {row}")
    med = {side: [statistics.median(v[i] for v in sides[side]) for i in (0, 1)] for side in sides}
    print(f"  median of rounds: base median {med['base'][0]:.1f} p99 {med['base'][1]:.1f}; "
          f"current median {med['current'][0]:.1f} p99 {med['current'][1]:.1f}; "
          f"speed-up {med['base'][0] / med['current'][0]:.2f}x (median), {med['base'][1] / med['current'][1]:.2f}x (p99)")
PY
