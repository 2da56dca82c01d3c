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
        const cg::Float side = std::max<cg::Float>(0, (available - spacing * (perLine - 1)) / perLine);
        size = {side, side};
    } else if (size.width + spacing > 0) {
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
    if (count > 0) {
        y += size.height;
    }
    return y + sectionInset.bottom;
}

CollectionView::CollectionView(cg::Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame), layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {}

void CollectionView::registerCell(const std::string &identifier,
                                  std::function<std::shared_ptr<CollectionViewCell>()> factory) {
    pool_.registerFactory(identifier, [factory = std::move(factory)]() -> std::shared_ptr<ReusableView> {
        return factory ? factory() : nullptr;
    });
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string &identifier, IndexPath) {
    return std::dynamic_pointer_cast<CollectionViewCell>(pool_.dequeue(identifier));
}

void CollectionView::reloadData() {
    countsLoaded_ = false;
    for (auto &[path, cell] : visible_) {
        cell->removeFromSuperview();
        pool_.enqueue(cell);
    }
    visible_.clear();
    setNeedsLayout();
}

void CollectionView::reloadItems(const std::vector<IndexPath> &paths) {
    for (const IndexPath &path : paths) {
        auto it = visible_.find(path);
        if (it == visible_.end()) {
            continue;
        }
        auto old = it->second;
        visible_.erase(it);
        old->removeFromSuperview();
        pool_.enqueue(old);
        if (auto cell = makeCell(path)) {
            visible_[path] = cell;
            cell->setFrame(frameForItem(path));
            addSubview(cell);
        }
    }
}

int CollectionView::numberOfItems(int section) const {
    return section >= 0 && section < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(section)] : 0;
}

bool CollectionView::valid(IndexPath path) const { return path.item >= 0 && path.item < numberOfItems(path.section); }

CollectionViewCell *CollectionView::cellForItem(IndexPath path) const {
    auto it = visible_.find(path);
    return it == visible_.end() ? nullptr : it->second.get();
}

std::optional<IndexPath> CollectionView::indexPathForCell(const View *cell) const {
    for (const auto &[path, c] : visible_) {
        if (c.get() == cell) {
            return path;
        }
    }
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItem(cg::Point point) const {
    for (const auto &[path, rect] : frames_) {
        if (cg::contains(rect, point)) {
            return path;
        }
    }
    return std::nullopt;
}

cg::Rect CollectionView::frameForItem(IndexPath path) const {
    auto it = frames_.find(path);
    return it == frames_.end() ? cg::Rect{} : it->second;
}

std::vector<CollectionViewCell *> CollectionView::visibleCells() const {
    std::vector<CollectionViewCell *> out;
    for (const auto &[path, cell] : visible_) {
        out.push_back(cell.get());
    }
    return out;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    std::vector<IndexPath> out;
    for (const auto &[path, cell] : visible_) {
        out.push_back(path);
    }
    return out;
}

void CollectionView::selectItem(std::optional<IndexPath> path) {
    if (selected_) {
        if (auto *cell = cellForItem(*selected_)) {
            cell->isSelected = false;
        }
    }
    selected_ = path && valid(*path) ? path : std::nullopt;
    if (selected_) {
        if (auto *cell = cellForItem(*selected_)) {
            cell->isSelected = true;
        }
    }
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
    cell->isSelected = selected_ && *selected_ == path;
    return cell;
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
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
        if (selected_ && !valid(*selected_)) {
            selected_.reset();
        }
    }
    frames_.clear();
    cg::Float y = 0;
    std::vector<cg::Rect> section;
    for (int s = 0; s < numberOfSections(); ++s) {
        y = layout_->layoutSection(bounds().size.width, y, numberOfItems(s), section);
        for (int i = 0; i < static_cast<int>(section.size()); ++i) {
            frames_[IndexPath{s, i}] = section[static_cast<std::size_t>(i)];
        }
    }
    contentSize = cg::Size{bounds().size.width, y};
    const cg::Rect visibleRect = bounds();
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!valid(it->first) || !cg::intersects(frameForItem(it->first), visibleRect)) {
            it->second->removeFromSuperview();
            pool_.enqueue(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto &[path, rect] : frames_) {
        if (!cg::intersects(rect, visibleRect) || visible_.count(path)) {
            continue;
        }
        if (auto cell = makeCell(path)) {
            visible_[path] = cell;
            addSubview(cell);
        }
    }
    for (auto &[path, cell] : visible_) {
        cell->setFrame(frameForItem(path));
    }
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
    selectItem(*path);
    if (auto *d = delegate.get()) {
        d->didSelectItem(*this, *path);
    }
}

}  // namespace ui
