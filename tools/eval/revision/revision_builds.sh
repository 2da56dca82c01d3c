# Shared by tools/eval/compare_dumps.sh and tools/eval/compare_bench.sh (sourced, not run): builds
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
    cmake -S "$ROOT/tools/eval/revision" -B "$WORK/$side-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DNUVARO_TREE="$tree" >/dev/null || exit 2
    cmake --build "$WORK/$side-build" -j "${NUVARO_JOBS:-$(nproc)}" --target "$@" >/dev/null || exit 2
  done
}
