#pragma once

// Touches and the event that carries them. A touch keeps its identity for its whole life (began to ended
// or cancelled), its tap count, its phase and its location in the window; `location(in:)` converts that to
// a view's coordinates. The view that took the touch at its beginning is held weakly: a view that goes
// away while touched simply receives nothing more.

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Graphics/Geometry.h"

namespace ui {

class View;
class Window;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

class Touch {
  public:
    Touch(std::uint64_t identity, int tapCount, cg::Point windowLocation)
        : identity_(identity), tapCount_(tapCount), location_(windowLocation), previous_(windowLocation) {}

    std::uint64_t identity() const { return identity_; }
    int tapCount() const { return tapCount_; }
    TouchPhase phase() const { return phase_; }
    // In `view`'s coordinates; with no view, in the window's.
    cg::Point location(const View *view) const;
    cg::Point previousLocation(const View *view) const;
    // The view that took the touch; null once it has gone away.
    std::shared_ptr<View> view() const { return view_.lock(); }

  private:
    friend class Window;
    std::uint64_t identity_;
    int tapCount_;
    TouchPhase phase_ = TouchPhase::Began;
    cg::Point location_;
    cg::Point previous_;
    std::weak_ptr<View> view_;
};

using TouchSet = std::vector<std::shared_ptr<Touch>>;

class Event {
  public:
    TouchSet allTouches;
    double timestamp = 0;
};

}  // namespace ui
