// What a user can reach of the whole keyboard, read from the host-facing controller: the key views of the
// page on screen and the emoji grid of the emoji keyboard's page on screen. The stress run and the keyboard
// fuzz target both press only what these give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "NuvaroKeyboardViewController.h"
#include "emojis/NVEmojiCollectionView.h"
#include "emojis/NVEmoticonKeyboardView.h"

namespace nuvaro_test {

// The key views of the page on screen whose key passes `test` (every key without one), row by row; none
// while the keys are hidden or before the keyboard and its layout are made.
inline std::vector<std::shared_ptr<nuvaro::KeyboardKey>> keyViewsOnScreen(
        nuvaro::NuvaroKeyboardViewController &controller,
        const std::function<bool(const nuvaro::Key &)> &test = nullptr) {
    std::vector<std::shared_ptr<nuvaro::KeyboardKey>> views;
    const auto &keyboard = controller.keyboard;
    const std::intptr_t page = controller.currentMode();
    if (!keyboard || !controller.layout || page < 0 ||
        static_cast<std::size_t>(page) >= keyboard->pages.size() ||
        !keyboard->pages[static_cast<std::size_t>(page)] || !controller.forwardingView ||
        controller.forwardingView->isHidden()) {
        return views;
    }
    for (const auto &row : keyboard->pages[static_cast<std::size_t>(page)]->rows) {
        for (const auto &key : row) {
            if (test && !test(*key)) {
                continue;
            }
            if (auto view = controller.layout->viewForKey(*key)) {
                views.push_back(view);
            }
        }
    }
    return views;
}

// The grid of emojis of the emoji keyboard's page on screen, or null when that page shows none.
inline nuvaro::NVEmojiCollectionView *emojiGridOnScreen(nuvaro::NVEmoticonKeyboardView &panel) {
    auto &pages = *panel.emojiButtonView;
    ui::View *page = pages.itemView(pages.currentItemIndex());
    return page && !page->subviews().empty()
                   ? dynamic_cast<nuvaro::NVEmojiCollectionView *>(page->subviews()[0].get())
                   : nullptr;
}

}  // namespace nuvaro_test
