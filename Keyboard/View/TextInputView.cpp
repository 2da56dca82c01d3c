/*
 * Keeps a text store, the label that shows it and a caret button in step inside a scroll view.
 * Edits change the store first, then call `updateLabelFrame` and `updateBlinkFrame` in that order,
 * because the caret takes its place from the label's new frame. In password mode the store holds
 * bullets while two further members hold the real text, and an edit changes all three together.
 * The store's width and the writing direction are worked out afresh at each layout.
 */
#include "Keyboard/View/TextInputView.h"

#include <limits>

#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/BarsTable.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Text/Text.h"

namespace nuvaro {

TextInputView::TextInputView(cg::Rect frame)
    : ui::ScrollView(frame),
      font(ui::Font::systemFont(bars::kFieldFontSize)),
      textLabel(ui::make<ui::Label>()) {
    setBackgroundColor(bars::fieldBackgroundColor());
    isUserInteractionEnabled = true;
    firstTimeTextEntered = true;
    // No caret exists yet, so this lays out only the label and the content size; `setTextState` at
    // the end places the caret and replaces the empty-field colour.
    setDefault(FieldType::feedBack);
    textLabel->font = font;
    textLabel->adjustsFontSizeToFitWidth = false;
    textLabel->lineBreakMode = ui::LineBreakMode::ByTruncatingHead;
    updateLabelFrame(textStore_);
    addSubview(textLabel);
    blinkButton = blinkView();
    addSubview(blinkButton);
    setTextState();
}

void TextInputView::emptyStore() {
    textStore_.clear();
    passwordString_.clear();
    passwordParts_.clear();
}

void TextInputView::setIsPasswordProtacted(bool value) {
    // Setting the present mode again must keep the typed text, so only a real change goes on to
    // empty it.
    if (value == isPasswordProtacted_) {
        return;
    }
    isPasswordProtacted_ = value;
    emptyStore();
    updateLabelFrame(textStore_);
    updateBlinkFrame();
}

void TextInputView::resetInitialization() {
    firstTimeTextEntered = true;
}

void TextInputView::setDefault(FieldType) {
    emptyStore();
    textColor = bars::fieldEmptyColor();
    updateLabelFrame(textStore_);
    updateBlinkFrame();
}

void TextInputView::toggleBlinkState() {
    if (!blinkButton) {
        return;
    }
    if (blinkButton->isHidden()) {
        blinkButton->setHidden(false);
        setTextState();
    } else {
        blinkButton->setHidden(true);
    }
}

bool TextInputView::hasText() const {
    return !textStore_.empty();
}

void TextInputView::insertText(const std::string &text) {
    if (firstTimeTextEntered) {
        emptyStore();
        firstTimeTextEntered = false;
    }
    if (isPasswordProtacted_) {
        // An empty insertion would add a bullet that stands for no characters, so password mode
        // skips it.
        if (!text.empty()) {
            textStore_ += bars::kBullet;
            passwordString_ += text;
            passwordParts_.push_back(text);
        }
    } else {
        textStore_ += text;
    }
    updateLabelFrame(textStore_);
    updateBlinkFrame();
}

void TextInputView::deleteBackward() {
    if (textStore_.empty()) {
        if (isPasswordProtacted_) {
            emptyStore();
        }
        return;
    }
    if (!firstTimeTextEntered) {
        textStore_.resize(ns::droppingLastGrapheme(textStore_).size());
        if (isPasswordProtacted_ && !passwordParts_.empty()) {
            // Cuts the last part off by its byte length: with the parts "ab" and ".com", six bytes
            // shrink to two as one bullet goes.
            passwordString_.resize(passwordString_.size() - passwordParts_.back().size());
            passwordParts_.pop_back();
        }
    } else {
        // A first deletion clears the whole field rather than one character, and the next
        // insertion then appends.
        emptyStore();
        firstTimeTextEntered = false;
    }
    updateLabelFrame(textStore_);
    updateBlinkFrame();
}

bool TextInputView::isRightToLeft() const {
    return ns::UserDefaults::standard().stringForKey(bars::kLanguage) == bars::kArabicCode;
}

cg::Float TextInputView::storeWidth() const {
    return ui::measureSingleLine(textStore_, font).width;
}

void TextInputView::updateLabelFrame(const std::string &withText) {
    const cg::Float w = storeWidth();
    const cg::Float W = frame().size.width;
    const cg::Float H = frame().size.height;
    textLabel->text = withText;
    // With W = 200 and w = 50 the label is 52 wide, at x 2, or at x 148 right to left. From w =
    // 192 on, only the text changes and the frame stays.
    if (w < W - 8) {
        if (isRightToLeft()) {
            textLabel->textAlignment = ui::TextAlignment::Right;
            textLabel->setFrame(cg::makeRect(W - w - 2, 0, w + 2, H));
        } else {
            textLabel->textAlignment = ui::TextAlignment::Left;
            textLabel->setFrame(cg::makeRect(2, 0, w + 2, H));
        }
    }
}

void TextInputView::updateBlinkFrame() {
    const cg::Float w = storeWidth();
    const cg::Float W = frame().size.width;
    const cg::Float H = frame().size.height;
    const cg::Rect label = textLabel->frame();
    if (blinkButton) {
        // With the same W = 200 and w = 50 the caret stands at x 52, or at x 146 right to left.
        const cg::Float x = isRightToLeft() ? label.origin.x - 2 : label.size.width;
        blinkButton->setFrame(cg::makeRect(x, 0, 4, H));
    }
    contentSize = W - 8 < w ? cg::Size{w + 8, H} : cg::Size{W, H};
    if (w > W - 8 && blinkButton) {
        scrollRectToVisible(blinkButton->frame(), false);
    }
}

std::shared_ptr<ui::Button> TextInputView::blinkView() {
    auto caret = ui::make<ui::Button>(ui::ButtonType::Custom);
    caret->setTitle(bars::kCaretTitle, ui::ControlState::Normal);
    caret->titleLabel()->font = ui::Font::boldSystemFont(caret->titleLabel()->font.pointSize);
    caret->titleLabel()->textAlignment = ui::TextAlignment::Center;
    caret->setTitleColor(bars::caretColor(), ui::ControlState::Normal);
    blinkAnimation(*caret);
    return caret;
}

ca::BasicAnimation TextInputView::blinkAnimation(ui::View &target) {
    ca::BasicAnimation animation;
    animation.keyPath = "opacity";
    animation.fromValue = 1;
    animation.toValue = 0;
    // Half a second out and, reversed, half a second back make one blink a second; the largest
    // float serves as an endless repeat count.
    animation.duration = 0.5;
    animation.timing = ca::BasicAnimation::Timing::Linear;
    animation.autoreverses = true;
    animation.repeatCount = std::numeric_limits<float>::max();
    target.layer().addAnimation(animation, "opacity");
    return animation;
}

void TextInputView::setTextState() {
    ns::UserDefaults &defaults = ns::UserDefaults::standard();
    // A repeated call finds the switch already off and skips this block, so the saved `true` is
    // not overwritten by the field's own `false`.
    if (defaults.boolForKey(kAutoCapitalization)) {
        previousAutoCapMode = true;
        // The record is stored before the switch goes off, so no end of the keyboard can lose the setting.
        defaults.setBool(kPreviousAutoCapMode, true);
        defaults.setBool(kAutoCapitalization, false);
    }
    textColor = bars::fieldTypingColor();
    if (blinkButton) {
        blinkButton->setHidden(false);
    }
    updateLabelFrame(textStore_);
    updateBlinkFrame();
}

std::string TextInputView::getText() const {
    if (isPasswordProtacted_) {
        return passwordString_;
    }
    return textLabel->text.value_or("");
}

cg::Rect TextInputView::rectForTextWithInset(cg::Float inset) const {
    return cg::insetBy(bounds(), inset, inset);
}

}  // namespace nuvaro
