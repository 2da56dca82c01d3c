// One emoji of a page's grid: a cell that shows its emoji as a large label, centred, over the whole cell.
//
// The label is the cell's only added subview (added to the cell itself) and follows the cell's bounds at
// every layout pass. Its 32-point emoji shrinks to fit a cell narrower than it, and is clipped rather than
// shortened to an ellipsis. It holds no text until the grid fills it, and a reused cell keeps the text it
// showed until the grid sets another. Main thread only.
#pragma once

#include <memory>

#include "Platform/UI/CollectionView.h"
#include "Platform/UI/Label.h"

namespace nuvaro {

class NVEmojiCollectionViewCell : public ui::CollectionViewCell {
  public:
    explicit NVEmojiCollectionViewCell(cg::Rect frame = {});

    std::shared_ptr<ui::Label> label;

    void layoutSubviews() override;
};

}  // namespace nuvaro
