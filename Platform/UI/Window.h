#pragma once

// The window: the root of a view tree, the place where touches enter, and the one that runs the tree's
// layout and display passes.
//
// A touch begins where the window's hit test finds a view (front-most first; hidden, transparent and
// non-interactive views are skipped, see View.h); that view receives `touchesBegan` and every later phase of
// the touch, wherever the touch moves, until it ends or is cancelled. A touch that begins where no view
// takes it is never delivered. When several touches change in one call they are grouped by view, in the
// order the touches were given, and each view receives one call with its touches. `Touch::location(in:)`
// works for any view of the tree.
//
// Passes. `runPendingPasses()` places the hosted input view (below), runs the layout pass over the whole
// tree, and repeats both while the placement changes something (a layout that writes a new height into the
// input view's constraint gets its new frame and a second pass), at most `kLayoutIterationLimit` times; then,
// when a drawing context is attached, it runs the display pass into it. Every live window runs its passes
// after each step of the main run loop (RunLoop.h: each firing, each batch of main-queue blocks, the end of
// `runPending()` and `advance()`), windows in the order they were made; and a window runs its own after each
// call that delivers touches, once the outermost such call has delivered them. A pass never starts inside
// another pass of the same window: what a pass asks for waits for the next one. Under the manual clock
// this is as deterministic as the clock itself.
//
// Hosted input view. The window may host one input view (the keyboard's root view), which it adds as a
// subview. While that view is still its subview, every pass sets the view's frame to the window's full width
// with its bottom edge on the window's bottom edge, as high as the view's own constant height constraint
// says (an active, required height constraint that the view holds, whose first item is the view and which
// has no second item; the last one added when there are several), or as its current frame when it has none.
// A view that has been removed from the window is no longer placed.

#include <memory>
#include <utility>
#include <vector>

#include "Platform/UI/Context.h"
#include "Platform/UI/View.h"

namespace ui {

class Window : public View {
  public:
    explicit Window(cg::Rect frame = {});
    ~Window() override;

    // One touch.
    std::shared_ptr<Touch> beginTouch(cg::Point location, int tapCount = 1);
    void moveTouch(const std::shared_ptr<Touch> &touch, cg::Point location);
    void endTouch(const std::shared_ptr<Touch> &touch, cg::Point location);
    void cancelTouch(const std::shared_ptr<Touch> &touch);

    // Several touches in one event: new touches are made with `makeTouch` and sent with phase Began.
    std::shared_ptr<Touch> makeTouch(cg::Point location, int tapCount = 1);
    void sendTouches(TouchPhase phase,
                     const std::vector<std::pair<std::shared_ptr<Touch>, cg::Point>> &changes);
    // Cancels every touch in progress (as the platform does when, say, the keyboard is taken away).
    void cancelAllTouches();

    std::size_t activeTouchCount() const { return active_.size(); }

    // Passes (see above).
    void runPendingPasses();
    // The context the display pass draws into; none (the default) keeps the display marks waiting.
    void setDisplayContext(std::shared_ptr<cg::Context> context) { displayContext_ = std::move(context); }
    const std::shared_ptr<cg::Context> &displayContext() const { return displayContext_; }

    // The hosted input view (see above); none stops hosting (the view stays a subview).
    void setHostedInputView(const std::shared_ptr<View> &view);
    // The hosted view while it is still a subview of this window, else null.
    View *hostedInputView() const;
    // The frame the hosted input view gets at the next pass (its current one when there is none).
    cg::Rect hostedInputViewFrame() const;

  private:
    // True when the hosted input view's frame changed.
    bool placeHostedInputView();

    std::vector<std::shared_ptr<Touch>> active_;
    std::uint64_t nextIdentity_ = 1;
    std::shared_ptr<cg::Context> displayContext_;
    std::weak_ptr<View> hostedInputView_;
    bool inPasses_ = false;
    int touchDepth_ = 0;
};

}  // namespace ui
