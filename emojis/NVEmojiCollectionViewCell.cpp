#include "emojis/NVEmojiCollectionViewCell.h"

#include "emojis/EmojiKeyboardLook.h"

namespace nuvaro {

NVEmojiCollectionViewCell::NVEmojiCollectionViewCell(cg::Rect frame)
    : ui::CollectionViewCell(frame), label(std::make_shared<ui::Label>(cg::Rect{{0, 0}, frame.size})) {
    contentMode = ui::ContentMode::Center;
    label->textAlignment = ui::TextAlignment::Center;
    label->font = ui::Font::systemFont(EmojiKeyboardLook::kEmojiFontSize);
    addSubview(label);
}

void NVEmojiCollectionViewCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    label->setFrame(bounds());
}

}  // namespace nuvaro
