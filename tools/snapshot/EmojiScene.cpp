/*
 * Builds the emoji panel inside a board that also holds the saved screen, so both live equally
 * long.
 */
#include "tools/snapshot/EmojiScene.h"

#include "Platform/Foundation/UserDefaults.h"
#include "emojis/EmojiKeyboardLook.h"

namespace nuvaro_snapshot {

std::shared_ptr<EmojiBoard> makeEmojiScene(bool dark, cg::Size size) {
    ns::UserDefaults::standardInMemory();
    auto board = ui::make<EmojiBoard>(cg::Rect{{0, 0}, size});
    // Saved before the screen changes, which in turn must precede the panel, whose grid takes its
    // columns from the screen's width.
    board->savedScreen = std::make_unique<SavedScreen>();
    setPhoneScreen(size.width);
    board->panel = std::make_shared<nuvaro::NVEmoticonKeyboardView>(cg::Rect{{0, 0}, size});
    board->panel->setDark_mode(dark);
    board->panel->setBackgroundColor(nuvaro::EmojiKeyboardLook::kPanelBackground);
    board->addSubview(board->panel);
    board->layoutIfNeeded();
    return board;
}

}  // namespace nuvaro_snapshot
