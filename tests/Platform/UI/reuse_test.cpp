/*
 * Checks that table, collection and swipe views build views only for the items in or near sight,
 * and hand them out again when those items leave. Small data sources note what they are asked for
 * or tapped on, and the tests compare these notes with the visible items and frames. The table and
 * the grid load during layout, so the cell class and the data source are set before
 * layoutIfNeeded(), which is called again after scrolling; the swipe view loads when its page
 * changes. Sources are local objects that the views refer to without owning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Platform/UI/CollectionView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/SwipeView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"

namespace {

using cg::makeRect;

struct Cell : ui::TableViewCell {
    // Stays 0 for a newly built cell, so the sum over the visible cells tells how many times cells
    // were recycled.
    int reuses = 0;
    std::string shows;
    void prepareForReuse() override { ++reuses; }
};

struct Source : virtual ns::Object, ui::TableViewDataSource, ui::TableViewDelegate {
    int rows = 20;
    std::vector<ui::IndexPath> asked;
    std::vector<ui::IndexPath> selected;
    int numberOfRows(ui::TableView &, int) override { return rows; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView &table, ui::IndexPath path) override {
        // Noted before the cell is fetched, so a request counts even when it yields no cell.
        asked.push_back(path);
        auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell("cell", path));
        // The pointer is null when the table has no class registered under the identifier. It is
        // then returned as it is, which leaves the row without a cell.
        if (cell) {
            cell->shows = "row " + std::to_string(path.row());
        }
        return cell;
    }
    void didSelectRow(ui::TableView &, ui::IndexPath path) override { selected.push_back(path); }
};

TEST(TableView, OnlyVisibleRowsHaveCellsAndCellsAreReused) {
    Source source;
    auto table = ui::make<ui::TableView>(makeRect(0, 0, 320, 100));  // rows 44 high: rows 0 to 2 visible
    table->registerClass<Cell>("cell");
    table->dataSource = &source;
    table->delegate = &source;
    table->layoutIfNeeded();
    EXPECT_EQ(table->indexPathsForVisibleRows(), (std::vector<ui::IndexPath>{{0, 0}, {0, 1}, {0, 2}}));
    // All 20 rows count towards the height, 20 * 44 = 880, although only three have cells.
    EXPECT_EQ(table->contentSize, (cg::Size{320, 20 * 44}));
    EXPECT_EQ(table->cellForRow({0, 5}), nullptr);
    auto *first = static_cast<Cell *>(table->cellForRow({0, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frame(), makeRect(0, 0, 320, 44));
    EXPECT_EQ(table->indexPathForCell(first), (ui::IndexPath{0, 0}));

    // Scrolling by two rows: rows 0 and 1 leave, their cells come back for rows 3 and 4.
    table->setContentOffset({0, 88});
    table->layoutIfNeeded();
    EXPECT_EQ(table->indexPathsForVisibleRows(), (std::vector<ui::IndexPath>{{0, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(table->cellForRow({0, 0}), nullptr);
    std::set<const ui::View *> cells;
    int reused = 0;
    for (auto *c : table->visibleCells()) {
        cells.insert(c);
        reused += static_cast<Cell *>(c)->reuses;
    }
    EXPECT_EQ(cells.size(), 3u);
    // The three cells are distinct, and the total of 2 means that row 2 kept its cell while the
    // other two were each recycled once.
    EXPECT_EQ(reused, 2);
    EXPECT_EQ(static_cast<Cell *>(table->cellForRow({0, 4}))->shows, "row 4");

    // Reloading one visible row asks for it again; an invisible one is not asked for.
    source.asked.clear();
    table->reloadRows({{0, 3}, {0, 10}});
    EXPECT_EQ(source.asked, (std::vector<ui::IndexPath>{{0, 3}}));

    // A tap on a row's cell selects the row.
    auto window = ui::make<ui::Window>(makeRect(0, 0, 320, 100));
    window->addSubview(table);
    window->endTouch(window->beginTouch({10, 50}), {10, 50});  // content y 138: row 3
    EXPECT_EQ(source.selected, (std::vector<ui::IndexPath>{{0, 3}}));

    // Fewer rows after a reload: cells of rows that no longer exist go away.
    source.rows = 1;
    table->reloadData();
    table->setContentOffset({0, 0});
    table->layoutIfNeeded();
    EXPECT_EQ(table->indexPathsForVisibleRows(), (std::vector<ui::IndexPath>{{0, 0}}));

    // An unregistered identifier gives no cell; the row stays empty and nothing fails.
    auto bare = ui::make<ui::TableView>(makeRect(0, 0, 320, 100));
    // The source still reports one row, so a cell is asked for; it is the missing registration,
    // not a lack of rows, that leaves the table empty.
    bare->dataSource = &source;
    bare->layoutIfNeeded();
    EXPECT_TRUE(bare->visibleCells().empty());
}

TEST(TableView, AGoneDataSourceIsNeverCalled) {
    auto table = ui::make<ui::TableView>(makeRect(0, 0, 320, 100));
    table->registerClass<Cell>("cell");
    {
        // The source ends with this inner block while the table lives on. The table's reference
        // then reads as null, so the layout has nothing to ask and no sections are reported.
        Source source;
        table->dataSource = &source;
    }
    EXPECT_EQ(table->dataSource.get(), nullptr);
    table->layoutIfNeeded();
    EXPECT_EQ(table->numberOfSections(), 0);
}

struct EmojiCell : ui::CollectionViewCell {
    std::shared_ptr<ui::Label> label = ui::make<ui::Label>();
    // The label is built by its member initialiser before this body runs, so there is a view to
    // add.
    EmojiCell() { addSubview(label); }
};

struct Grid : virtual ns::Object, ui::CollectionViewDataSource, ui::CollectionViewDelegate {
    int count = 100;
    std::vector<ui::IndexPath> taps;
    int numberOfItems(ui::CollectionView &, int) override { return count; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView &view,
                                                        ui::IndexPath path) override {
        // The result is used without a null test, so a grid with this source needs EmojiCell
        // registered under this identifier before its first layout.
        auto cell = std::dynamic_pointer_cast<EmojiCell>(view.dequeueReusableCell("EmojiCell", path));
        cell->label->text = std::to_string(path.item);
        return cell;
    }
    void didSelectItem(ui::CollectionView &, ui::IndexPath path) override { taps.push_back(path); }
};

TEST(CollectionView, GridLinesFollowTheWidthAndOnlyVisibleItemsHaveCells) {
    struct Case {
        double width;
        int perLine;
    };
    // Items per line from the screen width, as the emoji pages compute them: (width + 5) / 45.
    for (const Case c : {Case{320, 7}, Case{375, 8}, Case{414, 9}, Case{667, 14}}) {
        auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
        // The cast cuts the fraction off: a width of 375 gives 380 / 45 = 8.44, so 8 items, and
        // 667 gives 14.93, so 14 and not 15.
        layout->itemsPerLine = static_cast<int>((c.width + 5) / 45);
        EXPECT_EQ(layout->itemsPerLine, c.perLine);
        layout->minimumLineSpacing = 5;
        layout->minimumInteritemSpacing = 5;
        layout->sectionInset = ui::EdgeInsets{5, 5, 5, 5};
        Grid grid;
        auto view = ui::make<ui::CollectionView>(makeRect(0, 0, c.width, 176), layout);
        view->registerClass<EmojiCell>("EmojiCell");
        view->dataSource = &grid;
        view->delegate = &grid;
        view->layoutIfNeeded();
        // What is left of the width after the two insets of 5 and the gaps between items is shared
        // out equally. For 375 points that is (375 - 10 - 35) / 8 = 41.25, so the second item
        // starts at 5 + 41.25 + 5 = 51.25.
        const double side = (c.width - 10 - 5 * (c.perLine - 1)) / c.perLine;
        EXPECT_EQ(view->frameForItem({0, 1}), makeRect(5 + side + 5, 5, side, side)) << c.width;
        EXPECT_EQ(view->frameForItem({0, c.perLine}).origin, (cg::Point{5, 5 + side + 5}));
        // Rounds up, so a last line that is only partly filled still counts: with 8 items per
        // line, 107 / 8 gives 13 lines for 100 items.
        const int lines = (100 + c.perLine - 1) / c.perLine;
        EXPECT_DOUBLE_EQ(view->contentSize.height, 5 + lines * side + (lines - 1) * 5 + 5);
        // Visible lines only.
        int visibleLines = 0;
        // A line is visible when its top lies above the bottom edge at 176. With a side of 41.25
        // the tops are 5, 51.25, 97.5 and 143.75, and the next would be 190, so 4 lines and 32
        // cells are expected.
        while (visibleLines < lines && 5 + visibleLines * (side + 5) < 176) {
            ++visibleLines;
        }
        EXPECT_EQ(view->visibleCells().size(),
                  static_cast<std::size_t>(std::min(100, visibleLines * c.perLine)));
        EXPECT_EQ(view->cellForItem({0, 99}), nullptr);
    }
}

TEST(CollectionView, TapsSelectAndScrollingReusesCells) {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->itemSize = {40, 40};
    layout->minimumLineSpacing = 0;
    layout->minimumInteritemSpacing = 0;
    Grid grid;
    auto view = ui::make<ui::CollectionView>(makeRect(0, 0, 80, 80), layout);  // 2 per line, 2 lines visible
    view->registerClass<EmojiCell>("EmojiCell");
    view->dataSource = &grid;
    view->delegate = &grid;
    view->layoutIfNeeded();
    EXPECT_EQ(view->visibleCells().size(), 4u);
    std::set<ui::View *> before;
    for (auto *c : view->visibleCells()) {
        before.insert(c);
    }
    // Scrolls by exactly two lines of 40, so all four old items leave and all four cells must come
    // back for items 4 to 7.
    view->setContentOffset({0, 80});
    view->layoutIfNeeded();
    EXPECT_EQ(view->indexPathsForVisibleItems(),
              (std::vector<ui::IndexPath>{{0, 4}, {0, 5}, {0, 6}, {0, 7}}));
    for (auto *c : view->visibleCells()) {
        EXPECT_TRUE(before.count(c)) << "cell not reused";
    }
    auto window = ui::make<ui::Window>(makeRect(0, 0, 80, 80));
    window->addSubview(view);
    // With the scroll offset the touch falls at (50, 90) in the content: second column, third
    // line, so item 2 * 2 + 1 = 5.
    window->endTouch(window->beginTouch({50, 10}), {50, 10});
    EXPECT_EQ(grid.taps, (std::vector<ui::IndexPath>{{0, 5}}));
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<ui::IndexPath>{{0, 5}}));
}

struct Pages : virtual ns::Object, ui::SwipeViewDataSource, ui::SwipeViewDelegate {
    int count = 5;
    std::vector<std::pair<int, bool>> built;  // index, offered a view
    std::vector<int> changes;
    int numberOfItems(ui::SwipeView &) override { return count; }
    std::shared_ptr<ui::View> viewForItem(ui::SwipeView &, int index,
                                          std::shared_ptr<ui::View> reusing) override {
        // The note is taken before a view is made, so the flag tells whether the swipe view had
        // one to offer.
        built.emplace_back(index, reusing != nullptr);
        auto view = reusing ? reusing : ui::make<ui::View>();
        view->tag = index;
        return view;
    }
    void currentItemIndexDidChange(ui::SwipeView &s) override { changes.push_back(s.currentItemIndex()); }
};

TEST(SwipeView, PagesLoadAroundTheCurrentOneAndAreRecycled) {
    Pages pages;
    auto swipe = ui::make<ui::SwipeView>(makeRect(0, 0, 320, 176));
    swipe->dataSource = &pages;
    swipe->delegate = &pages;
    // No layout call is needed: choosing a page loads it with its neighbours and scrolls to it,
    // one page width of 320 points along.
    swipe->setCurrentItemIndex(1);
    EXPECT_EQ(pages.changes, (std::vector<int>{1}));
    EXPECT_EQ(swipe->indexesForVisibleItems(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(swipe->itemView(2)->frame(), makeRect(640, 0, 320, 176));
    EXPECT_EQ(swipe->scrollView().contentOffset(), (cg::Point{320, 0}));

    pages.built.clear();
    swipe->swipe(1);  // page 0 leaves, its view is offered for page 3
    EXPECT_EQ(pages.built, (std::vector<std::pair<int, bool>>{{3, true}}));
    EXPECT_EQ(swipe->indexesForVisibleItems(), (std::vector<int>{1, 2, 3}));
    swipe->setCurrentItemIndex(2);   // unchanged: no report
    swipe->setCurrentItemIndex(99);  // clamped to the last page
    // The 2 comes from the swipe and the 4 from the request for 99, as the last of five pages has
    // index 4. The repeated request for page 2 leaves no entry.
    EXPECT_EQ(pages.changes, (std::vector<int>{1, 2, 4}));

    pages.built.clear();
    swipe->reloadItem(4);
    EXPECT_EQ(pages.built, (std::vector<std::pair<int, bool>>{{4, true}}));
    swipe->reloadItem(0);  // not loaded: nothing
    EXPECT_EQ(pages.built.size(), 1u);

    pages.count = 0;
    swipe->reloadData();
    EXPECT_TRUE(swipe->indexesForVisibleItems().empty());
    // With no pages there is nothing to clamp to, and the index stays at 0.
    swipe->setCurrentItemIndex(3);
    EXPECT_EQ(swipe->currentItemIndex(), 0);
}

}  // namespace
