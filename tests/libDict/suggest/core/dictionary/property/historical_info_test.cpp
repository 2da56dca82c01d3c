/*
 * Tests that validity depends on the timestamp alone, and that construction and copying keep the
 * values as given.
 */
#include "libDict/suggest/core/dictionary/property/historical_info.h"

#include <gtest/gtest.h>

namespace vocabrix {
namespace {

TEST(HistoricalInfoTest, DefaultIsEmptyAndInvalid) {
    const HistoricalInfo info;
    EXPECT_FALSE(info.isValid());
    EXPECT_EQ(info.getTimeStamp(), NO_TIMESTAMP);
    EXPECT_EQ(info.getLevel(), 0);
    EXPECT_EQ(info.getCount(), 0);
}

TEST(HistoricalInfoTest, ValidExactlyWhenItHasATimestamp) {
    struct Case {
        int timestamp;
        int level;
        int count;
        bool valid;
    };
    // Only NO_TIMESTAMP makes an entry invalid; another negative time such as -2 is valid. The
    // last case keeps its level 2 and count 5 although it is invalid.
    const Case cases[] = {
            {0, 0, 0, true},  // the epoch is a real time
            {1000, 3, 2, true},
            {-2, 1, 1, true},
            {NO_TIMESTAMP, 2, 5, false},
    };
    for (const Case &c : cases) {
        const HistoricalInfo info(c.timestamp, c.level, c.count);
        // The timestamp is streamed so that a failure tells which case it was.
        EXPECT_EQ(info.isValid(), c.valid) << c.timestamp;
        EXPECT_EQ(info.getTimeStamp(), c.timestamp);
        EXPECT_EQ(info.getLevel(), c.level);
        EXPECT_EQ(info.getCount(), c.count);
        const HistoricalInfo copy = info;
        EXPECT_EQ(copy.getTimeStamp(), c.timestamp);
        EXPECT_EQ(copy.getLevel(), c.level);
        EXPECT_EQ(copy.getCount(), c.count);
    }
}

}  // namespace
}  // namespace vocabrix
