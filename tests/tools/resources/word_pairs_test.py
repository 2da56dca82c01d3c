#!/usr/bin/env python3
"""The running text the word pairs are counted from: each source's held-out share never feeds the pairs, the
markup of the sources is read right, and the pairs' strengths keep the order of their counts. The English
words: split contractions and abbreviations come in with counts from the frequency list."""

import os
import sys
import tempfile
import unittest
import zlib
from unittest import mock

sys.dont_write_bytecode = True  # the imports below leave nothing in the source tree

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools", "resources"))

import build_wordlists  # noqa: E402
import running_text  # noqa: E402


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def held_out_text():
    """A text whose CRC-32 ends in 7, and one whose does not."""
    held = next(f"we ran {i} times" for i in range(1000) if zlib.crc32(f"we ran {i} times".encode()) % 10 == 7)
    kept = next(f"we ran {i} times" for i in range(1000) if zlib.crc32(f"we ran {i} times".encode()) % 10 != 7)
    return held, kept


class HeldOutShareTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def test_addresses_of_years_ending_in_7_are_held_out(self):
        write(os.path.join(self.dir.name, "data", "2007_a.txt"), "Health care matters. Tax cuts")
        write(os.path.join(self.dir.name, "data", "2008_b.txt"), "Tax relief works! Health care")
        write(os.path.join(self.dir.name, "data", "2008_b.json"), "{}")
        sentences = list(running_text.sotu_sentences(self.dir.name))
        self.assertEqual(sentences, [(True, "Health care matters"), (True, " Tax cuts"),
                                     (False, "Tax relief works"), (False, " Health care")])
        words = {w: w for w in ("health", "care", "matters", "tax", "cuts", "relief", "works")}
        pairs = build_wordlists.count_pairs(sentences, words)
        self.assertEqual(dict(pairs), {("tax", "relief"): 1, ("relief", "works"): 1, ("health", "care"): 1})
        self.assertEqual(running_text.sotu_files(self.dir.name, held_out=True),
                         [os.path.join(self.dir.name, "data", "2007_a.txt")])

    def test_bible_chapters_ending_in_7_are_held_out_and_markup_is_dropped(self):
        export = "\n".join([
            "$$$[ Module Heading ]",
            "$$$Genesis 0:0",
            '<title type="main">Preface words</title> Preface text',
            "$$$Genesis 1:1",
            '<w lemma="strong:H1">In</w> <w lemma="strong:H2">the</w> <w>beginning</w>, <w>God</w><note '
            'placement="foot"><reference>1:1 </reference>A note “here”.</note><w>created</w> the earth’s '
            'heavens.<div eID="x" type="x-p"/><l level="1"/>Light<l eID="y"/>came',
            "$$$Genesis 17:2",
            '<title type="x-heading">Heading</title><w>God</w> <w>spoke</w>',
            "$$$Genesis 27:0",
            "Chapter heading only",
        ])
        verses = list(running_text.web_verses(export))
        self.assertEqual([chapter for chapter, _ in verses], [1, 17])
        sentences = list(running_text.web_sentences(export))
        self.assertEqual([held for held, _ in sentences], [False, False, True])
        tokens = [running_text.english_tokens(s) for _, s in sentences]
        self.assertEqual(tokens, [["In", "the", "beginning", "God", "created", "the", "earth's", "heavens"],
                                  ["Light", "came"], ["God", "spoke"]])

    def test_wordnet_examples_are_split_by_their_text(self):
        held, kept = held_out_text()
        gloss = f'00001 03 n 01 x 0 000 | a gloss; "{held}"; "{kept}"\n'
        write(os.path.join(self.dir.name, "data.noun"), f'  1 licence line "not an example"\n{gloss}')
        write(os.path.join(self.dir.name, "data.verb"), gloss.replace("00001", "00002"))
        for name in ("data.adj", "data.adv"):
            write(os.path.join(self.dir.name, name), "")
        # An example under two senses is counted once, always on the same side.
        self.assertEqual(sorted(running_text.wordnet_sentences(self.dir.name)), [(False, kept), (True, held)])

    def test_arabic_pair_occurrences_are_split_deterministically(self):
        path = os.path.join(self.dir.name, "pairs.tsv")
        write(path, "في\tعام\t1000\nمن\tأجل\t3\nbroken line\nفي\t\t5\nإلى\tأن\tx\n")
        first = list(running_text.arabic_pair_counts(path))
        self.assertEqual(first, list(running_text.arabic_pair_counts(path)))
        self.assertEqual([(a, b, kept + held) for a, b, kept, held in first],
                         [("في", "عام", 1000), ("من", "أجل", 3)])
        held = first[0][3]
        self.assertTrue(60 <= held <= 140, held)  # about a tenth


class PairStrengthTest(unittest.TestCase):
    def test_followers_are_capped_and_the_commonest_pairs_kept(self):
        pairs = {("a", "b"): 100, ("a", "c"): 10, ("a", "d"): 5, ("a", "e"): 1, ("x", "y"): 7, ("x", "z"): 6}
        unigrams = {w: 100 for w in "abcdexyz"}
        rows = build_wordlists.select_pairs(pairs, unigrams, max_pairs=3, per_word_cap=2)
        self.assertEqual([(a, b) for a, b, _ in rows], [("a", "b"), ("a", "c"), ("x", "y")])
        self.assertEqual([p for _, _, p in rows], [15, 8, 15])

    def test_a_frequent_follower_does_not_overtake_a_stronger_one(self):
        # "you" is far commoner on its own than "the", but follows "to" less often.
        unigrams = {"to": 240, "the": 200, "you": 250, "be": 150}
        pairs = {("to", "the"): 1000, ("to", "you"): 900, ("to", "be"): 800}
        rows = build_wordlists.select_pairs(pairs, unigrams, max_pairs=10, per_word_cap=12)
        scores = [build_wordlists.combined(unigrams[b], p) for _, b, p in rows]
        self.assertEqual([b for _, b, _ in rows], ["the", "you", "be"])
        self.assertEqual(scores, sorted(scores, reverse=True))


class EnglishWordsTest(unittest.TestCase):
    """A small SCOWL and frequency list, laid out as the Debian package and the shared data lay them out."""

    SCOWL = {
        "english-words.10": "I it it's that that's dog dog's could you an no don",
        "english-words.35": "ms",
        "english-contractions.10": "don't",
        "english-contractions.40": "I've could've you've",
        "english-contractions.70": "an't",
        "english-abbreviations.10": "Mr",
        "english-abbreviations.20": "sec",
        "english-abbreviations.40": "Dr Sec MS",
        "english-abbreviations.60": "No",
        "english-upper.35": "Ms",
    }
    FREQUENCIES = {"you": 1000, "i": 900, "it": 800, "'s": 500, "'ve": 400, "could": 300, "don": 300,
                   "'t": 300, "an": 250, "that": 200, "dog": 100, "no": 700, "no.": 5, "mr.": 20, "mr": 60,
                   "sec": 40, "ms.": 30, "ms": 10, "dr.": 35}

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        for name, words in self.SCOWL.items():
            write(os.path.join(self.dir.name, "scowl", name), "\n".join(words.split()) + "\n")
        self.freq_path = os.path.join(self.dir.name, "en_50k.txt")
        write(self.freq_path, "".join(f"{w} {c}\n" for w, c in self.FREQUENCIES.items()))
        patcher = mock.patch.object(build_wordlists, "SCOWL_DIR", os.path.join(self.dir.name, "scowl"))
        patcher.start()
        self.addCleanup(patcher.stop)

    def test_split_contractions_share_their_ending_by_their_stems_counts(self):
        counts = build_wordlists.read_frequency_list(self.freq_path)
        joined = build_wordlists.rejoin_contractions(counts, build_wordlists.load_scowl(build_wordlists.SCOWL_LEVELS))
        cases = [
            # "'s" after a pronoun is a contraction, shared by the stems' counts; after a noun a possessive.
            ("it's", 500 * 800 // 1000), ("that's", 500 * 200 // 1000), ("dog's", None),
            # The modal verbs stand alone: they share "'ve" with the pronouns instead of taking it all.
            ("I've", 400 * 900 // 2200), ("you've", 400 * 1000 // 2200), ("could've", 400 * 300 // 2200),
            # A stem that is no word of its own owns the ending's count; archaic forms stay out.
            ("don't", 300), ("an't", None),
        ]
        for word, count in cases:
            with self.subTest(word=word):
                self.assertEqual(joined.get(word), count)
        for stem, count in (("could", 300), ("an", 250), ("it", 800), ("don", 0)):
            with self.subTest(stem=stem):
                self.assertEqual(counts[stem], count)

    def test_abbreviations_written_with_a_capital_come_in_where_the_list_has_their_period(self):
        probabilities, shortcuts = build_wordlists.build_english(self.freq_path)
        # "Ms" takes the place of the rarer lower-case "ms"; "No" is a sentence's last word, not the
        # abbreviation; "sec" is written in lower case.
        for word, present in (("Mr", True), ("Ms", True), ("Dr", True), ("ms", False), ("No", False),
                              ("no", True), ("Sec", False), ("MS", False)):
            with self.subTest(word=word):
                self.assertEqual(word in probabilities, present)
        # Counted with and without their period: Mr 20 + 60 > Ms 30 + 10 > Dr 35, where the dotted counts
        # alone would give the opposite order.
        self.assertGreater(probabilities["Mr"], probabilities["Ms"])
        self.assertGreater(probabilities["Ms"], probabilities["Dr"])
        self.assertEqual(build_wordlists.build_english(self.freq_path), (probabilities, shortcuts))


if __name__ == "__main__":
    unittest.main()
