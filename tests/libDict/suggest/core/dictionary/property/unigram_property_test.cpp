/*
 * Tests the unigram data of a word and the shortcuts stored inside it. Both types take their
 * inputs by pointer and must copy what they are given, so that later changes to the caller's
 * vectors have no effect. Ownership is checked at two levels: a shortcut owns its target, and a
 * unigram property owns its shortcuts together with their targets. Null pointers stand for empty
 * lists.
 */
#include "libDict/suggest/core/dictionary/property/unigram_property.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vocabrix {
namespace {

using ShortcutProperty = UnigramProperty::ShortcutProperty;

TEST(ShortcutPropertyTest, CopiesTheTargetAndMoveEmptiesTheSource) {
    std::vector<int> target = {'o', 'k'};
    ShortcutProperty shortcut(&target, 15);
    target[0] = 'x';  // the property owns its own copy
    EXPECT_EQ(shortcut.getTargetCodePoints(), (std::vector<int>{'o', 'k'}));
    EXPECT_EQ(shortcut.getProbability(), 15);

    const ShortcutProperty copy(shortcut);
    EXPECT_EQ(copy.getTargetCodePoints(), shortcut.getTargetCodePoints());
    // Different addresses with equal contents show a deep copy. The check has to come before the
    // move below, which empties the original.
    EXPECT_NE(copy.getTargetCodePoints().data(), shortcut.getTargetCodePoints().data());

    const ShortcutProperty moved(std::move(shortcut));
    EXPECT_EQ(moved.getTargetCodePoints(), (std::vector<int>{'o', 'k'}));
    EXPECT_EQ(moved.getProbability(), 15);
    // An empty source shows that the target was really moved; a copy would have left 'o', 'k'
    // behind.
    EXPECT_TRUE(shortcut.getTargetCodePoints().empty());  // NOLINT(bugprone-use-after-move)
}

TEST(ShortcutPropertyTest, NullTargetIsEmpty) {
    // A null target is accepted and gives an empty word, while the probability is still kept.
    const ShortcutProperty shortcut(nullptr, 3);
    EXPECT_TRUE(shortcut.getTargetCodePoints().empty());
    EXPECT_EQ(shortcut.getProbability(), 3);
}

TEST(UnigramPropertyTest, DefaultHasNoProbabilityNoTimeAndNoShortcuts) {
    const UnigramProperty property;
    EXPECT_FALSE(property.representsBeginningOfSentence());
    EXPECT_FALSE(property.isNotAWord());
    EXPECT_FALSE(property.isBlacklisted());
    // The default is the sentinel and not 0, so that a property without data can be told from one
    // with probability 0.
    EXPECT_EQ(property.getProbability(), NO_PROBABILITY_VALUE);
    EXPECT_EQ(property.getTimestamp(), NO_TIMESTAMP);
    EXPECT_EQ(property.getLevel(), 0);
    EXPECT_EQ(property.getCount(), 0);
    EXPECT_TRUE(property.getShortcuts().empty());
}

TEST(UnigramPropertyTest, KeepsEveryFieldAndCopiesShortcutsDeeply) {
    const std::vector<int> target = {'t', 'h', 'e'};
    std::vector<ShortcutProperty> shortcuts = {ShortcutProperty(&target, 14)};
    struct Flags {
        bool beginningOfSentence;
        bool notAWord;
        bool blacklisted;
    };
    // Between them, the two sets give each flag both values, so a flag that is ignored or fixed by
    // the constructor fails in one of the rounds.
    for (const Flags f : {Flags{true, true, false}, Flags{false, false, true}}) {
        const UnigramProperty property(f.beginningOfSentence, f.notAWord, f.blacklisted, 200, 1000, 2, 1,
                                       &shortcuts);
        EXPECT_EQ(property.representsBeginningOfSentence(), f.beginningOfSentence);
        EXPECT_EQ(property.isNotAWord(), f.notAWord);
        EXPECT_EQ(property.isBlacklisted(), f.blacklisted);
        EXPECT_EQ(property.getProbability(), 200);
        EXPECT_EQ(property.getTimestamp(), 1000);
        EXPECT_EQ(property.getLevel(), 2);
        EXPECT_EQ(property.getCount(), 1);
        // An ASSERT, because element 0 is read next and does not exist in an empty list.
        ASSERT_EQ(property.getShortcuts().size(), 1u);
        EXPECT_EQ(property.getShortcuts()[0].getTargetCodePoints(), target);
        EXPECT_EQ(property.getShortcuts()[0].getProbability(), 14);

        const UnigramProperty copy(property);
        ASSERT_EQ(copy.getShortcuts().size(), 1u);
        // Copying the outer vector has to copy the shortcut targets as well. A shared target
        // buffer would show up here as equal addresses.
        EXPECT_NE(copy.getShortcuts()[0].getTargetCodePoints().data(),
                  property.getShortcuts()[0].getTargetCodePoints().data());
        EXPECT_EQ(copy.getShortcuts()[0].getTargetCodePoints(), target);
        EXPECT_EQ(copy.isBlacklisted(), f.blacklisted);
        EXPECT_EQ(copy.getProbability(), 200);
    }
    shortcuts.clear();  // the properties built above owned their own shortcuts
}

TEST(UnigramPropertyTest, NullShortcutsGiveNone) {
    // Only the shortcut list is missing here; the other arguments must still be stored, as the
    // probability of 10 shows.
    const UnigramProperty property(false, false, false, 10, NO_TIMESTAMP, 0, 0, nullptr);
    EXPECT_TRUE(property.getShortcuts().empty());
    EXPECT_EQ(property.getProbability(), 10);
}

}  // namespace
}  // namespace vocabrix
