#include "emojis/NVEmoticonKeyboardView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UIKit/Device.h"
#include "emojis/NVEmoticonManager.h"
#include "emojis/NewWordTriggers.h"

namespace nuvaro {
namespace {

constexpr unsigned kFlexibleSize = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;

constexpr unsigned kBackspaceReleaseEvents =
        ui::ControlEvent::TouchUpInside | ui::ControlEvent::TouchDragExit | ui::ControlEvent::TouchUpOutside |
        ui::ControlEvent::TouchCancel | ui::ControlEvent::TouchDragOutside;

}  // namespace

NVEmoticonKeyboardView::NVEmoticonKeyboardView(cg::Rect frame)
    : ui::View(frame),
      modeChangeButton(std::make_shared<ui::Button>(ui::ButtonType::Custom)),
      backSpaceButton(std::make_shared<ui::Button>(ui::ButtonType::Custom)) {
    const cg::Float width = frame.size.width;
    const cg::Float height = frame.size.height;
    currentIndex = kFirstPage;
    NVEmoticonManager::setTheCurrentArray(0, currentArray);

    modeChangeButton->setFrame(cg::makeRect(0, height - kControlSize, kControlSize, kControlSize));
    modeChangeButton->setTitle(EmojiKeyboardLook::kModeChangeTitle, ui::ControlState::Normal);
    if (ui::Label *title = modeChangeButton->titleLabel()) {
        title->font = ui::Font::systemFont(EmojiKeyboardLook::kModeChangeFontSize);
    }
    modeChangeButton->setTitleColor(EmojiKeyboardLook::kModeChangeTitleLight, ui::ControlState::Normal);
    modeChangeButton->addTarget(
            this, "modeChange", [this](ui::Control &, const ui::Event *) { modeChange(); },
            ui::ControlEvent::TouchUpInside);
    addSubview(modeChangeButton);

    const cg::Rect abc = modeChangeButton->frame();
    backSpaceButton->setFrame(
            cg::makeRect(width - abc.size.height, abc.origin.y, abc.size.width, abc.size.height));
    backSpaceButton->addTarget(
            this, "backspaceDown", [this](ui::Control &, const ui::Event *) { backspaceDown(); },
            ui::ControlEvent::TouchDown);
    backSpaceButton->addTarget(
            this, "backspaceUp", [this](ui::Control &, const ui::Event *) { backspaceUp(); },
            kBackspaceReleaseEvents);
    backSpaceButton->setImage(ui::Image::named(EmojiKeyboardLook::kBackspaceImage), ui::ControlState::Normal);
    if (ui::ImageView *image = backSpaceButton->imageView()) {
        image->contentMode = ui::ContentMode::ScaleAspectFit;
    }
    addSubview(backSpaceButton);

    categoryView = std::make_shared<NVEmojiCategoryScrollView>(cg::makeRect(
            abc.size.width, backSpaceButton->frame().origin.y, width - 2 * kControlSize, kControlSize));
    categoryView->delegate = this;
    categoryView->scrollView().scrollsToTop = false;
    categoryView->setItemArray(NVEmoticonManager::emoji_category_array());
    categoryView->setNeedsLayout();
    addSubview(categoryView);
    colourControlInk(EmojiKeyboardLook::kModeChangeTitleLight);

    emojiButtonView = std::make_shared<ui::SwipeView>(cg::makeRect(0, 0, width, height - kControlSize));
    emojiButtonView->dataSource = this;
    emojiButtonView->delegate = this;
    emojiButtonView->deferContentViewLoading = false;
    emojiButtonView->isPagingEnabled = true;
    // As scroll views do on the phone: the neighbouring pages stay out of sight.
    emojiButtonView->scrollView().clipsToBounds = true;
    emojiButtonView->setCurrentItemIndex(kFirstPage);
    addSubview(emojiButtonView);
}

// Whoever still holds the pages or the bar gets them detached: they no longer ask this panel for anything.
NVEmoticonKeyboardView::~NVEmoticonKeyboardView() {
    if (emojiButtonView) {
        emojiButtonView->dataSource.reset();
        emojiButtonView->delegate.reset();
        emojiButtonView->removeFromSuperview();
    }
    if (categoryView) {
        categoryView->delegate.reset();
        categoryView->removeFromSuperview();
    }
}

ui::View &NVEmoticonKeyboardView::category_highlight_view() {
    if (!categoryHighlightView_) {
        categoryHighlightView_ = std::make_shared<ui::View>();
        categoryHighlightView_->setBackgroundColor(EmojiKeyboardLook::kCategoryHighlightView);
    }
    return *categoryHighlightView_;
}

void NVEmoticonKeyboardView::setDark_mode(bool dark) {
    darkMode_ = dark;
    applyColors();
}

void NVEmoticonKeyboardView::applyColors() {
    const ns::UserDefaults &defaults = ns::UserDefaults::standard();
    if (defaults.boolForKey(kIsKeyboardTheme)) {
        if (const auto hex = defaults.stringForKey(kKeyboardBackgroundColorKey); hex && emojiButtonView) {
            emojiButtonView->setBackgroundColor(hexStringToUIColor(*hex));
        }
        if (const auto hex = defaults.stringForKey(kKeyTextColorKey)) {
            modeChangeButton->setTitleColor(hexStringToUIColor(*hex), ui::ControlState::Normal);
        }
        if (const auto hex = defaults.stringForKey(kKeyColorKey)) {
            modeChangeButton->setBackgroundColor(hexStringToUIColor(*hex));
        }
        return;
    }
    const ui::Color background = darkMode_ ? darkTheme : lightTheme;
    const ui::Color ink =
            darkMode_ ? EmojiKeyboardLook::kModeChangeTitleDark : EmojiKeyboardLook::kModeChangeTitleLight;
    modeChangeButton->setTitleColor(ink, ui::ControlState::Normal);
    colourControlInk(ink);
    modeChangeButton->setBackgroundColor(background);
    backSpaceButton->setBackgroundColor(background);
    if (emojiButtonView) {
        emojiButtonView->setBackgroundColor(background);
    }
    if (categoryView) {
        categoryView->setBackgroundColor(background);
    }
}

void NVEmoticonKeyboardView::colourControlInk(const ui::Color &colour) {
    backSpaceButton->tintColor = colour;
    if (categoryView) {
        for (const auto &button : categoryView->itemViewArray()) {
            button->setTitleColor(colour, ui::ControlState::Normal);
        }
    }
}

ui::Color NVEmoticonKeyboardView::hexStringToUIColor(std::string_view hex) {
    return ui::Color::fromHexString(hex);
}

int NVEmoticonKeyboardView::itemsPerLine() {
    const cg::Float screenWidth = ui::Screen::main().bounds().size.width;
    return static_cast<int>(std::floor((screenWidth + kGridSpacing) / (kGridSpacing + kGridItemWidth)));
}

void NVEmoticonKeyboardView::layoutSubviews() {
    ui::View::layoutSubviews();
    const cg::Float width = frame().size.width;
    const cg::Float height = frame().size.height;
    modeChangeButton->setFrame(cg::makeRect(0, height - kControlSize, kControlSize, kControlSize));
    const cg::Rect abc = modeChangeButton->frame();
    backSpaceButton->setFrame(
            cg::makeRect(width - abc.size.height, abc.origin.y, abc.size.width, abc.size.height));
    if (emojiButtonView) {
        emojiButtonView->setFrame(cg::makeRect(0, 0, width, height - kControlSize));
    }
    if (categoryView) {
        categoryView->setFrame(cg::makeRect(abc.size.width, backSpaceButton->frame().origin.y,
                                            width - 2 * kControlSize, kControlSize));
    }
}

void NVEmoticonKeyboardView::modeChange() {
    if (auto *receiver = delegate.get()) {
        receiver->dismissTheEmoctionKeyboardSE();
    }
}

void NVEmoticonKeyboardView::backspaceDown() {
    if (auto *receiver = delegate.get()) {
        receiver->backspaceDownEmoctionSE();
    }
}

void NVEmoticonKeyboardView::backspaceUp() {
    if (auto *receiver = delegate.get()) {
        receiver->backspaceUpEmoctionSE();
    }
}

int NVEmoticonKeyboardView::numberOfItems(ui::SwipeView &) {
    return static_cast<int>(NVEmoticonManager::emoji_category_array().size());
}

std::shared_ptr<ui::View> NVEmoticonKeyboardView::viewForItem(ui::SwipeView &, int index,
                                                              std::shared_ptr<ui::View>) {
    return makePage(index);
}

cg::Size NVEmoticonKeyboardView::itemSize(ui::SwipeView &swipeView) {
    return swipeView.bounds().size;
}

std::shared_ptr<ui::View> NVEmoticonKeyboardView::makePage(int index) {
    const cg::Rect pageFrame = emojiButtonView ? emojiButtonView->bounds() : cg::Rect{};
    auto page = std::make_shared<ui::View>(pageFrame);
    page->setBackgroundColor(ui::Color::clearColor());
    page->autoresizingMask = kFlexibleSize;

    currentArray.clear();
    NVEmoticonManager::setTheCurrentArray(index, currentArray);
    if (currentArray.empty()) {
        // Sized to the page so that the message shows and stays centred as the page resizes.
        auto label = std::make_shared<ui::Label>(page->bounds());
        label->text = EmojiKeyboardLook::kNoRecentEmojis;
        label->textAlignment = ui::TextAlignment::Center;
        label->font = ui::Font::systemFont(EmojiKeyboardLook::kNoRecentEmojisFontSize);
        label->autoresizingMask = kFlexibleSize;
        page->addSubview(label);
        return page;
    }

    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->scrollDirection = ui::ScrollDirection::Vertical;
    layout->minimumLineSpacing = kGridSpacing;
    layout->minimumInteritemSpacing = kGridSpacing;
    layout->sectionInset = ui::EdgeInsets{kGridSpacing, kGridSpacing, kGridSpacing, kGridSpacing};
    layout->itemsPerLine = itemsPerLine();

    auto grid = std::make_shared<NVEmojiCollectionView>(page->bounds(), layout);
    grid->showsVerticalScrollIndicator = false;
    grid->setBackgroundColor(ui::Color::clearColor());
    grid->autoresizingMask = kFlexibleSize;
    grid->setup(currentArray);
    grid->emojiDelegate = this;
    page->addSubview(grid);
    return page;
}

void NVEmoticonKeyboardView::currentItemIndexDidChange(ui::SwipeView &) {
    if (!emojiButtonView) {
        return;
    }
    const int page = emojiButtonView->currentItemIndex();
    if (categoryView) {
        categoryView->setItemColor(page);
    }
    scrollCategoryBar(page);
    currentIndex = page;
}

void NVEmoticonKeyboardView::scrollCategoryBar(int page) {
    if (!categoryView) {
        return;
    }
    ui::ScrollView &bar = categoryView->scrollView();
    const double overflow = bar.contentSize.width - bar.frame().size.width;
    const double steps = static_cast<double>(categoryView->itemArray().size()) - 1;
    const double x = overflow * page / steps;
    // Before the bar's first layout, or with one category or none, the proportion has no sensible value
    // (0/0, ±∞, or an offset before the start): only a finite offset within the content is used.
    if (!std::isfinite(x)) {
        return;
    }
    const double clamped = std::clamp(x, 0.0, std::max(0.0, overflow));
    bar.setContentOffset(cg::Point{clamped, bar.contentOffset().y}, true);
}

void NVEmoticonKeyboardView::scrollMenuViewSelectedIndex(int index) {
    if (!emojiButtonView) {
        return;
    }
    if (index == currentIndex) {
        if (categoryView) {
            categoryView->setItemColor(emojiButtonView->currentItemIndex());
        }
        return;
    }
    emojiButtonView->setCurrentItemIndex(index);
}

void NVEmoticonKeyboardView::emojiTapped(const std::string &text, NVEmojiCollectionViewCell *sender) {
    const std::shared_ptr<ui::View> keep = weak_from_this().lock();
    // A copy, and the cell held weakly: the delegate may drop the page (and this panel) while it handles the
    // report.
    const std::string emoji = text;
    std::weak_ptr<ui::View> cell = sender ? sender->weak_from_this() : std::weak_ptr<ui::View>();
    if (auto *receiver = delegate.get()) {
        receiver->emoctionSelectedSE(emoji);
    }
    // Asked again: the report may have let the delegate go.
    const NVEmoticonKeyboardViewDelegate *receiver = delegate.get();
    if (!receiver || !receiver->emoctionWentIntoPassword()) {
        NVEmoticonManager::saveRecentEmoji(emoji);
        if (const auto recents =
                    ns::UserDefaults::standard().stringArrayForKey(NVEmoticonManager::kRecentKey)) {
            newWordTriggers().replaceRecents(*recents);
        }
    }
    const std::shared_ptr<ui::View> tapped = cell.lock();
    if (!tapped) {
        return;
    }
    const cg::Rect rest = tapped->frame();
    const cg::Rect lifted = cg::makeRect(rest.origin.x, rest.origin.y - kTapLift * rest.size.height,
                                         rest.size.width, rest.size.height);
    ui::View::animate(
            kTapLiftDuration, [tapped, lifted] { tapped->setFrame(lifted); },
            [cell, rest](bool) {
                if (const auto back = cell.lock()) {
                    back->setFrame(rest);
                }
            });
}

}  // namespace nuvaro
