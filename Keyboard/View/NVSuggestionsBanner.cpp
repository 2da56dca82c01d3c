#include "Keyboard/View/NVSuggestionsBanner.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Text/Text.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutConstraint.h"
#include "Platform/UIKit/TextChecker.h"

namespace nuvaro {

namespace {

namespace ev = ui::ControlEvent;
using ui::ControlState::Normal;

// Whole points of a width, toward zero. A width that is not a number, or is beyond any screen, counts as
// none and as the largest, so that the arithmetic below stays in range.
long wholePoints(cg::Float value) {
    constexpr cg::Float kLimit = 1e9;
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<long>(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, value))));
}

cg::Float maxX(const ui::View &view) {
    return view.frame().origin.x + view.frame().size.width;
}

void setAllHidden(bool hidden, std::initializer_list<ui::View *> views) {
    for (ui::View *view : views) {
        view->setHidden(hidden);
    }
}

void setFrameIfPlaced(ui::View &view, const cg::Rect &frame) {
    if (view.superview() != nullptr) {
        view.setFrame(frame);
    }
}

// The title without its first and last characters; empty when it has fewer than three.
std::string innerWord(const std::string &title) {
    const auto characters = ns::graphemes(title);
    if (characters.size() < 2) {
        return {};
    }
    std::string word;
    for (std::size_t i = 1; i + 1 < characters.size(); ++i) {
        word += characters[i];
    }
    return word;
}

}  // namespace

NVSuggestionsBanner::NVSuggestionsBanner(std::shared_ptr<const GlobalColors> globalColors, bool darkMode,
                                         bool solidColorMode)
    : ExtraView(std::move(globalColors), darkMode, solidColorMode),
      settingsButton(ui::make<ui::Button>(ui::ButtonType::Custom)),
      keyboardButton(ui::make<ui::Button>(ui::ButtonType::Custom)),
      wordLabel_1(ui::make<ui::Button>(ui::ButtonType::Custom)),
      wordLabel_2(ui::make<ui::Button>(ui::ButtonType::Custom)),
      wordLabel_3(ui::make<ui::Button>(ui::ButtonType::Custom)),
      suggestionView(ui::make<ui::View>()),
      border12_(ui::make<ui::View>()),
      border23_(ui::make<ui::View>()) {
    if (darkMode) {
        KBannerColor = bars::bannerColorDark();
        buttonBackgroundColor = ui::Color::clearColor();
    } else {
        KBannerColor = bars::bannerColorLight();
        buttonBackgroundColor = KBannerColor;
    }

    settingsButton->setImage(ui::Image::named(bars::kMenuPicture), Normal);
    settingsButton->tintColor = darkMode ? bars::menuPictureColorDark() : bars::menuPictureColorLight();
    settingsButton->setBackgroundColor(buttonBackgroundColor);
    settingsButton->addTarget(
            this, "openSettingsWithSender:",
            [this](ui::Control &sender, const ui::Event *) {
                openSettings(static_cast<ui::Button &>(sender));
            },
            ev::TouchDown);
    settingsButton->adjustsImageWhenHighlighted = false;

    const std::pair<ui::Button *, int> words[] = {
            {wordLabel_2.get(), 2}, {wordLabel_1.get(), 1}, {wordLabel_3.get(), 3}};
    for (const auto &[button, tag] : words) {
        button->setTitleColor(bars::wordTitleColor(), Normal);
        button->titleLabel()->font = ui::Font::systemFont(bars::kWordTitleFontSize);
        button->titleEdgeInsets = ui::EdgeInsets{0, 2, 0, 2};
        button->tag = tag;
    }
    addWordButtonAction(*wordLabel_1);
    addWordButtonAction(*wordLabel_2);
    addWordButtonAction(*wordLabel_3);

    shuffleSettingsOptions(false);

    border12_->setBackgroundColor(bars::dividerColor());
    border23_->setBackgroundColor(bars::dividerColor());
    setBackgroundColor(KBannerColor);
}

void NVSuggestionsBanner::addWordButtonAction(ui::Button &button) {
    button.addTarget(
            this, "wordLabelTappedWithSender:",
            [this](ui::Control &sender, const ui::Event *) {
                wordLabelTapped(static_cast<ui::Button &>(sender));
            },
            ev::TouchUpInside);
}

void NVSuggestionsBanner::dismissSettingsScreen() {
    if (keyboardButtonEnabled) {
        settingsButton->setBackgroundColor(buttonBackgroundColor);
    }
}

void NVSuggestionsBanner::wordLabelTapped(ui::Button &sender) {
    const std::optional<std::string> title = sender.title(Normal);
    if (!title || title->empty()) {
        return;
    }
    std::string word = *title;
    const int tag = sender.tag;
    if (ns::graphemes(word).front() == bars::kQuote) {
        if (ns::UserDefaults::standard().boolForKey(kAutoCorrection) && tag == 1) {
            word = innerWord(word);
            ui::TextChecker::learnWord(word);
        }
        if (tag != 2) {
            ui::TextChecker::learnWord(word);
        }
    }
    if (auto *receiver = delegate.get()) {
        receiver->wordTapped(word, tag);
    }
}

void NVSuggestionsBanner::openSettings(ui::Button &sender) {
    if (!sender.isSelected()) {
        sender.setSelected(true);
        sender.setBackgroundColor(KSelectedColor);
        if (keyboardButton->isHidden()) {
            keyboardButton->setHidden(false);
        }
    } else {
        sender.setSelected(false);
        sender.setBackgroundColor(buttonBackgroundColor);
        if (!keyboardButton->isHidden()) {
            keyboardButton->setHidden(true);
        }
    }
    if (auto *receiver = delegate.get()) {
        receiver->toggleSettingsView(sender.isSelected());
    }
}

void NVSuggestionsBanner::openFontSettings(ui::Button &sender) {
    sender.setSelected(!sender.isSelected());
    sender.setBackgroundColor(sender.isSelected() ? KSelectedColor : buttonBackgroundColor);
    keyboardButton->setHidden(true);
    if (settingsButton->isSelected()) {
        settingsButton->setSelected(false);
        settingsButton->setBackgroundColor(buttonBackgroundColor);
    }
}

void NVSuggestionsBanner::shuffleSettingsOptions(bool value) {
    settingsButton->setHidden(value);
    setAllHidden(!value,
                 {wordLabel_1.get(), wordLabel_2.get(), wordLabel_3.get(), border12_.get(), border23_.get()});
    layoutSubviews();
}

void NVSuggestionsBanner::addCreateStickerButton() {
    addSubview(settingsButton);
    addSubview(wordLabel_2);
    addSubview(wordLabel_1);
    addSubview(wordLabel_3);
    addSubview(border23_);
    addSubview(border12_);
    addSubview(keyboardButton);

    using A = ui::LayoutAttribute;
    const auto pin = [](const std::shared_ptr<ui::View> &view, A attribute,
                        const std::shared_ptr<ui::View> &to, A toAttribute) {
        return ui::LayoutConstraint::make(view, attribute, ui::LayoutRelation::Equal, to, toAttribute, 1, 0);
    };
    const std::shared_ptr<ui::View> self = shared_from_this();
    const std::shared_ptr<ui::View> settings = settingsButton;
    const std::shared_ptr<ui::View> keyboard = keyboardButton;

    settingsButton->translatesAutoresizingMaskIntoConstraints = false;
    addConstraint(pin(settings, A::Top, self, A::Top));
    addConstraint(pin(settings, A::Left, self, A::Left));
    addConstraint(ui::LayoutConstraint::makeConstant(settings, A::Width, 44));
    addConstraint(pin(settings, A::Bottom, self, A::Bottom));

    keyboardButton->translatesAutoresizingMaskIntoConstraints = false;
    addConstraint(pin(keyboard, A::Left, settings, A::Right));
    addConstraint(pin(keyboard, A::Top, self, A::Top));
    addConstraint(pin(keyboard, A::Bottom, self, A::Bottom));
    addConstraint(ui::LayoutConstraint::makeConstant(keyboard, A::Width, 44));

    keyboardButton->setHidden(true);
    setNeedsLayout();
}

void NVSuggestionsBanner::setBannerView(const std::shared_ptr<ui::View> &view) {
    if (!view) {
        return;
    }
    isSuggestionView = true;
    suggestionView->setFrame(view->frame());
    suggestionView = view;
    addSubview(view);
    layoutSubviews();
}

void NVSuggestionsBanner::shuffleBannerButtonsInteraction(bool enable) {
    keyboardButton->isUserInteractionEnabled = enable;
    wordLabel_1->isUserInteractionEnabled = enable;
    wordLabel_2->isUserInteractionEnabled = enable;
    wordLabel_3->isUserInteractionEnabled = enable;
}

void NVSuggestionsBanner::layoutSubviews() {
    ExtraView::layoutSubviews();
    const cg::Float W = frame().size.width;
    const cg::Float H = frame().size.height;

    if (!isSuggestionView) {
        setFrameIfPlaced(*wordLabel_1, cg::makeRect(0, 0, 100, H));
        setFrameIfPlaced(*wordLabel_2, cg::makeRect(W / 3, 0, W / 3 - 2, H));
        setFrameIfPlaced(*wordLabel_3, cg::makeRect(2 * W / 3, 0, W / 3, H));
        setFrameIfPlaced(*border12_, cg::makeRect(wordLabel_2->frame().origin.x, 0, 1, H));
        setFrameIfPlaced(*border23_, cg::makeRect(maxX(*wordLabel_2), 0, 1, H));
        return;
    }

    const cg::Size host = suggestionView->frame().size;
    if (wordLabel_1->isHidden()) {
        suggestionView->setFrame(cg::Rect{{50, 0}, host});
        return;
    }
    suggestionView->setFrame(cg::Rect{{0, 0}, host});
    const cg::Float w = host.width;
    const long n = wholePoints(W - w);
    switch (n / 100) {
        case 1:
            setFrameIfPlaced(*border12_, cg::makeRect(w, 0, 1, H));
            setFrameIfPlaced(*wordLabel_1, cg::makeRect(w, 0, n, H));
            setAllHidden(true, {border23_.get(), wordLabel_2.get(), wordLabel_3.get()});
            break;
        case 2:
            setFrameIfPlaced(*wordLabel_1, cg::makeRect(w, 0, n / 2, H));
            setFrameIfPlaced(*border12_, cg::makeRect(maxX(*wordLabel_1), 0, 1, H));
            setFrameIfPlaced(*wordLabel_2, cg::makeRect(maxX(*wordLabel_1), 0, n / 2, H));
            setAllHidden(false, {border12_.get(), wordLabel_1.get(), wordLabel_2.get()});
            setAllHidden(true, {border23_.get(), wordLabel_3.get()});
            break;
        default:
            setFrameIfPlaced(*wordLabel_1, cg::makeRect(w, 0, n / 3, H));
            setFrameIfPlaced(*border12_, cg::makeRect(maxX(*wordLabel_1), 0, 1, H));
            setFrameIfPlaced(*wordLabel_2, cg::makeRect(maxX(*wordLabel_1), 0, n / 3, H));
            setFrameIfPlaced(*border23_, cg::makeRect(maxX(*wordLabel_2), 0, 1, H));
            setFrameIfPlaced(*wordLabel_3, cg::makeRect(maxX(*wordLabel_2), 0, n / 3, H));
            setAllHidden(false, {border12_.get(), wordLabel_1.get(), wordLabel_2.get(), border23_.get(),
                                 wordLabel_3.get()});
            break;
    }
}

}  // namespace nuvaro
