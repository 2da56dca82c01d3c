/*
 * Builds small view trees, adds layout constraints to the view that holds the others, runs a
 * layout pass and compares the resulting frames with numbers worked out by hand. Frames are read
 * after layoutIfNeeded, since that call applies the constraints, while the test of the settings
 * rows also asks for a fitting size first. The last test adds rules that cannot be applied and
 * counts the recorded issues. That record is kept outside the views, so the test clears it before
 * and after.
 */
#include <gtest/gtest.h>

#include "Platform/UI/Button.h"
#include "Platform/UI/LayoutConstraint.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/View.h"

namespace {

using cg::makeRect;
using A = ui::LayoutAttribute;

// Means a.aa = b.ba + constant, with multiplier 1. An inset from the right or bottom is therefore
// negative: -16 against the right edge of a holder 200 wide gives 184.
std::shared_ptr<ui::LayoutConstraint> eq(const std::shared_ptr<ui::View> &a, A aa,
                                         const std::shared_ptr<ui::View> &b, A ba, double constant = 0) {
    return ui::LayoutConstraint::make(a, aa, ui::LayoutRelation::Equal, b, ba, 1, constant);
}

// For views that constraints place. The holders are made with ui::make directly, keep the flag as
// it is and have their size set through their frame.
std::shared_ptr<ui::View> constrained(cg::Rect frame = {}) {
    auto v = ui::make<ui::View>(frame);
    v->translatesAutoresizingMaskIntoConstraints = false;
    return v;
}

TEST(Constraints, EdgesPinnedToTheHolderAndToASibling) {
    // Two buttons pinned to a bar's left edge, one after the other, as tall as the bar and 44 wide.
    auto bar = ui::make<ui::View>(makeRect(0, 0, 320, 45));
    auto first = constrained(), second = constrained();
    bar->addSubview(first);
    bar->addSubview(second);
    // The left edge of second depends on the right edge of first, so first must be solved before
    // it: 0 + 44 = 44.
    bar->addConstraints({eq(first, A::Top, bar, A::Top), eq(first, A::Left, bar, A::Left),
                         ui::LayoutConstraint::makeConstant(first, A::Width, 44),
                         eq(first, A::Bottom, bar, A::Bottom), eq(second, A::Left, first, A::Right),
                         eq(second, A::Top, bar, A::Top), eq(second, A::Bottom, bar, A::Bottom),
                         ui::LayoutConstraint::makeConstant(second, A::Width, 44)});
    bar->layoutIfNeeded();
    EXPECT_EQ(first->frame(), makeRect(0, 0, 44, 45));
    EXPECT_EQ(second->frame(), makeRect(44, 0, 44, 45));
    // A new size: the next pass follows.
    bar->setFrame(makeRect(0, 0, 320, 60));
    // Nothing here calls setNeedsLayout, so the new size alone must make this pass run.
    bar->layoutIfNeeded();
    EXPECT_EQ(second->frame(), makeRect(44, 0, 44, 60));
}

TEST(Constraints, FourEdgesAndCentres) {
    struct Case {
        const char *what;
        // A function instead of a ready list, because the constraints refer to the holder and view
        // that the loop creates anew for each case.
        std::function<ui::ConstraintList(std::shared_ptr<ui::View>, std::shared_ptr<ui::View>)> make;
        cg::Rect expected;
    };
    const std::vector<Case> cases = {
            {"pinned on four edges",
             [](auto holder, auto v) {
                 return ui::ConstraintList{eq(v, A::Left, holder, A::Left), eq(v, A::Right, holder, A::Right),
                                           eq(v, A::Top, holder, A::Top),
                                           eq(v, A::Bottom, holder, A::Bottom)};
             },
             makeRect(0, 0, 200, 100)},
            {"same width, centred, top offset, bottom on the bottom",
             [](auto holder, auto v) {
                 // No rule gives the height or x directly: the height is 100 - 44 = 56, and x
                 // follows from the centre, 100 - 200 / 2 = 0.
                 return ui::ConstraintList{
                         eq(v, A::Width, holder, A::Width), eq(v, A::CenterX, holder, A::CenterX),
                         eq(v, A::Top, holder, A::Top, 44), eq(v, A::Bottom, holder, A::Bottom)};
             },
             makeRect(0, 44, 200, 56)},
            {"inset on both sides, vertical centre with a fixed height",
             [](auto holder, auto v) {
                 // The width is 200 - 16 - 16 = 168, and y is 50 - 20 / 2 = 40.
                 return ui::ConstraintList{eq(v, A::Left, holder, A::Left, 16),
                                           eq(v, A::Right, holder, A::Right, -16),
                                           eq(v, A::CenterY, holder, A::CenterY),
                                           ui::LayoutConstraint::makeConstant(v, A::Height, 20)};
             },
             makeRect(16, 40, 168, 20)},
    };
    for (const Case &c : cases) {
        auto holder = ui::make<ui::View>(makeRect(0, 0, 200, 100));
        // This frame differs from each expected one in all four numbers, so a value that the
        // layout failed to set shows up.
        auto v = constrained(makeRect(1, 2, 3, 4));
        holder->addSubview(v);
        holder->addConstraints(c.make(holder, v));
        holder->layoutIfNeeded();
        EXPECT_EQ(v->frame(), c.expected) << c.what;
    }
}

// A settings row: a switch at the right, a label at the left centred on it, and a note below when it has
// text; the row is as high as its constraints make it.
struct Row {
    std::shared_ptr<ui::View> row = ui::make<ui::View>();
    std::shared_ptr<ui::Switch> sw = ui::make<ui::Switch>();
    std::shared_ptr<ui::Label> label = ui::make<ui::Label>();
    std::shared_ptr<ui::TextView> note = ui::make<ui::TextView>();
    Row() {
        // The list's type is spelled out because the three pointers have different types, from
        // which none could be deduced. The note becomes a subview in both layouts, even where
        // withoutNote gives it no constraints.
        for (auto v : std::initializer_list<std::shared_ptr<ui::View>>{sw, label, note}) {
            v->translatesAutoresizingMaskIntoConstraints = false;
            row->addSubview(v);
        }
        note->isScrollEnabled = false;
        label->text = "Auto-Correction";
    }
    // The switch is tied to the top and the bottom of the row and so decides its height: 8 + 31 +
    // 8 = 47. The label is only centred on the switch and sets no height.
    void withoutNote() {
        row->addConstraints({eq(sw, A::Right, row, A::Right, -16), eq(sw, A::Top, row, A::Top, 8),
                             eq(sw, A::Bottom, row, A::Bottom, -8), eq(label, A::Left, row, A::Left, 16),
                             eq(label, A::CenterY, sw, A::CenterY)});
    }
    // Here the vertical chain runs from the row's top through the switch and the note to the
    // bottom. The switch is not tied to the bottom, so the row can grow with the note.
    void withNote() {
        row->addConstraints({eq(sw, A::Right, row, A::Right, -16), eq(sw, A::Top, row, A::Top, 8),
                             eq(label, A::Left, row, A::Left, 16), eq(label, A::CenterY, sw, A::CenterY),
                             eq(note, A::Left, row, A::Left, 16), eq(note, A::Right, row, A::Right, -16),
                             eq(note, A::Top, sw, A::Bottom, 8), eq(note, A::Bottom, row, A::Bottom, -8)});
    }
};

TEST(Constraints, RowsSizeThemselvesFromTheirContent) {
    Row plain;
    plain.withoutNote();
    // The width of 320 is kept, while the height of 0 sets no limit on the result.
    EXPECT_EQ(plain.row->systemLayoutSizeFitting({320, 0}), (cg::Size{320, 47}));
    plain.row->setFrame(makeRect(0, 0, 320, 47));
    plain.row->layoutIfNeeded();
    // No constraint gives the switch a width, so the 51 is its own, and x is 320 - 16 - 51 = 253.
    EXPECT_EQ(plain.sw->frame(), makeRect(253, 8, 51, 31));
    const cg::Size labelSize = plain.label->intrinsicContentSize();
    // The switch reaches from 8 to 39, so the label is centred on 23.5. Its width and height come
    // from its text.
    EXPECT_EQ(plain.label->frame(),
              makeRect(16, (8 + 39) / 2.0 - labelSize.height / 2, labelSize.width, labelSize.height));

    Row noted;
    noted.note->text = "A long note that explains the setting to the user in some detail.";
    noted.withNote();
    // The note is 16 in from both sides, so its text wraps at 288, not at 320.
    const double noteHeight = noted.note->intrinsicHeightForWidth(320 - 32);
    EXPECT_GT(noteHeight, noted.note->font.lineHeight() + 16);  // wraps onto several lines
    EXPECT_EQ(noted.row->systemLayoutSizeFitting({320, 0}).height, 8 + 31 + 8 + noteHeight + 8);
}

TEST(Constraints, ContradictionsAndForeignViewsAreReportedOnceAndNeverLoop) {
    // Issues left by an earlier test would be counted below.
    ui::clearLayoutIssues();
    auto holder = ui::make<ui::View>(makeRect(0, 0, 100, 100));
    auto a = constrained(makeRect(0, 0, 10, 10)), b = constrained(makeRect(0, 0, 10, 10));
    auto stranger = ui::make<ui::View>();
    holder->addSubview(a);
    holder->addSubview(b);
    // Each width has to be the other plus 10, which no two widths can meet.
    holder->addConstraints({eq(a, A::Width, b, A::Width, 10), eq(b, A::Width, a, A::Width, 10),  // circular
                            eq(a, A::Left, stranger, A::Left),  // outside the tree
                            ui::LayoutConstraint::make(a, A::Top, ui::LayoutRelation::GreaterThanOrEqual,
                                                       holder, A::Top, 1, 0)});  // unsupported
    for (int i = 0; i < 3; ++i) {
        // Marks the holder again, so that each round is a real pass over the same constraints.
        holder->setNeedsLayout();
        holder->layoutIfNeeded();
    }
    // Three passes over three kinds of fault must leave 3 issues and not 9, so a fault already
    // recorded is not added again.
    EXPECT_EQ(ui::layoutIssues().size(), 3u);
    ui::clearLayoutIssues();
}

}  // namespace
