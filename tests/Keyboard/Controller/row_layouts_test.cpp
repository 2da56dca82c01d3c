#include <gtest/gtest.h>

#include <cmath>

#include "tests/Keyboard/Controller/LayoutTestSupport.h"

namespace {

using nuvaro_test::characters;
using nuvaro_test::join;
using nuvaro_test::key;
using nuvaro_test::Row;
using nuvaro_test::Type;

class RowLayouts : public nuvaro_test::LayoutTest {};

// x and width of each frame; y and height are the row's.
struct Slot {
    double x, width;
};

void expectSlots(const std::vector<cg::Rect> &frames, const std::vector<Slot> &slots, const cg::Rect &row,
                 double tolerance = 1e-9) {
    ASSERT_EQ(frames.size(), slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE("key " + std::to_string(i));
        EXPECT_NEAR(frames[i].origin.x, slots[i].x, tolerance);
        EXPECT_NEAR(frames[i].size.width, slots[i].width, tolerance);
        EXPECT_EQ(frames[i].origin.y, row.origin.y);
        EXPECT_EQ(frames[i].size.height, row.size.height);
    }
}

std::vector<Slot> evenly(double x, double step, double width, int count) {
    std::vector<Slot> slots;
    for (int i = 0; i < count; ++i) {
        slots.push_back({x + i * step, width});
    }
    return slots;
}

TEST_F(RowLayouts, PortraitThreeHundredTwentyWide) {
    setScreen(320, 568);
    auto layout = makeLayout();
    const cg::Rect f = cg::makeRect(3, 120, 314, 39);

    // Ten keys fill the row exactly: S = 0 keeps the page gap, and the last key ending at the edge stays.
    expectSlots(layout->layoutCharacterRow(characters("QWERTYUIOP"), 26, 6, f), evenly(3, 32, 26, 10), f);
    expectSlots(layout->layoutCharacterRow(characters("ASDFGHJKL"), 26, 6, f), evenly(19, 32, 26, 9), f);

    const Row shiftRow = join({{key(Type::Shift)}, characters("ZXCVBNM"), {key(Type::Backspace)}});
    std::vector<Slot> shift = {{3, 34}};
    for (const Slot &s : evenly(51, 32, 26, 7)) shift.push_back(s);
    shift.push_back({283, 34});
    expectSlots(layout->layoutCharacterWithSidesRow(shiftRow, f, false, 26, 6), shift, f);

    const Row symbols = join(
            {{key(Type::ModeChange)}, characters(".,?!'", Type::SpecialCharacter), {key(Type::Backspace)}});
    expectSlots(layout->layoutCharacterWithSidesRow(symbols, f, false, 26, 6),
                {{3, 36}, {53, 37.96}, {97, 37.96}, {141, 37.96}, {185, 37.96}, {229, 37.96}, {281, 36}}, f,
                1e-9);

    const Row bottom = {key(Type::ModeChange), key(Type::KeyboardChange), key(Type::LaunchEmoji),
                        key(Type::Space), key(Type::Return)};
    expectSlots(layout->layoutSpecialKeysRow(bottom, 26, 6, 0.25, 0.24, 0.765, false, f),
                {{3, 36.5}, {45.5, 36.5}, {88, 27.9225}, {122, 114}, {242, 75.5}}, f);
}

TEST_F(RowLayouts, LandscapeSixHundredSixtySevenWide) {
    setScreen(667, 375);
    auto layout = makeLayout();
    const cg::Rect f = cg::makeRect(72.5, 6, 522, 33);

    // The first landscape character row sets the end-key width once.
    const Row top = join({{key(Type::adjust_Left)}, characters("QWERTYUIOP"), {key(Type::adjust_Right)}});
    std::vector<Slot> topSlots = {{3, 65.5}};
    for (const Slot &s : evenly(73.5, 52.5, 47.5, 10)) topSlots.push_back(s);
    topSlots.push_back({598.5, 65.5});
    expectSlots(layout->layoutCharacterRowForLandscape(top, 47.5, 5, f), topSlots, f);
    EXPECT_EQ(layout->otherTypeKeyWidth, 65.5);

    // The minimum area applies and its reference gap 6 differs from the page's 5: the right side key ends
    // 4 points short of the row's edge.
    const Row sides = join({{key(Type::Other), key(Type::ModeChange)},
                            characters(".,?!'", Type::SpecialCharacter),
                            {key(Type::Backspace), key(Type::Other)}});
    const auto sideFrames = layout->layoutCharacterWithSidesRowForLandscape(sides, f, true, 47.5, 5);
    expectSlots(sideFrames,
                {{3, 65.5},
                 {72.5, 65.5},
                 {154, 67.08},
                 {226, 67.08},
                 {298, 67.08},
                 {370, 67.08},
                 {442, 67.08},
                 {525, 65.5},
                 {598.5, 65.5}},
                f, 1e-9);
    EXPECT_NEAR(sideFrames[7].origin.x + sideFrames[7].size.width, 594.5 - 4, 1e-9);

    const Row bottom = {key(Type::Other),       key(Type::ModeChange),  key(Type::KeyboardChange),
                        key(Type::LaunchEmoji), key(Type::Space),       key(Type::Period, "."),
                        key(Type::Return),      key(Type::dismiss_Self)};
    expectSlots(layout->layoutSpecialKeysRowForLandscape(bottom, 47.5, 7, 0.19, 0.19, 0.765, true, f),
                {{3, 65.5},
                 {72.5, 46},
                 {125.5, 46},
                 {178.5, 46},
                 {231.5, 256.5},
                 {495, 46},
                 {548, 46},
                 {598.5, 65.5}},
                f);

    // A second landscape character row with other metrics keeps the first width.
    layout->layoutCharacterRowForLandscape(top, 40, 6, cg::makeRect(10, 6, 600, 33));
    EXPECT_EQ(layout->otherTypeKeyWidth, 65.5);
}

TEST_F(RowLayouts, CharacterRowNarrowsGapsOnlyWhenTooWideAndClampsAtTheRightEdge) {
    auto layout = makeLayout();
    const Row three = characters("abc");
    // 3 keys of 30 with gaps of 5 need 100: in 100 they keep the gap.
    expectSlots(layout->layoutCharacterRow(three, 30, 5, cg::makeRect(0, 0, 100, 40)), evenly(0, 35, 30, 3),
                cg::makeRect(0, 0, 100, 40));
    // In 96 the gap narrows to 3.
    expectSlots(layout->layoutCharacterRow(three, 30, 5, cg::makeRect(0, 0, 96, 40)), evenly(0, 33, 30, 3),
                cg::makeRect(0, 0, 96, 40));
    // A key whose snapped x plus its width passes the edge goes flush right (snapped): keys of 30.25 at
    // scale 2, the last cursor at 69.25.
    const auto clamped = layout->layoutCharacterRow(three, 30.25, 4.5, cg::makeRect(0, 0, 99.5, 40));
    EXPECT_EQ(clamped.back().origin.x, 69.5);
    // One that ends exactly at the edge stays: 3 keys of 30 at gap 5 from 0 in 100.
    EXPECT_EQ(layout->layoutCharacterRow(three, 30, 5, cg::makeRect(0, 0, 100, 40)).back().origin.x, 70);
}

TEST_F(RowLayouts, ASingleOversizedKeyKeepsTheDefaultGapAndEveryWidthStaysFinite) {
    auto layout = makeLayout();
    const cg::Rect f = cg::makeRect(3, 0, 50, 40);
    const auto one = layout->layoutCharacterRow(characters("a"), 80, 6, f);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].origin.x, 53 - 80);  // flush right

    // The landscape twin with one oversized middle key: the end keys get a finite width.
    setScreen(667, 375);
    const Row row = {key(Type::adjust_Left), key(Type::Character, "a"), key(Type::adjust_Right)};
    const auto frames = layout->layoutCharacterRowForLandscape(row, 80, 6, f);
    EXPECT_TRUE(std::isfinite(layout->otherTypeKeyWidth));
    EXPECT_EQ(layout->otherTypeKeyWidth, (3.0 - 3) - 6);
    for (const auto &frame : frames) {
        EXPECT_TRUE(std::isfinite(frame.origin.x) && std::isfinite(frame.size.width));
    }

    // A bottom row with nothing after the space bar computes no right-group width.
    const Row noRight = {key(Type::ModeChange), key(Type::Space)};
    for (const auto &frame : layout->layoutSpecialKeysRow(noRight, 30, 6, 0.25, 0.24, 0.765, false, f)) {
        EXPECT_TRUE(std::isfinite(frame.origin.x) && std::isfinite(frame.size.width));
    }
    const Row noRightLandscape = {key(Type::Other), key(Type::Space), key(Type::dismiss_Self)};
    for (const auto &frame :
         layout->layoutSpecialKeysRowForLandscape(noRightLandscape, 30, 6, 0.19, 0.19, 0.765, true, f)) {
        EXPECT_TRUE(std::isfinite(frame.origin.x) && std::isfinite(frame.size.width));
    }
}

TEST_F(RowLayouts, EndKeysStandByTheScreenNotTheRow) {
    setScreen(700, 400);
    auto layout = makeLayout();
    layout->otherTypeKeyWidth = 50;
    const Row row = {key(Type::adjust_Left), key(Type::Character, "a"), key(Type::adjust_Right)};
    const auto frames = layout->layoutCharacterRowForLandscape(row, 30, 5, cg::makeRect(1, 7, 200, 30));
    EXPECT_EQ(frames[0], cg::makeRect(3, 7, 50, 30));
    EXPECT_EQ(frames[2], cg::makeRect(700 - 50 - 3, 7, 50, 30));
    // A landscape row laid out before any character row gets end keys of width 0.
    auto fresh = makeLayout();
    const Row sides = {key(Type::Other), key(Type::Shift), key(Type::Character, "a"), key(Type::Backspace),
                       key(Type::Other)};
    EXPECT_EQ(
            fresh->layoutCharacterWithSidesRowForLandscape(sides, cg::makeRect(1, 7, 200, 30), true, 30, 5)[0]
                    .size.width,
            0);
}

TEST_F(RowLayouts, SidesNeverNarrowerThanAKeyAndTheMinimumAppliesOnlyWhenStrictlyLarger) {
    auto layout = makeLayout();
    // A row that nearly fills the frame: S x M + C is below the key width, so the side keys take it.
    const Row crowded = join({{key(Type::Shift)}, characters("ZXCVBNMQ"), {key(Type::Backspace)}});
    const cg::Rect f = cg::makeRect(3, 0, 314, 39);
    const auto frames = layout->layoutCharacterWithSidesRow(crowded, f, false, 26, 6);
    EXPECT_EQ(frames.front().size.width, 26);
    EXPECT_EQ(frames.back().size.width, 26);

    // The minimum character area (7 standard keys of the frame's reference row and its reference gap)
    // replaces the page's area only when strictly larger. At equal areas the page's key width and gap stay;
    // that shows only where the reference gap differs from the page's: from 600 points a landscape row has
    // the reference gap 5, so a frame of 651 has standard keys of 60 and a minimum area of 7 x 60 + 6 x 5 =
    // 450, which eight keys of 51 with the page's gap 6 fill exactly.
    struct Case {
        const char *name;
        double frameWidth;
        bool landscape;
        int characters;
        double keyWidth, keyGap;
        double characterWidth;  // of every character key; they advance by the page's gap
    };
    const double ws = (314 - 3 - 6 * 9 - 3) / 10.0;
    const Case cases[] = {
            {"landscape, equal areas: the page's keys", 651, true, 8, 51, 6, 51},
            {"landscape, the page's area smaller: the minimum with its gap 5", 651, true, 8, 50, 6,
             (450 - 7 * 5) / 8.0},
            {"landscape, the page's area larger: the page's keys", 651, true, 8, 52, 6, 52},
            {"portrait, equal areas and equal gaps", 314, false, 7, ws, 6, ws},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Row row =
                join({{key(Type::Shift)},
                      characters(std::string("ZXCVBNMQ").substr(0, static_cast<std::size_t>(c.characters))),
                      {key(Type::Backspace)}});
        const auto sized = layout->layoutCharacterWithSidesRow(row, cg::makeRect(3, 0, c.frameWidth, 39),
                                                               c.landscape, c.keyWidth, c.keyGap);
        ASSERT_EQ(sized.size(), static_cast<std::size_t>(c.characters) + 2);
        for (int i = 1; i <= c.characters; ++i) {
            EXPECT_NEAR(sized[static_cast<std::size_t>(i)].size.width, c.characterWidth, 1e-9) << i;
        }
        EXPECT_NEAR(sized[2].origin.x - sized[1].origin.x, c.characterWidth + c.keyGap, 0.5);
    }
}

TEST_F(RowLayouts, BottomRowGroupsAndTheMicSlot) {
    auto layout = makeLayout();
    const cg::Rect f = cg::makeRect(3, 174, 314, 39);
    struct Case {
        const char *name;
        Row row;
        std::vector<double> widths;
    };
    const double wl = 36.5, wm = 36.5 * 0.765;
    const Case cases[] = {
            {"three before the space: the third is the mic slot",
             {key(Type::ModeChange), key(Type::KeyboardChange), key(Type::LaunchEmoji), key(Type::Space),
              key(Type::Return)},
             {wl, wl, wm, 114, 75.5}},
            {"two before the space: no slot",
             {key(Type::ModeChange), key(Type::KeyboardChange), key(Type::Space), key(Type::Return)},
             {wl, wl, 148, 75.5}},
            {"four before the space: no slot",
             {key(Type::ModeChange), key(Type::KeyboardChange), key(Type::LaunchEmoji), key(Type::Settings),
              key(Type::Space), key(Type::Return)},
             {wl, wl, wl, wl, 148, 75.5}},
            {"no space: every key a left key, the third the slot",
             {key(Type::ModeChange), key(Type::KeyboardChange), key(Type::Return)},
             {wl, wl, wm}},
            {"a second space bar takes the space width too",
             {key(Type::ModeChange), key(Type::Space), key(Type::Space), key(Type::Return),
              key(Type::Return)},
             {wl, 148, 148, 34.5, 34.5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const double keyWidth : {26.0, 100.0}) {  // never read
            const auto frames = layout->layoutSpecialKeysRow(c.row, keyWidth, 6, 0.25, 0.24, 0.765, false, f);
            ASSERT_EQ(frames.size(), c.widths.size());
            for (std::size_t i = 0; i < frames.size(); ++i) {
                EXPECT_NEAR(frames[i].size.width, c.widths[i], 1e-9) << i;
            }
        }
    }
    // In landscape the slot is as wide as a left key.
    const Row landscape = {key(Type::ModeChange), key(Type::KeyboardChange), key(Type::LaunchEmoji),
                           key(Type::Space), key(Type::Return)};
    EXPECT_EQ(layout->layoutSpecialKeysRow(landscape, 26, 6, 0.25, 0.24, 0.765, true, f)[2].size.width, wl);
}

}  // namespace
