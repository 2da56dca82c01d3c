#pragma once

// A small board of real key views in the light look: letter keys, a pressed key, a key showing its pop-up
// over the row above (the row above is added after it, so only the pop-up's raised z-position puts it in
// front), the shift glyph with its lock bar, backspace, the globe, text keys and a picture key.

#include <memory>

#include "Platform/UI/View.h"

namespace nuvaro_snapshot {

inline constexpr double kKeySceneWidth = 320;
inline constexpr double kKeySceneHeight = 170;

std::shared_ptr<ui::View> makeKeyScene();

}  // namespace nuvaro_snapshot
