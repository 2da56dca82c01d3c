// The word-by-word comparison the typing measures share: a word the keyboard split or joined throws no other
// word off, and an added capital matches only where the caller excuses it.

#include "tools/eval/word_alignment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nuvaro_eval::alignWords;
using nuvaro_eval::spaceSeparated;

// The gaps written "typed words -> host's words", joined by " | ".
std::string gapsOf(const std::string &typed, const std::string &got, bool capitalsExcused) {
    const std::vector<std::string> typedWords = spaceSeparated(typed), gotWords = spaceSeparated(got);
    const nuvaro_eval::WordAlignment alignment =
            alignWords(typedWords, gotWords, [&](std::size_t) { return capitalsExcused; });
    std::string gaps;
    for (const nuvaro_eval::WordGap &gap : alignment.gaps) {
        gaps += (gaps.empty() ? "" : " | ") + nuvaro_eval::joined(typedWords, gap.typedFrom, gap.typedTo) +
                " -> " + nuvaro_eval::joined(gotWords, gap.gotFrom, gap.gotTo);
    }
    return gaps + " (capitals " + std::to_string(alignment.capitals) + ")";
}

TEST(WordAlignment, GapsAreTheStretchesBetweenMatches) {
    struct Case {
        const char *typed;
        const char *got;
        bool capitalsExcused;
        const char *gaps;
    };
    const Case cases[] = {
            {"so teh end ", "So the end ", true, "teh -> the (capitals 1)"},
            {"so teh end ", "So the end ", false, "so teh -> So the (capitals 0)"},
            // Blanks of every kind part words; the space after the last word is no word.
            {"a\tb\nc  d\r\n", "a b c d", true, " (capitals 0)"},
            {"I have alot of work ", "I have a lot of work ", true, "alot -> a lot (capitals 0)"},
            {"in to it ", "into it ", true, "in to -> into (capitals 0)"},
            {"plan b and c ", "Plan be and can ", true, "b -> be | c -> can (capitals 1)"},
            {"ok ", "ok more ", true, " -> more (capitals 0)"},
            {"one two ", "", true, "one two ->  (capitals 0)"},
            // Only a first letter turned upper-case is a capital added.
            {"end ", "END ", true, "end -> END (capitals 0)"},
            {"End ", "end ", true, "End -> end (capitals 0)"},
            {"x = y ", "X = y ", true, " (capitals 1)"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(gapsOf(c.typed, c.got, c.capitalsExcused), c.gaps) << c.typed << " -> " << c.got;
    }
}

TEST(WordAlignment, ASentenceEndsAtItsLastMarkBeforeClosingQuotesOrBrackets) {
    for (const char *word : {"end.", "end?", "end!", "end.\"", "(end.)", "end!'", "."}) {
        EXPECT_TRUE(nuvaro_eval::endsSentence(word)) << word;
    }
    for (const char *word : {"end", "end,", "e.g", ":)", "\"", ""}) {
        EXPECT_FALSE(nuvaro_eval::endsSentence(word)) << word;
    }
    // "ok. so :) see it, then. \"go!\" now": the first word, and each after a sentence's end.
    const std::vector<std::string> words = spaceSeparated("ok. so :) see it, then. \"go!\" now");
    std::string starts;
    for (std::size_t i = 0; i < words.size(); ++i)
        starts += nuvaro_eval::startsSentence(words, i) ? "^" : ".";
    EXPECT_EQ(starts, "^^....^^");
}

}  // namespace
