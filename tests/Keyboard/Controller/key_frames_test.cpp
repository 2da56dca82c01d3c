/*
 * Checks the geometry that KeyboardLayout computes for a page: which row layout each row gets,
 * with what frame, key width and gap, and how sizes are rounded and hashed. A recording subclass
 * notes the arguments of the row layout methods and then runs the real ones, so one call to
 * generateKeyFrames yields both finished frames and a trace of the choices behind them. The tests
 * change the shared screen, the device idiom or the fixture's model first, then lay out a page and
 * compare the trace with figures worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/Keyboard/Controller/LayoutTestSupport.h"

namespace {

using nuvaro::KeyboardLayout;
using nuvaro_test::expectRect;
using nuvaro_test::key;
using nuvaro_test::Row;
using nuvaro_test::Type;

// Records which row layout each row went to, with its arguments.
class RecordingLayout : public KeyboardLayout {
  public:
    using KeyboardLayout::KeyboardLayout;

    // One recorded call. The field order matters, because the overrides fill it by position. Row
    // layouts that take no shares, mic ratio or orientation leave those fields at their zero or
    // false defaults, so such a value can mean "not passed" as well as "passed as zero".
    struct Call {
        std::string layout;
        cg::Rect frame;
        double keyWidth = 0, gap = 0, left = 0, right = 0, mic = 0;
        bool landscape = false;
    };
    // Holds the calls in the order the rows were laid out, so index i matches row i of a page as
    // long as each row makes exactly one call. It is not cleared between runs, which is why the
    // tests make a new layout for each case.
    std::vector<Call> calls;

    // Records first and then hands the same arguments to the base class, whose frames are returned
    // unchanged, so recording does not alter the result. The other overrides work the same way. If
    // a base method were changed to go through another of these virtual methods, the row would be
    // recorded twice and the checks on the number of calls would fail.
    std::vector<cg::Rect> layoutCharacterRow(const Row &row, cg::Float kw, cg::Float g,
                                             const cg::Rect &f) override {
        calls.push_back({"character", f, kw, g});
        return KeyboardLayout::layoutCharacterRow(row, kw, g, f);
    }
    std::vector<cg::Rect> layoutCharacterRowForLandscape(const Row &row, cg::Float kw, cg::Float g,
                                                         const cg::Rect &f) override {
        calls.push_back({"landscape character", f, kw, g});
        return KeyboardLayout::layoutCharacterRowForLandscape(row, kw, g, f);
    }
    std::vector<cg::Rect> layoutCharacterWithSidesRow(const Row &row, const cg::Rect &f, bool landscape,
                                                      cg::Float kw, cg::Float g) override {
        // The three zeros stand in for left, right and mic, which this kind of row does not
        // receive. Without them the orientation flag would land in left.
        calls.push_back({"sides", f, kw, g, 0, 0, 0, landscape});
        return KeyboardLayout::layoutCharacterWithSidesRow(row, f, landscape, kw, g);
    }
    std::vector<cg::Rect> layoutCharacterWithSidesRowForLandscape(const Row &row, const cg::Rect &f,
                                                                  bool landscape, cg::Float kw,
                                                                  cg::Float g) override {
        calls.push_back({"landscape sides", f, kw, g, 0, 0, 0, landscape});
        return KeyboardLayout::layoutCharacterWithSidesRowForLandscape(row, f, landscape, kw, g);
    }
    std::vector<cg::Rect> layoutSpecialKeysRow(const Row &row, cg::Float kw, cg::Float g, cg::Float l,
                                               cg::Float r, cg::Float m, bool landscape,
                                               const cg::Rect &f) override {
        // Only the special rows carry shares and a mic ratio, so these are the only records in
        // which left, right and mic are meaningful.
        calls.push_back({"special", f, kw, g, l, r, m, landscape});
        return KeyboardLayout::layoutSpecialKeysRow(row, kw, g, l, r, m, landscape, f);
    }
    std::vector<cg::Rect> layoutSpecialKeysRowForLandscape(const Row &row, cg::Float kw, cg::Float g,
                                                           cg::Float l, cg::Float r, cg::Float m,
                                                           bool landscape, const cg::Rect &f) override {
        calls.push_back({"landscape special", f, kw, g, l, r, m, landscape});
        return KeyboardLayout::layoutSpecialKeysRowForLandscape(row, kw, g, l, r, m, landscape, f);
    }
};

class KeyFrames : public nuvaro_test::LayoutTest {
  protected:
    // Builds on the fixture's model and holder view. The holder is passed as a raw pointer, so the
    // fixture has to keep it alive for as long as the layout is used.
    std::unique_ptr<RecordingLayout> recordingLayout() {
        return std::make_unique<RecordingLayout>(model, holder.get(),
                                                 std::make_shared<nuvaro::LayoutConstants>(),
                                                 std::make_shared<nuvaro::GlobalColors>(), false, false);
    }
};

// Runs whole pages through generateKeyFrames and compares each row's recorded arguments with the
// table. Checking the arguments rather than the single key frames separates a mistake in the
// shared metrics from one inside a row layout.
TEST_F(KeyFrames, TheFourWorkedExamples) {
    struct Expected {
        std::string layout;
        cg::Rect frame;
        double keyWidth, gap;
    };
    struct Case {
        const char *name;
        double screenWidth, screenHeight;
        cg::Size bounds;
        int page;
        std::string line;
        std::vector<Expected> rows;
    };
    // In the first case ten keys of 31.5 and nine gaps of 6 fill 369, and 3 at each side makes
    // 375; the rows start 54 apart, a quarter of 216. In the 414 case (414 - (8 + 6 * 9)) / 10
    // gives 35.2, which snaps to 35 on a half-point grid. The landscape frame is centred: 72.5 +
    // 522 + 72.5 = 667. Its bottom row has a gap of its own, 7 instead of 5.
    const Case cases[] = {
            {"portrait 375 x 216",
             375,
             667,
             {375, 216},
             0,
             "check width 375\n",
             {{"character", cg::makeRect(3, 8, 369, 43), 31.5, 6},
              {"character", cg::makeRect(3, 62, 369, 43), 31.5, 6},
              {"sides", cg::makeRect(3, 116, 369, 43), 31.5, 6},
              {"special", cg::makeRect(3, 170, 369, 43), 31.5, 6}}},
            {"portrait 320 x 216",
             320,
             568,
             {320, 216},
             0,
             "check width 320\n",
             {{"character", cg::makeRect(3, 12, 314, 39), 26, 6},
              {"character", cg::makeRect(3, 66, 314, 39), 26, 6},
              {"sides", cg::makeRect(3, 120, 314, 39), 26, 6},
              {"special", cg::makeRect(3, 174, 314, 39), 26, 6}}},
            {"portrait 414 x 226",
             414,
             736,
             {414, 226},
             0,
             "check width 414\n",
             {{"character", cg::makeRect(4, 8, 406, 46), 35, 6},
              {"character", cg::makeRect(4, 64, 406, 46), 35, 6},
              {"sides", cg::makeRect(4, 120, 406, 46), 35, 6},
              {"special", cg::makeRect(4, 175.5, 406, 46), 35, 6}}},
            {"landscape 667 x 162",
             667,
             375,
             {667, 162},
             100,
             "check width 414\n",
             {{"landscape character", cg::makeRect(72.5, 6, 522, 33), 47.5, 5},
              {"landscape character", cg::makeRect(72.5, 46, 522, 33), 47.5, 5},
              {"landscape sides", cg::makeRect(72.5, 86, 522, 33), 47.5, 5},
              {"landscape special", cg::makeRect(72.5, 126, 522, 33), 47.5, 7}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setScreen(c.screenWidth, c.screenHeight);
        auto layout = recordingLayout();
        // The layout prints its width check to standard output, so capturing has to start before
        // generateKeyFrames and end before the comparison. The printed figure need not be the
        // bounds' width: the 667 case expects 414.
        testing::internal::CaptureStdout();
        const auto frames = layout->generateKeyFrames(*model, cg::Rect{{0, 0}, c.bounds}, c.page);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        ASSERT_TRUE(frames);
        // The result must hold one entry per key of the page, so a row that was skipped or a key
        // that was dropped shows up here even when the recorded calls look right.
        std::size_t keys = 0;
        for (const auto &row : model->pages[static_cast<std::size_t>(c.page)]->rows) {
            keys += row.size();
        }
        EXPECT_EQ(frames->size(), keys);
        // Asserted rather than expected, because the loop below indexes both lists with the same i
        // and would read past the end if they differed in length.
        ASSERT_EQ(layout->calls.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            EXPECT_EQ(layout->calls[i].layout, c.rows[i].layout);
            expectRect(layout->calls[i].frame, c.rows[i].frame);
            EXPECT_DOUBLE_EQ(layout->calls[i].keyWidth, c.rows[i].keyWidth);
            EXPECT_DOUBLE_EQ(layout->calls[i].gap, c.rows[i].gap);
        }
        // The bottom row's shares and the mic ratio.
        const auto &bottom = layout->calls.back();
        const bool landscape = c.page == 100;
        EXPECT_DOUBLE_EQ(bottom.left, landscape ? 0.19 : 0.25);
        EXPECT_DOUBLE_EQ(bottom.right, landscape ? 0.19 : 0.24);
        EXPECT_DOUBLE_EQ(bottom.mic, 0.765);
        EXPECT_EQ(bottom.landscape, landscape);
    }
}

// Keeps two outcomes apart that callers can tell from each other: with no width or no height there
// is no result at all, while a missing or empty page gives a result with no entries. The page
// number is signed, so a negative one has to count as missing and not be used as an index.
TEST_F(KeyFrames, NoMapForZeroBoundsAndAnEmptyOneForAPageThatIsNotThere) {
    auto layout = makeLayout();
    EXPECT_FALSE(layout->generateKeyFrames(*model, cg::makeRect(0, 0, 375, 0), 0));
    EXPECT_FALSE(layout->generateKeyFrames(*model, cg::makeRect(0, 0, 0, 216), 0));
    for (const int page : {200, -1, 5}) {  // past the end, negative, an empty page
        const auto frames = layout->generateKeyFrames(*model, cg::makeRect(0, 0, 375, 216), page);
        ASSERT_TRUE(frames) << page;
        EXPECT_TRUE(frames->empty()) << page;
    }
}

TEST_F(KeyFrames, OrientationAndTheWidePageKeyCount) {
    // Exactly twice as wide as high is landscape: the landscape metrics (top edge 6).
    auto layout = makeLayout();
    // 432 / 216 is exactly 2, the boundary itself, so a strict "greater than" in the orientation
    // test would fail here. The page is still page 0, which shows that the metrics follow the
    // shape of the bounds and not the page number.
    auto frames = layout->generateKeyFrames(*model, cg::makeRect(0, 0, 432, 216), 0);
    EXPECT_EQ(frames->front().second.origin.y, 6);

    // A page at 100 or above counts two keys fewer in its longest row, end keys or not: page 100 holding the
    // plain letters page gets keys as wide as for 8 keys a row.
    model->pages[100]->rows = nuvaro_test::lettersPage();
    setScreen(375, 667);
    auto recording = std::make_unique<RecordingLayout>(
            model, holder.get(), std::make_shared<nuvaro::LayoutConstants>(),
            std::make_shared<nuvaro::GlobalColors>(), false, false);
    recording->generateKeyFrames(*model, cg::makeRect(0, 0, 375, 216), 100);
    EXPECT_DOUBLE_EQ(recording->calls.front().keyWidth, 41);  // (375 - (6 + 6 * 7)) / 8 = 40.875
}

// With the Pad idiom the side edge stays at 3, so a row is 1024 - 2 * 3 = 1018 wide. The bounds
// are landscape, yet the first row still goes to the plain character layout, because that choice
// does not look at the orientation.
TEST_F(KeyFrames, ATabletNeverShrinksAndKeepsTheNormalLandscapeGap) {
    ui::Device::current().setUserInterfaceIdiom(ui::UserInterfaceIdiom::Pad);
    setScreen(1024, 768);
    auto layout = recordingLayout();
    testing::internal::CaptureStdout();
    layout->generateKeyFrames(*model, cg::makeRect(0, 0, 1024, 352), 0);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(layout->calls.size(), 4u);
    // Landscape (1024 / 352 > 2), side edge 3 with no shrinking, key gap 6 for rows of 10.
    EXPECT_EQ(layout->calls[0].layout, "character");
    EXPECT_EQ(layout->calls[0].frame.origin.x, 3);
    EXPECT_EQ(layout->calls[0].frame.size.width, 1018);
    EXPECT_EQ(layout->calls[0].gap, 6);
}

// Lays out each row alone on page 5 in portrait bounds. The landscape variants are still expected
// for rows with end keys, so neither the bounds nor a page number of 100 or more may take part in
// the choice.
TEST_F(KeyFrames, RowsPickTheirLayoutByTheirKeysAlone) {
    struct Case {
        const char *name;
        Row row;
        std::string layout;
    };
    // The first key decides for characters: a row that opens with a period stays "character"
    // although it ends in backspace. End keys count towards the row's length: mode and return
    // alone are two keys and go to "special", but the same two between end keys make four and go
    // to "landscape sides". A single end key does not count as a pair, and an empty row falls
    // through to "special".
    const Case cases[] = {
            {"characters", nuvaro_test::characters("abc"), "character"},
            {"period first", {key(Type::Period, "."), key(Type::Backspace)}, "character"},
            {"mode, characters, backspace",
             {key(Type::ModeChange), key(Type::Character, "a"), key(Type::Backspace)},
             "sides"},
            {"bottom row without space",
             {key(Type::ModeChange), key(Type::KeyboardChange), key(Type::Return)},
             "sides"},
            {"bottom row with space",
             {key(Type::ModeChange), key(Type::KeyboardChange), key(Type::Space)},
             "special"},
            {"two keys, no space", {key(Type::ModeChange), key(Type::Return)}, "special"},
            {"end keys and characters",
             {key(Type::adjust_Left), key(Type::Character, "a"), key(Type::adjust_Right)},
             "landscape character"},
            {"end keys and sides",
             {key(Type::Other), key(Type::Shift), key(Type::Character, "a"), key(Type::Backspace),
              key(Type::Other)},
             "landscape sides"},
            {"end keys without space",
             {key(Type::Other), key(Type::ModeChange), key(Type::Return), key(Type::dismiss_Self)},
             "landscape sides"},
            {"end keys and specials",
             {key(Type::Other), key(Type::ModeChange), key(Type::KeyboardChange), key(Type::Space),
              key(Type::dismiss_Self)},
             "landscape special"},
            {"one end key alone", {key(Type::adjust_Left)}, "special"},
            {"an empty row", {}, "special"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model->pages[5]->rows = {c.row};
        auto layout = std::make_unique<RecordingLayout>(
                model, holder.get(), std::make_shared<nuvaro::LayoutConstants>(),
                std::make_shared<nuvaro::GlobalColors>(), false, false);
        layout->generateKeyFrames(*model, cg::makeRect(0, 0, 375, 216), 5);
        ASSERT_EQ(layout->calls.size(), 1u);
        EXPECT_EQ(layout->calls[0].layout, c.layout);
    }
}

// The layout is made once, before the scale changes, so rounded has to read the screen's scale at
// each call instead of keeping the one from construction.
TEST_F(KeyFrames, RoundedSnapsToTheScreensPixelGrid) {
    auto layout = makeLayout();
    struct Case {
        double scale, measurement, snapped;
    };
    // Each value is multiplied by the scale, rounded to a whole pixel and divided again. At scale
    // 2, 10.3 becomes 20.6, then 21, then 10.5; at scale 3, 10.5 becomes 31.5, then 32, then 10
    // 2/3. Halves go away from zero, so -2.5 gives -3 and not -2.
    const Case cases[] = {
            {1, 2.5, 3},      {1, -2.5, -3},           {1, 2.4, 2},   {2, 10.3, 10.5}, {2, 10.2, 10},
            {2, 36.25, 36.5}, {3, 10.5, 10 + 2.0 / 3}, {3, 10.1, 10},
    };
    for (const Case &c : cases) {
        ui::Screen::main().setScale(c.scale);
        EXPECT_DOUBLE_EQ(layout->rounded(c.measurement), c.snapped) << c.scale << " " << c.measurement;
    }
    // Values that are not finite must pass through unchanged in kind, since a degenerate page can
    // produce them; a detour through an integer type would break this.
    ui::Screen::main().setScale(2);
    EXPECT_TRUE(std::isnan(layout->rounded(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isinf(layout->rounded(std::numeric_limits<double>::infinity())));
}

// Hash and equality have to agree for sizes to serve as pool keys: whatever SameSize calls equal
// must hash alike. That covers 0.0 with -0.0 and NaNs of either sign, whose bits differ.
TEST_F(KeyFrames, SizesHashByTheirBitsAndPoolEqualityAcceptsNaN) {
    const std::hash<cg::Size> hash;
    EXPECT_EQ(hash({0.0, 7}), hash({-0.0, 7}));
    // Width and height cancel out when they are equal, as with an exclusive or, so all square
    // sizes share the hash 0. That is allowed because equality still tells them apart, which the
    // last check of this test confirms for 31.5 and 43.
    EXPECT_EQ(hash({31.5, 31.5}), 0u);
    EXPECT_EQ(hash({43, 43}), 0u);
    EXPECT_NE(hash({31.5, 43}), hash({31.5, 43.5}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(hash({nan, 43}), hash({-nan, 43}));
    // Under the ordinary ==, NaN differs from itself, so a view filed under such a size could
    // never be found again. This comparison treats two NaNs as the same but still compares the
    // other dimension.
    const KeyboardLayout::SameSize same;
    EXPECT_TRUE(same({nan, 43}, {-nan, 43}));
    EXPECT_FALSE(same({nan, 43}, {nan, 42}));
    EXPECT_TRUE(same({0.0, 1}, {-0.0, 1}));
    EXPECT_FALSE(same({31.5, 31.5}, {43, 43}));
}

}  // namespace
