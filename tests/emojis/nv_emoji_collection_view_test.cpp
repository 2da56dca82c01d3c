// A page's grid and its cells: contents, reuse, layout and tap reports.

#include "emojis/NVEmojiCollectionView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "emojis/NVEmojiCollectionViewCell.h"
#include "tests/emojis/EmojiTestSupport.h"

namespace {

using nuvaro::NVEmojiCollectionView;
using nuvaro::NVEmojiCollectionViewCell;
using List = std::vector<std::string>;

class EmojiGrid : public nuvaro_test::EmojiTest {};

// Keeps the cell pointer beside the text, so a test can tell a report without a cell from no
// report at all. The pointer does not own the cell.
class GridReceiver : public virtual ns::Object, public nuvaro::NVEmojiCollectionViewDelegate {
  public:
    void emojiTapped(const std::string &text, NVEmojiCollectionViewCell *sender) override {
        taps.emplace_back(text, sender);
    }
    std::vector<std::pair<std::string, NVEmojiCollectionViewCell *>> taps;
};

// A grid like the emoji keyboard's page grid: 8 a line, 5 points apart and around.
std::shared_ptr<NVEmojiCollectionView> makeGrid(cg::Rect frame, List emojis) {
    // The layout is complete before the grid is built on it. The grid gets its emojis from setup
    // but has no cells until it is laid out, so tests call layoutIfNeeded before they ask for one.
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->itemsPerLine = 8;
    layout->minimumLineSpacing = 5;
    layout->minimumInteritemSpacing = 5;
    layout->sectionInset = ui::EdgeInsets{5, 5, 5, 5};
    auto grid = std::make_shared<NVEmojiCollectionView>(frame, layout);
    grid->setup(std::move(emojis));
    return grid;
}

// Gives null both when the grid shows no cell for the item and when the cell is of another type,
// since a dynamic_cast of null is null.
NVEmojiCollectionViewCell *cellAt(NVEmojiCollectionView &grid, int item) {
    return dynamic_cast<NVEmojiCollectionViewCell *>(grid.cellForItem(ui::IndexPath{0, item}));
}

TEST_F(EmojiGrid, SetupMakesTheGridItsOwnSourceAndFillsCellsAtTheFirstLayout) {
    // The flag and the hand with its variation selector are two code points each. The grid must
    // count list entries, not characters, to arrive at three items.
    const List emojis = {nuvaro_test::text(U"\U0001F600"), nuvaro_test::flag("US"),
                         nuvaro_test::text(U"\u270C\uFE0F")};
    auto grid = makeGrid(cg::makeRect(0, 0, 375, 176), emojis);
    EXPECT_EQ(grid->dataSource.get(), grid.get());
    EXPECT_EQ(grid->delegate.get(), grid.get());
    EXPECT_EQ(grid->emojis(), emojis);
    EXPECT_EQ(grid->numberOfSections(*grid), 1);
    EXPECT_EQ(grid->numberOfItems(*grid, 0), 3);
    EXPECT_EQ(grid->numberOfItems(*grid, 7), 3);  // whatever the section asked for

    grid->layoutIfNeeded();
    ASSERT_EQ(grid->visibleCells().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        NVEmojiCollectionViewCell *cell = cellAt(*grid, i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->label->text, emojis[static_cast<std::size_t>(i)]);
        EXPECT_EQ(cell->reuseIdentifier(), "EmojiCell");
    }
    // Eight square items a line: (375 - 10 - 7 × 5) / 8 = 41.25 points.
    EXPECT_EQ(cellAt(*grid, 1)->frame(), cg::makeRect(5 + 41.25 + 5, 5, 41.25, 41.25));
}

TEST_F(EmojiGrid, ACellIsACentredLargeLabelThatFollowsItsBounds) {
    auto cell = std::make_shared<NVEmojiCollectionViewCell>(cg::makeRect(0, 0, 40, 40));
    ASSERT_TRUE(cell->label);
    EXPECT_EQ(cell->label->superview(), cell.get());
    EXPECT_EQ(cell->subviews().back(), cell->label);
    EXPECT_EQ(cell->label->frame(), cg::makeRect(0, 0, 40, 40));
    EXPECT_EQ(cell->label->textAlignment, ui::TextAlignment::Center);
    EXPECT_EQ(cell->label->font.pointSize, 32);
    EXPECT_EQ(cell->contentMode, ui::ContentMode::Center);
    // A new cell carries no text of its own; the grid fills it in when it shows an item.
    EXPECT_FALSE(cell->label->text.has_value());

    // The cell is moved and resized at once. Only the size reaches the label, whose frame is in
    // the cell's coordinates and stays at (0, 0).
    cell->setFrame(cg::makeRect(10, 20, 60, 50));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->label->frame(), cg::makeRect(0, 0, 60, 50));
}

TEST_F(EmojiGrid, ATapReportsTheEmojiWithItsCell) {
    const std::string flag = nuvaro_test::flag("GB");
    auto grid = makeGrid(cg::makeRect(0, 0, 375, 176), {"a", flag, "c"});
    GridReceiver receiver;
    grid->emojiDelegate = &receiver;
    grid->layoutIfNeeded();
    // The selection callback is called directly, without a touch, so this checks only the step
    // from index path to report.
    grid->didSelectItem(*grid, ui::IndexPath{0, 1});
    ASSERT_EQ(receiver.taps.size(), 1u);
    EXPECT_EQ(receiver.taps[0].first, flag);  // a flag is reported whole
    // Compares pointers: the sender has to be the cell on screen, so that the receiver can work on
    // what the user sees.
    EXPECT_EQ(receiver.taps[0].second, cellAt(*grid, 1));
    EXPECT_EQ(receiver.taps[0].second->label->text, flag);
}

TEST_F(EmojiGrid, TapsThatReportNothingOrNoCell) {
    // 200 emojis: the lines below the grid's height have no cells.
    List many;
    for (int i = 0; i < 200; ++i) many.push_back("e" + std::to_string(i));
    auto grid = makeGrid(cg::makeRect(0, 0, 375, 176), many);
    // Held by pointer so that the test can destroy the receiver while the grid is still alive.
    auto receiver = std::make_unique<GridReceiver>();
    grid->emojiDelegate = receiver.get();
    grid->layoutIfNeeded();
    ASSERT_EQ(grid->cellForItem(ui::IndexPath{0, 190}), nullptr);

    // An item the grid shows no cell for is reported without a cell, never looked into.
    grid->didSelectItem(*grid, ui::IndexPath{0, 190});
    ASSERT_EQ(receiver->taps.size(), 1u);
    EXPECT_EQ(receiver->taps[0].first, "e190");
    EXPECT_EQ(receiver->taps[0].second, nullptr);

    // Items outside the list report nothing.
    grid->didSelectItem(*grid, ui::IndexPath{0, 200});
    grid->didSelectItem(*grid, ui::IndexPath{0, -1});
    EXPECT_EQ(receiver->taps.size(), 1u);

    // No receiver, or one that has gone away: nothing happens.
    receiver.reset();
    grid->didSelectItem(*grid, ui::IndexPath{0, 0});
    grid->emojiDelegate.reset();
    grid->didSelectItem(*grid, ui::IndexPath{0, 0});
}

// An empty list still has its one section, just with no items. Index 0 is then already out of
// range, so selecting it must report nothing.
TEST_F(EmojiGrid, AnEmptyListShowsNothing) {
    auto grid = makeGrid(cg::makeRect(0, 0, 375, 176), {});
    GridReceiver receiver;
    grid->emojiDelegate = &receiver;
    grid->layoutIfNeeded();
    EXPECT_EQ(grid->numberOfSections(), 1);
    EXPECT_EQ(grid->numberOfItems(0), 0);
    EXPECT_TRUE(grid->visibleCells().empty());
    grid->didSelectItem(*grid, ui::IndexPath{0, 0});
    EXPECT_TRUE(receiver.taps.empty());
}

TEST_F(EmojiGrid, ScrolledCellsAreReusedAndRefilled) {
    List many;
    for (int i = 0; i < 200; ++i) many.push_back("e" + std::to_string(i));
    auto grid = makeGrid(cg::makeRect(0, 0, 375, 176), many);
    grid->layoutIfNeeded();
    const std::size_t shown = grid->visibleCells().size();
    // Scrolls by 20 whole lines, 925 points, which puts item 160 where item 0 was. Because the
    // shift is a whole number of lines, as many cells fit as before and the two counts can be
    // compared.
    grid->setContentOffset(cg::Point{0, 46.25 * 20});
    grid->setNeedsLayout();
    grid->layoutIfNeeded();
    EXPECT_EQ(grid->visibleCells().size(), shown);
    for (ui::IndexPath path : grid->indexPathsForVisibleItems()) {
        // Each label is checked against its own index: a cell reused without being refilled would
        // still show the text of an item from the first lines.
        EXPECT_EQ(cellAt(*grid, path.item)->label->text, many[static_cast<std::size_t>(path.item)]);
    }
}

}  // namespace
