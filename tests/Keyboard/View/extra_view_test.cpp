// The base of the bars and panels: what it holds from construction on, and that writing it only stores.

#include "Keyboard/View/ExtraView.h"

#include <gtest/gtest.h>

#include "Keyboard/View/NVSuggestionsBanner.h"
#include "tests/Keyboard/View/BarsTestSupport.h"

namespace {

using nuvaro_test::BarsTest;

class ExtraViewTest : public BarsTest {};

TEST_F(ExtraViewTest, HoldsTheThreeValuesItIsGivenWithAZeroFrame) {
    struct Case {
        bool palette;
        bool dark;
        bool solid;
    };
    // Four of the eight combinations suffice: any two of the flags meet in all four pairings. Dark
    // and solid differ in the second and third cases, so a constructor that swapped them would
    // fail there.
    for (const Case &c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true},
                          Case{false, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.palette << c.dark << c.solid);
        const auto palette = c.palette ? std::make_shared<const nuvaro::GlobalColors>() : nullptr;
        auto view = ui::make<nuvaro::ExtraView>(palette, c.dark, c.solid);
        EXPECT_EQ(view->frame(), cg::zeroRect());
        // Shared pointers compare by address, so the view must hand back the very palette it was
        // given, not an equal copy, and null when it was given none.
        EXPECT_EQ(view->globalColors(), palette);
        EXPECT_EQ(view->darkMode(), c.dark);
        EXPECT_EQ(view->solidColorMode(), c.solid);
        EXPECT_TRUE(view->subviews().empty());
    }
}

TEST_F(ExtraViewTest, WritingAValueStoresItAndNothingElse) {
    auto view = ui::make<nuvaro::ExtraView>(nullptr, false, false);
    // Both flags start false and the palette null, so each write is a real change that a setter
    // reacting to it would show.
    view->setDarkMode(true);
    view->setSolidColorMode(true);
    const auto palette = std::make_shared<const nuvaro::GlobalColors>();
    view->setGlobalColors(palette);
    EXPECT_TRUE(view->darkMode());
    EXPECT_TRUE(view->solidColorMode());
    EXPECT_EQ(view->globalColors(), palette);
    // Still without a value after all three writes: no setter paints the view.
    EXPECT_FALSE(view->backgroundColor().has_value());
    EXPECT_EQ(view->frame(), cg::zeroRect());
}

TEST_F(ExtraViewTest, TheBarKeepsItsConstructionColoursWhenItsDarkModeIsWritten) {
    auto bar = ui::make<nuvaro::NVSuggestionsBanner>(nullptr, false, false);
    const auto background = bar->backgroundColor();
    const auto settings = bar->settingsButton->backgroundColor();
    // Taken by value before the write; a reference would make the last check compare KBannerColor
    // with itself.
    const ui::Color banner = nuvaro::KBannerColor;
    bar->setDarkMode(true);
    EXPECT_TRUE(bar->darkMode());
    EXPECT_EQ(bar->backgroundColor(), background);
    EXPECT_EQ(bar->settingsButton->backgroundColor(), settings);
    EXPECT_EQ(bar->buttonBackgroundColor, banner);
    EXPECT_EQ(nuvaro::KBannerColor, banner);
}

}  // namespace
