#pragma once

// The coordinator of a size transition, handed to `viewWillTransition(to:with:)`: the controller gives it
// steps to run alongside the transition and steps to run once the transition is over.
//
// Order, as the host that runs the transition (`InputViewController::transitionToSize`) keeps it: the
// controller is told; the view takes its new size; every alongside step runs, in the order given; the view
// is laid out; then, after the transition's duration on the main run loop's clock (on the loop's next step
// for a duration of 0), every completion step runs, in the order given. Steps given after the alongside
// steps have run are refused (`animateAlongsideTransition` returns false and keeps nothing). Each step gets
// the coordinator, to read the target size and the duration. A step may hold what it needs strongly; the
// coordinator drops its steps once they have run.

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Graphics/Geometry.h"

namespace ui {

class TransitionCoordinator : public std::enable_shared_from_this<TransitionCoordinator> {
  public:
    using Step = std::function<void(const TransitionCoordinator &)>;

    TransitionCoordinator(cg::Size targetSize, double duration);

    cg::Size targetSize() const { return targetSize_; }
    double transitionDuration() const { return duration_; }
    bool isAnimated() const { return duration_ > 0; }

    // Either step may be empty. False when the alongside steps have already run.
    bool animateAlongsideTransition(Step alongside, Step completion);

    // For the host running the transition: the alongside steps now, then the completion steps scheduled on
    // the main run loop. Each runs once; later calls do nothing.
    void runAlongsideSteps();
    void scheduleCompletion();

  private:
    cg::Size targetSize_;
    double duration_;
    std::vector<Step> alongside_;
    std::vector<Step> completion_;
    bool alongsideRan_ = false;
    bool completionScheduled_ = false;
};

}  // namespace ui
