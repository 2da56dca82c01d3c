#pragma once

// The "did my bounds change" test of the views that rebuild their drawing only for new bounds: an empty
// rectangle (zero width or height) never counts, and neither do bounds equal to the last ones taken.

#include <optional>

#include "Platform/Graphics/Geometry.h"

namespace nuvaro {

// True, and `last` takes `bounds`, when `bounds` are non-empty and differ from `last` (origin included).
inline bool takeNewBounds(std::optional<cg::Rect> &last, const cg::Rect &bounds) {
    if (bounds.size.width == 0 || bounds.size.height == 0) {
        return false;
    }
    if (last && *last == bounds) {
        return false;
    }
    last = bounds;
    return true;
}

}  // namespace nuvaro
