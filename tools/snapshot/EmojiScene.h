#pragma once

// The emoji keyboard as it opens on a phone (375 points wide and 216 high unless given another size): the
// faces page in the light or the dark look, the category bar with the faces highlighted, the "ABC" and
// backspace buttons. Drawn with empty settings: the
// scene puts the standard settings store in memory, so that neither stored recents nor a stored theme change
// it.

#include <memory>

#include "Platform/UI/View.h"

namespace nuvaro_snapshot {

inline constexpr double kEmojiSceneWidth = 375;
inline constexpr double kEmojiSceneHeight = 216;

std::shared_ptr<ui::View> makeEmojiScene(bool dark = false,
                                         cg::Size size = cg::Size{kEmojiSceneWidth, kEmojiSceneHeight});

}  // namespace nuvaro_snapshot
