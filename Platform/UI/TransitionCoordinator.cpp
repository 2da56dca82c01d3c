#include "Platform/UI/TransitionCoordinator.h"

#include <cmath>

#include "Platform/UI/View.h"

namespace ui {

TransitionCoordinator::TransitionCoordinator(cg::Size targetSize, double duration)
    : targetSize_(targetSize), duration_(std::isfinite(duration) && duration > 0 ? duration : 0) {}

bool TransitionCoordinator::animateAlongsideTransition(Step alongside, Step completion) {
    if (alongsideRan_) {
        return false;
    }
    if (alongside) {
        alongside_.push_back(std::move(alongside));
    }
    if (completion) {
        completion_.push_back(std::move(completion));
    }
    return true;
}

void TransitionCoordinator::runAlongsideSteps() {
    if (alongsideRan_) {
        return;
    }
    alongsideRan_ = true;
    // Taken out first: a step may hold the last reference to what gave it.
    const std::vector<Step> steps = std::move(alongside_);
    alongside_.clear();
    for (const Step &step : steps) {
        step(*this);
    }
}

void TransitionCoordinator::scheduleCompletion() {
    if (completionScheduled_) {
        return;
    }
    completionScheduled_ = true;
    std::vector<Step> steps = std::move(completion_);
    completion_.clear();
    if (steps.empty()) {
        return;
    }
    // A coordinator made outside a shared pointer hands its steps a copy of its values.
    std::shared_ptr<const TransitionCoordinator> self = weak_from_this().lock();
    if (!self) {
        self = std::make_shared<TransitionCoordinator>(targetSize_, duration_);
    }
    // The completion of a view animation of the transition's duration: the same timing rule.
    View::animate(duration_, {}, [self = std::move(self), steps = std::move(steps)](bool) {
        for (const Step &step : steps) {
            step(*self);
        }
    });
}

}  // namespace ui
