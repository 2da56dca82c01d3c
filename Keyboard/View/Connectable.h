#pragma once

// What a pop-up connector asks of the two outlines it joins: the two points where it attaches on a side,
// the side that is open, and opening a side.

#include <optional>
#include <utility>

#include "Keyboard/Model/DirectionEnum.h"
#include "Platform/Foundation/Object.h"
#include "Platform/Graphics/Geometry.h"

namespace nuvaro {

class Connectable : public virtual ns::Object {
  public:
    virtual ~Connectable() = default;

    // The two ends of the straight line that closes the outline when side `direction` is open, in the
    // implementer's own coordinates, in clockwise order around it.
    virtual std::pair<cg::Point, cg::Point> attachmentPoints(Direction direction) const = 0;
    // The open side; none when the outline is closed.
    virtual std::optional<Direction> attachmentDirection() const = 0;
    // Opens `direction` (none closes the outline).
    virtual void attach(std::optional<Direction> direction) = 0;
};

}  // namespace nuvaro
