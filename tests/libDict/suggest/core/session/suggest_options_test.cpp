/*
 * Checks that SuggestOptions, built from an int array and a length, reads false for an index
 * beyond that length, a negative index or a null array. Each table row builds a new object and
 * reads it through the named getters and through getBoolOption.
 */
#include "libDict/suggest/core/suggest_options.h"

#include <gtest/gtest.h>

namespace vocabrix {
namespace {

TEST(SuggestOptionsTest, OptionsOutsideTheArrayReadAsFalse) {
    // Entries past the stated length are set, to show that they are never read.
    const int options[] = {1, 0, 1, 1};
    struct Case {
        const char *name;
        const int *array;
        int length;
        bool gesture;
        bool blockOffensive;
    };
    const Case cases[] = {
            {"full array", options, 4, true, true}, {"length 2 hides option 2", options, 2, true, false},
            {"length 0", options, 0, false, false}, {"negative length", options, -3, false, false},
            {"no array", nullptr, 4, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SuggestOptions suggestOptions(c.array, c.length);
        EXPECT_EQ(suggestOptions.isGesture(), c.gesture);
        EXPECT_EQ(suggestOptions.blockOffensiveWords(), c.blockOffensive);
        EXPECT_EQ(suggestOptions.getBoolOption(SuggestOptions::BLOCK_OFFENSIVE_WORDS), c.blockOffensive);
        EXPECT_FALSE(suggestOptions.getBoolOption(-1));
        // Entry 1 lies inside the first two rows and holds 0, so there the false is a value read.
        EXPECT_FALSE(suggestOptions.getBoolOption(1));
    }
}

}  // namespace
}  // namespace vocabrix
