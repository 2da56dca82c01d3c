#include "emojis/NVEmojiCollectionViewCell.h"

#include "emojis/EmojiKeyboardLook.h"

namespace nuvaro {

NVEmojiCollectionViewCell::NVEmojiCollectionViewCell(cg::Rect frame)
    : ui::CollectionViewCell(frame), label(std::make_shared<ui::Label>(cg::Rect{{0, 0}, frame.size})) {
    contentMode = ui::ContentMode::Center;
    label->textAlignment = ui::TextAlignment::Center;
    label->font = ui::Font::systemFont(EmojiKeyboardLook::kEmojiFontSize);
    // A line of columns on a wide screen leaves cells a little narrower than the emoji's advance (17 columns
    // of 39.9 points on a tablet): the emoji shrinks to its cell, and is never cut to an ellipsis.
    label->adjustsFontSizeToFitWidth = true;
    label->lineBreakMode = ui::LineBreakMode::ByClipping;
    addSubview(label);
}

void NVEmojiCollectionViewCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    label->setFrame(bounds());
}

}  // namespace nuvaro
