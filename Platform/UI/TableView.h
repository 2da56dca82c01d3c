#pragma once

// Table views. Index paths, reusable cells and the reuse pool are shared with collection views
// (ReusableCells.h).
//
// Reuse. Cell classes are registered by reuse identifier. `dequeueReusableCell` hands out a cell that has
// left the screen (after its `prepareForReuse()`), or a new one; an identifier that was never registered
// gives none. Only the rows inside the visible rectangle have cells; `cellForRow` is none for the others.
//
// Layout. Rows are laid out top to bottom, section by section, each section with its header and footer.
// A row's height comes from the delegate, else `rowHeight`, else (automatic) from the cell's constraints
// at the table's width once the cell has been made, and `estimatedRowHeight` before that. The layout pass
// asks the data source for the cells of rows that come into view, and gives cells that leave it back to
// the pool. A data source that answers no cell leaves the row empty (reported once).
//
// Taps: a touch that ends inside a row, on a view that passed it on (not a control that took it), selects
// the row and tells the delegate.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Object.h"
#include "Platform/UI/ReusableCells.h"
#include "Platform/UI/ScrollView.h"

namespace ui {

enum class CellSelectionStyle { None = 0, Blue = 1, Gray = 2, Default = 3 };
enum class CellAccessoryType { None = 0, DisclosureIndicator = 1, DetailDisclosureButton = 2, Checkmark = 3 };
enum class TableViewStyle { Plain = 0, Grouped = 1 };
enum class RowAnimation {
    Fade = 0,
    Right = 1,
    Left = 2,
    Top = 3,
    Bottom = 4,
    None = 5,
    Middle = 6,
    Automatic = 100
};

inline constexpr cg::Float kAutomaticDimension = -1;

class TableViewCell : public ReusableView {
  public:
    explicit TableViewCell(cg::Rect frame = {}) : ReusableView(frame) {}
    CellSelectionStyle selectionStyle = CellSelectionStyle::Default;
    CellAccessoryType accessoryType = CellAccessoryType::None;
    bool isSelected = false;
};

class TableView;

class TableViewDataSource : public virtual ns::Object {
  public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView &) { return 1; }
    virtual int numberOfRows(TableView &, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView &, IndexPath indexPath) = 0;
};

class TableViewDelegate : public virtual ns::Object {
  public:
    virtual ~TableViewDelegate() = default;
    virtual std::optional<cg::Float> heightForRow(TableView &, IndexPath) { return std::nullopt; }
    virtual std::optional<cg::Float> heightForHeader(TableView &, int) { return std::nullopt; }
    virtual std::optional<cg::Float> heightForFooter(TableView &, int) { return std::nullopt; }
    virtual std::shared_ptr<View> viewForHeader(TableView &, int) { return nullptr; }
    virtual void didSelectRow(TableView &, IndexPath) {}
};

class TableView : public ScrollView {
  public:
    explicit TableView(cg::Rect frame = {}, TableViewStyle style = TableViewStyle::Plain);

    TableViewStyle style() const { return style_; }
    Weak<TableViewDataSource> dataSource;
    Weak<TableViewDelegate> delegate;
    cg::Float rowHeight = 44;
    cg::Float estimatedRowHeight = 44;
    cg::Float sectionHeaderHeight = 0;
    cg::Float sectionFooterHeight = 0;
    bool allowsSelection = true;

    template <typename Cell>
    void registerClass(const std::string &identifier) {
        cells_.registerClass<Cell>(identifier);
    }
    void registerCell(const std::string &identifier, std::function<std::shared_ptr<TableViewCell>()> factory);
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string &identifier, IndexPath indexPath);

    void reloadData();
    void reloadRows(const std::vector<IndexPath> &indexPaths, RowAnimation animation = RowAnimation::None);

    int numberOfSections() const { return static_cast<int>(rows_.size()); }
    int numberOfRows(int section) const;
    TableViewCell *cellForRow(IndexPath indexPath) const;
    std::optional<IndexPath> indexPathForCell(const View *cell) const;
    std::optional<IndexPath> indexPathForRow(cg::Point point) const;
    cg::Rect rectForRow(IndexPath indexPath) const;
    std::vector<TableViewCell *> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRow(std::optional<IndexPath> indexPath);

    void layoutSubviews() override;
    // Touches end here: they select rows and go no further up.
    void touchesBegan(const TouchSet &, const Event *) override {}
    void touchesMoved(const TouchSet &, const Event *) override {}
    void touchesEnded(const TouchSet &touches, const Event *event) override;
    void touchesCancelled(const TouchSet &, const Event *) override {}

  private:
    void loadCounts();
    void computeGeometry();
    bool valid(IndexPath path) const;
    std::shared_ptr<TableViewCell> makeCell(IndexPath path);

    TableViewStyle style_;
    ReusableCells<TableViewCell> cells_;
    bool countsLoaded_ = false;
    std::vector<int> rows_;
    std::map<IndexPath, cg::Float> measured_;
    std::map<IndexPath, cg::Rect> rowRects_;
    std::vector<std::shared_ptr<View>> headers_;
    std::optional<IndexPath> selected_;
};

}  // namespace ui
