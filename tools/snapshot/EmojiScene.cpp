#include "tools/snapshot/EmojiScene.h"

#include "Platform/Foundation/UserDefaults.h"
#include "emojis/EmojiKeyboardLook.h"
#include "emojis/NVEmoticonKeyboardView.h"

namespace nuvaro_snapshot {

std::shared_ptr<ui::View> makeEmojiScene(bool dark, cg::Size size) {
    ns::UserDefaults::standardInMemory();
    auto panel = std::make_shared<nuvaro::NVEmoticonKeyboardView>(cg::Rect{{0, 0}, size});
    panel->setDark_mode(dark);
    panel->setBackgroundColor(nuvaro::EmojiKeyboardLook::kPanelBackground);
    panel->layoutIfNeeded();
    return panel;
}

}  // namespace nuvaro_snapshot
