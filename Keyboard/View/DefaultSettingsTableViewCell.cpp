/*
 * Builds a settings row from a switch, a label and a note, and lays them out in one of two ways
 * depending on whether the note has text. The constructor makes and tags the views, and the second
 * step installs the constraints. Later, `changeConstraints()` compares the note with the recorded
 * layout and rebuilds only on a difference, so whoever changes the note's text has to call it.
 */
#include "Keyboard/View/DefaultSettingsTableViewCell.h"

namespace nuvaro {

namespace {

using A = ui::LayoutAttribute;

// One equality: `view`'s attribute equals `to`'s attribute plus `constant`. A switch pinned right
// to right with -16 ends at 304 in a row 320 wide.
struct Pin {
    std::shared_ptr<ui::View> view;
    A attribute;
    std::shared_ptr<ui::View> to;
    A toAttribute;
    cg::Float constant;
};

}  // namespace

DefaultSettingsTableViewCell::DefaultSettingsTableViewCell(ui::ConstructionKey)
    : sw(ui::make<ui::Switch>()), label(ui::make<ui::Label>()), longLabel(ui::make<ui::TextView>()) {
    // Without this the views' autoresizing would produce constraints that compete with the pins.
    sw->translatesAutoresizingMaskIntoConstraints = false;
    label->translatesAutoresizingMaskIntoConstraints = false;
    longLabel->translatesAutoresizingMaskIntoConstraints = false;
    longLabel->text.clear();
    longLabel->isScrollEnabled = false;
    longLabel->isSelectable = false;
    longLabel->setBackgroundColor(ui::Color::clearColor());
    sw->tag = kSwitchTag;
    label->tag = kLabelTag;
    longLabel->tag = kLongLabelTag;
    selectionStyle = ui::CellSelectionStyle::None;
    addSubview(sw);
    addSubview(label);
    addSubview(longLabel);
}

void DefaultSettingsTableViewCell::completeConstruction() {
    if (constructed_) {
        return;
    }
    constructed_ = true;
    addConstraints();
}

void DefaultSettingsTableViewCell::addConstraints() {
    const std::shared_ptr<ui::View> row = shared_from_this();
    const bool withNote = hasLongNote();
    std::vector<Pin> pins;
    // Both layouts form an unbroken vertical chain from the row's top to its bottom, through the
    // note or through the switch alone, which is what gives the row its automatic height.
    if (withNote) {
        pins = {{sw, A::Right, row, A::Right, -16},     {sw, A::Top, row, A::Top, 8},
                {label, A::Left, row, A::Left, 16},     {label, A::CenterY, sw, A::CenterY, 0},
                {longLabel, A::Left, row, A::Left, 16}, {longLabel, A::Right, row, A::Right, -16},
                {longLabel, A::Top, sw, A::Bottom, 8},  {longLabel, A::Bottom, row, A::Bottom, -8}};
    } else {
        pins = {{sw, A::Right, row, A::Right, -16},
                {sw, A::Top, row, A::Top, 8},
                {sw, A::Bottom, row, A::Bottom, -8},
                {label, A::Left, row, A::Left, 16},
                {label, A::CenterY, sw, A::CenterY, 0}};
    }
    for (const Pin &pin : pins) {
        auto constraint = ui::LayoutConstraint::make(pin.view, pin.attribute, ui::LayoutRelation::Equal,
                                                     pin.to, pin.toAttribute, 1, pin.constant);
        addConstraint(constraint);
        cellConstraints.push_back(std::move(constraint));
    }
    // Recorded from the same reading that chose the pins, so flag and layout agree.
    constraintsSetForLongLabel = withNote;
}

void DefaultSettingsTableViewCell::changeConstraints() {
    if (hasLongNote() == constraintsSetForLongLabel) {
        return;
    }
    // The list has to be emptied only after the removal, as it is the record of what to remove;
    // `addConstraints()` then appends to an empty list.
    removeConstraints(cellConstraints);
    cellConstraints.clear();
    addConstraints();
}

}  // namespace nuvaro
