#pragma once

// The keyboard's touch surface: one view over the key area whose direct subviews are the key views. Key
// views never take touches themselves: the surface claims every touch inside its bounds, gives it to the
// visible subview nearest to the touch point, and replays the touch's control events on that view by
// invoking the target-action bindings the view carries. Because the nearest view wins, a touch in the gap
// between keys or on the margin of the key area still presses a key.
//
// Events sent (the platform's control-event names; the surface never sends drag-outside or up-outside):
//   - touch-down when a touch begins on a view no other touch holds, then touch-down-repeat for a tap count
//     above 1;
//   - drag-inside while a moving touch stays nearest to its view; drag-exit to the old view and drag-enter
//     to the new one when it moves nearer to another (drag-inside instead of drag-enter when the new view
//     was taken from another touch);
//   - touch-up-inside when a touch ends inside the bounds on a key view (its release point stored in the
//     key's `touchedAtPosition` first), touch-cancel when it ends outside them, when the platform cancels
//     it and, to every held view, on `resetTrackedViews()`.
//
// Tracking. Each tracked touch holds one view, and each view is held by at most one touch: a touch that
// lands on or moves onto a view another touch holds takes it over silently, and the other touch is no
// longer tracked. An untracked touch stays untracked until it ends: its moves and its end send nothing.
// The tracking map holds its touches and views strongly until their entries go.
//
// Lifetimes: an action run from here may drop the surface (a language switch replaces it); the surface
// keeps itself alive until the call that runs the action returns.
//
// Main thread only.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Keyboard/Controller/SwipeDirection.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/View.h"

namespace nuvaro {

class ForwardingView : public ui::View {
  public:
    // The divisor that turns a swipe speed (squared points per second) into a cursor offset, and the
    // largest offset.
    static constexpr float kVelocityPerOffset = 12427039.0f;
    static constexpr int kMaximumOffset = 20;

    // Redraws on resizing, takes several fingers, is transparent; no background colour.
    explicit ForwardingView(cg::Rect frame = {});

    // Speed samples of `performCursorMovement`.
    std::vector<cg::Float> VelocityArray;
    // Kept for hosts; nothing in the keyboard sets these four.
    std::shared_ptr<ns::Timer> timer;
    std::optional<double> startTime;
    bool timerOn = false;
    // The point and time (seconds) of the last sample of `performCursorMovement`.
    std::optional<cg::Point> cachedLocation;
    std::optional<double> previousTime;
    // The tracking map: each tracked touch and the view it holds, in the order the entries were made.
    std::vector<std::pair<std::shared_ptr<ui::Touch>, std::shared_ptr<ui::View>>> touchToView;
    // Kept for hosts; no operation uses them.
    std::optional<cg::Rect> optionsFrame;
    std::optional<double> spaceButtonTimer;
    std::optional<double> backspaceButtonTimer;
    bool previousPosition_Swipable = true;

    // Draws nothing.
    void draw(const cg::Rect &rect) override;
    // The surface itself for a point in its bounds, unless it is hidden, its alpha is exactly 0 or it takes
    // no touches; subviews are never asked.
    ui::View *hitTest(cg::Point point, const ui::Event *event) override;
    void touchesBegan(const ui::TouchSet &touches, const ui::Event *event) override;
    void touchesMoved(const ui::TouchSet &touches, const ui::Event *event) override;
    void touchesEnded(const ui::TouchSet &touches, const ui::Event *event) override;
    void touchesCancelled(const ui::TouchSet &touches, const ui::Event *event) override;

    // Sends every action bound to `view` for `controlEvent` (one event bit), target by target; nothing for
    // no view or a view that is not a control.
    virtual void handleControl(const std::shared_ptr<ui::View> &view, unsigned controlEvent);
    // Whether a control carries the backspace key's touch-down action, or the space key's marker action.
    virtual bool isBackspaceButton(const ui::View &view) const;
    virtual bool isSpaceButton(const ui::View &view) const;
    // The first visible subview (in the order they were added) at the least distance from `position`;
    // none outside the bounds or when every subview is hidden.
    virtual std::shared_ptr<ui::View> findNearestView(cg::Point position) const;
    // 0 inside the rectangle, else the distance to its nearest point.
    virtual cg::Float distanceBetween(const cg::Rect &rect, cg::Point point) const;
    // Cancels every tracked touch on its view and forgets it.
    virtual void resetTrackedViews();
    // Gives `viewToOwn` to `newTouch` (none removes the touch's entry); true when another touch held it.
    virtual bool ownView(const std::shared_ptr<ui::Touch> &newTouch,
                         const std::shared_ptr<ui::View> &viewToOwn);

    // Swipe measurement (nothing in the keyboard swipes yet). The speed is the squared distance per second;
    // a time that is not a positive number has no speed and gives 0.
    virtual cg::Float getVelocity(cg::Point initialPoint, cg::Point finalPoint, double time) const;
    // Left when the swipe ends further left, else right.
    virtual SwipeDirection getDirectionWithHorizontal(cg::Point initialPoint, cg::Point finalPoint) const;
    // 1 plus the whole number of `kVelocityPerOffset` in the speed, at most `kMaximumOffset`; a speed that
    // is not a number counts as 0.
    virtual int getOffsetForVelocity(cg::Float velocity) const;
    // Records a speed sample from the last point and time to these; a sample with no time elapsed since the
    // last one (or a time that went back) is skipped. The point and time are kept in every case.
    virtual void performCursorMovement(double currentTime, cg::Point currentLoc);

  private:
    // The tracking entry of `touch`, or the end.
    std::vector<std::pair<std::shared_ptr<ui::Touch>, std::shared_ptr<ui::View>>>::iterator entryOf(
            const ui::Touch *touch);
    // Removes the tracking entry of `touch`, when it still has one.
    void forget(const ui::Touch *touch);
    // The actions bound to `view` for `controlEvent` include `name`, for some target.
    static bool hasAction(const ui::View &view, unsigned controlEvent, const std::string &name);
};

}  // namespace nuvaro
