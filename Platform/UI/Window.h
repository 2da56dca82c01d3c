#pragma once

// The window: the root of a view tree, the place where touches enter.
//
// A touch begins where the window's hit test finds a view (front-most first; hidden, transparent and
// non-interactive views are skipped, see View.h); that view receives `touchesBegan` and every later phase of
// the touch, wherever the touch moves, until it ends or is cancelled. A touch that begins where no view
// takes it is never delivered. When several touches change in one call they are grouped by view, in the
// order the touches were given, and each view receives one call with its touches. `Touch::location(in:)`
// works for any view of the tree. The window also runs the layout and display passes when asked.

#include <memory>
#include <utility>
#include <vector>

#include "Platform/UI/View.h"

namespace ui {

class Window : public View {
  public:
    using View::View;

    // One touch.
    std::shared_ptr<Touch> beginTouch(cg::Point location, int tapCount = 1);
    void moveTouch(const std::shared_ptr<Touch> &touch, cg::Point location);
    void endTouch(const std::shared_ptr<Touch> &touch, cg::Point location);
    void cancelTouch(const std::shared_ptr<Touch> &touch);

    // Several touches in one event: new touches are made with `makeTouch` and sent with phase Began.
    std::shared_ptr<Touch> makeTouch(cg::Point location, int tapCount = 1);
    void sendTouches(TouchPhase phase, const std::vector<std::pair<std::shared_ptr<Touch>, cg::Point>> &changes);
    // Cancels every touch in progress (as the platform does when, say, the keyboard is taken away).
    void cancelAllTouches();

    std::size_t activeTouchCount() const { return active_.size(); }

  private:
    std::vector<std::shared_ptr<Touch>> active_;
    std::uint64_t nextIdentity_ = 1;
};

}  // namespace ui
