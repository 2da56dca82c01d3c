/*
 * Places items in a grid, section below section, and keeps cells for the visible part of it. A
 * layout pass loads the item counts from the data source if they are stale, recomputes the frames
 * from them, then lets `cells_` create and place cells through `makeCell`. Hit testing and
 * single-item reloads use the frames of the last pass, and path checks use its counts, so
 * `reloadData` takes effect only when the next pass runs.
 */
#include "Platform/UI/CollectionView.h"

#include <algorithm>
#include <cmath>

namespace ui {

cg::Float CollectionViewFlowLayout::layoutSection(cg::Float width, cg::Float top, int count,
                                                  std::vector<cg::Rect> &frames) const {
    frames.clear();
    const cg::Float available = width - sectionInset.left - sectionInset.right;
    const cg::Float spacing = std::max<cg::Float>(0, minimumInteritemSpacing);
    cg::Size size = itemSize;
    int perLine = 1;
    if (itemsPerLine > 0) {
        perLine = itemsPerLine;
        // With 340 available, spacing 20 and three items per line, the two gaps take 40 and the
        // side is 100. The lower bound of 0 covers gaps wider than the line.
        const cg::Float side = std::max<cg::Float>(0, (available - spacing * (perLine - 1)) / perLine);
        size = {side, side};
    } else if (size.width + spacing > 0) {
        // n items need only n - 1 gaps, so one spacing is added to the width before dividing: 320
        // available, items of 50 and spacing 10 give 330 / 60, hence 5. At least 1 is kept because
        // `perLine` is the divisor of the column calculation below.
        perLine = std::max(1, static_cast<int>(std::floor((available + spacing) / (size.width + spacing))));
    }
    size.width = std::max<cg::Float>(0, size.width);
    size.height = std::max<cg::Float>(0, size.height);
    cg::Float y = top + sectionInset.top;
    const cg::Float lineGap = std::max<cg::Float>(0, minimumLineSpacing);
    for (int i = 0; i < count; ++i) {
        const int column = i % perLine;
        if (i > 0 && column == 0) {
            y += size.height + lineGap;
        }
        frames.push_back(cg::Rect{{sectionInset.left + column * (size.width + spacing), y}, size});
    }
    // `y` is the top of the last line here, so that line's height is still to be added. An empty
    // section takes up only its insets.
    if (count > 0) {
        y += size.height;
    }
    return y + sectionInset.bottom;
}

CollectionView::CollectionView(cg::Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame), layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {}

void CollectionView::registerCell(const std::string &identifier,
                                  std::function<std::shared_ptr<CollectionViewCell>()> factory) {
    cells_.registerCell(identifier, std::move(factory));
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string &identifier,
                                                                        IndexPath) {
    return cells_.dequeue(identifier);
}

void CollectionView::reloadData() {
    // The old counts stay readable until the next layout pass replaces them.
    countsLoaded_ = false;
    cells_.recycleAll();
    setNeedsLayout();
}

void CollectionView::reloadItems(const std::vector<IndexPath> &paths) {
    for (const IndexPath &path : paths) {
        // Uses the counts and frames already loaded, so this suits items whose content changed; a
        // changed number of items needs `reloadData`.
        cells_.remake(path, frameForItem(path), *this, [this](IndexPath p) { return makeCell(p); });
    }
}

int CollectionView::numberOfItems(int section) const {
    return section >= 0 && section < static_cast<int>(items_.size())
                   ? items_[static_cast<std::size_t>(section)]
                   : 0;
}

bool CollectionView::valid(IndexPath path) const {
    return path.item >= 0 && path.item < numberOfItems(path.section);
}

CollectionViewCell *CollectionView::cellForItem(IndexPath path) const {
    return cells_.cellAt(path);
}

std::optional<IndexPath> CollectionView::indexPathForCell(const View *cell) const {
    return cells_.indexPathOf(cell);
}

std::optional<IndexPath> CollectionView::indexPathForItem(cg::Point point) const {
    return cells_.pathAt(frames_, point);
}

cg::Rect CollectionView::frameForItem(IndexPath path) const {
    return cells_.frameOf(frames_, path);
}

std::vector<CollectionViewCell *> CollectionView::visibleCells() const {
    return cells_.cells();
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    return cells_.indexPaths();
}

void CollectionView::selectItem(std::optional<IndexPath> path) {
    // The old cell is unmarked while `selected_` still names it. A path out of range clears the
    // selection, as does any path before the first layout pass, when no counts are loaded. The
    // delegate is told of taps only, not of calls made here.
    cells_.markSelected(selected_, false);
    selected_ = path && valid(*path) ? path : std::nullopt;
    cells_.markSelected(selected_, true);
}

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    return selected_ ? std::vector<IndexPath>{*selected_} : std::vector<IndexPath>{};
}

std::shared_ptr<CollectionViewCell> CollectionView::makeCell(IndexPath path) {
    auto *source = dataSource.get();
    if (!source) {
        return nullptr;
    }
    auto cell = source->cellForItem(*this, path);
    if (!cell) {
        reportLayoutIssueOnce("collection-nil-cell",
                              "a collection's data source gave no cell for an item; the item stays empty");
        return nullptr;
    }
    // Set in both directions, since a cell taken from the reuse pool may still carry the flag of
    // its former item.
    cell->isSelected = selected_ && *selected_ == path;
    return cell;
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // Holds the view alive through the data source calls below, which may drop its last owner.
    const std::shared_ptr<View> keep = weak_from_this().lock();
    if (!countsLoaded_) {
        items_.clear();
        if (auto *source = dataSource.get()) {
            const int sections = std::max(0, source->numberOfSections(*this));
            for (int s = 0; s < sections; ++s) {
                items_.push_back(std::max(0, source->numberOfItems(*this, s)));
            }
        }
        countsLoaded_ = true;
        // New counts may have removed the selected item; the selection is dropped before
        // `makeCell` compares paths with it.
        if (selected_ && !valid(*selected_)) {
            selected_.reset();
        }
    }
    frames_.clear();
    cg::Float y = 0;
    std::vector<cg::Rect> section;
    for (int s = 0; s < numberOfSections(); ++s) {
        // Each section's bottom is the next one's top, and the last becomes the content height.
        // `layoutSection` clears `section` first, so one vector serves them all.
        y = layout_->layoutSection(bounds().size.width, y, numberOfItems(s), section);
        for (int i = 0; i < static_cast<int>(section.size()); ++i) {
            frames_[IndexPath{s, i}] = section[static_cast<std::size_t>(i)];
        }
    }
    contentSize = cg::Size{bounds().size.width, y};
    cells_.update(
            frames_, bounds(), *this, [this](IndexPath p) { return valid(p); },
            [this](IndexPath p) { return makeCell(p); });
    cells_.place(frames_);
}

void CollectionView::touchesEnded(const TouchSet &touches, const Event *) {
    if (!allowsSelection || touches.empty()) {
        return;
    }
    auto path = indexPathForItem(touches.front()->location(this));
    if (!path) {
        return;
    }
    const std::shared_ptr<View> keep = weak_from_this().lock();
    // Selection is updated before the delegate runs, so the delegate already sees the new item as
    // selected. Tapping the selected item again reports it again.
    selectItem(*path);
    if (auto *d = delegate.get()) {
        d->didSelectItem(*this, *path);
    }
}

}  // namespace ui
