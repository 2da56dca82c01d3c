// Everything of the emoji keyboard that the user sees as text, picture or colour, in one place.
#pragma once

#include "Platform/Graphics/Color.h"

namespace nuvaro {

struct EmojiKeyboardLook {
    // The button that returns to the letter keys.
    static constexpr const char *kModeChangeTitle = "ABC";
    static constexpr double kModeChangeFontSize = 12;
    // The recents page while there are none.
    static constexpr const char *kNoRecentEmojis = "You have no recent emojis";
    static constexpr double kNoRecentEmojisFontSize = 16;
    // The picture of the backspace button, from the framework's bundle.
    static constexpr const char *kBackspaceImage = "backspace";
    // An emoji in a page's grid.
    static constexpr double kEmojiFontSize = 32;

    // Backgrounds of the controls and the pages in the dark and the light look.
    static constexpr ui::Color kDarkTheme{0, 0, 0, 0.64};
    static constexpr ui::Color kLightTheme{1, 1, 1, 1};
    // The "ABC" title in the dark and the light look (the platform's white and gray). The backspace picture
    // (a template) and the category icons that are drawn as text, not as colour emoji, take the same colour,
    // so that they show on the controls' ground of either look.
    static constexpr ui::Color kModeChangeTitleDark{1, 1, 1, 1};
    static constexpr ui::Color kModeChangeTitleLight{0.5, 0.5, 0.5, 1};
    // The square behind the category button of the page shown.
    static constexpr ui::Color kCategoryHighlight{0, 0, 0, 0.1};
    // `category_highlight_view`, kept for hosts that read it; nothing places it.
    static constexpr ui::Color kCategoryHighlightView{0.3, 0.3, 0.3, 0.3};
    // The emoji keyboard's own background, set by the controller that shows it.
    static constexpr ui::Color kPanelBackground{1, 1, 1, 1};
};

}  // namespace nuvaro
