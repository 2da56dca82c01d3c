#!/usr/bin/env python3
"""The builds that measure this tree's benchmarks against another revision (tools/eval/revision): each
benchmark they build links every library its own definition links, and a build that fails says what broke
instead of ending in silence."""

import os
import re
import subprocess
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
REVISION_CMAKE = os.path.join(ROOT, "tools", "eval", "revision", "CMakeLists.txt")
GROUPS = os.path.join(ROOT, "cmake", "groups")


def benchmark_deps():
    """Each benchmark's DEPS, as cmake/groups declares them."""
    deps = {}
    for name in sorted(os.listdir(GROUPS)):
        with open(os.path.join(GROUPS, name)) as f:
            text = f.read()
        for call in re.finditer(r"nuvaro_add_benchmark\((\w+)(.*?)\)", text, re.S):
            words = call.group(2).split()
            deps[call.group(1)] = set(words[words.index("DEPS") + 1:]) if "DEPS" in words else set()
    return deps


def revision_links():
    """What the revision build links each of its executables with."""
    with open(REVISION_CMAKE) as f:
        text = f.read()
    return {m.group(1): set(m.group(2).split()) - {"PRIVATE"}
            for m in re.finditer(r"target_link_libraries\((\w+)(.*?)\)", text, re.S)}


class RevisionBuildsTest(unittest.TestCase):
    def test_each_benchmark_links_what_its_own_definition_links(self):
        deps, links = benchmark_deps(), revision_links()
        for benchmark in ("bridge_bench", "keyboard_bench"):
            with self.subTest(benchmark=benchmark):
                self.assertIn(benchmark, deps)
                self.assertLessEqual(deps[benchmark], links["revision_" + benchmark])

    def test_a_failed_build_shows_its_lines_and_exits_2(self):
        # A tree of one commit whose benchmark fails to build, saying why on standard output as a compiler does.
        tree = tempfile.mkdtemp(prefix="revision-builds-")
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", tree], check=True))
        os.makedirs(os.path.join(tree, "tools", "eval", "revision"))
        with open(os.path.join(tree, "tools", "eval", "revision", "CMakeLists.txt"), "w") as f:
            f.write('cmake_minimum_required(VERSION 3.25)\nproject(broken NONE)\n'
                    'add_custom_target(revision_bridge_bench COMMAND echo "the engine does not build here"'
                    ' COMMAND false)\n')
        git = ["git", "-C", tree, "-c", "user.name=test", "-c", "user.email=test@localhost"]
        subprocess.run(git + ["init", "-q"], check=True)
        subprocess.run(git + ["add", "."], check=True)
        subprocess.run(git + ["commit", "-q", "-m", "broken"], check=True)
        script = ('ROOT="$1"; WORK="$2"; source "$3"; revision_build_both HEAD revision_bridge_bench')
        run = subprocess.run(["bash", "-c", script, "bash", tree, os.path.join(tree, "work"),
                              os.path.join(ROOT, "tools", "eval", "revision", "revision_builds.sh")],
                             capture_output=True, text=True, timeout=120)
        subprocess.run(["git", "-C", tree, "worktree", "prune"], check=True)
        self.assertEqual(run.returncode, 2, run.stderr)
        self.assertIn("the engine does not build here", run.stderr)
        self.assertIn("building revision_bridge_bench against the base engine failed", run.stderr)


if __name__ == "__main__":
    unittest.main()
