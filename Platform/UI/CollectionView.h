#pragma once

// Collection views with a vertical flow (grid) layout.
//
// The grid fills lines from left to right, top to bottom, inside the section insets. With `itemsPerLine`
// above 0 the items are square and as wide as the line allows: (width - left and right insets - spacing
// between the items) / itemsPerLine. Otherwise each item takes `itemSize` and a line holds as many as fit
// (at least one), spaced by the inter-item spacing. Lines are `minimumLineSpacing` apart; each section
// starts below the previous one's bottom inset. The content height is the bottom of the last section.
//
// Reuse, visibility and taps are as for table views (TableView.h): only items in the visible rectangle
// have cells, cells leaving it go back to the pool, and a tap selects the item under it and tells the
// delegate.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Object.h"
#include "Platform/UI/TableView.h"

namespace ui {

enum class ScrollDirection { Vertical = 0, Horizontal = 1 };

class CollectionViewFlowLayout {
  public:
    ScrollDirection scrollDirection = ScrollDirection::Vertical;
    int itemsPerLine = 0;
    cg::Size itemSize{50, 50};
    cg::Float minimumLineSpacing = 10;
    cg::Float minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;

    // The frames of `count` items of one section starting at `top`, for a collection `width` wide; returns
    // the bottom of the section (after its bottom inset).
    cg::Float layoutSection(cg::Float width, cg::Float top, int count, std::vector<cg::Rect> &frames) const;
};

class CollectionViewCell : public ReusableView {
  public:
    explicit CollectionViewCell(cg::Rect frame = {}) : ReusableView(frame) {}
    bool isSelected = false;
    bool isHighlighted = false;
};

class CollectionView;

class CollectionViewDataSource : public virtual ns::Object {
  public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView &) { return 1; }
    virtual int numberOfItems(CollectionView &, int section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView &, IndexPath indexPath) = 0;
};

class CollectionViewDelegate : public virtual ns::Object {
  public:
    virtual ~CollectionViewDelegate() = default;
    virtual void didSelectItem(CollectionView &, IndexPath) {}
};

class CollectionView : public ScrollView {
  public:
    CollectionView(cg::Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout);

    Weak<CollectionViewDataSource> dataSource;
    Weak<CollectionViewDelegate> delegate;
    bool allowsSelection = true;
    const std::shared_ptr<CollectionViewFlowLayout> &collectionViewLayout() const { return layout_; }

    template <typename Cell>
    void registerClass(const std::string &identifier) {
        cells_.registerClass<Cell>(identifier);
    }
    void registerCell(const std::string &identifier,
                      std::function<std::shared_ptr<CollectionViewCell>()> factory);
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string &identifier,
                                                            IndexPath indexPath);

    void reloadData();
    void reloadItems(const std::vector<IndexPath> &indexPaths);

    int numberOfSections() const { return static_cast<int>(items_.size()); }
    int numberOfItems(int section) const;
    CollectionViewCell *cellForItem(IndexPath indexPath) const;
    std::optional<IndexPath> indexPathForCell(const View *cell) const;
    std::optional<IndexPath> indexPathForItem(cg::Point point) const;
    cg::Rect frameForItem(IndexPath indexPath) const;
    std::vector<CollectionViewCell *> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    void selectItem(std::optional<IndexPath> indexPath);
    std::vector<IndexPath> indexPathsForSelectedItems() const;

    void layoutSubviews() override;
    void touchesBegan(const TouchSet &, const Event *) override {}
    void touchesMoved(const TouchSet &, const Event *) override {}
    void touchesEnded(const TouchSet &touches, const Event *event) override;
    void touchesCancelled(const TouchSet &, const Event *) override {}

  private:
    bool valid(IndexPath path) const;
    std::shared_ptr<CollectionViewCell> makeCell(IndexPath path);

    std::shared_ptr<CollectionViewFlowLayout> layout_;
    ReusableCells<CollectionViewCell> cells_;
    bool countsLoaded_ = false;
    std::vector<int> items_;
    std::map<IndexPath, cg::Rect> frames_;
    std::optional<IndexPath> selected_;
};

}  // namespace ui
