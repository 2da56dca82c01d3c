/*
 * Keeps titles, title colours and images in maps keyed by control state and pushes the values for
 * the current state into one label and one image view. The setters for these three and the
 * overridden state setters end in `updateContent`, which reads the maps and requests layout.
 * `layoutSubviews` later divides the content rectangle by what the two subviews then hold, so
 * content must be in place before frames are computed.
 */
#include "Platform/UI/Button.h"

#include <algorithm>

namespace ui {

Button::Button(ButtonType type, cg::Rect frame)
    : Control(frame),
      type_(type),
      titleLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {
    titleLabel_->font = Font::systemFont(15);
    titleLabel_->textAlignment = TextAlignment::Center;
    titleLabel_->textColor =
            type == ButtonType::System ? Color::rgba(0, 122.0 / 255, 1) : Color::whiteColor();
    // The platform keeps these as subviews too; they take no touches, so the button gets them.
    addSubview(imageView_);
    addSubview(titleLabel_);
}

// The state is matched as a whole value; without an entry of its own it goes straight to Normal's.
// An entry that holds an empty value still counts as found, so setting a title to none for one
// state hides Normal's title there.
template <typename T>
std::optional<T> Button::lookup(const std::map<unsigned, T> &table, unsigned state) {
    auto it = table.find(state);
    if (it == table.end()) {
        it = table.find(ControlState::Normal);
    }
    if (it == table.end()) {
        return std::nullopt;
    }
    return it->second;
}

void Button::setTitle(std::optional<std::string> title, unsigned state) {
    titles_[state] = std::move(title);
    updateContent();
}

std::optional<std::string> Button::title(unsigned state) const {
    // The lookup yields an optional of an optional; `value_or` folds "no entry" and "entry without
    // a title" into one empty result.
    return lookup(titles_, state).value_or(std::nullopt);
}

void Button::setTitleColor(std::optional<Color> color, unsigned state) {
    titleColors_[state] = color;
    updateContent();
}

std::optional<Color> Button::titleColor(unsigned state) const {
    return lookup(titleColors_, state).value_or(std::nullopt);
}

void Button::setImage(std::shared_ptr<Image> image, unsigned state) {
    images_[state] = std::move(image);
    updateContent();
}

std::shared_ptr<Image> Button::image(unsigned state) const {
    return lookup(images_, state).value_or(nullptr);
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, unsigned state) {
    backgroundImages_[state] = std::move(image);
}

std::shared_ptr<Image> Button::backgroundImage(unsigned state) const {
    return lookup(backgroundImages_, state).value_or(nullptr);
}

void Button::setEnabled(bool enabled) {
    // The base class goes first because `updateContent` picks its values by `state()`.
    Control::setEnabled(enabled);
    updateContent();
}

void Button::setSelected(bool selected) {
    Control::setSelected(selected);
    updateContent();
}

void Button::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    updateContent();
}

void Button::updateContent() {
    const unsigned s = state();
    titleLabel_->text = title(s);
    // With no colour found the label keeps the one it has, at first the constructor's.
    if (auto color = titleColor(s)) {
        titleLabel_->textColor = *color;
    }
    imageView_->image = image(s);
    setNeedsLayout();
}

void Button::layoutSubviews() {
    Control::layoutSubviews();
    const cg::Rect content = insetRect(bounds(), contentEdgeInsets);
    cg::Rect imageRect{content.origin, {0, content.size.height}};
    if (imageView_->image) {
        const cg::Size size = imageView_->image->size();
        imageRect.size.width = size.width > 0 ? std::min(size.width, content.size.width) : content.size.width;
        // Without title text the image gets the full content width. Otherwise, with content 100
        // wide and an image 30 wide, the title starts 30 further right and is 70 wide.
        if (!titleLabel_->text || titleLabel_->text->empty()) {
            imageRect.size.width = content.size.width;
        }
    }
    imageView_->setFrame(insetRect(imageRect, imageEdgeInsets));
    const cg::Rect titleRect{{content.origin.x + imageRect.size.width, content.origin.y},
                             {content.size.width - imageRect.size.width, content.size.height}};
    titleLabel_->setFrame(insetRect(titleRect, titleEdgeInsets));
}

cg::Size Button::intrinsicContentSize() const {
    cg::Size title = titleLabel_->intrinsicContentSize();
    const cg::Size img = imageView_->image ? imageView_->image->size() : cg::Size{};
    return {title.width + img.width + contentEdgeInsets.left + contentEdgeInsets.right +
                    titleEdgeInsets.left + titleEdgeInsets.right,
            std::max(title.height, img.height) + contentEdgeInsets.top + contentEdgeInsets.bottom};
}

}  // namespace ui
