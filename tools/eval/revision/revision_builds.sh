# Shared by the comparison scripts of tools/eval/ (sourced, not run): builds
# this tree's measuring programs twice through tools/eval/revision/CMakeLists.txt, once against a
# checkout of another revision ("base") and once against this tree ("current").
# Expects ROOT (this tree); sets WORK.

revision_work_dir() {
  if [ -n "${NUVARO_COMPARE_WORK:-}" ]; then
    WORK="$NUVARO_COMPARE_WORK"
    mkdir -p "$WORK"
  else
    WORK="$(mktemp -d)"
    trap 'revision_cleanup' EXIT
  fi
}

revision_cleanup() {
  if [ -d "$WORK/base-tree" ]; then
    git -C "$ROOT" worktree remove --force "$WORK/base-tree" >/dev/null 2>&1 || true
  fi
  rm -rf "$WORK"
}

# revision_build_both BASE_REV TARGET...
revision_build_both() {
  local rev="$1"; shift
  local commit
  commit="$(git -C "$ROOT" rev-parse --verify --quiet "$rev^{commit}")" ||
    { echo "unknown revision: $rev" >&2; exit 2; }
  # A kept work directory is reused only for the same base commit.
  if [ -d "$WORK/base-tree" ] && [ "$(git -C "$WORK/base-tree" rev-parse HEAD)" != "$commit" ]; then
    git -C "$ROOT" worktree remove --force "$WORK/base-tree"
    rm -rf "$WORK/base-build"
  fi
  if [ ! -d "$WORK/base-tree" ]; then
    git -C "$ROOT" worktree add --detach "$WORK/base-tree" "$commit" >/dev/null 2>&1 ||
      { echo "cannot check out $rev" >&2; exit 2; }
  fi
  local side tree
  for side in base current; do
    tree=$([ "$side" = base ] && echo "$WORK/base-tree" || echo "$ROOT")
    echo "==> building the $side engine ($([ "$side" = base ] && echo "$rev" || echo "this tree"))"
    # The build's own lines are kept aside and shown only when it fails: they name what broke.
    if ! { cmake -S "$ROOT/tools/eval/revision" -B "$WORK/$side-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
             -DNUVARO_TREE="$tree" &&
           cmake --build "$WORK/$side-build" -j "${NUVARO_JOBS:-$(nproc)}" --target "$@"; } >"$WORK/$side-build.log" 2>&1
    then
      cat "$WORK/$side-build.log" >&2
      echo "building $* against the $side engine failed" >&2
      exit 2
    fi
  done
}

# revision_bench_rounds ROUNDS TARGET FILTER: runs the benchmark TARGET of both builds in turns, base then
# current, ROUNDS times, so both sides share the machine's drifts; round R of SIDE goes to
# $WORK/TARGET-SIDE-R.json.
revision_bench_rounds() {
  local rounds="$1" target="$2" filter="$3" round side
  export NUVARO_RESOURCES_DIR="$ROOT/resources"
  for round in $(seq 1 "$rounds"); do
    for side in base current; do
      echo "==> round $round, $side"
      "$WORK/$side-build/$target" --benchmark_filter="$filter" \
        --benchmark_out="$WORK/$target-$side-$round.json" --benchmark_out_format=json >/dev/null
    done
  done
}

# revision_compare_bench TARGET FILTER BASE_REV [ROUNDS]: a comparison script's whole measure: checks its
# arguments, builds TARGET against BASE_REV and this tree, and runs ROUNDS rounds (3 unless given); sets
# BASE_REV and ROUNDS for the script's report.
revision_compare_bench() {
  local target="$1" filter="$2"; shift 2
  [ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 BASE_REV [ROUNDS]" >&2; exit 2; }
  BASE_REV="$1"
  ROUNDS="${2:-3}"
  revision_work_dir
  revision_build_both "$BASE_REV" "$target"
  revision_bench_rounds "$ROUNDS" "$target" "$filter"
}
