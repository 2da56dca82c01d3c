#!/usr/bin/env bash
# The cost of a key press against the length of the text before the cursor, for this tree's keyboard and
# another revision's, side by side: the keyboard benchmark of this tree (bench/keyboard_bench.cpp, the same
# word typed after 100, 1,000 and 10,000 characters of text in the host's field) is built against both
# keyboards and run in turns, base then current, ROUNDS times. Prints every round and, per length and
# keyboard, the median over the rounds of the median and 99th percentile per press, and how much dearer a
# press after 10,000 characters is than one after 100.
#
# Usage: tools/eval/compare_keyboard_bench.sh BASE_REV [ROUNDS]      (ROUNDS defaults to 3)
# Set NUVARO_COMPARE_WORK=DIR to keep and reuse the builds, NUVARO_JOBS to bound the build's jobs.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=tools/eval/revision/revision_builds.sh
source "$ROOT/tools/eval/revision/revision_builds.sh"

revision_compare_bench revision_keyboard_bench 'AfterExistingText' "$@"

python3 - "$WORK" "$ROUNDS" "$BASE_REV" <<'PY'
import json, statistics, sys
work, rounds, rev = sys.argv[1], int(sys.argv[2]), sys.argv[3]
figures = {}
for side in ("base", "current"):
    for r in range(1, rounds + 1):
        with open(f"{work}/revision_keyboard_bench-{side}-{r}.json") as f:
            for b in json.load(f)["benchmarks"]:
                length = int(b["characters_before"])
                figures.setdefault(length, {}).setdefault(side, []).append((b["median_us"], b["p99_us"]))
lengths = sorted(figures)
print(f"\nper-press latency in microseconds after N characters, base = {rev}, current = this tree ({rounds} rounds)")
for r in range(rounds):
    print(f"\nround {r + 1}")
    for n in lengths:
        row = "  ".join(f"{side} median {figures[n][side][r][0]:8.1f} p99 {figures[n][side][r][1]:8.1f}" for side in ("base", "current"))
        print(f"  {n:>6}: {row}")
med = {n: {side: [statistics.median(v[i] for v in figures[n][side]) for i in (0, 1)] for side in ("base", "current")} for n in lengths}
print("\nmedian of rounds")
print(f"  {'N':>6}  {'base median':>12} {'base p99':>10}  {'current median':>15} {'current p99':>12}")
for n in lengths:
    b, c = med[n]["base"], med[n]["current"]
    print(f"  {n:>6}  {b[0]:12.1f} {b[1]:10.1f}  {c[0]:15.1f} {c[1]:12.1f}")
first, last = lengths[0], lengths[-1]
for side in ("base", "current"):
    m = med[last][side][0] / med[first][side][0]
    p = med[last][side][1] / med[first][side][1]
    print(f"  {side}: a press after {last} characters costs {m:.2f}x (median), {p:.2f}x (p99) one after {first}")
PY
