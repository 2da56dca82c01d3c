/*
 * Computes each firing from the fixed refresh grid rather than from the previous firing, so
 * rounding errors do not add up, and leaves running and dropping the action to action_.
 */
#include "Platform/QuartzCore/DisplayLink.h"

#include <algorithm>

namespace ca {

namespace {
ns::Microseconds refreshTime(ns::Microseconds frame) {
    return frame * 1000000 / DisplayLink::kFramesPerSecond;
}
}  // namespace

ns::Microseconds DisplayLink::nextRefreshAfter(ns::Microseconds time) {
    if (time < 0) return 0;
    // Both divisions round down, so this guess can fall short: 16666 gives frame 0, and the loop
    // steps past 0 and 16666 to 33333.
    ns::Microseconds frame = time * kFramesPerSecond / 1000000;
    while (refreshTime(frame) <= time) ++frame;
    return refreshTime(frame);
}

DisplayLink::DisplayLink(Key, Action action, ns::WeakRef target, std::string selector)
    : action_(std::move(action), std::move(target)), selector_(std::move(selector)) {}

std::shared_ptr<DisplayLink> DisplayLink::make(Action action, ns::WeakRef target, std::string selector) {
    return std::make_shared<DisplayLink>(Key(), std::move(action), std::move(target), std::move(selector));
}

ns::Microseconds DisplayLink::firstFireTime(ns::Microseconds now) const {
    return nextRefreshAfter(now);
}

std::optional<ns::Microseconds> DisplayLink::nextFireTime(ns::Microseconds scheduled,
                                                          ns::Microseconds now) const {
    // A late link skips missed refreshes: scheduled 16666 with now 50000 gives 66666.
    return nextRefreshAfter(std::max(scheduled, now));
}

bool DisplayLink::perform() {
    return action_.run(*this);
}

void DisplayLink::dropAction() {
    action_.drop();
}

}  // namespace ca
