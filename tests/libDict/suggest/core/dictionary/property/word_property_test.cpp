/*
 * Tests the value that gathers all that is known of one word: its code points, its unigram data
 * with shortcuts, and its bigrams. makeWord() builds a sample from local data and
 * expectIsTheWord() checks it in depth, so each test can ask whether the sample survived
 * construction, copying or moving. The two helpers share the sample's values and have to be
 * changed together.
 */
#include "libDict/suggest/core/dictionary/property/word_property.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vocabrix {
namespace {

using ShortcutProperty = UnigramProperty::ShortcutProperty;

// All the vectors passed by pointer are locals that die on return, so the result is usable only if
// the constructor copied them. The sample has exactly one shortcut and one bigram.
WordProperty makeWord() {
    const std::vector<int> codePoints = {'h', 'i'};
    const std::vector<int> shortcutTarget = {'h', 'e', 'l', 'l', 'o'};
    const std::vector<ShortcutProperty> shortcuts = {ShortcutProperty(&shortcutTarget, 15)};
    const UnigramProperty unigram(false, false, false, 180, 100, 1, 2, &shortcuts);
    const std::vector<int> next = {'t', 'h', 'e', 'r', 'e'};
    const std::vector<BigramProperty> bigrams = {BigramProperty(&next, 150, 100, 0, 1)};
    return WordProperty(&codePoints, &unigram, &bigrams);
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void expectIsTheWord(const WordProperty &word) {
    EXPECT_EQ(word.getCodePoints(), (std::vector<int>{'h', 'i'}));
    EXPECT_EQ(word.getUnigramProperty().getProbability(), 180);
    EXPECT_EQ(word.getUnigramProperty().getTimestamp(), 100);
    ASSERT_EQ(word.getUnigramProperty().getShortcuts().size(), 1u);
    EXPECT_EQ(word.getUnigramProperty().getShortcuts()[0].getTargetCodePoints(),
              (std::vector<int>{'h', 'e', 'l', 'l', 'o'}));
    ASSERT_EQ(word.getBigramProperties().size(), 1u);
    EXPECT_EQ(word.getBigramProperties()[0].getTargetCodePoints(),
              (std::vector<int>{'t', 'h', 'e', 'r', 'e'}));
    EXPECT_EQ(word.getBigramProperties()[0].getProbability(), 150);
}

TEST(WordPropertyTest, DefaultIsTheEmptyAnswer) {
    // Three null pointers must give the same empty value as the default constructor, including the
    // unigram sentinels.
    for (const WordProperty &word : {WordProperty(), WordProperty(nullptr, nullptr, nullptr)}) {
        EXPECT_TRUE(word.getCodePoints().empty());
        EXPECT_TRUE(word.getBigramProperties().empty());
        EXPECT_EQ(word.getUnigramProperty().getProbability(), NO_PROBABILITY_VALUE);
        EXPECT_EQ(word.getUnigramProperty().getTimestamp(), NO_TIMESTAMP);
        EXPECT_TRUE(word.getUnigramProperty().getShortcuts().empty());
    }
}

TEST(WordPropertyTest, ConstructorCopiesEverything) {
    expectIsTheWord(makeWord());
}

TEST(WordPropertyTest, CopyIsDeepAndIndependentOfTheOriginal) {
    const WordProperty original = makeWord();
    WordProperty copy(original);
    expectIsTheWord(copy);
    // The innermost buffers are compared, since a shallow copy would be noticed there even though
    // the contents are equal.
    EXPECT_NE(copy.getBigramProperties()[0].getTargetCodePoints().data(),
              original.getBigramProperties()[0].getTargetCodePoints().data());
    EXPECT_NE(copy.getUnigramProperty().getShortcuts()[0].getTargetCodePoints().data(),
              original.getUnigramProperty().getShortcuts()[0].getTargetCodePoints().data());

    // Changing the copy, whether by moving its contents away or by assigning to it, leaves the
    // copied-from value as it was.
    const WordProperty stolen(std::move(copy));
    // The contents taken from the copy must be complete, and the original must not have been
    // emptied along with it.
    expectIsTheWord(stolen);
    expectIsTheWord(original);
    // Assigning gives the moved-from object a known state again, so it can be read two lines
    // below.
    copy = WordProperty();
    expectIsTheWord(original);
    EXPECT_TRUE(copy.getCodePoints().empty());
}

TEST(WordPropertyTest, MoveTransfersEverythingAndEmptiesTheSource) {
    WordProperty source = makeWord();
    // The const result can still be filled by the move, because only the source has to be
    // modifiable.
    const WordProperty target(std::move(source));
    expectIsTheWord(target);
    // NOLINTBEGIN(bugprone-use-after-move)
    EXPECT_TRUE(source.getCodePoints().empty());
    EXPECT_TRUE(source.getBigramProperties().empty());
    // The nested unigram property has to be moved as well; if it were copied, its shortcut would
    // still be here.
    EXPECT_TRUE(source.getUnigramProperty().getShortcuts().empty());
    // NOLINTEND(bugprone-use-after-move)
}

}  // namespace
}  // namespace vocabrix
