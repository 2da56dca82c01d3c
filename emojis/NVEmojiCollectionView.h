// One page of emojis: a grid that is its own data source and delegate for one list of emoji strings, and
// reports a tapped emoji with its cell to its `emojiDelegate`.
//
// The emoji keyboard makes a grid for each page it builds, hands it the page's list once with `setup`
// right after creation (the grid loads its cells at its first layout pass, so no reload is asked for) and
// drops it with the page; a page with other contents is a new grid. One section; every section asked for
// counts all the emojis. Cells are recycled under the one reuse identifier `kReuseIdentifier`.
//
// A tap reports the emoji of the tapped item together with the cell the grid shows for it. A tap on an
// item the grid shows no cell for is reported with no cell; an item outside the list reports nothing. The
// grid neither deselects the item nor changes the cell's look: feedback belongs to the receiver.
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/Object.h"
#include "Platform/UI/CollectionView.h"
#include "emojis/NVEmojiCollectionViewCell.h"

namespace nuvaro {

// Held weakly by the grid: it never keeps its receiver alive.
class NVEmojiCollectionViewDelegate : public virtual ns::Object {
  public:
    virtual ~NVEmojiCollectionViewDelegate() = default;
    // `sender` is the cell showing `text` (the receiver may animate it), or null when the grid shows no
    // cell for the tapped item.
    virtual void emojiTapped(const std::string &text, NVEmojiCollectionViewCell *sender) = 0;
};

class NVEmojiCollectionView : public ui::CollectionView,
                              public ui::CollectionViewDataSource,
                              public ui::CollectionViewDelegate {
  public:
    static constexpr const char *kReuseIdentifier = "EmojiCell";

    NVEmojiCollectionView(cg::Rect frame, std::shared_ptr<ui::CollectionViewFlowLayout> layout);

    ui::Weak<NVEmojiCollectionViewDelegate> emojiDelegate;
    const std::vector<std::string> &emojis() const { return emojis_; }

    // Makes the grid its own data source and delegate, keeps `data` and registers the cell class.
    void setup(std::vector<std::string> data);

    using ui::CollectionView::cellForItem;
    using ui::CollectionView::numberOfItems;
    using ui::CollectionView::numberOfSections;
    int numberOfSections(ui::CollectionView &) override { return 1; }
    int numberOfItems(ui::CollectionView &, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView &,
                                                        ui::IndexPath indexPath) override;
    void didSelectItem(ui::CollectionView &, ui::IndexPath indexPath) override;

  private:
    const std::string *emojiAt(ui::IndexPath indexPath) const;

    std::vector<std::string> emojis_;
};

}  // namespace nuvaro
