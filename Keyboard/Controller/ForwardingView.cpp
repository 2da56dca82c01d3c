/*
 * Routes touches to key views by distance instead of asking the subviews to hit-test themselves.
 * hitTest() claims the point, findNearestView() picks a subview, ownView() records the pair in
 * `touchToView`, and handleControl() runs the actions bound on that view. Those actions run in the
 * middle of the touch methods and may change the map, so views are held in local shared pointers
 * and entries are looked up afresh afterwards. A separate group of methods turns swipe points and
 * times into speeds and cursor offsets and leaves the tracking map alone.
 */
#include "Keyboard/Controller/ForwardingView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/View/KeyboardKey.h"
#include "Platform/UI/Control.h"

namespace nuvaro {

ForwardingView::ForwardingView(cg::Rect frame) : ui::View(frame) {
    contentMode = ui::ContentMode::Redraw;
    // The takeover in ownView() arises only when several fingers are on the surface at once, as in
    // fast typing.
    isMultipleTouchEnabled = true;
    isUserInteractionEnabled = true;
    isOpaque = false;
}

void ForwardingView::draw(const cg::Rect &) {}

ui::View *ForwardingView::hitTest(cg::Point point, const ui::Event *) {
    // Exactly 0, not "nearly transparent": a surface faded almost out still takes the keys' touches.
    if (isHidden() || alpha() == 0 || !isUserInteractionEnabled) {
        return nullptr;
    }
    return cg::contains(bounds(), point) ? this : nullptr;
}

std::shared_ptr<ui::View> ForwardingView::findNearestView(cg::Point position) const {
    if (!cg::contains(bounds(), position)) {
        return nullptr;
    }
    std::shared_ptr<ui::View> nearest;
    cg::Float least = std::numeric_limits<cg::Float>::infinity();
    for (const auto &view : subviews()) {
        if (view->isHidden()) {
            continue;
        }
        // A subview's frame is in this surface's coordinates, as `position` must be, so the two
        // can be compared without conversion.
        const cg::Float distance = distanceBetween(view->frame(), position);
        // Strictly smaller: of equal distances the view added first wins.
        if (!nearest || distance < least) {
            nearest = view;
            least = distance;
        }
    }
    return nearest;
}

// Clamps the point into the rectangle on each axis and measures to the clamped point. For a
// rectangle at (0, 0) of 30 by 40 and the point (33, 44), the clamped point is (30, 40), the
// differences are 3 and 4, and the result is 5.
cg::Float ForwardingView::distanceBetween(const cg::Rect &rect, cg::Point point) const {
    if (cg::contains(rect, point)) {
        return 0;
    }
    auto clamp = [](cg::Float origin, cg::Float length, cg::Float p) {
        if (p > origin + length) {
            return origin + length;
        }
        return p > origin ? p : origin;
    };
    const cg::Float cx = clamp(rect.origin.x, rect.size.width, point.x);
    const cg::Float cy = clamp(rect.origin.y, rect.size.height, point.y);
    return std::sqrt((cx - point.x) * (cx - point.x) + (cy - point.y) * (cy - point.y));
}

std::vector<std::pair<std::shared_ptr<ui::Touch>, std::shared_ptr<ui::View>>>::iterator
ForwardingView::entryOf(const ui::Touch *touch) {
    return std::find_if(touchToView.begin(), touchToView.end(),
                        [touch](const auto &entry) { return entry.first.get() == touch; });
}

// Keeps touches and views unique in the map: the view's former holder is erased before the touch's
// own entry is written. A touch that already has an entry keeps its place in the order and only
// changes its view.
bool ForwardingView::ownView(const std::shared_ptr<ui::Touch> &newTouch,
                             const std::shared_ptr<ui::View> &viewToOwn) {
    bool foundView = false;
    if (viewToOwn) {
        const auto holder = std::find_if(touchToView.begin(), touchToView.end(),
                                         [&](const auto &entry) { return entry.second == viewToOwn; });
        // A touch that already holds this very view is no takeover: nothing is erased and the
        // result stays false.
        if (holder != touchToView.end() && holder->first != newTouch) {
            touchToView.erase(holder);
            foundView = true;
        }
    }
    // Searched only after the erase above, because erasing from a vector invalidates iterators to
    // the erased entry and those behind it.
    const auto own = entryOf(newTouch.get());
    if (!viewToOwn) {
        if (own != touchToView.end()) {
            touchToView.erase(own);
        }
    } else if (own != touchToView.end()) {
        own->second = viewToOwn;
    } else {
        touchToView.emplace_back(newTouch, viewToOwn);
    }
    return foundView;
}

void ForwardingView::handleControl(const std::shared_ptr<ui::View> &view, unsigned controlEvent) {
    auto *control = dynamic_cast<ui::Control *>(view.get());
    if (!control) {
        return;
    }
    // The touch methods pass a view held by a local pointer, since an action may drop the map's
    // entry for it while this loop still uses `control`.
    for (const ns::Object *target : control->allTargets()) {
        for (const std::string &action : control->actions(target, controlEvent)) {
            control->sendAction(action, target, nullptr);
        }
    }
}

void ForwardingView::touchesBegan(const ui::TouchSet &touches, const ui::Event *) {
    // shared_from_this() needs the surface to be owned by a shared_ptr already; without such an
    // owner it throws.
    const auto keepAlive = shared_from_this();
    for (const auto &touch : touches) {
        const auto view = findNearestView(touch->location(this));
        if (!view) {
            continue;
        }
        // After a takeover the tap count is ignored as well, so the view gets neither touch-down
        // nor its repeat.
        if (!ownView(touch, view)) {
            handleControl(view, ui::ControlEvent::TouchDown);
            if (touch->tapCount() > 1) {
                handleControl(view, ui::ControlEvent::TouchDownRepeat);
            }
        }
    }
}

void ForwardingView::touchesMoved(const ui::TouchSet &touches, const ui::Event *) {
    const auto keepAlive = shared_from_this();
    for (const auto &touch : touches) {
        const auto entry = entryOf(touch.get());
        if (entry == touchToView.end()) {
            continue;
        }
        // Copied out of the map, because the actions sent below may erase the entry and leave the
        // iterator invalid.
        const std::shared_ptr<ui::View> oldView = entry->second;
        const auto newView = findNearestView(touch->location(this));
        // Outside the bounds the touch keeps its view and sends nothing, so sliding back in
        // resumes with that view as the old one.
        if (!newView) {
            continue;
        }
        if (newView == oldView) {
            handleControl(oldView, ui::ControlEvent::TouchDragInside);
            continue;
        }
        // The old view is told before the new one is claimed. With touch A on one key and B on its
        // neighbour, A moving to B's key sends drag-exit to A's key, drops B's entry and sends
        // drag-inside to B's key; B's later end finds no view.
        handleControl(oldView, ui::ControlEvent::TouchDragExit);
        const bool taken = ownView(touch, newView);
        handleControl(newView, taken ? ui::ControlEvent::TouchDragInside : ui::ControlEvent::TouchDragEnter);
    }
}

void ForwardingView::touchesEnded(const ui::TouchSet &touches, const ui::Event *) {
    const auto keepAlive = shared_from_this();
    for (const auto &touch : touches) {
        const auto entry = entryOf(touch.get());
        // For an untracked touch the view is null, and both branches below then send nothing.
        const std::shared_ptr<ui::View> view = entry == touchToView.end() ? nullptr : entry->second;
        const cg::Point location = touch->location(this);
        if (cg::contains(bounds(), location)) {
            if (auto *key = dynamic_cast<KeyboardKey *>(view.get())) {
                // Stored before the action runs so that the action can read it; the point is in
                // the surface's coordinates, not the key's.
                key->touchedAtPosition = location;
                handleControl(view, ui::ControlEvent::TouchUpInside);
            }
        } else {
            handleControl(view, ui::ControlEvent::TouchCancel);
        }
        forget(touch.get());
    }
}

void ForwardingView::touchesCancelled(const ui::TouchSet &touches, const ui::Event *) {
    const auto keepAlive = shared_from_this();
    for (const auto &touch : touches) {
        const auto entry = entryOf(touch.get());
        if (entry == touchToView.end()) {
            continue;
        }
        const std::shared_ptr<ui::View> view = entry->second;
        handleControl(view, ui::ControlEvent::TouchCancel);
        forget(touch.get());
    }
}

void ForwardingView::forget(const ui::Touch *touch) {
    // Looked up again: the action just sent may have reset the map meanwhile.
    if (const auto entry = entryOf(touch); entry != touchToView.end()) {
        touchToView.erase(entry);
    }
}

void ForwardingView::resetTrackedViews() {
    const auto keepAlive = shared_from_this();
    // The entries are taken out first: a cancel action that resets again finds nothing to send twice.
    const auto tracked = std::move(touchToView);
    // A moved-from vector is only guaranteed to be valid, not empty, so it is emptied explicitly
    // before any action runs.
    touchToView.clear();
    for (const auto &[touch, view] : tracked) {
        handleControl(view, ui::ControlEvent::TouchCancel);
    }
}

bool ForwardingView::hasAction(const ui::View &view, unsigned controlEvent, const std::string &name) {
    const auto *control = dynamic_cast<const ui::Control *>(&view);
    if (!control) {
        return false;
    }
    for (const ns::Object *target : control->allTargets()) {
        const auto actions = control->actions(target, controlEvent);
        if (std::find(actions.begin(), actions.end(), name) != actions.end()) {
            return true;
        }
    }
    return false;
}

bool ForwardingView::isBackspaceButton(const ui::View &view) const {
    return hasAction(view, ui::ControlEvent::TouchDown, controller::kBackspaceDownAction);
}

// The marker is bound to touch-cancel, so the lookup must use that event; under touch-down it
// would not be found.
bool ForwardingView::isSpaceButton(const ui::View &view) const {
    return hasAction(view, ui::ControlEvent::TouchCancel, controller::kSpaceMarkerAction);
}

cg::Float ForwardingView::getVelocity(cg::Point initialPoint, cg::Point finalPoint, double time) const {
    // The negated comparison also catches a NaN time, which `time <= 0` would let through.
    if (!(time > 0) || !std::isfinite(time)) {
        return 0;
    }
    const cg::Float dx = finalPoint.x - initialPoint.x;
    const cg::Float dy = finalPoint.y - initialPoint.y;
    // No square root is taken: from (0, 0) to (30, 40) in 0.5 seconds gives 2500 / 0.5 = 5000.
    return (dx * dx + dy * dy) / time;
}

SwipeDirection ForwardingView::getDirectionWithHorizontal(cg::Point initialPoint,
                                                          cg::Point finalPoint) const {
    // Equal x values, as in a purely vertical swipe, count as Right.
    return initialPoint.x > finalPoint.x ? SwipeDirection::Left : SwipeDirection::Right;
}

int ForwardingView::getOffsetForVelocity(cg::Float velocity) const {
    // A speed of 30,000,000 gives a quotient of about 2.41, which is cut to 2 and returned as 3.
    // NaN is replaced first because std::clamp would hand it through to the conversion.
    float quotient = static_cast<float>(velocity) / kVelocityPerOffset;
    if (std::isnan(quotient)) {
        quotient = 0;
    }
    // Clamped before the conversion, so that no value outside an int's range (infinities included) is ever
    // converted; the cap below makes everything from the maximum up equal anyway.
    constexpr float kConvertible = 1e9f;
    quotient = std::clamp(quotient, -kConvertible, kConvertible);
    // The addition cannot overflow after the clamp, and quotients from 19 up all give 20.
    return std::min(static_cast<int>(quotient) + 1, kMaximumOffset);
}

void ForwardingView::performCursorMovement(double currentTime, cg::Point currentLoc) {
    // The first call has nothing to measure from and only sets the starting point. A call at 1.0 s
    // with (0, 0) and one at 1.5 s with (30, 40) add the single sample 5000.
    if (previousTime && cachedLocation) {
        const double elapsed = currentTime - *previousTime;
        if (elapsed > 0 && std::isfinite(elapsed)) {
            VelocityArray.push_back(getVelocity(*cachedLocation, currentLoc, elapsed));
        }
    }
    // Kept even when the sample was skipped, so that after a clock that went back the next speed
    // is measured from the new time.
    cachedLocation = currentLoc;
    previousTime = currentTime;
}

}  // namespace nuvaro
