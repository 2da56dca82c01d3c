/*
 * Turns a list of category titles into a row of tappable buttons and slides a highlight behind
 * them. New titles replace the buttons at once, but their final frames and the scrollable width
 * come only from the next layout pass. A tap travels from the button through its tag to the
 * delegate, and the highlight moves only when the owner answers with `setItemColor`. The buttons
 * and the highlight share one scroll view, so they scroll together.
 */
#include "emojis/NVEmojiCategoryScrollView.h"

#include "emojis/EmojiKeyboardLook.h"

namespace nuvaro {

NVEmojiCategoryScrollView::NVEmojiCategoryScrollView(cg::Rect frame)
    : ui::View(frame),
      scrollView_(std::make_shared<ui::ScrollView>(cg::Rect{{0, 0}, frame.size})),
      selectedItemView_(std::make_shared<ui::View>()) {
    scrollView_->showsHorizontalScrollIndicator = false;
    // Scroll views on the phone show only what lies inside them; without that, the buttons past the bar's
    // width and the highlight's lower part would draw over the backspace button and below the panel.
    scrollView_->clipsToBounds = true;
    addSubview(scrollView_);
}

void NVEmojiCategoryScrollView::setItemArray(std::vector<std::string> items) {
    if (items == itemArray_) {
        return;
    }
    itemArray_ = std::move(items);
    rebuildButtons();
}

// The walk takes out every subview, the highlight included, so `setSelectedItemView` has to run
// afterwards to put it back.
void NVEmojiCategoryScrollView::rebuildButtons() {
    // A copy: removing a view while walking its superview's list of subviews.
    const std::vector<std::shared_ptr<ui::View>> old = scrollView_->subviews();
    for (const auto &view : old) {
        view->removeFromSuperview();
    }
    std::vector<std::shared_ptr<ui::Button>> buttons;
    buttons.reserve(itemArray_.size());
    for (std::size_t i = 0; i < itemArray_.size(); ++i) {
        auto button = std::make_shared<ui::Button>(
                ui::ButtonType::Custom, cg::makeRect(0, 0, kTSMScrollMenuViewWidth, kTSMScrollMenuViewWidth));
        scrollView_->addSubview(button);
        // The tag is the only link from a tapped button back to its category, so it must equal the
        // position in `itemArray_`.
        button->tag = static_cast<int>(i);
        button->isUserInteractionEnabled = true;
        button->setBackgroundColor(ui::Color::clearColor());
        button->addTarget(
                this, "itemViewTapAction:",
                [this](ui::Control &sender, const ui::Event *) { itemViewTapAction(sender); },
                ui::ControlEvent::TouchUpInside);
        button->setTitle(itemArray_[i], ui::ControlState::Normal);
        buttons.push_back(std::move(button));
    }
    setSelectedItemView();
    itemViewArray_ = std::move(buttons);
}

void NVEmojiCategoryScrollView::setSelectedItemView() {
    selectedItemView_->setFrame(cg::makeRect(0, 0, kTSMScrollMenuViewWidth, kTSMScrollMenuViewWidth));
    selectedItemView_->setBackgroundColor(EmojiKeyboardLook::kCategoryHighlight);
    scrollView_->insertSubview(selectedItemView_, 0);
}

void NVEmojiCategoryScrollView::setItemColor(int currentIndex) {
    // The animation holds its own reference to the highlight instead of `this`, so its block does
    // not depend on the bar's lifetime.
    const std::shared_ptr<ui::View> highlight = selectedItemView_;
    // Index 3 gives x = 150. The margin is not counted here, so this matches the button positions
    // of `layoutSubviews` only while `kTSMScrollMenuViewMargin` is 0.
    const cg::Float x = kTSMScrollMenuViewWidth * static_cast<cg::Float>(currentIndex);
    ui::View::animate(
            kHighlightSlideDuration, 0,
            ui::AnimationOptions::CurveLinear | ui::AnimationOptions::AllowUserInteraction,
            [highlight, x] {
                highlight->setFrame(cg::makeRect(x, 0, kTSMScrollMenuViewWidth, kTSMScrollMenuViewWidth));
            },
            [](bool) {});
    // An index that matches no button leaves all of them unselected.
    for (std::size_t i = 0; i < itemViewArray_.size(); ++i) {
        itemViewArray_[i]->setSelected(static_cast<int>(i) == currentIndex);
    }
}

void NVEmojiCategoryScrollView::itemViewTapAction(const ui::Control &sender) {
    if (auto *receiver = delegate.get()) {
        receiver->scrollMenuViewSelectedIndex(sender.tag);
    }
}

void NVEmojiCategoryScrollView::layoutSubviews() {
    ui::View::layoutSubviews();
    const cg::Float height = scrollView_->frame().size.height;
    cg::Float x = kTSMScrollMenuViewMargin;
    for (const auto &button : itemViewArray_) {
        button->setFrame(cg::makeRect(x, 0, kTSMScrollMenuViewWidth, height));
        x += kTSMScrollMenuViewWidth + kTSMScrollMenuViewMargin;
    }
    scrollView_->contentSize = cg::Size{x, height};
    cg::Rect strip = scrollView_->frame();
    strip.origin.x = 0;
    const cg::Float barWidth = frame().size.width;
    // With a bar 320 wide, eight buttons make x = 400 and the strip stays at 320 and scrolls; five
    // make x = 250 and the strip shrinks to that. Without buttons it is 0 wide.
    strip.size.width = itemViewArray_.size() > 1 && barWidth <= x ? barWidth : x;
    scrollView_->setFrame(strip);
}

}  // namespace nuvaro
