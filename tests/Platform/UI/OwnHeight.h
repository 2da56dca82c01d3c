#pragma once

// The keyboard's height, set as the keyboard sets it: a constraint on its root view's own height with no
// second item and multiplier 0, made on the first call and changed by later ones.

#include <memory>

#include "Platform/UI/InputViewController.h"
#include "Platform/UI/LayoutConstraint.h"

namespace nuvaro_test {

inline void setOwnHeight(ui::InputViewController &controller,
                         std::shared_ptr<ui::LayoutConstraint> &constraint, cg::Float value) {
    if (!constraint) {
        constraint = ui::LayoutConstraint::make(controller.viewPointer(), ui::LayoutAttribute::Height,
                                                ui::LayoutRelation::Equal, nullptr,
                                                ui::LayoutAttribute::NotAnAttribute, 0, value);
        controller.view().addConstraint(constraint);
    }
    constraint->constant = value;
}

}  // namespace nuvaro_test
