/*
 * Pins the numbers that LayoutConstants gives for a width: the count of thresholds reached becomes
 * an index, and the index picks a value from a list. Most checks call a metric directly on both
 * sides of a threshold. Others set the device idiom or the main screen first, because some metrics
 * read those besides their arguments. The last test overrides single lists in subclasses, which
 * works because the metrics fetch their lists through virtual calls.
 */
#include "Keyboard/Controller/LayoutConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/Keyboard/Controller/LayoutTestSupport.h"

namespace {

using nuvaro::LayoutConstants;

class LayoutMetrics : public nuvaro_test::LayoutTest {};

// Compares false with every number, so no threshold counts as reached and a lookup falls to index
// 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(LayoutMetrics, ThresholdIndexCountsTheThresholdsReached) {
    const LayoutConstants lc;
    struct Case {
        std::vector<double> thresholds;
        double measurement;
        std::intptr_t index;
    };
    // Equality counts as reached: 349.9 gives 0, 350 gives 1 and 400 gives 2. Without thresholds
    // the index stays 0.
    const Case cases[] = {
            {{350, 400}, 349.9, 0}, {{350, 400}, 350, 1},  {{350, 400}, 399.9, 1}, {{350, 400}, 400, 2},
            {{350, 400}, 1000, 2},  {{350, 400}, kNaN, 0}, {{}, 500, 0},           {{}, kNaN, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lc.findThreshholdIndex(c.thresholds, c.measurement), c.index) << c.measurement;
    }
}

TEST_F(LayoutMetrics, LookupsByWidth) {
    const LayoutConstants lc;
    struct Case {
        double width, side, top, rowGap;
    };
    // The steps lie at 350 and 400, so the row gap goes 15, 11, 10. The side edge changes only at
    // the second step and the top edge only at the first.
    const Case cases[] = {
            {320, 3, 12, 15}, {349.9, 3, 12, 15}, {350, 3, 8, 11}, {375, 3, 8, 11},
            {399, 3, 8, 11},  {400, 4, 8, 10},    {414, 4, 8, 10}, {kNaN, 3, 12, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(lc.sideEdgesPortrait(c.width), c.side);
        EXPECT_EQ(lc.topEdgePortrait(c.width), c.top);
        EXPECT_EQ(lc.rowGapPortrait(c.width), c.rowGap);
    }
    const std::pair<double, double> lastRowGaps[] = {{480, 8}, {500, 7}, {667, 7}, {699.9, 7}, {700, 5}};
    for (const auto &[width, gap] : lastRowGaps) {
        EXPECT_EQ(lc.lastRowKeyGapLandscape(width), gap) << width;
    }
    const std::pair<double, double> popupHeights[] = {{320, 102}, {349.9, 102}, {350, 108}, {414, 108}};
    for (const auto &[width, height] : popupHeights) {
        EXPECT_EQ(lc.popupTotalHeight(width), height) << width;
    }
}

TEST_F(LayoutMetrics, ShrunkKeyboardOnWidePhonesOnly) {
    const LayoutConstants lc;
    // At 600 the size drops from the full width to 522, and from 700 it stays at 524 however wide
    // the phone is.
    const std::pair<double, double> phone[] = {{599, 599}, {600, 522}, {699.5, 522}, {700, 524}, {1000, 524}};
    for (const auto &[width, size] : phone) {
        EXPECT_EQ(lc.keyboardShrunkSize(width), size) << width;
    }
    EXPECT_FALSE(lc.keyboardIsShrunk(599.9));
    EXPECT_TRUE(lc.keyboardIsShrunk(600));
    // A tablet keeps its full width. The idiom is changed last because the checks above need a
    // phone.
    ui::Device::current().setUserInterfaceIdiom(ui::UserInterfaceIdiom::Pad);
    EXPECT_EQ(lc.keyboardShrunkSize(1018), 1018);
    EXPECT_FALSE(lc.keyboardIsShrunk(1018));
}

TEST_F(LayoutMetrics, KeyGapsNarrowForCrowdedRowsAndShrunkKeyboards) {
    const LayoutConstants lc;
    struct Case {
        double width;
        std::intptr_t count;
        double portrait;
    };
    // The narrow gap takes both a width below 350 and more than ten keys: 350 with 11 keys and 320
    // with 10 keys each keep 6.
    const Case portrait[] = {{320, 11, 5}, {349, 12, 5}, {350, 11, 6}, {320, 10, 6}};
    for (const Case &c : portrait) {
        EXPECT_EQ(lc.keyGapPortrait(c.width, c.count), c.portrait) << c.width << " " << c.count;
    }
    EXPECT_EQ(lc.keyGapLandscape(568, 10), 6);
    EXPECT_EQ(lc.keyGapLandscape(568, 11), 5);
    // Here either cause is enough: ten keys are not crowded, but 736 is past 600 on a phone. On
    // the tablet below nothing is shrunk, so only the key count matters.
    EXPECT_EQ(lc.keyGapLandscape(736, 10), 5);  // shrunk
    ui::Device::current().setUserInterfaceIdiom(ui::UserInterfaceIdiom::Pad);
    EXPECT_EQ(lc.keyGapLandscape(1024, 10), 6);
    EXPECT_EQ(lc.keyGapLandscape(1024, 11), 5);
}

TEST_F(LayoutMetrics, PortraitLastRowGapFollowsTheScreenAtItsThresholdIndex) {
    const LayoutConstants lc;
    struct Case {
        double width, screen, gap;
        std::string output;
    };
    // For a width between the two thresholds the screen decides: 360 gives 9.5 on a 414 screen but
    // 15 on a 320 one. Only these cases print, and the line names the screen's width, not the
    // argument.
    const Case cases[] = {
            {320, 320, 15, ""},
            {375, 375, 11, "check width 375\n"},
            {360, 414, 9.5, "check width 414\n"},
            {360, 320, 15, "check width 320\n"},
            {414, 414, 10, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        setScreen(c.screen, 667);
        // Each call has its own capture, ended by the matching get, so the output belongs to one
        // case; starting a second capture before that would abort the test.
        testing::internal::CaptureStdout();
        EXPECT_EQ(lc.rowGapPortraitLastRow(c.width), c.gap);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
    }
    EXPECT_EQ(lc.rowGapPortraitLastRowFixed(), 10);
}

// Overrides one list: only what reads it changes.
class TallTop : public LayoutConstants {
  public:
    // One value for each index: 320 reads 20, while 375 reads the first 10.
    Values topEdgePortraitArray() const override { return {20, 10, 10}; }
};

// Lists shorter than their thresholds allow: the lookup takes the last value, and an empty list gives 0.
class ShortLists : public LayoutConstants {
  public:
    Values sideEdgesPortraitArray() const override { return {3}; }
    Values topEdgePortraitArray() const override { return {}; }
};

TEST_F(LayoutMetrics, DerivedMetricsChangeOnlyWhatReadsTheirOverride) {
    const TallTop tall;
    const LayoutConstants base;
    EXPECT_EQ(tall.topEdgePortrait(320), 20);
    EXPECT_EQ(tall.topEdgePortrait(375), 10);
    // One width for each of the three indexes, so every entry of the lists left alone is compared.
    for (double width : {320.0, 375.0, 414.0}) {
        EXPECT_EQ(tall.sideEdgesPortrait(width), base.sideEdgesPortrait(width));
        EXPECT_EQ(tall.rowGapPortrait(width), base.rowGapPortrait(width));
    }

    const ShortLists shortLists;
    EXPECT_EQ(shortLists.sideEdgesPortrait(320), 3);
    EXPECT_EQ(shortLists.sideEdgesPortrait(500), 3);  // index 1 is past the one value
    EXPECT_EQ(shortLists.topEdgePortrait(375), 0);
    // The measurement reaches all three thresholds, so index 3 is past both values and the last
    // one, 2, is taken.
    EXPECT_EQ(shortLists.findThreshhold({1, 2}, {10, 20, 30}, 100), 2);
}

}  // namespace
