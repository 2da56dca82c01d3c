#include "emojis/NVEmojiCollectionView.h"

namespace nuvaro {

NVEmojiCollectionView::NVEmojiCollectionView(cg::Rect frame,
                                             std::shared_ptr<ui::CollectionViewFlowLayout> layout)
    : ui::CollectionView(frame, std::move(layout)) {
    // As scroll views do on the phone: a line cut by the grid's lower edge does not reach the bottom row.
    clipsToBounds = true;
}

void NVEmojiCollectionView::setup(std::vector<std::string> data) {
    dataSource = this;
    delegate = this;
    emojis_ = std::move(data);
    registerClass<NVEmojiCollectionViewCell>(kReuseIdentifier);
}

int NVEmojiCollectionView::numberOfItems(ui::CollectionView &, int) {
    return static_cast<int>(emojis_.size());
}

const std::string *NVEmojiCollectionView::emojiAt(ui::IndexPath indexPath) const {
    const int row = indexPath.row();
    if (row < 0 || static_cast<std::size_t>(row) >= emojis_.size()) {
        return nullptr;
    }
    return &emojis_[static_cast<std::size_t>(row)];
}

std::shared_ptr<ui::CollectionViewCell> NVEmojiCollectionView::cellForItem(ui::CollectionView &,
                                                                           ui::IndexPath indexPath) {
    auto cell = dequeueReusableCell(kReuseIdentifier, indexPath);
    auto *emojiCell = dynamic_cast<NVEmojiCollectionViewCell *>(cell.get());
    if (const std::string *emoji = emojiAt(indexPath); emoji && emojiCell) {
        emojiCell->label->text = *emoji;
    }
    return cell;
}

void NVEmojiCollectionView::didSelectItem(ui::CollectionView &, ui::IndexPath indexPath) {
    const std::string *emoji = emojiAt(indexPath);
    if (!emoji) {
        return;
    }
    // A copy: the receiver may drop this grid while it handles the tap.
    const std::string text = *emoji;
    auto *cell = dynamic_cast<NVEmojiCollectionViewCell *>(ui::CollectionView::cellForItem(indexPath));
    if (auto *receiver = emojiDelegate.get()) {
        receiver->emojiTapped(text, cell);
    }
}

}  // namespace nuvaro
