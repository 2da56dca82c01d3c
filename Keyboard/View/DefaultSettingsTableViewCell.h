#pragma once

// One row of the settings panel: a switch at the right edge, a label at the left edge and, below them, a
// long note (a text view that does not scroll). The three are direct subviews of the row, found by their
// tags: 1 the switch, 2 the label, 3 the note; the panel finds a switch's row from the switch's superview.
//
// Layouts. Without a note (its text empty) the row is the switch's height plus 8 above and 8 below, the
// switch 16 from the right edge, the label 16 from the left edge and centred on the switch (5 constraints).
// With a note the switch keeps its place from the top, and the note spans the row from 16 to 16, 8 below the
// switch and 8 above the bottom (8 constraints). Left and right are absolute edges: nothing mirrors for
// right-to-left text. `cellConstraints` holds exactly the constraints of the layout in force, all held by
// the row, and `constraintsSetForLongLabel` says which layout that is; `changeConstraints()` swaps the
// layout only when the note's presence has changed, so repeated calls add nothing.
//
// Construction in two steps: the constraints name the row itself, which needs the row's shared pointer, so
// the row is made with `ui::make` (the table's factory does so), whose second step installs them; its
// constructor takes the key that only `ui::make` gives, so there is no row without them.
//
// Main thread only.

#include <memory>

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstraint.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"

namespace nuvaro {

class DefaultSettingsTableViewCell : public ui::TableViewCell {
  public:
    static constexpr int kSwitchTag = 1;
    static constexpr int kLabelTag = 2;
    static constexpr int kLongLabelTag = 3;

    // Made by `ui::make` alone (see above).
    explicit DefaultSettingsTableViewCell(ui::ConstructionKey key);
    // The second step of construction: the layout that fits the note. Later calls do nothing.
    void completeConstruction();

    std::shared_ptr<ui::Switch> sw;
    std::shared_ptr<ui::Label> label;
    std::shared_ptr<ui::TextView> longLabel;
    bool constraintsSetForLongLabel = false;
    ui::ConstraintList cellConstraints;

    // Installs the layout that fits the note and appends its constraints to `cellConstraints`.
    using ui::View::addConstraints;
    virtual void addConstraints();
    // Replaces the layout when the note's presence no longer matches it.
    virtual void changeConstraints();

    bool hasLongNote() const { return !longLabel->text.empty(); }

  private:
    bool constructed_ = false;
};

}  // namespace nuvaro
