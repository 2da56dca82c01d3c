// A row of the settings panel: its parts and tags, and the two layouts it swaps between by its note.

#include "Keyboard/View/DefaultSettingsTableViewCell.h"

#include <gtest/gtest.h>

#include "tests/Keyboard/View/BarsTestSupport.h"

namespace {

using A = ui::LayoutAttribute;
using nuvaro::DefaultSettingsTableViewCell;

// Builds settings rows with ui::make and checks the constraints that changeConstraints installs
// for a row with and without a note. The expected layouts are written as lists of pins, compared
// one by one with the row's own list, and a last test solves both layouts and checks the resulting
// frames. Setting the note's text does not by itself switch the layout here; each test calls
// changeConstraints after the text changes.
class DefaultSettingsCellTest : public nuvaro_test::BarsTest {};

// One expected constraint, read as view.attribute = to.toAttribute + constant. The relation and
// the multiplier are the same for all pins, so expectPins checks them itself.
struct Pin {
    ui::View *view;
    A attribute;
    ui::View *to;
    A toAttribute;
    cg::Float constant;
};

// The comparison goes by position, so the pins must be listed in the order in which the row
// creates its constraints.
void expectPins(const DefaultSettingsTableViewCell &row, const std::vector<Pin> &pins) {
    ASSERT_EQ(row.cellConstraints.size(), pins.size());
    // The constraints installed on the row must be exactly those it remembers, so one left over
    // from the other layout fails here.
    ASSERT_EQ(row.constraints(), row.cellConstraints);
    for (std::size_t i = 0; i < pins.size(); ++i) {
        SCOPED_TRACE(i);
        const ui::LayoutConstraint &c = *row.cellConstraints[i];
        EXPECT_EQ(c.firstItem().get(), pins[i].view);
        EXPECT_EQ(c.firstAttribute(), pins[i].attribute);
        EXPECT_EQ(c.secondItem().get(), pins[i].to);
        EXPECT_EQ(c.secondAttribute(), pins[i].toAttribute);
        EXPECT_EQ(c.constant, pins[i].constant);
        EXPECT_EQ(c.relation(), ui::LayoutRelation::Equal);
        EXPECT_EQ(c.multiplier(), 1);
    }
}

// Offsets from the right and bottom edges are negative because they point into the row. The switch
// is pinned at top and bottom and so sets the row's height.
std::vector<Pin> withoutNote(DefaultSettingsTableViewCell &row) {
    return {{row.sw.get(), A::Right, &row, A::Right, -16},
            {row.sw.get(), A::Top, &row, A::Top, 8},
            {row.sw.get(), A::Bottom, &row, A::Bottom, -8},
            {row.label.get(), A::Left, &row, A::Left, 16},
            {row.label.get(), A::CenterY, row.sw.get(), A::CenterY, 0}};
}

// The switch loses its bottom pin and the note takes it over, so the row grows with the note's
// text.
std::vector<Pin> withNote(DefaultSettingsTableViewCell &row) {
    return {{row.sw.get(), A::Right, &row, A::Right, -16},
            {row.sw.get(), A::Top, &row, A::Top, 8},
            {row.label.get(), A::Left, &row, A::Left, 16},
            {row.label.get(), A::CenterY, row.sw.get(), A::CenterY, 0},
            {row.longLabel.get(), A::Left, &row, A::Left, 16},
            {row.longLabel.get(), A::Right, &row, A::Right, -16},
            {row.longLabel.get(), A::Top, row.sw.get(), A::Bottom, 8},
            {row.longLabel.get(), A::Bottom, &row, A::Bottom, -8}};
}

TEST_F(DefaultSettingsCellTest, ANewRowHasItsPartsTaggedAndTheLayoutWithoutNote) {
    auto row = ui::make<DefaultSettingsTableViewCell>();
    EXPECT_EQ(row->sw->tag, 1);
    EXPECT_EQ(row->label->tag, 2);
    EXPECT_EQ(row->longLabel->tag, 3);
    EXPECT_EQ(row->viewWithTag(1), row->sw.get());
    for (ui::View *part : {static_cast<ui::View *>(row->sw.get()), static_cast<ui::View *>(row->label.get()),
                           static_cast<ui::View *>(row->longLabel.get())}) {
        EXPECT_EQ(part->superview(), row.get());
        EXPECT_FALSE(part->translatesAutoresizingMaskIntoConstraints);
    }
    EXPECT_TRUE(row->longLabel->text.empty());
    EXPECT_FALSE(row->longLabel->isScrollEnabled);
    EXPECT_FALSE(row->longLabel->isSelectable);
    EXPECT_EQ(row->longLabel->backgroundColor(), ui::Color::clearColor());
    EXPECT_EQ(row->selectionStyle, ui::CellSelectionStyle::None);
    EXPECT_FALSE(row->constraintsSetForLongLabel);
    expectPins(*row, withoutNote(*row));
    // The second step runs once.
    row->completeConstruction();
    EXPECT_EQ(row->cellConstraints.size(), 5u);
}

// Each layout is asked for a second time without a change of text, which must leave the same pins
// and add none.
TEST_F(DefaultSettingsCellTest, TheLayoutFollowsTheNoteAndNeverDuplicates) {
    auto row = ui::make<DefaultSettingsTableViewCell>();
    row->changeConstraints();
    expectPins(*row, withoutNote(*row));

    row->longLabel->text = "A longer note on the setting.";
    row->changeConstraints();
    EXPECT_TRUE(row->constraintsSetForLongLabel);
    expectPins(*row, withNote(*row));
    row->changeConstraints();
    expectPins(*row, withNote(*row));

    row->longLabel->text.clear();
    row->changeConstraints();
    EXPECT_FALSE(row->constraintsSetForLongLabel);
    expectPins(*row, withoutNote(*row));
}

TEST_F(DefaultSettingsCellTest, TheRowIsAsHighAsItsSwitchOrItsNote) {
    auto row = ui::make<DefaultSettingsTableViewCell>();
    row->label->text = "Keyboard Clicks";
    // 47 is the switch's height of 31 with 8 above and 8 below.
    EXPECT_EQ(row->systemLayoutSizeFitting(cg::Size{320, 0}).height, 47);
    row->setFrame(cg::makeRect(0, 0, 320, 47));
    row->layoutIfNeeded();
    // The switch is 51 wide and ends 16 before the right edge: 320 - 16 - 51 = 253.
    EXPECT_EQ(row->sw->frame(), cg::makeRect(253, 8, 51, 31));
    EXPECT_EQ(row->label->frame().origin.x, 16);
    // The label is centred on the switch, whose middle lies at 8 + 31 / 2 = 23.5.
    EXPECT_NEAR(row->label->frame().origin.y + row->label->frame().size.height / 2, 23.5, 1e-9);
    EXPECT_EQ(row->longLabel->frame(), cg::zeroRect());

    row->longLabel->text = "Please note that keyboard clicks will work only if full access is allowed.";
    row->changeConstraints();
    const cg::Float height = row->systemLayoutSizeFitting(cg::Size{320, 0}).height;
    // The note starts at 47 and leaves 8 below it, so a height above 55 means the note itself
    // takes up room.
    EXPECT_GT(height, 47 + 8);
    row->setFrame(cg::makeRect(0, 0, 320, height));
    row->layoutIfNeeded();
    EXPECT_EQ(row->sw->frame(), cg::makeRect(253, 8, 51, 31));
    // The top is 8 + 31 + 8 = 47 and the width is 320 less 16 on either side, 288.
    EXPECT_EQ(row->longLabel->frame(), cg::makeRect(16, 47, 288, height - 47 - 8));
    EXPECT_TRUE(ui::layoutIssues().empty());
}

}  // namespace
