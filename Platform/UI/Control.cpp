/*
 * Turns touches into control events and control events into calls of bound actions. The touch
 * handlers follow one touch by its identity, update the tracking and highlight flags, and then go
 * through `sendActions`, which picks bindings by event mask and runs them through `call`. Since an
 * action may change the bindings, disable the control or drop its last owner, flags are set before
 * sending, and bindings are copied before they run.
 */
#include "Platform/UI/Control.h"

#include <algorithm>

namespace ui {

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Ends tracking in mid-touch: later moves, the lift or a cancel of that touch then fail the
    // `tracking_` test and send nothing.
    if (!enabled) {
        tracking_ = false;
    }
}

void Control::setSelected(bool selected) {
    selected_ = selected;
}
void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
}

// Combines the flags as bits: a disabled and selected control gives 2 | 4 = 6, and Normal (0)
// means that none is set.
unsigned Control::state() const {
    unsigned s = ControlState::Normal;
    if (highlighted_) {
        s |= ControlState::Highlighted;
    }
    if (!enabled_) {
        s |= ControlState::Disabled;
    }
    if (selected_) {
        s |= ControlState::Selected;
    }
    return s;
}

void Control::addTarget(const ns::Object *target, const std::string &action, Action function,
                        unsigned events) {
    if (events == 0) {
        return;
    }
    for (Binding &b : bindings_) {
        // The address alone does not identify a target, since a new object can be given the
        // address of a dead one; hence the `alive` test.
        if (b.target == target && b.name == action && b.alive()) {
            b.events |= events;
            return;
        }
    }
    // A dead binding with the same address is a different object now.
    bindings_.erase(std::remove_if(bindings_.begin(), bindings_.end(),
                                   [&](const Binding &b) { return b.target == target && !b.alive(); }),
                    bindings_.end());
    Binding b;
    b.target = target;
    if (target) {
        b.ref = target->weakRef();
    }
    b.name = action;
    // Shared, so that copies of the binding use the same callable and one that is running outlives
    // its removal from the list.
    b.function = std::make_shared<Action>(std::move(function));
    b.events = events;
    bindings_.push_back(std::move(b));
}

void Control::removeTarget(const ns::Object *target, const std::string &action, unsigned events) {
    for (Binding &b : bindings_) {
        if ((target == nullptr || b.target == target) && (action.empty() || b.name == action)) {
            // With a mask of TouchDown | TouchUpInside (0x41), removing TouchDown leaves 0x40 and
            // the binding stays; removing both leaves 0, and it is erased below.
            b.events &= ~events;
        }
    }
    bindings_.erase(std::remove_if(bindings_.begin(), bindings_.end(),
                                   [](const Binding &b) { return b.events == 0; }),
                    bindings_.end());
}

std::vector<const ns::Object *> Control::allTargets() const {
    std::vector<const ns::Object *> out;
    for (const Binding &b : bindings_) {
        // A target bound under several names is listed once, at the place of its first living
        // binding.
        if (b.target && b.alive() && std::find(out.begin(), out.end(), b.target) == out.end()) {
            out.push_back(b.target);
        }
    }
    return out;
}

std::vector<std::string> Control::actions(const ns::Object *target, unsigned events) const {
    std::vector<std::string> out;
    for (const Binding &b : bindings_) {
        if (b.target == target && (b.events & events) != 0 && b.alive()) {
            out.push_back(b.name);
        }
    }
    return out;
}

unsigned Control::allControlEvents() const {
    unsigned all = 0;
    for (const Binding &b : bindings_) {
        if (b.alive()) {
            all |= b.events;
        }
    }
    return all;
}

void Control::call(const Binding &binding, const Event *event) {
    if (!binding.function || !*binding.function) {
        return;
    }
    // Keeps the callable alive while it runs, even if the action unbinds itself.
    const std::shared_ptr<Action> function = binding.function;
    if (binding.target == nullptr) {
        (*function)(*this, event);
        return;
    }
    // Entered just before the call, so a target that an earlier action in the same send destroyed
    // is skipped. The guard is held until the action returns.
    ns::CallGuard guard = binding.ref.enter();
    if (guard) {
        (*function)(*this, event);
    }
}

void Control::sendAction(const std::string &action, const ns::Object *target, const Event *event) {
    for (const Binding &b : bindings_) {
        if (b.target == target && b.name == action) {
            // The action may add or remove bindings, which can leave `b` dangling, so the call
            // gets a copy and the loop is left right after it.
            const Binding copy = b;
            const std::shared_ptr<View> keep = weak_from_this().lock();
            call(copy, event);
            return;
        }
    }
}

void Control::sendActions(unsigned events, const Event *event) {
    // Changes made by an action do not touch this list: a binding removed by an earlier action
    // still runs in this send if its target lives, and one added waits for the next.
    const std::vector<Binding> snapshot = bindings_;
    // Holds the control until the loop is done, even if an action releases its last other owner.
    // It is null, and holds nothing, when no shared pointer owns the control.
    const std::shared_ptr<View> keep = weak_from_this().lock();
    for (const Binding &b : snapshot) {
        if ((b.events & events) != 0) {
            call(b, event);
        }
    }
}

void Control::touchesBegan(const TouchSet &touches, const Event *event) {
    // While one touch is tracked, a second finger is ignored and cannot take over.
    if (!enabled_ || tracking_ || touches.empty()) {
        return;
    }
    const std::shared_ptr<View> keep = weak_from_this().lock();
    const auto &touch = touches.front();
    tracking_ = true;
    touchInside_ = true;
    trackedTouch_ = touch->identity();
    // Highlighted before the event goes out, so that TouchDown actions already see the pressed
    // state.
    setHighlighted(true);
    sendActions(ControlEvent::TouchDown, event);
    if (touch->tapCount() > 1) {
        sendActions(ControlEvent::TouchDownRepeat, event);
    }
}

void Control::touchesMoved(const TouchSet &touches, const Event *event) {
    for (const auto &touch : touches) {
        // Tested for each touch, because an action sent for an earlier one may have ended tracking
        // by disabling the control.
        if (!tracking_ || touch->identity() != trackedTouch_) {
            continue;
        }
        const std::shared_ptr<View> keep = weak_from_this().lock();
        const bool inside = pointInside(touch->location(this), event);
        const bool was = touchInside_;
        touchInside_ = inside;
        // `setHighlighted` runs its overrides on every assignment, so it is called only when the
        // value changes.
        if (highlighted_ != inside) {
            setHighlighted(inside);
        }
        // The old and new positions choose the event: outside to inside is Enter, inside to
        // outside is Exit, and no change is Inside or Outside.
        unsigned e = inside ? (was ? ControlEvent::TouchDragInside : ControlEvent::TouchDragEnter)
                            : (was ? ControlEvent::TouchDragExit : ControlEvent::TouchDragOutside);
        sendActions(e, event);
    }
}

void Control::touchesEnded(const TouchSet &touches, const Event *event) {
    for (const auto &touch : touches) {
        if (!tracking_ || touch->identity() != trackedTouch_) {
            continue;
        }
        const std::shared_ptr<View> keep = weak_from_this().lock();
        const bool inside = pointInside(touch->location(this), event);
        // Cleared before the hook and the actions, so that they find the control no longer
        // tracking. The highlight goes next, then `endTracking` runs, and the touch-up event comes
        // last.
        tracking_ = false;
        touchInside_ = inside;
        setHighlighted(false);
        endTracking(inside, event);
        sendActions(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside, event);
    }
}

void Control::touchesCancelled(const TouchSet &touches, const Event *event) {
    for (const auto &touch : touches) {
        if (!tracking_ || touch->identity() != trackedTouch_) {
            continue;
        }
        const std::shared_ptr<View> keep = weak_from_this().lock();
        // A cancelled touch was not lifted, so `endTracking` is not called and no position is
        // tested.
        tracking_ = false;
        setHighlighted(false);
        sendActions(ControlEvent::TouchCancel, event);
    }
}

void Control::endTracking(bool, const Event *) {}

}  // namespace ui
