#!/usr/bin/env python3
"""The next-word measure against the real host: a first word that no key types is left out of the figures and
counted, where the host's refusal used to stop the whole run; any other failure of the host still stops it.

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
    def test_a_word_no_key_types_is_told_apart_from_a_failure(self):
        env = dict(os.environ)
        # "أنا": the Arabic pages have no key for أ; "من" is typed and known.
        self.assertIsNone(predict_eval.predictions(HOST, "ar", env, "\u0623\u0646\u0627"))
        self.assertIsNone(predict_eval.predictions(HOST, "en", env, "caf\u00e9"))
        self.assertNotEqual(predict_eval.predictions(HOST, "ar", env, "\u0645\u0646"), [])
        self.assertNotEqual(predict_eval.predictions(HOST, "en", env, "of"), [])
        with tempfile.TemporaryDirectory() as empty:
            env["NUVARO_RESOURCES_DIR"] = empty
            with self.assertRaises(RuntimeError):
                predict_eval.predictions(HOST, "en", env, "of")


class TallyTest(unittest.TestCase):
    def test_pairs_after_a_keyless_word_are_left_out_and_counted(self):
        pairs = collections.Counter({("of", "the"): 5, ("of", "a"): 2, ("of", "Course"): 1,
                                     ("caf\u00e9", "au"): 3, ("zzz", "top"): 4})
        answers = {"of": ["the", "course", "a"], "caf\u00e9": None, "zzz": []}
        tally = predict_eval.tally_pairs(pairs, answers)
        self.assertEqual(tally["pairs"], 12)
        self.assertEqual(tally["top1"], 5)
        self.assertEqual(tally["top3"], 8)  # the case of "Course" is ignored
        self.assertEqual(tally["keyless"], 3)
        self.assertEqual(predict_eval.summary(tally),
                         "12 held-out pairs, top-1 41.7%, top-3 66.7% "
                         "(3 more left out: no key types a character of their first word)")
        del tally["keyless"]
        self.assertEqual(predict_eval.summary(tally), "12 held-out pairs, top-1 41.7%, top-3 66.7%")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: predict_eval_test.py NUVARO_HOST")
    HOST = sys.argv.pop(1)
    unittest.main()
