// The emoji keyboard's category bar: a horizontally scrolling row of equal square buttons, one per
// category, each titled with that category's icon, with a translucent square behind the button of the
// category shown.
//
// The bar only reports taps (the tapped button's index, to its delegate); it never moves its own highlight
// on a tap. Its owner decides which category is shown, calls `setItemColor` whenever that changes, asks for
// a layout after setting the titles, and scrolls `scrollView()` to keep the highlighted button in sight.
//
// Buttons: button i spans x = i × 50 to (i + 1) × 50 inside the scroll view (`kTSMScrollMenuViewWidth` wide,
// `kTSMScrollMenuViewMargin` apart) at the scroll view's full height, and has the tag i. Setting titles
// equal to the present ones, element by element, rebuilds nothing; other titles replace every button and put
// the highlight back on the first. The highlight is a 50 × 50 square at x = 50 × index, not clamped to the
// buttons.
//
// Layout: the content is as wide as the buttons; the scroll view starts at the bar's left edge and is as
// wide as the content, but no wider than the bar when there is more than one button.
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/Object.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ScrollView.h"

namespace nuvaro {

// Held weakly by the bar.
class NVEmojiCategoryScrollViewDelegate : public virtual ns::Object {
  public:
    virtual ~NVEmojiCategoryScrollViewDelegate() = default;
    // `index`: the tapped button's tag, counted from 0 in the order of the titles.
    virtual void scrollMenuViewSelectedIndex(int index) = 0;
};

class NVEmojiCategoryScrollView : public ui::View {
  public:
    static constexpr cg::Float kTSMScrollMenuViewWidth = 50;
    static constexpr cg::Float kTSMScrollMenuViewMargin = 0;
    // Kept for readers; the bar's own layout does not use it.
    static constexpr cg::Float kTSMIndicatorHeight = 3;
    // Seconds the highlight takes to slide to another button.
    static constexpr double kHighlightSlideDuration = 0.25;

    explicit NVEmojiCategoryScrollView(cg::Rect frame = {});

    ui::Weak<NVEmojiCategoryScrollViewDelegate> delegate;

    ui::ScrollView &scrollView() const { return *scrollView_; }
    const std::vector<std::shared_ptr<ui::Button>> &itemViewArray() const { return itemViewArray_; }
    ui::View &selectedItemView() const { return *selectedItemView_; }

    const std::vector<std::string> &itemArray() const { return itemArray_; }
    // Stores the titles and, when they differ from the present ones, rebuilds the buttons. Asks for no
    // layout: the owner does that.
    void setItemArray(std::vector<std::string> items);

    // Puts the highlight back at the first button, behind every button.
    void setSelectedItemView();
    // Slides the highlight to the button at `currentIndex` and marks only that button selected.
    void setItemColor(int currentIndex);
    // The buttons' touch-up-inside action.
    void itemViewTapAction(const ui::Control &sender);

    void layoutSubviews() override;

  private:
    void rebuildButtons();

    std::shared_ptr<ui::ScrollView> scrollView_;
    std::vector<std::shared_ptr<ui::Button>> itemViewArray_;
    const std::shared_ptr<ui::View> selectedItemView_;
    std::vector<std::string> itemArray_;
};

}  // namespace nuvaro
