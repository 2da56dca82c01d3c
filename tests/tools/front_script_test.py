#!/usr/bin/env python3
"""The front script ./nuvaro on a build directory of its own: a command whose program has steps left to build
says so once on standard error, with about how long they take, before the program runs; one whose program
is current says nothing."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# A configured build directory whose "nuvaro_type" is a script that echoes its arguments, built after
# `steps - 1` other steps it depends on.
BUILD_NINJA = """rule touch
  command = touch $out
rule tool
  command = printf '#!/bin/sh\\necho ran "$$@"\\n' > $out && chmod +x $out
"""


class FrontScriptTest(unittest.TestCase):
    def build_dir(self, steps):
        build = tempfile.mkdtemp(prefix="front-script-")
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", build], check=True))
        parts = [f"part{i}" for i in range(steps - 1)]
        with open(os.path.join(build, "build.ninja"), "w") as out:
            out.write(BUILD_NINJA)
            for part in parts:
                out.write(f"build {part}: touch\n")
            out.write(f"build nuvaro_type: tool {' '.join(parts)}\n")
        open(os.path.join(build, "CMakeCache.txt"), "w").close()
        return build

    def type(self, build, jobs):
        env = dict(os.environ, NUVARO_BUILD_DIR=build, NUVARO_JOBS=str(jobs))
        env.pop("NINJA_STATUS", None)
        return subprocess.run([os.path.join(ROOT, "nuvaro"), "type", "x", "y"], capture_output=True, text=True,
                              env=env, timeout=120)

    def test_a_build_is_said_once_and_a_current_program_runs_silently(self):
        cases = [
            (1, 2, "1 step on 2 cores: a few seconds"),
            (30, 1, "30 steps on 1 core: under a minute"),
            (200, 2, "200 steps on 2 cores: about 3 minutes"),
            (200, 8, "200 steps on 8 cores: under a minute"),
        ]
        for steps, jobs, said in cases:
            with self.subTest(steps=steps, jobs=jobs):
                build = self.build_dir(steps)
                first = self.type(build, jobs)
                self.assertEqual(first.returncode, 0, first.stderr)
                self.assertEqual(first.stdout, "ran x y\n")
                self.assertEqual(first.stderr,
                                 f"nuvaro: building nuvaro_type first ({said}, less with ccache)\n")
                again = self.type(build, jobs)
                self.assertEqual(again.returncode, 0, again.stderr)
                self.assertEqual(again.stdout, "ran x y\n")
                self.assertEqual(again.stderr, "")


if __name__ == "__main__":
    unittest.main()
