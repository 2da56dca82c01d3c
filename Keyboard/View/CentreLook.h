#pragma once

// The centre word button's look: its title colour and background while a correction is pending, and
// plain otherwise.
//
// Without a host theme the looks are the built-in ones of SuggestionControllerTable.h. Under a theme the
// plain look keeps the theme's title colour, and the pending look lays the same pending background on the
// bar, which was chosen for the built-in title colour: a theme's light text may vanish on it. The theme's
// text colour stays wherever it reads on that background at 3 : 1 or more; below that the title is black or
// white, whichever reads better, and one of them always reads at 4.5 : 1 or more on any background.

#include <optional>

#include "Platform/Graphics/Color.h"

namespace nuvaro {

struct CentreLook {
    ui::Color title;
    ui::Color background;
};

// The contrast from which the theme's text colour is kept on the pending background: the theme's own choice
// is replaced only where its text would be hard to read.
inline constexpr double kThemeTextKeptFrom = 3.0;

// `themeText` is the theme's title colour, none without a theme; `bar` the colour the button stands on, on
// which the dark look's see-through pending background is laid (its alpha is not read).
CentreLook centreLook(bool pending, bool dark, const std::optional<ui::Color> &themeText,
                      const ui::Color &bar);

}  // namespace nuvaro
