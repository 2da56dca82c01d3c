/*
 * Holds the edit distance between a typed word and a suggestion, and the score normalised by that
 * distance, to tables of literal words. Each literal becomes a vector of code points, which the
 * functions take as a pointer and a length. The second table rests on the rules of the first: what
 * counts as one edit there decides how much of the score is lost here.
 */
#include "libDict/utils/autocorrection_threshold_utils.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vocabrix {
namespace {

// One char32_t becomes one int, so an accented letter written as U+00E9 adds 1 to the length. An
// empty literal yields length 0, and its data pointer must not be read.
std::vector<int> cps(const std::u32string &text) {
    return std::vector<int>(text.begin(), text.end());
}

TEST(AutocorrectionThresholdUtilsTest, EditDistanceIgnoresCaseAndAccentsAndCountsSwapsOnce) {
    struct Case {
        const char *name;
        std::u32string before;
        std::u32string after;
        int expected;
    };
    // Case is ignored in the swap check as well: "TEh" against "the" is 1, whereas comparing E
    // with e exactly would miss the swap and count two substitutions.
    const std::vector<Case> cases = {
            {"same word", U"hello", U"hello", 0},
            {"case differs", U"HeLLo", U"hello", 0},
            {"accents differ", U"cafe", U"caf\u00e9", 0},
            {"one transposition", U"teh", U"the", 1},
            {"transposition compared without case", U"TEh", U"the", 1},
            {"one omission", U"helo", U"hello", 1},
            {"one insertion", U"helllo", U"hello", 1},
            {"one substitution", U"thw", U"the", 1},
            {"nothing in common", U"abc", U"xyz", 3},
            {"empty before", U"", U"abc", 3},
            {"empty after", U"abcd", U"", 4},
            // The restricted distance never edits a swapped pair again: ca -> abc is 3, not 2.
            {"no edit of a transposed pair", U"ca", U"abc", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> before = cps(c.before);
        const std::vector<int> after = cps(c.after);
        EXPECT_EQ(AutocorrectionThresholdUtils::editDistance(before.data(), static_cast<int>(before.size()),
                                                             after.data(), static_cast<int>(after.size())),
                  c.expected);
    }
}

TEST(AutocorrectionThresholdUtilsTest, NormalisedScore) {
    struct Case {
        const char *name;
        std::u32string before;
        std::u32string after;
        int score;
        float expected;
    };
    // The expected values follow score / 1000000 * (1 - distance / suggestion length), held at 0
    // from below. For "helo" and "hello" that is 1.0 * (1 - 1/5) = 0.8; dividing by the typed
    // length of 4 would give 0.75.
    const std::vector<Case> cases = {
            {"distance 2 of length 4 halves the score", U"abzz", U"abcd", 1500000, 0.75f},
            {"distance equal to the length gives 0", U"wxyz", U"abcd", 1500000, 0.0f},
            {"distance above the length gives 0", U"vwxyz", U"abcd", 1500000, 0.0f},
            {"exact word keeps its score", U"hello", U"HELLO", 2000000, 2.0f},
            {"zero score gives 0", U"helo", U"hello", 0, 0.0f},
            {"negative score gives 0", U"helo", U"hello", -5, 0.0f},
            {"empty typed word gives 0", U"", U"hello", 1000000, 0.0f},
            {"empty suggestion gives 0", U"hello", U"", 1000000, 0.0f},
            {"suggestion of spaces only gives 0", U"ab", U"  ", 1000000, 0.0f},
            {"one edit in five", U"helo", U"hello", 1000000, 0.8f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> before = cps(c.before);
        const std::vector<int> after = cps(c.after);
        EXPECT_FLOAT_EQ(AutocorrectionThresholdUtils::calcNormalizedScore(
                                before.data(), static_cast<int>(before.size()), after.data(),
                                static_cast<int>(after.size()), c.score),
                        c.expected);
    }
}

}  // namespace
}  // namespace vocabrix
