/*
 * Tests a stored time that changes only when it is stamped or pinned, and that peekCurrentTime
 * reads back. In test mode stamping leaves the pinned value alone; after the mode is stopped, the
 * next stamp takes the system clock again.
 */
#include "libDict/utils/time_keeper.h"

#include <gtest/gtest.h>

#include <ctime>

namespace vocabrix {
namespace {

// The clock is process-wide: every case leaves test mode so that none leaks into another.
class TimeKeeperTest : public ::testing::Test {
  protected:
    void TearDown() override { TimeKeeper::stopTestMode(); }
};

TEST_F(TimeKeeperTest, SetCurrentTimeTakesTheSystemClock) {
    TimeKeeper::stopTestMode();
    // The clock may tick between the calls, so the stamp is held between two readings instead of
    // being compared with one.
    const auto before = static_cast<int>(std::time(nullptr));
    TimeKeeper::setCurrentTime();
    const auto after = static_cast<int>(std::time(nullptr));
    EXPECT_GE(TimeKeeper::peekCurrentTime(), before);
    EXPECT_LE(TimeKeeper::peekCurrentTime(), after);
}

TEST_F(TimeKeeperTest, TestModePinsTheClockUntilStoppedAndStampedAgain) {
    // Zero and a negative time are pinned too, so neither may be treated as meaning that no time
    // is set.
    for (const int pinned : {1000, 0, -5}) {
        TimeKeeper::startTestModeWithForceCurrentTime(pinned);
        EXPECT_EQ(TimeKeeper::peekCurrentTime(), pinned);
        TimeKeeper::setCurrentTime();
        EXPECT_EQ(TimeKeeper::peekCurrentTime(), pinned);

        TimeKeeper::stopTestMode();
        EXPECT_EQ(TimeKeeper::peekCurrentTime(), pinned) << "stopping keeps the pinned time";
        const auto before = static_cast<int>(std::time(nullptr));
        TimeKeeper::setCurrentTime();
        EXPECT_GE(TimeKeeper::peekCurrentTime(), before);
    }
}

// A second start needs no stop in between: the later value, 2000, replaces 1000 and survives the
// stamp.
TEST_F(TimeKeeperTest, RestartingTestModeRepinsTheClock) {
    TimeKeeper::startTestModeWithForceCurrentTime(1000);
    TimeKeeper::startTestModeWithForceCurrentTime(2000);
    TimeKeeper::setCurrentTime();
    EXPECT_EQ(TimeKeeper::peekCurrentTime(), 2000);
}

}  // namespace
}  // namespace vocabrix
