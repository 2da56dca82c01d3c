/*
 * Tests a non-owning view of an int array: it holds a pointer and a size, and copying it copies
 * neither the elements nor their lifetime.
 */
#include "libDict/suggest/core/dictionary/property/int_array_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace vocabrix {
namespace {

// Copies the viewed elements out, so that they can be compared with a vector.
std::vector<int> elementsOf(const IntArrayView view) {
    return std::vector<int>(view.begin(), view.end());
}

TEST(IntArrayViewTest, EmptyViewsHaveNoElements) {
    for (const IntArrayView view : {IntArrayView(), IntArrayView(nullptr, 0)}) {
        EXPECT_TRUE(view.empty());
        EXPECT_EQ(view.size(), 0u);
        EXPECT_EQ(view.data(), nullptr);
        EXPECT_EQ(view.begin(), view.end());
    }
}

TEST(IntArrayViewTest, SeesTheArrayItPointsIntoWithoutCopying) {
    std::vector<int> ids = {7, -1, 42};
    const IntArrayView prefix(ids.data(), 2);
    const IntArrayView whole(ids.data(), ids.size());
    EXPECT_EQ(elementsOf(prefix), (std::vector<int>{7, -1}));
    EXPECT_EQ(elementsOf(whole), ids);
    EXPECT_EQ(whole[2], 42);

    // Writing in place is fine, but growing the vector could reallocate it and leave the views
    // dangling.
    ids[0] = 9;  // the view is not a copy
    const IntArrayView copy = prefix;
    EXPECT_EQ(copy.data(), ids.data());
    EXPECT_EQ(copy[0], 9);
    EXPECT_FALSE(copy.empty());
}

}  // namespace
}  // namespace vocabrix
