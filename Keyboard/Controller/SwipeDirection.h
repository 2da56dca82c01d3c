#pragma once

// The horizontal direction of a swipe over the touch surface; the vertical part of a swipe is not told.

namespace nuvaro {

enum class SwipeDirection { Left, Right };

}  // namespace nuvaro
