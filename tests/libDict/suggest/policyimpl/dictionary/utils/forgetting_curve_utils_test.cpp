/*
 * Pins down the arithmetic by which learned words gain, lose and drop their probability over time.
 * A HistoricalInfo of timestamp, level and count is the state that passes through it: use raises
 * count and level, elapsed time moves the entry along a 16-step curve, and saving turns whole
 * elapsed durations into lower levels. Settings come from a HeaderPolicy built per test, and
 * entries that are not set take defaults. The clock is frozen by the fixture, so that results
 * depend on the timestamps in the rows alone.
 */
#include "libDict/suggest/policyimpl/dictionary/utils/forgetting_curve_utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/header/header_read_write_utils.h"
#include "libDict/utils/time_keeper.h"

namespace vocabrix {
namespace {

// All timestamps are written relative to this value, which the fixture also sets as the current
// time. It leaves room in a 32-bit int for the future timestamps used below.
constexpr int NOW = 1500000000;
constexpr int DURATION = 2592000;    // the default duration to level down
// One level-down duration is divided into 16 steps, so an entry that is 16 steps old has used up a
// whole duration.
constexpr int STEP = DURATION / 16;  // 162000 seconds

struct IntAttribute {
    const char *key;
    int value;
};

// Builds a header from just the settings a test cares about. An empty list gives the defaults:
// table 3, a duration of 2592000 seconds and 2 occurrences to level up.
HeaderPolicy makeHeader(const std::vector<IntAttribute> &attributes) {
    HeaderPolicy::AttributeMap map;
    for (const auto &attribute : attributes) {
        HeaderReadWriteUtils::setIntAttribute(&map, attribute.key, attribute.value);
    }
    return HeaderPolicy(FormatUtils::VERSION_403, std::vector<int>(), &map);
}

// Freezes the clock before the test body runs and releases it afterwards. Tests that compare
// elapsed time must use this fixture, or the real time would decide their result; the table and
// combination tests take no time and do without it.
class ForgettingCurveUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override { TimeKeeper::startTestModeWithForceCurrentTime(NOW); }
    void TearDown() override { TimeKeeper::stopTestMode(); }
};

// Every row of the curves, levels 1 to 3 of tables 0 to 3, steps 0 to 15.
TEST(ForgettingCurveTableTest, MatchesEveryRow) {
    // clang-format off
    const int expected[4][3][16] = {
        {{31, 29, 28, 27, 25, 24, 23, 22, 21, 20, 19, 18, 17, 17, 16, 15},
         {63, 60, 57, 55, 52, 50, 48, 46, 44, 42, 40, 38, 37, 35, 33, 32},
         {127, 121, 116, 111, 106, 102, 97, 93, 89, 85, 81, 78, 75, 71, 68, 65}},
        {{64, 61, 58, 56, 53, 51, 49, 47, 45, 43, 41, 39, 38, 36, 34, 33},
         {96, 93, 91, 88, 86, 84, 82, 80, 78, 76, 74, 72, 70, 69, 67, 65},
         {128, 125, 123, 121, 119, 116, 114, 112, 110, 108, 106, 105, 103, 101, 99, 97}},
        {{70, 67, 64, 61, 58, 56, 53, 51, 49, 47, 45, 43, 41, 39, 38, 36},
         {105, 102, 99, 97, 94, 92, 90, 87, 85, 83, 81, 79, 77, 75, 73, 71},
         {140, 137, 135, 132, 130, 127, 125, 123, 121, 119, 116, 114, 112, 110, 108, 106}},
        {{80, 76, 73, 70, 67, 64, 61, 59, 56, 54, 51, 49, 47, 45, 43, 41},
         {120, 116, 114, 111, 108, 105, 103, 100, 97, 95, 93, 90, 88, 86, 84, 82},
         {160, 157, 154, 151, 148, 146, 143, 141, 138, 136, 133, 131, 128, 126, 124, 122}},
    };
    // clang-format on
    const ForgettingCurveUtils::ProbabilityTable table;
    for (int tableId = 0; tableId < 4; ++tableId) {
        for (int step = 0; step < 16; ++step) {
            // Level 0 has no curve, so it answers -1 at each step.
            EXPECT_EQ(-1, table.getProbability(tableId, 0, step));
        }
        for (int level = 1; level <= 3; ++level) {
            std::vector<int> row;
            for (int step = 0; step < 16; ++step) {
                row.push_back(table.getProbability(tableId, level, step));
            }
            // The expected array starts at level 1, hence the level - 1. Comparing whole rows
            // prints all 16 values of a wrong curve at once.
            EXPECT_EQ(std::vector<int>(expected[tableId][level - 1], expected[tableId][level - 1] + 16), row)
                    << "table " << tableId << " level " << level;
        }
    }
    // Table ids run from 0 to 3; the first id beyond them answers -1 in both lookups.
    EXPECT_EQ(-1, ForgettingCurveUtils::ProbabilityTable::getBaseProbabilityForLevel(4, 1));
    EXPECT_EQ(-1, table.getProbability(4, 1, 0));
}

// The probability is picked by table, level and elapsed steps. With the default table 3, level 2
// and five steps give 105, the sixth value of that row. Age is capped at step 15, so thirty days,
// which are 16 steps, and ten times as long both give 82. A future timestamp counts as step 0 and
// gives 80 at level 1. For INT_MIN the age would be 3647483648 seconds, more than a 32-bit int
// holds, and the answer must still be the last step, 41.
TEST_F(ForgettingCurveUtilsTest, DecodesByTableLevelAndElapsedSteps) {
    const HeaderPolicy defaults = makeHeader({});
    // Table 0 shows that the header decides which curve is used: level 3 after one step is 121
    // here, but would be 157 in table 3.
    const HeaderPolicy weak =
            makeHeader({{HeaderPolicy::FORGETTING_CURVE_PROBABILITY_VALUES_TABLE_ID_KEY, 0}});
    const struct {
        const char *name;
        const HeaderPolicy *header;
        HistoricalInfo info;
        int expected;
    } cases[] = {
            {"level 2, five steps", &defaults, HistoricalInfo(NOW - STEP * 5, 2, 0), 105},
            {"level 2, thirty days", &defaults, HistoricalInfo(NOW - DURATION, 2, 0), 82},
            {"level 2, long ago", &defaults, HistoricalInfo(NOW - DURATION * 10, 2, 0), 82},
            {"level 3, now", &defaults, HistoricalInfo(NOW, 3, 1), 160},
            {"level 0", &defaults, HistoricalInfo(NOW, 0, 0), -1},
            {"level above 3 clamps", &defaults, HistoricalInfo(NOW, 9, 0), 160},
            {"future timestamp counts as step 0", &defaults, HistoricalInfo(NOW + STEP * 3, 1, 0), 80},
            {"damaged timestamp", &defaults, HistoricalInfo(INT_MIN, 1, 0), 41},
            {"weak table", &weak, HistoricalInfo(NOW - STEP, 3, 0), 121},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, ForgettingCurveUtils::decodeProbability(&c.info, c.header));
    }
}

// The rows fit the larger of the unigram value and the bigram value plus 8, capped at 255: 95
// becomes 103 and beats 100, while 50 becomes 58 and loses. A bigram of -1 leaves the unigram
// value, still capped, so 300 gives 255. A unigram of -1 gives -1 even if there is a bigram value.
TEST(ForgettingCurveProbabilityTest, CombinesWordAndNgramProbabilities) {
    const struct {
        int unigram;
        int bigram;
        int expected;
    } cases[] = {
            {200, 250, 255}, {100, 50, 100}, {100, 95, 103}, {300, -1, 255}, {-1, 50, -1}, {10, -1, 10},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.expected, ForgettingCurveUtils::getProbability(c.unigram, c.bigram))
                << c.unigram << ", " << c.bigram;
    }
}

// With 2 occurrences to level up, a stored count is at most 1. Level 1 with count 0 goes to count
// 1, and the next use gives level 2 with count 0. At level 3 there is nothing above, so the count
// stays. A proposed entry that is ahead in level, or in count at the same level, is taken over
// without a further increment. Values out of range are clamped: level 7 and count -4 become 3 and
// 0, and count 5 becomes 1.
TEST_F(ForgettingCurveUtilsTest, UpdatesHistoryOnUse) {
    const HeaderPolicy header = makeHeader({});
    const struct {
        const char *name;
        HistoricalInfo current;
        int newProbability;
        HistoricalInfo proposed;
        HistoricalInfo expected;
    } cases[] = {
            {"level 0 becomes visible", HistoricalInfo(10, 0, 0), 100, HistoricalInfo(NOW, 0, 0),
             HistoricalInfo(NOW, 1, 0)},
            {"level 0 becomes visible, count clamped", HistoricalInfo(10, 0, 0), 100,
             HistoricalInfo(NOW, 2, 5), HistoricalInfo(NOW, 2, 1)},
            {"count goes up", HistoricalInfo(10, 1, 0), -1, HistoricalInfo(NOW, 1, 0),
             HistoricalInfo(NOW, 1, 1)},
            {"level goes up", HistoricalInfo(10, 1, 1), -1, HistoricalInfo(NOW, 1, 0),
             HistoricalInfo(NOW, 2, 0)},
            {"top level keeps its count", HistoricalInfo(10, 3, 1), -1, HistoricalInfo(NOW, 3, 0),
             HistoricalInfo(NOW, 3, 1)},
            {"proposed count higher at equal level", HistoricalInfo(10, 1, 0), -1, HistoricalInfo(NOW, 1, 1),
             HistoricalInfo(NOW, 1, 1)},
            {"proposed level higher", HistoricalInfo(10, 1, 1), -1, HistoricalInfo(NOW, 3, 0),
             HistoricalInfo(NOW, 3, 0)},
            {"no current history", HistoricalInfo(), -1, HistoricalInfo(NOW, 7, -4),
             HistoricalInfo(NOW, 3, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const HistoricalInfo result = ForgettingCurveUtils::createUpdatedHistoricalInfo(
                &c.current, c.newProbability, &c.proposed, &header);
        // The result carries the proposed timestamp in all rows. The current entries use 10 or no
        // timestamp, so keeping the old one by mistake would show.
        EXPECT_EQ(c.expected.getTimeStamp(), result.getTimeStamp());
        EXPECT_EQ(c.expected.getLevel(), result.getLevel());
        EXPECT_EQ(c.expected.getCount(), result.getCount());
    }
}

// Each whole duration that has passed costs one level, and the timestamp moves forward by the same
// number of durations, so the remaining age is not lost. After 35 steps, two durations or 32 steps
// are paid for: level 3 becomes 1, the count restarts at 0 and 3 steps of age remain. With 15
// steps nothing is due and the entry is saved unchanged, count included.
TEST_F(ForgettingCurveUtilsTest, SavesWithEarnedLevelDownsAndKeepsOrDiscards) {
    const HeaderPolicy header = makeHeader({});
    // Two durations plus 3 steps, so that a lost remainder would be seen in the saved timestamp.
    const int old = NOW - STEP * 35;
    const struct {
        const char *name;
        HistoricalInfo info;
        HistoricalInfo expectedSaved;
        bool expectedKept;
    } cases[] = {
            {"35 steps at level 2", HistoricalInfo(old, 2, 1), HistoricalInfo(old + 2 * DURATION, 0, 0),
             true},
            {"35 steps at level 3", HistoricalInfo(old, 3, 1), HistoricalInfo(old + 2 * DURATION, 1, 0),
             true},
            {"15 steps unchanged", HistoricalInfo(NOW - STEP * 15, 2, 1),
             HistoricalInfo(NOW - STEP * 15, 2, 1), true},
            {"no timestamp", HistoricalInfo(-1, 2, 1), HistoricalInfo(), true},
            {"level 0 at 13 steps", HistoricalInfo(NOW - STEP * 13, 0, 0),
             HistoricalInfo(NOW - STEP * 13, 0, 0), true},
            {"level 0 at 14 steps", HistoricalInfo(NOW - STEP * 14, 0, 0),
             HistoricalInfo(NOW - STEP * 14, 0, 0), false},
            {"damaged timestamp", HistoricalInfo(INT_MIN, 3, 0), HistoricalInfo(INT_MIN + 3 * DURATION, 0, 0),
             true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const HistoricalInfo saved = ForgettingCurveUtils::createHistoricalInfoToSave(&c.info, &header);
        EXPECT_EQ(c.expectedSaved.getTimeStamp(), saved.getTimeStamp());
        EXPECT_EQ(c.expectedSaved.getLevel(), saved.getLevel());
        EXPECT_EQ(c.expectedSaved.getCount(), saved.getCount());
        // Keeping is decided on the entry as it was before saving. Only level 0 entries are
        // discarded in these rows, from 14 steps on. The damaged timestamp would allow far more
        // than three level-downs, but level 3 has just three to lose, and the entry is kept.
        EXPECT_EQ(c.expectedKept, ForgettingCurveUtils::needsToKeep(&c.info, &header));
    }
}

// The time limit is exclusive and the count limits are inclusive: 7200 seconds are not yet due and
// 7201 are, while 12000 entries are due and 11999 are not. In counts-only mode the elapsed time is
// ignored. Either count alone is enough to make decay due.
TEST_F(ForgettingCurveUtilsTest, DecayIsDueByCountsOrTime) {
    const HeaderPolicy justDecayed = makeHeader({{HeaderPolicy::DATE_KEY, NOW - 7200}});
    const HeaderPolicy longAgo = makeHeader({{HeaderPolicy::DATE_KEY, NOW - 7201}});
    const struct {
        const char *name;
        bool countsOnly;
        int unigramCount;
        int bigramCount;
        const HeaderPolicy *header;
        bool expected;
    } cases[] = {
            {"7200 seconds", false, 0, 0, &justDecayed, false},
            {"7201 seconds", false, 0, 0, &longAgo, true},
            {"7201 seconds, counts only", true, 0, 0, &longAgo, false},
            {"unigram hard limit", true, 12000, 0, &justDecayed, true},
            {"below unigram hard limit", true, 11999, 0, &justDecayed, false},
            {"bigram hard limit", true, 0, 12000, &justDecayed, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected,
                  ForgettingCurveUtils::needsToDecay(c.countsOnly, c.unigramCount, c.bigramCount, c.header));
    }
}

// Values that would leave the curve undefined fall back to the defaults in the typed fields, while
// the attribute map keeps them for writing back.
TEST_F(ForgettingCurveUtilsTest, UndefinedCurveSettingsFallBackToDefaults) {
    // The lower bounds follow from the use of the values. A duration is divided by 16 to get a
    // step, so 15 would give a step of 0 and a later division by zero, whereas 16 gives a step of
    // one second and is accepted. Table ids outside 0 to 3 have no curve, and fewer than one
    // occurrence cannot serve as a count to reach.
    const struct {
        const char *name;
        const char *key;
        int value;
        int expectedTableId;
        int expectedDuration;
        int expectedOccurrences;
    } cases[] = {
            {"table id -1", HeaderPolicy::FORGETTING_CURVE_PROBABILITY_VALUES_TABLE_ID_KEY, -1, 3, DURATION,
             2},
            {"table id 4", HeaderPolicy::FORGETTING_CURVE_PROBABILITY_VALUES_TABLE_ID_KEY, 4, 3, DURATION, 2},
            {"table id 0", HeaderPolicy::FORGETTING_CURVE_PROBABILITY_VALUES_TABLE_ID_KEY, 0, 0, DURATION, 2},
            {"duration 15", HeaderPolicy::FORGETTING_CURVE_DURATION_TO_LEVEL_DOWN_IN_SECONDS_KEY, 15, 3,
             DURATION, 2},
            {"duration 0", HeaderPolicy::FORGETTING_CURVE_DURATION_TO_LEVEL_DOWN_IN_SECONDS_KEY, 0, 3,
             DURATION, 2},
            {"duration 16", HeaderPolicy::FORGETTING_CURVE_DURATION_TO_LEVEL_DOWN_IN_SECONDS_KEY, 16, 3, 16,
             2},
            {"occurrences 0", HeaderPolicy::FORGETTING_CURVE_OCCURRENCES_TO_LEVEL_UP_KEY, 0, 3, DURATION, 2},
            {"occurrences -3", HeaderPolicy::FORGETTING_CURVE_OCCURRENCES_TO_LEVEL_UP_KEY, -3, 3, DURATION,
             2},
            {"occurrences 1", HeaderPolicy::FORGETTING_CURVE_OCCURRENCES_TO_LEVEL_UP_KEY, 1, 3, DURATION, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const HeaderPolicy header = makeHeader({{c.key, c.value}});
        EXPECT_EQ(c.expectedTableId, header.getForgettingCurveProbabilityValuesTableId());
        EXPECT_EQ(c.expectedDuration, header.getForgettingCurveDurationToLevelDownInSeconds());
        EXPECT_EQ(c.expectedOccurrences, header.getForgettingCurveOccurrencesToLevelUp());
        // The raw value must still be in the map, even where the typed getter answers with a
        // default. The fallback 12345 appears in no row, so a lost key cannot pass for a kept one.
        EXPECT_EQ(c.value,
                  HeaderReadWriteUtils::readIntAttributeValue(header.getAttributeMap(), c.key, 12345));
        // Every operation answers without dividing by zero or reading outside the table.
        const HistoricalInfo info(NOW - 100, 2, 0);
        // An entry at level 2 has a curve in any of the four tables, so an answer below 1 would
        // mean that the fallback did not take effect. With a duration of 16, the 100 seconds go
        // well past the last step, which tests the cap too.
        EXPECT_GE(ForgettingCurveUtils::decodeProbability(&info, &header), 1);
        const HistoricalInfo updated =
                ForgettingCurveUtils::createUpdatedHistoricalInfo(&info, -1, &info, &header);
        EXPECT_GE(updated.getCount(), 0);
        // The result is dropped on purpose, as this call only has to return. It divides the age by
        // the duration, which is where a duration of 0 would do harm if it got through.
        ForgettingCurveUtils::createHistoricalInfoToSave(&info, &header);
    }
}

}  // namespace
}  // namespace vocabrix
