#include "Platform/UI/TableView.h"

#include <algorithm>
#include <string>

namespace ui {

std::shared_ptr<ReusableView> CellPool::dequeue(const std::string &identifier) {
    auto factory = factories_.find(identifier);
    if (factory == factories_.end()) {
        return nullptr;
    }
    auto &list = waiting_[identifier];
    if (!list.empty()) {
        auto view = list.back();
        list.pop_back();
        view->prepareForReuse();
        return view;
    }
    auto view = factory->second ? factory->second() : nullptr;
    if (view) {
        view->reuseIdentifier_ = identifier;
    }
    return view;
}

void CellPool::enqueue(const std::shared_ptr<ReusableView> &view) {
    if (!view || view->reuseIdentifier_.empty()) {
        return;
    }
    auto &list = waiting_[view->reuseIdentifier_];
    if (std::find(list.begin(), list.end(), view) == list.end()) {
        list.push_back(view);
    }
}

std::size_t CellPool::waiting(const std::string &identifier) const {
    auto it = waiting_.find(identifier);
    return it == waiting_.end() ? 0 : it->second.size();
}

TableView::TableView(cg::Rect frame, TableViewStyle style) : ScrollView(frame), style_(style) {}

void TableView::registerCell(const std::string &identifier, std::function<std::shared_ptr<TableViewCell>()> factory) {
    pool_.registerFactory(identifier, [factory = std::move(factory)]() -> std::shared_ptr<ReusableView> {
        return factory ? factory() : nullptr;
    });
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string &identifier, IndexPath) {
    return std::dynamic_pointer_cast<TableViewCell>(pool_.dequeue(identifier));
}

void TableView::reloadData() {
    countsLoaded_ = false;
    measured_.clear();
    for (auto &[path, cell] : visible_) {
        cell->removeFromSuperview();
        pool_.enqueue(cell);
    }
    visible_.clear();
    setNeedsLayout();
}

void TableView::reloadRows(const std::vector<IndexPath> &paths, RowAnimation) {
    for (const IndexPath &path : paths) {
        measured_.erase(path);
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
            cell->setFrame(rectForRow(path));
            addSubview(cell);
        }
    }
    setNeedsLayout();
}

int TableView::numberOfRows(int section) const {
    return section >= 0 && section < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(section)] : 0;
}

bool TableView::valid(IndexPath path) const {
    return path.item >= 0 && path.item < numberOfRows(path.section);
}

TableViewCell *TableView::cellForRow(IndexPath path) const {
    auto it = visible_.find(path);
    return it == visible_.end() ? nullptr : it->second.get();
}

std::optional<IndexPath> TableView::indexPathForCell(const View *cell) const {
    for (const auto &[path, c] : visible_) {
        if (c.get() == cell) {
            return path;
        }
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRow(cg::Point point) const {
    for (const auto &[path, rect] : rowRects_) {
        if (cg::contains(rect, point)) {
            return path;
        }
    }
    return std::nullopt;
}

cg::Rect TableView::rectForRow(IndexPath path) const {
    auto it = rowRects_.find(path);
    return it == rowRects_.end() ? cg::Rect{} : it->second;
}

std::vector<TableViewCell *> TableView::visibleCells() const {
    std::vector<TableViewCell *> out;
    for (const auto &[path, cell] : visible_) {
        out.push_back(cell.get());
    }
    return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> out;
    for (const auto &[path, cell] : visible_) {
        out.push_back(path);
    }
    return out;
}

void TableView::selectRow(std::optional<IndexPath> path) {
    if (selected_) {
        if (auto *cell = cellForRow(*selected_)) {
            cell->isSelected = false;
        }
    }
    selected_ = path && valid(*path) ? path : std::nullopt;
    if (selected_) {
        if (auto *cell = cellForRow(*selected_)) {
            cell->isSelected = true;
        }
    }
}

void TableView::loadCounts() {
    rows_.clear();
    auto *source = dataSource.get();
    if (source) {
        const int sections = std::max(0, source->numberOfSections(*this));
        for (int s = 0; s < sections; ++s) {
            rows_.push_back(std::max(0, source->numberOfRows(*this, s)));
        }
    }
    for (auto &header : headers_) {
        header->removeFromSuperview();
    }
    headers_.clear();
    auto *d = delegate.get();
    for (int s = 0; s < numberOfSections(); ++s) {
        std::shared_ptr<View> header = d ? d->viewForHeader(*this, s) : nullptr;
        headers_.push_back(header ? header : std::make_shared<View>());
    }
    countsLoaded_ = true;
    if (selected_ && !valid(*selected_)) {
        selected_.reset();
    }
}

void TableView::computeGeometry() {
    rowRects_.clear();
    const cg::Float width = bounds().size.width;
    cg::Float y = 0;
    for (int s = 0; s < numberOfSections(); ++s) {
        auto *d = delegate.get();
        const cg::Float header = d ? d->heightForHeader(*this, s).value_or(sectionHeaderHeight) : sectionHeaderHeight;
        auto &headerView = headers_[static_cast<std::size_t>(s)];
        headerView->setFrame(cg::Rect{{0, y}, {width, std::max<cg::Float>(0, header)}});
        y += std::max<cg::Float>(0, header);
        for (int r = 0; r < numberOfRows(s); ++r) {
            const IndexPath path{s, r};
            d = delegate.get();
            cg::Float h = rowHeight;
            if (auto fromDelegate = d ? d->heightForRow(*this, path) : std::nullopt) {
                h = *fromDelegate;
            } else if (rowHeight < 0) {
                auto m = measured_.find(path);
                h = m != measured_.end() ? m->second : estimatedRowHeight;
            }
            h = std::max<cg::Float>(0, h);
            rowRects_[path] = cg::Rect{{0, y}, {width, h}};
            y += h;
        }
        d = delegate.get();
        const cg::Float footer = d ? d->heightForFooter(*this, s).value_or(sectionFooterHeight) : sectionFooterHeight;
        y += std::max<cg::Float>(0, footer);
    }
    contentSize = cg::Size{width, y};
}

std::shared_ptr<TableViewCell> TableView::makeCell(IndexPath path) {
    auto *source = dataSource.get();
    if (!source) {
        return nullptr;
    }
    auto cell = source->cellForRow(*this, path);
    if (!cell) {
        reportLayoutIssueOnce("table-nil-cell", "a table's data source gave no cell for a row; the row stays empty");
        return nullptr;
    }
    cell->isSelected = selected_ && *selected_ == path;
    if (rowHeight < 0) {
        cg::Float h = cell->systemLayoutSizeFitting(cg::Size{bounds().size.width, 0}).height;
        measured_[path] = h;
    }
    return cell;
}

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    const std::shared_ptr<View> keep = weak_from_this().lock();
    if (!countsLoaded_) {
        loadCounts();
        for (auto &header : headers_) {
            addSubview(header);
        }
    }
    // Measuring cells may change heights and so what is visible; a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        computeGeometry();
        const cg::Rect visibleRect = bounds();
        for (auto it = visible_.begin(); it != visible_.end();) {
            if (!valid(it->first) || !cg::intersects(rectForRow(it->first), visibleRect)) {
                it->second->removeFromSuperview();
                pool_.enqueue(it->second);
                it = visible_.erase(it);
            } else {
                ++it;
            }
        }
        const std::size_t measuredBefore = measured_.size();
        for (const auto &[path, rect] : rowRects_) {
            if (!cg::intersects(rect, visibleRect) || visible_.count(path)) {
                continue;
            }
            if (auto cell = makeCell(path)) {
                visible_[path] = cell;
                addSubview(cell);
            }
        }
        if (measured_.size() == measuredBefore || rowHeight >= 0) {
            break;
        }
    }
    computeGeometry();
    for (auto &[path, cell] : visible_) {
        cell->setFrame(rectForRow(path));
    }
}

void TableView::touchesEnded(const TouchSet &touches, const Event *) {
    if (!allowsSelection || touches.empty()) {
        return;
    }
    auto path = indexPathForRow(touches.front()->location(this));
    if (!path) {
        return;
    }
    const std::shared_ptr<View> keep = weak_from_this().lock();
    selectRow(*path);
    if (auto *d = delegate.get()) {
        d->didSelectRow(*this, *path);
    }
}

}  // namespace ui
