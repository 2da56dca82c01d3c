/*
 * Tests that a bigram property owns its target word: construction and copying each make a separate
 * vector, and a move hands the contents over and leaves the source empty.
 */
#include "libDict/suggest/core/dictionary/property/bigram_property.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "libDict/defines.h"

namespace vocabrix {
namespace {

TEST(BigramPropertyTest, CopiesTheTargetAndKeepsTheValues) {
    std::vector<int> target = {'d', 'o', 'g'};
    const BigramProperty property(&target, 120, 5000, 1, 3);
    target.push_back('s');  // the property owns its own copy
    EXPECT_EQ(property.getTargetCodePoints(), (std::vector<int>{'d', 'o', 'g'}));
    EXPECT_EQ(property.getProbability(), 120);
    EXPECT_EQ(property.getTimestamp(), 5000);
    EXPECT_EQ(property.getLevel(), 1);
    EXPECT_EQ(property.getCount(), 3);
}

TEST(BigramPropertyTest, CopyIsDeepAndMoveEmptiesTheSource) {
    const std::vector<int> target = {'c', 'a', 't'};
    BigramProperty property(&target, 90, NO_TIMESTAMP, 0, 0);

    const BigramProperty copy(property);
    EXPECT_EQ(copy.getTargetCodePoints(), target);
    // Equal contents at different addresses show that the copy does not share the original's
    // storage.
    EXPECT_NE(copy.getTargetCodePoints().data(), property.getTargetCodePoints().data());

    const BigramProperty moved(std::move(property));
    EXPECT_EQ(moved.getTargetCodePoints(), target);
    EXPECT_EQ(moved.getProbability(), 90);
    EXPECT_EQ(moved.getTimestamp(), NO_TIMESTAMP);
    // Reading the source after the move is deliberate: had the move fallen back to a copy, the
    // source would still hold the word.
    EXPECT_TRUE(property.getTargetCodePoints().empty());  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace vocabrix
