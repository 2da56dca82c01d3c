#pragma once

// The renderer's test scene, which the snapshot command draws when no option names another: a few keys with
// shadows and labels (Latin, Arabic, emoji, one that must shrink), a raised pop-up, glyphs drawn by a
// view's own drawing and by shape layers, and a hidden view that must not show.

#include <memory>

#include "Platform/UI/View.h"

namespace nuvaro_snapshot {

// The scene's size in points.
inline constexpr double kSceneWidth = 390;
inline constexpr double kSceneHeight = 216;

std::shared_ptr<ui::View> makeTestScene();

}  // namespace nuvaro_snapshot
