#pragma once

// A display link: a run-loop source that fires once per display refresh. The display refreshes 60 times a
// second on a fixed grid of the run loop's clock (frame k at k * 1 000 000 / 60 microseconds, rounded
// down), so a link added between two refreshes first fires at the next one. Like a timer, a link with a
// target fires only while the target lives and invalidates itself once it is gone; it runs in the modes it
// was added for (the keyboard's poll uses the default mode only).

#include <functional>
#include <memory>
#include <string>

#include "Platform/Foundation/RunLoop.h"

namespace ca {

class DisplayLink : public ns::RunLoopSource {
  public:
    using Action = std::function<void(DisplayLink &)>;
    static constexpr int kFramesPerSecond = 60;

    static std::shared_ptr<DisplayLink> make(Action action, ns::WeakRef target = {},
                                             std::string selector = {});

    void add(ns::RunLoop &loop, ns::RunLoop::Mode mode) { loop.add(shared_from_this(), mode); }
    const std::string &selector() const { return selector_; }

    // The first refresh strictly after `time`.
    static ns::Microseconds nextRefreshAfter(ns::Microseconds time);

  private:
    struct Key {
        explicit Key() = default;
    };

  public:
    // Made only through `make`, so that every link is shared.
    DisplayLink(Key, Action action, ns::WeakRef target, std::string selector);

  protected:
    ns::Microseconds firstFireTime(ns::Microseconds now) const override;
    std::optional<ns::Microseconds> nextFireTime(ns::Microseconds scheduled,
                                                 ns::Microseconds now) const override;
    bool perform() override;
    void dropAction() override;

  private:
    ns::SourceAction<DisplayLink> action_;
    std::string selector_;
};

}  // namespace ca
