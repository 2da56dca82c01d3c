/*
 * Lays out sectioned rows, keeps cells for those in view and handles selection by tap. Layout
 * drives it: loadCounts fills rows_ and headers_, computeGeometry turns them into rowRects_, and
 * cells_ makes or recycles cells against those rectangles through makeCell. Heights measured there
 * go into measured_ and feed the next geometry. Queries answer from this stored state, so they
 * reflect the last layout pass until another one runs.
 */
#include "Platform/UI/TableView.h"

#include <algorithm>
#include <string>

namespace ui {

TableView::TableView(cg::Rect frame, TableViewStyle style) : ScrollView(frame), style_(style) {}

void TableView::registerCell(const std::string &identifier,
                             std::function<std::shared_ptr<TableViewCell>()> factory) {
    cells_.registerCell(identifier, std::move(factory));
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string &identifier, IndexPath) {
    return cells_.dequeue(identifier);
}

// Asks the data source nothing itself: the old counts stay readable until the layout pass calls
// loadCounts. The selection survives if its path is still valid then.
void TableView::reloadData() {
    countsLoaded_ = false;
    measured_.clear();
    cells_.recycleAll();
    setNeedsLayout();
}

void TableView::reloadRows(const std::vector<IndexPath> &paths, RowAnimation) {
    for (const IndexPath &path : paths) {
        // The stored height must go before the cell is remade, since makeCell records the new one.
        // Rows below move at the next layout.
        measured_.erase(path);
        cells_.remake(path, rectForRow(path), *this, [this](IndexPath p) { return makeCell(p); });
    }
    setNeedsLayout();
}

int TableView::numberOfRows(int section) const {
    // A section out of range has 0 rows, which lets valid() reject bad sections and bad rows
    // alike.
    return section >= 0 && section < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(section)]
                                                                    : 0;
}

bool TableView::valid(IndexPath path) const {
    return path.item >= 0 && path.item < numberOfRows(path.section);
}

TableViewCell *TableView::cellForRow(IndexPath path) const {
    return cells_.cellAt(path);
}

std::optional<IndexPath> TableView::indexPathForCell(const View *cell) const {
    return cells_.indexPathOf(cell);
}

std::optional<IndexPath> TableView::indexPathForRow(cg::Point point) const {
    return cells_.pathAt(rowRects_, point);
}

cg::Rect TableView::rectForRow(IndexPath path) const {
    return cells_.frameOf(rowRects_, path);
}

std::vector<TableViewCell *> TableView::visibleCells() const {
    return cells_.cells();
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    return cells_.indexPaths();
}

void TableView::selectRow(std::optional<IndexPath> path) {
    // The old mark is cleared while selected_ still names that row. A path outside the loaded
    // counts clears the selection, and the delegate is not told from here.
    cells_.markSelected(selected_, false);
    selected_ = path && valid(*path) ? path : std::nullopt;
    cells_.markSelected(selected_, true);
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
        // A section without a header view gets an empty one, keeping headers_ the same length as
        // rows_ because computeGeometry indexes it by section.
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
    // Running top edge in content coordinates. A header of 20, two rows of 44 and a footer of 10
    // put the rows at 20 and 64 and the next section at 118.
    cg::Float y = 0;
    for (int s = 0; s < numberOfSections(); ++s) {
        auto *d = delegate.get();
        const cg::Float header =
                d ? d->heightForHeader(*this, s).value_or(sectionHeaderHeight) : sectionHeaderHeight;
        auto &headerView = headers_[static_cast<std::size_t>(s)];
        headerView->setFrame(cg::Rect{{0, y}, {width, std::max<cg::Float>(0, header)}});
        y += std::max<cg::Float>(0, header);
        for (int r = 0; r < numberOfRows(s); ++r) {
            const IndexPath path{s, r};
            // Fetched again for each row, as a delegate callback may have let the delegate go.
            d = delegate.get();
            cg::Float h = rowHeight;
            if (auto fromDelegate = d ? d->heightForRow(*this, path) : std::nullopt) {
                h = *fromDelegate;
            } else if (rowHeight < 0) {
                auto m = measured_.find(path);
                // Automatic height: the estimate stands in until makeCell has measured this row.
                h = m != measured_.end() ? m->second : estimatedRowHeight;
            }
            // A negative height counts as zero, so y cannot move back up and overlap earlier rows.
            h = std::max<cg::Float>(0, h);
            rowRects_[path] = cg::Rect{{0, y}, {width, h}};
            y += h;
        }
        d = delegate.get();
        const cg::Float footer =
                d ? d->heightForFooter(*this, s).value_or(sectionFooterHeight) : sectionFooterHeight;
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
        reportLayoutIssueOnce("table-nil-cell",
                              "a table's data source gave no cell for a row; the row stays empty");
        return nullptr;
    }
    // Set both ways, because a recycled cell may still carry the flag of the row it showed before.
    cell->isSelected = selected_ && *selected_ == path;
    if (rowHeight < 0) {
        cg::Float h = cell->systemLayoutSizeFitting(cg::Size{bounds().size.width, 0}).height;
        measured_[path] = h;
    }
    return cell;
}

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // Holds the table alive through the data source and delegate callbacks below, which might
    // release its last owner.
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
        const std::size_t measuredBefore = measured_.size();
        cells_.update(
                rowRects_, bounds(), *this, [this](IndexPath p) { return valid(p); },
                [this](IndexPath p) { return makeCell(p); });
        // A new entry in measured_ means some estimate was replaced. Ten rows estimated at 44 fill
        // a height of 400, but measured at 20 they cover just 200, so another round must look for
        // more. Fixed row heights need one round.
        if (measured_.size() == measuredBefore || rowHeight >= 0) {
            break;
        }
    }
    // The last round may have measured cells after its geometry was computed, so the rectangles
    // are rebuilt before the cells are placed.
    computeGeometry();
    cells_.place(rowRects_);
}

void TableView::touchesEnded(const TouchSet &touches, const Event *) {
    if (!allowsSelection || touches.empty()) {
        return;
    }
    // The location is in the table's own coordinates, which include the scroll offset, and so
    // compares directly with rowRects_. Scrolled by 100, a touch 30 below the top edge is at y
    // 130, in the third row of 44.
    auto path = indexPathForRow(touches.front()->location(this));
    if (!path) {
        return;
    }
    const std::shared_ptr<View> keep = weak_from_this().lock();
    selectRow(*path);
    if (auto *d = delegate.get()) {
        // Sent after the selection is updated, and also when the tapped row was already selected.
        d->didSelectRow(*this, *path);
    }
}

}  // namespace ui
