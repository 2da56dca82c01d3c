#pragma once

// The emoji keyboard as it opens on a phone (375 points wide and 216 high unless given another size): the
// faces page in the light or the dark look, the category bar with the faces highlighted, the "ABC" and
// backspace buttons. The main screen is set to the phone that holds a keyboard of the drawn width, as the
// page scene sets it (a portrait phone of that width, a turned one from 568 points on), because the grid
// counts its columns from the screen's width: a 320-point phone gets 7 columns, a 768-point screen 17.
// Drawn with empty settings: the scene puts the standard settings store in memory, so that neither stored
// recents nor a stored theme change it.

#include <memory>

#include "Platform/UI/View.h"
#include "emojis/NVEmoticonKeyboardView.h"
#include "tools/snapshot/PageScene.h"

namespace nuvaro_snapshot {

inline constexpr double kEmojiSceneWidth = 375;
inline constexpr double kEmojiSceneHeight = 216;

// The root of the scene, as large as the panel it holds; it keeps the main screen set to the panel's phone
// until it goes, so that a scene drawn after it starts from the screen it would have alone.
class EmojiBoard : public ui::View {
  public:
    using View::View;
    std::unique_ptr<SavedScreen> savedScreen;
    std::shared_ptr<nuvaro::NVEmoticonKeyboardView> panel;
};

std::shared_ptr<EmojiBoard> makeEmojiScene(bool dark = false,
                                           cg::Size size = cg::Size{kEmojiSceneWidth, kEmojiSceneHeight});

}  // namespace nuvaro_snapshot
