/*
 * Checks how the word before the current one is stored and then resolved to a position in a
 * dictionary. Construction either accepts the word with its sentence-start flag or drops both.
 * Resolving puts the sentence-start marker in front when the flag is set, looks the result up, and
 * may retry in lower case. A fake dictionary records each lookup, so the tests can check the exact
 * code points asked for and the number of attempts as well as the final position.
 */
#include "libDict/suggest/core/session/prev_words_info.h"

#include <gtest/gtest.h>

#include <vector>

#include "libDict/defines.h"
#include "tests/libDict/suggest/core/dicnode/fake_dictionary_structure.h"
#include "tests/libDict/suggest/policyimpl/dictionary/header/header_test_support.h"

namespace vocabrix {
namespace {

using testing_support::cps;
using testing_support::FakeDictionaryStructure;

TEST(PrevWordsInfoTest, Construction) {
    // One element longer than the limit, so the 49-code-point row passes a count that the array
    // really covers.
    const std::vector<int> codePoints(WORD_CODE_POINT_LIMIT + 1, 'a');
    struct Case {
        const char *name;
        bool nullArray;
        int count;
        bool beginningOfSentence;
        bool valid;
        int storedCount;
        bool storedFlag;
    };
    // A count of 1 to 48 is valid, and 0 is valid only at a sentence start. Rejected input must
    // lose its flag too: if 49 code points with the flag set left the flag standing, the result
    // would look like the valid empty sentence start.
    const Case cases[] = {
            {"a word", false, 3, false, true, 3, false},
            {"48 code points", false, 48, false, true, 48, false},
            {"49 code points are dropped, flag too", false, 49, true, false, 0, false},
            {"negative count is dropped like 49", false, -1, true, false, 0, false},
            {"very negative count", false, -1000000, false, false, 0, false},
            {"null array is dropped, flag too", true, 3, true, false, 0, false},
            {"empty sentence start", false, 0, true, true, 0, true},
            {"empty, no sentence start", false, 0, false, false, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PrevWordsInfo info(c.nullArray ? nullptr : codePoints.data(), c.count, c.beginningOfSentence);
        EXPECT_EQ(info.isValid(), c.valid);
        EXPECT_EQ(info.getNthPrevWordCodePointCount(1), c.storedCount);
        EXPECT_EQ(info.isNthPrevWordBeginningOfSentence(1), c.storedFlag);
        // Only the most recent previous word exists.
        for (const int n : {0, 2, -1}) {
            EXPECT_EQ(info.getNthPrevWordCodePoints(n), nullptr);
            EXPECT_EQ(info.getNthPrevWordCodePointCount(n), 0);
            EXPECT_FALSE(info.isNthPrevWordBeginningOfSentence(n));
        }
    }
    const PrevWordsInfo empty;
    EXPECT_FALSE(empty.isValid());
    // Starts out valid with the flag set, so the checks after clearing show that both the word and
    // the flag are reset.
    PrevWordsInfo cleared(codePoints.data(), 2, true);
    EXPECT_EQ(cleared.getNthPrevWordCodePoints(1)[1], 'a');
    cleared.clear();
    EXPECT_FALSE(cleared.isValid());
    EXPECT_FALSE(cleared.isNthPrevWordBeginningOfSentence(1));
}

TEST(PrevWordsInfoTest, ResolvesThePreviousWord) {
    const int marker = BEGINNING_OF_SENTENCE_CODE_POINT;
    std::vector<int> markedWord = cps("hi");
    markedWord.insert(markedWord.begin(), marker);
    // With the marker in front, 47 code points become 48 and just fit, while 48 would become 49
    // and exceed the limit.
    const std::vector<int> long47(WORD_CODE_POINT_LIMIT - 1, 'l');
    const std::vector<int> long48(WORD_CODE_POINT_LIMIT, 'l');
    std::vector<int> marked47 = long47;
    marked47.insert(marked47.begin(), marker);

    // One expected question to the dictionary. The retry passes the word unchanged with the
    // lower-case flag set, so "The" is expected twice and "the" is never passed by the caller;
    // folding the case is left to the dictionary.
    struct Lookup {
        std::vector<int> codePoints;
        bool lowerCase;
    };
    struct Case {
        const char *name;
        std::vector<int> prevWord;
        bool beginningOfSentence;
        bool tryLowerCase;
        int expected;
        std::vector<Lookup> lookups;
    };
    // The number of lookups matters as much as the position. A hit ends the search, so "the" is
    // asked for once even with the retry allowed, whereas "zzz" is asked for twice. The
    // 48-code-point sentence start is not looked up at all, since shortening it or leaving out the
    // marker would name a different word.
    const Case cases[] = {
            {"stored as given", cps("the"), false, true, 10, {{cps("the"), false}}},
            {"capitalised, found by the lower-case retry",
             cps("The"),
             false,
             true,
             10,
             {{cps("The"), false}, {cps("The"), true}}},
            {"capitalised, no retry", cps("The"), false, false, NO_DICT_POSITION, {{cps("The"), false}}},
            {"absent", cps("zzz"), false, true, NO_DICT_POSITION, {{cps("zzz"), false}, {cps("zzz"), true}}},
            {"sentence start alone is the marker", {}, true, false, 30, {{{marker}, false}}},
            {"sentence start gets the marker in front", cps("hi"), true, false, 40, {{markedWord, false}}},
            {"a leading marker is not doubled", markedWord, true, false, 40, {{markedWord, false}}},
            {"47 code points take the marker", long47, true, false, 50, {{marked47, false}}},
            {"48 code points cannot take the marker", long48, true, true, NO_DICT_POSITION, {}},
            {"empty word matches nothing", {}, false, false, NO_DICT_POSITION, {{{}, false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new structure for each case keeps its record of lookups free of those made by earlier
        // cases.
        FakeDictionaryStructure structure;
        structure.addWord(cps("the"), 10);
        structure.addWord({marker}, 30);
        structure.addWord(markedWord, 40);
        structure.addWord(marked47, 50);
        const std::vector<int> given = c.prevWord;
        const int unused = 0;  // an empty word still comes with an array
        const PrevWordsInfo info(given.empty() ? &unused : given.data(), static_cast<int>(given.size()),
                                 c.beginningOfSentence);
        // The start value matches none of the positions added above, so a result that was never
        // written would show up.
        int position = 12345;
        info.getPrevWordsTerminalPtNodePos(&structure, &position, c.tryLowerCase);
        EXPECT_EQ(position, c.expected);
        // Stops on a different number of lookups before the loop indexes both lists.
        ASSERT_EQ(structure.lookups().size(), c.lookups.size());
        for (size_t i = 0; i < c.lookups.size(); ++i) {
            EXPECT_EQ(structure.lookups()[i].codePoints, c.lookups[i].codePoints);
            EXPECT_EQ(structure.lookups()[i].forceLowerCase, c.lookups[i].lowerCase);
        }
        EXPECT_EQ(given, c.prevWord);  // the caller's word is never changed
        info.getPrevWordsTerminalPtNodePos(&structure, nullptr, c.tryLowerCase);  // no room: nothing written
    }
}

TEST(PrevWordsInfoTest, WordsThatCannotBeNamedAreNotLookedUp) {
    const std::vector<int> codePoints(WORD_CODE_POINT_LIMIT + 1, 'a');
    struct Case {
        const char *name;
        bool nullStructure;
        bool nullArray;
        int count;
    };
    // The null rows use a count of 1, which is valid in itself, so the null pointer alone has to
    // cause the refusal. The other rows pass a real array and fail on the count.
    const Case cases[] = {
            {"null structure", true, false, 1},
            {"null array", false, true, 1},
            {"49 code points", false, false, 49},
            {"negative count", false, false, -1},
            {"very negative count", false, false, -1000000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeDictionaryStructure structure;
        // The word "a" is present, so shortening a 49-code-point word to its first letter would
        // wrongly find position 10.
        structure.addWord(std::vector<int>(1, 'a'), 10);
        // The sentence-start flag must not rescue a bad word by letting the marker be looked up
        // alone.
        for (const bool beginningOfSentence : {false, true}) {
            EXPECT_EQ(PrevWordsInfo::getTerminalPtNodePosOfWord(c.nullStructure ? nullptr : &structure,
                                                                c.nullArray ? nullptr : codePoints.data(),
                                                                c.count, beginningOfSentence, true),
                      NO_DICT_POSITION);
        }
        // The refusal comes before the dictionary is asked, and the lower-case retry, though
        // allowed here, does not reach it either.
        EXPECT_TRUE(structure.lookups().empty());
    }
}

}  // namespace
}  // namespace vocabrix
