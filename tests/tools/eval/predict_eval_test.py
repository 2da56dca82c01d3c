#!/usr/bin/env python3
"""The next-word measure against the real host: every held-out pair counts, a first word with a character
that no key types included (the keyboard sends such a word before the typed one from the host's text); a
failure of the host stops the run.

    predict_eval_test.py NUVARO_HOST
"""

import collections
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # the import below leaves nothing in the source tree

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools", "eval"))

import predict_eval  # noqa: E402

HOST = None


class PredictionsTest(unittest.TestCase):
    def test_every_word_before_is_answered_and_a_failure_stops_the_run(self):
        env = dict(os.environ)
        # "أجل" and "أنا": the Arabic pages have no key for أ, yet the bar offers both; "من" is typed and known.
        self.assertNotEqual(predict_eval.predictions(HOST, "ar", env, "\u0623\u062c\u0644"), [])
        self.assertIsInstance(predict_eval.predictions(HOST, "ar", env, "\u0623\u0646\u0627"), list)
        self.assertIsInstance(predict_eval.predictions(HOST, "en", env, "caf\u00e9"), list)
        self.assertNotEqual(predict_eval.predictions(HOST, "ar", env, "\u0645\u0646"), [])
        self.assertNotEqual(predict_eval.predictions(HOST, "en", env, "of"), [])
        with tempfile.TemporaryDirectory() as empty:
            env["NUVARO_RESOURCES_DIR"] = empty
            with self.assertRaises(RuntimeError):
                predict_eval.predictions(HOST, "en", env, "of")


class TallyTest(unittest.TestCase):
    def test_every_pair_counts(self):
        pairs = collections.Counter({("of", "the"): 5, ("of", "a"): 2, ("of", "Course"): 1,
                                     ("caf\u00e9", "au"): 3, ("zzz", "top"): 4})
        answers = {"of": ["the", "course", "a"], "caf\u00e9": ["au"], "zzz": []}
        tally = predict_eval.tally_pairs(pairs, answers)
        self.assertEqual(tally["pairs"], 15)
        self.assertEqual(tally["top1"], 8)
        self.assertEqual(tally["top3"], 11)  # the case of "Course" is ignored
        self.assertEqual(predict_eval.summary(tally), "15 held-out pairs, top-1 53.3%, top-3 73.3%")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: predict_eval_test.py NUVARO_HOST")
    HOST = sys.argv.pop(1)
    unittest.main()
