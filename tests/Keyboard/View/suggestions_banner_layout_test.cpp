// The suggestion bar's layout: the subviews and constraints it is given once, the word buttons in thirds
// without a host view, and the room a host view leaves them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Keyboard/View/NVSuggestionsBanner.h"
#include "tests/Keyboard/View/BarsTestSupport.h"

namespace {

using cg::makeRect;
using nuvaro::NVSuggestionsBanner;
using nuvaro_test::expectRect;

class SuggestionsBannerLayoutTest : public nuvaro_test::BarsTest {
  protected:
    // A bar of this size with its subviews, showing suggestions or idle, laid out.
    static std::shared_ptr<NVSuggestionsBanner> bar(cg::Float width, bool suggestions,
                                                    cg::Float height = 45) {
        // The bar is built in the light look, since the second argument selects the dark one.
        auto b = ui::make<NVSuggestionsBanner>(nullptr, false, false);
        // The subviews have to go in before the layout pass at the end: a bar without them gets no
        // frames, and tests reading the word buttons would see zero rectangles.
        b->addCreateStickerButton();
        b->setFrame(makeRect(0, 0, width, height));
        b->shuffleSettingsOptions(suggestions);
        b->layoutIfNeeded();
        return b;
    }
};

TEST_F(SuggestionsBannerLayoutTest, TheSubviewsGoInOnceWithTheTwoLeftButtonsPinned) {
    auto b = ui::make<NVSuggestionsBanner>(nullptr, false, false);
    b->setFrame(makeRect(0, 0, 320, 45));
    // Before the subviews are in, a pass sets no frame.
    b->layoutSubviews();
    // Compared exactly with the zero rectangle, so even a partly computed frame, such as a height
    // of 45 with no width, would fail here.
    EXPECT_EQ(b->wordLabel_1->frame(), cg::zeroRect());
    EXPECT_EQ(b->border12()->frame(), cg::zeroRect());

    b->addCreateStickerButton();
    // Listed in the order the bar holds them, which is not left to right: word 2 comes before word
    // 1, and the second divider before the first.
    const std::vector<ui::View *> order = {
            b->settingsButton.get(), b->wordLabel_2.get(), b->wordLabel_1.get(),   b->wordLabel_3.get(),
            b->border23().get(),     b->border12().get(),  b->keyboardButton.get()};
    // An assertion that stops the test, because the loop indexes the subviews by position and a
    // shorter list would be read past its end.
    ASSERT_EQ(b->subviews().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(b->subviews()[i].get(), order[i]) << i;
    }
    EXPECT_TRUE(b->keyboardButton->isHidden());
    // Adding the subviews must leave a pass pending, or the layoutIfNeeded further down would do
    // nothing and the two pinned frames would stay unset.
    EXPECT_TRUE(b->needsLayout());
    // As in UIKit, a view that still translated its autoresizing mask would bring constraints of
    // its own, which could conflict with the pins below.
    EXPECT_FALSE(b->settingsButton->translatesAutoresizingMaskIntoConstraints);
    EXPECT_FALSE(b->keyboardButton->translatesAutoresizingMaskIntoConstraints);

    using A = ui::LayoutAttribute;
    // One row reads as first.attribute = second.secondAttribute + constant. A row with a null
    // second item fixes a size instead, such as a width of 44.
    struct Expected {
        ui::View *first;
        A attribute;
        ui::View *second;  // null: a constant
        A secondAttribute;
        cg::Float constant;
    };
    // Rows are matched to the bar's constraints by index, so adding or reordering a constraint
    // means changing this table too. The keyboard button hangs on the right edge of the settings
    // button, which puts it at x = 0 + 44 = 44; top and bottom pins give both the bar's height.
    const Expected expected[] = {
            {b->settingsButton.get(), A::Top, b.get(), A::Top, 0},
            {b->settingsButton.get(), A::Left, b.get(), A::Left, 0},
            {b->settingsButton.get(), A::Width, nullptr, A::NotAnAttribute, 44},
            {b->settingsButton.get(), A::Bottom, b.get(), A::Bottom, 0},
            {b->keyboardButton.get(), A::Left, b->settingsButton.get(), A::Right, 0},
            {b->keyboardButton.get(), A::Top, b.get(), A::Top, 0},
            {b->keyboardButton.get(), A::Bottom, b.get(), A::Bottom, 0},
            {b->keyboardButton.get(), A::Width, nullptr, A::NotAnAttribute, 44},
    };
    ASSERT_EQ(b->constraints().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto &c = *b->constraints()[i];
        EXPECT_EQ(c.firstItem().get(), expected[i].first);
        EXPECT_EQ(c.firstAttribute(), expected[i].attribute);
        // Checked apart from the pointer, so a constant row must really have no second item rather
        // than merely return a null one.
        EXPECT_EQ(c.hasSecondItem(), expected[i].second != nullptr);
        EXPECT_EQ(c.secondItem().get(), expected[i].second);
        EXPECT_EQ(c.secondAttribute(), expected[i].secondAttribute);
        EXPECT_EQ(c.relation(), ui::LayoutRelation::Equal);
        EXPECT_EQ(c.constant, expected[i].constant);
        EXPECT_EQ(c.priority, ui::kLayoutPriorityRequired);
    }

    b->layoutIfNeeded();
    EXPECT_EQ(b->settingsButton->frame(), makeRect(0, 0, 44, 45));
    EXPECT_EQ(b->keyboardButton->frame(), makeRect(44, 0, 44, 45));
    EXPECT_TRUE(ui::layoutIssues().empty());
}

TEST_F(SuggestionsBannerLayoutTest, WithoutAHostViewTheLeftButtonIs100AndTheOthersThirds) {
    struct Case {
        cg::Float width;
        cg::Float height;
    };
    for (const Case &c : {Case{320, 45}, Case{375, 45}, Case{414, 40}, Case{768, 55}}) {
        SCOPED_TRACE(c.width);
        auto b = bar(c.width, true, c.height);
        const cg::Float W = c.width;
        const cg::Float H = c.height;
        expectRect(b->wordLabel_1->frame(), makeRect(0, 0, 100, H));
        // Word 2 gives up two points at its right end for the second divider. At 320 it ends at
        // 211.33, the divider covers 211.33 to 212.33, and word 3 starts at 213.33. The first
        // divider has no such gap and shares its x with word 2.
        expectRect(b->wordLabel_2->frame(), makeRect(W / 3, 0, W / 3 - 2, H));
        expectRect(b->wordLabel_3->frame(), makeRect(2 * W / 3, 0, W / 3, H));
        expectRect(b->border12()->frame(), makeRect(W / 3, 0, 1, H));
        expectRect(b->border23()->frame(), makeRect(2 * W / 3 - 2, 0, 1, H));
    }
    // The figures at 320 wide, as they read.
    auto b = bar(320, true);
    // The expected figures are rounded to two decimals, hence the wider tolerance.
    expectRect(b->wordLabel_2->frame(), makeRect(106.67, 0, 104.67, 45), 0.01);
    expectRect(b->wordLabel_3->frame(), makeRect(213.33, 0, 106.67, 45), 0.01);
    expectRect(b->border23()->frame(), makeRect(211.33, 0, 1, 45), 0.01);

    // Idle, the frames are the same and the word buttons stay hidden.
    auto idle = bar(320, false);
    expectRect(idle->wordLabel_1->frame(), makeRect(0, 0, 100, 45));
    EXPECT_TRUE(idle->wordLabel_1->isHidden());
    EXPECT_TRUE(idle->border23()->isHidden());
    EXPECT_FALSE(idle->settingsButton->isHidden());
}

TEST_F(SuggestionsBannerLayoutTest, AHostViewLeavesTheWordButtonsItsRoom) {
    struct Case {
        cg::Float hostWidth;
        std::vector<cg::Rect> words;    // frames of the shown word buttons, left to right
        std::vector<cg::Rect> borders;  // frames of the shown dividers
    };
    // Here n is the bar's 320 minus the host width, cut to whole points. The button count does not
    // simply grow with n: 170 and 199 give one, 220 gives two, 70 and 300 give three. A lone
    // button has its divider at the host's edge; otherwise dividers stand only where one button
    // meets the next. Cutting each third loses a remainder: 70 / 3 becomes 23, so the last button
    // ends at 319.
    const Case cases[] = {
            // n = 170: one button.
            {150, {makeRect(150, 0, 170, 45)}, {makeRect(150, 0, 1, 45)}},
            // W - w = 199.9 counts as 199: still one.
            {120.1, {makeRect(120.1, 0, 199, 45)}, {makeRect(120.1, 0, 1, 45)}},
            // n = 220: two halves.
            {100, {makeRect(100, 0, 110, 45), makeRect(210, 0, 110, 45)}, {makeRect(210, 0, 1, 45)}},
            // n = 70: three thirds of 23.
            {250,
             {makeRect(250, 0, 23, 45), makeRect(273, 0, 23, 45), makeRect(296, 0, 23, 45)},
             {makeRect(273, 0, 1, 45), makeRect(296, 0, 1, 45)}},
            // n = 300: thirds of 100.
            {20,
             {makeRect(20, 0, 100, 45), makeRect(120, 0, 100, 45), makeRect(220, 0, 100, 45)},
             {makeRect(120, 0, 1, 45), makeRect(220, 0, 1, 45)}},
            // A host view wider than the bar: n = -80, thirds of -26 (whole points toward zero).
            {400,
             {makeRect(400, 0, -26, 45), makeRect(374, 0, -26, 45), makeRect(348, 0, -26, 45)},
             {makeRect(374, 0, 1, 45), makeRect(348, 0, 1, 45)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hostWidth);
        auto b = bar(320, true);
        // The origin (7, 9) and height 30 differ from the bar's own values, so the check below
        // shows that the host is moved to the corner but keeps its size.
        auto host = ui::make<ui::View>(makeRect(7, 9, c.hostWidth, 30));
        // The frames are read with no layout call in between, so they must be current when
        // setBannerView returns.
        b->setBannerView(host);
        EXPECT_TRUE(b->isSuggestionView);
        EXPECT_EQ(b->suggestionView, host);
        EXPECT_EQ(b->subviews().back(), host);
        expectRect(host->frame(), makeRect(0, 0, c.hostWidth, 30));

        const std::vector<ui::View *> words = {b->wordLabel_1.get(), b->wordLabel_2.get(),
                                               b->wordLabel_3.get()};
        const std::vector<ui::View *> borders = {b->border12().get(), b->border23().get()};
        for (std::size_t i = 0; i < words.size(); ++i) {
            // Buttons are filled from the left, so a case listing one frame expects words 2 and 3
            // to be hidden.
            EXPECT_EQ(words[i]->isHidden(), i >= c.words.size()) << "word " << i;
            if (i < c.words.size()) {
                expectRect(words[i]->frame(), c.words[i], 1e-9);
            }
        }
        for (std::size_t i = 0; i < borders.size(); ++i) {
            EXPECT_EQ(borders[i]->isHidden(), i >= c.borders.size()) << "border " << i;
            if (i < c.borders.size()) {
                expectRect(borders[i]->frame(), c.borders[i], 1e-9);
            }
        }
    }
}

TEST_F(SuggestionsBannerLayoutTest, AHostViewOnAnIdleBarSitsBesideTheSettingsButton) {
    auto b = bar(320, false);
    auto host = ui::make<ui::View>(makeRect(0, 0, 150, 45));
    b->setBannerView(host);
    // The settings button is 44 wide, so a host at x = 50 clears it by 6 points.
    expectRect(host->frame(), makeRect(50, 0, 150, 45));
    EXPECT_TRUE(b->wordLabel_1->isHidden());

    // Suggestions come: the host view moves to the left edge; going idle again moves it back.
    b->shuffleSettingsOptions(true);
    // Only the x changes with the mode; the host keeps its width and height both ways.
    expectRect(host->frame(), makeRect(0, 0, 150, 45));
    b->shuffleSettingsOptions(false);
    expectRect(host->frame(), makeRect(50, 0, 150, 45));
}

TEST_F(SuggestionsBannerLayoutTest, ASecondHostViewLeavesTheFirstBehindWithItsFrame) {
    auto b = bar(320, true);
    auto first = ui::make<ui::View>(makeRect(0, 0, 100, 45));
    // Every value but the zero origin of the first differs here, so the checks can tell whose
    // frame each view ends up with.
    auto second = ui::make<ui::View>(makeRect(3, 4, 150, 40));
    b->setBannerView(first);
    b->setBannerView(second);
    EXPECT_EQ(first->superview(), b.get());
    // The first host takes the frame the second arrived with, origin (3, 4) included, not the (0,
    // 0) the second is then moved to.
    EXPECT_EQ(first->frame(), makeRect(3, 4, 150, 40));
    EXPECT_EQ(b->subviews().back(), second);
    EXPECT_EQ(b->suggestionView, second);
    expectRect(second->frame(), makeRect(0, 0, 150, 40));
    // Room is measured from the second host: 320 - 150 = 170 gives one button. The first host's
    // 100 would have given two of 110.
    expectRect(b->wordLabel_1->frame(), makeRect(150, 0, 170, 45));
}

TEST_F(SuggestionsBannerLayoutTest, WidthsThatAreNotNumbersLayOutWithoutHarm) {
    const cg::Float nan = std::numeric_limits<cg::Float>::quiet_NaN();
    const cg::Float inf = std::numeric_limits<cg::Float>::infinity();
    // NaN fails every ordered comparison, and 1e300 is finite but beyond any built-in integer
    // type, so neither can be cut to whole points by a plain integer conversion.
    for (const cg::Float hostWidth : {nan, inf, -inf, 1e300}) {
        SCOPED_TRACE(hostWidth);
        auto b = bar(320, true);
        b->setBannerView(ui::make<ui::View>(makeRect(0, 0, hostWidth, 45)));
        b->layoutIfNeeded();
        // Which width comes out is left open; the test asks only that word 1 stays shown with a
        // finite one.
        EXPECT_FALSE(b->wordLabel_1->isHidden());
        EXPECT_TRUE(std::isfinite(b->wordLabel_1->frame().size.width));
    }
}

}  // namespace
