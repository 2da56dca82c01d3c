// The category bar: buttons from titles, the highlight, tap reports and the layout of the strip.

#include "emojis/NVEmojiCategoryScrollView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/emojis/EmojiTestSupport.h"

namespace {

using nuvaro::NVEmojiCategoryScrollView;
using List = std::vector<std::string>;

class CategoryBar : public nuvaro_test::EmojiTest {};

// Records the reported indexes in order, so a test can check how many taps arrived as well as
// which buttons they came from.
class CategoryBarReceiver : public virtual ns::Object, public nuvaro::NVEmojiCategoryScrollViewDelegate {
  public:
    void scrollMenuViewSelectedIndex(int index) override { taps.push_back(index); }
    std::vector<int> taps;
};

// Equal counts give equal lists and different counts give different ones, which is what the
// rebuild test relies on: titles(3) is c0, c1, c2.
List titles(int count) {
    List list;
    for (int i = 0; i < count; ++i) list.push_back("c" + std::to_string(i));
    return list;
}

// One flag per button in bar order, so a single comparison shows that the expected button is
// selected and that no other one is.
std::vector<bool> selectedStates(const NVEmojiCategoryScrollView &bar) {
    std::vector<bool> states;
    for (const auto &button : bar.itemViewArray()) states.push_back(button->isSelected());
    return states;
}

TEST_F(CategoryBar, TitlesBecomeTaggedButtonsWithTheHighlightBehindThem) {
    auto bar = std::make_shared<NVEmojiCategoryScrollView>(cg::makeRect(40, 176, 295, 40));
    ASSERT_EQ(bar->subviews().size(), 1u);
    EXPECT_EQ(bar->subviews()[0].get(), &bar->scrollView());
    // The bar sits at (40, 176) in its parent, but the scroll view's frame is in the bar's own
    // coordinates and so starts at zero.
    EXPECT_EQ(bar->scrollView().frame(), cg::makeRect(0, 0, 295, 40));
    EXPECT_FALSE(bar->scrollView().showsHorizontalScrollIndicator);

    bar->setItemArray(titles(3));
    ASSERT_EQ(bar->itemViewArray().size(), 3u);
    const auto &strip = bar->scrollView().subviews();
    // Three buttons and the highlight. The highlight has to come first, because later subviews are
    // drawn over earlier ones.
    ASSERT_EQ(strip.size(), 4u);
    EXPECT_EQ(strip[0].get(), &bar->selectedItemView());  // behind every button
    EXPECT_EQ(bar->selectedItemView().frame(), cg::makeRect(0, 0, 50, 50));
    EXPECT_EQ(bar->selectedItemView().backgroundColor(), ui::Color::rgba(0, 0, 0, 0.1));
    for (int i = 0; i < 3; ++i) {
        const auto &button = bar->itemViewArray()[static_cast<std::size_t>(i)];
        EXPECT_EQ(button->tag, i);
        EXPECT_EQ(button->title(ui::ControlState::Normal), "c" + std::to_string(i));
        EXPECT_EQ(button->backgroundColor(), ui::Color::clearColor());
        EXPECT_EQ(button->frame(), cg::makeRect(0, 0, 50, 50));  // until the layout
    }
    // Buttons take the strip's full height once laid out.
    bar->layoutIfNeeded();
    // The third button starts at 2 × 50 = 100 points. Its width stays 50, while its height drops
    // from 50 to the bar's 40.
    EXPECT_EQ(bar->itemViewArray()[2]->frame(), cg::makeRect(100, 0, 50, 40));
}

TEST_F(CategoryBar, EqualTitlesRebuildNothingAndOtherTitlesStartAgain) {
    auto bar = std::make_shared<NVEmojiCategoryScrollView>(cg::makeRect(0, 0, 300, 40));
    bar->setItemArray(titles(4));
    bar->setItemColor(2);
    // A copy, not a reference: it shares ownership of the old buttons, so they can still be
    // compared and asked for their superview after the bar has replaced them. Comparing the
    // vectors compares pointers, so equality means the very same buttons and not just equal
    // titles.
    const auto first = bar->itemViewArray();
    bar->setItemArray(titles(4));
    EXPECT_EQ(bar->itemViewArray(), first);
    // Still at 2 × 50 = 100: setting equal titles keeps the selection as well as the buttons.
    EXPECT_EQ(bar->selectedItemView().frame().origin.x, 100);
    EXPECT_EQ(selectedStates(*bar), (std::vector<bool>{false, false, true, false}));

    bar->setItemArray(titles(5));
    EXPECT_NE(bar->itemViewArray()[0], first[0]);
    // New titles take the highlight from 100 back to the first button's place, so an owner that
    // wants another category marked has to call setItemColor again after changing the titles.
    EXPECT_EQ(bar->selectedItemView().frame(), cg::makeRect(0, 0, 50, 50));
    EXPECT_EQ(first[0]->superview(), nullptr);

    // No titles: the highlight stays alone and the strip shrinks to nothing.
    bar->setItemArray({});
    EXPECT_TRUE(bar->itemViewArray().empty());
    ASSERT_EQ(bar->scrollView().subviews().size(), 1u);
    EXPECT_EQ(bar->selectedItemView().frame(), cg::makeRect(0, 0, 50, 50));
    // Asks for a layout pass outright, so the widths checked below come from a layout made with
    // the empty list.
    bar->setNeedsLayout();
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->scrollView().contentSize.width, 0);
    EXPECT_EQ(bar->scrollView().frame().size.width, 0);
}

TEST_F(CategoryBar, TheStripFitsItsButtonsOrTheBar) {
    struct Case {
        int buttons;
        cg::Float barWidth;
        cg::Float content, strip;
    };
    // Each button is 50 points wide, so nine need 450. On a bar of 300 the strip is cut to 300 and
    // the content scrolls inside it; on a bar of 500 it stays at 450. A single button is not cut:
    // it keeps 50 even on a bar of 30. Three on 150 is the boundary where content and bar are
    // equal.
    const Case cases[] = {
            {1, 300, 50, 50},   {1, 30, 50, 50},     // one button: as wide as the button, whatever the bar
            {9, 300, 450, 300}, {9, 500, 450, 450},  // more: the content, no wider than the bar
            {3, 150, 150, 150},
    };
    for (const Case &c : cases) {
        // All cases share the same two checks, so the trace names the one that failed.
        SCOPED_TRACE(std::to_string(c.buttons) + " buttons on " + std::to_string(c.barWidth));
        auto bar = std::make_shared<NVEmojiCategoryScrollView>(cg::makeRect(40, 0, c.barWidth, 40));
        bar->setItemArray(titles(c.buttons));
        bar->layoutIfNeeded();
        EXPECT_EQ(bar->scrollView().contentSize, (cg::Size{c.content, 40}));
        EXPECT_EQ(bar->scrollView().frame(), cg::makeRect(0, 0, c.strip, 40));
    }
}

TEST_F(CategoryBar, TheHighlightMovesOnlyWhenTheOwnerSaysSo) {
    auto bar = std::make_shared<NVEmojiCategoryScrollView>(cg::makeRect(0, 0, 300, 40));
    CategoryBarReceiver receiver;
    bar->delegate = &receiver;
    bar->setItemArray(titles(5));
    bar->layoutIfNeeded();

    // The tap is only reported. The highlight stays at 0 until the owner answers with
    // setItemColor, which lets the owner change the page and the highlight together.
    bar->itemViewArray()[2]->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(receiver.taps, std::vector<int>{2});
    EXPECT_EQ(bar->selectedItemView().frame().origin.x, 0);

    bar->setItemColor(3);
    EXPECT_EQ(bar->selectedItemView().frame(), cg::makeRect(150, 0, 50, 50));
    EXPECT_EQ(selectedStates(*bar), (std::vector<bool>{false, false, false, true, false}));
    // Past the last button: the highlight goes there too and no button stays selected.
    bar->setItemColor(7);
    // The place is worked out from the index alone, 7 × 50 = 350, although the five buttons end at
    // 250.
    EXPECT_EQ(bar->selectedItemView().frame().origin.x, 350);
    EXPECT_EQ(selectedStates(*bar), std::vector<bool>(5, false));
    // The layout leaves the highlight where it is.
    bar->setNeedsLayout();
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->selectedItemView().frame().origin.x, 350);
}

// Covers a delegate that was never set and one whose receiver has been destroyed since.
TEST_F(CategoryBar, TapsWithoutAReceiverDoNothing) {
    auto bar = std::make_shared<NVEmojiCategoryScrollView>(cg::makeRect(0, 0, 300, 40));
    bar->setItemArray(titles(2));
    bar->itemViewArray()[1]->sendActions(ui::ControlEvent::TouchUpInside);
    {
        // The receiver dies at the end of this block while the bar's delegate was last set to it.
        // The tap that follows must find it gone, as calling it would use an object that no longer
        // exists.
        CategoryBarReceiver gone;
        bar->delegate = &gone;
    }
    bar->itemViewArray()[1]->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(bar->selectedItemView().frame().origin.x, 0);
}

}  // namespace
