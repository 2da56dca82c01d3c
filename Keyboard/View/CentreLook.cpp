/*
 * Picks the centre button's title and background from the pending flag, the dark flag and an
 * optional theme colour, keeping no state between calls.
 */
#include "Keyboard/View/CentreLook.h"

#include "Keyboard/View/SuggestionControllerTable.h"

namespace nuvaro {

namespace {

// The title that reads on a theme's pending background: the theme's own where it reads well enough.
ui::Color themedPendingTitle(const ui::Color &themeText, const ui::Color &background, const ui::Color &bar) {
    // Contrast is measured against the blend with the bar, since that is what the eye sees behind
    // the title.
    const ui::Color seen = background.over(bar);
    if (ui::Color::contrastRatio(themeText, seen) >= kThemeTextKeptFrom) {
        return themeText;
    }
    const ui::Color black = ui::Color::blackColor();
    const ui::Color white = ui::Color::whiteColor();
    // A tie goes to black.
    return ui::Color::contrastRatio(black, seen) >= ui::Color::contrastRatio(white, seen) ? black : white;
}

}  // namespace

CentreLook centreLook(bool pending, bool dark, const std::optional<ui::Color> &themeText,
                      const ui::Color &bar) {
    if (!pending) {
        return {themeText.value_or(ui::Color::whiteColor()), ui::Color::clearColor()};
    }
    const ui::Color background =
            dark ? suggestion::pendingBackgroundDark() : suggestion::pendingBackgroundLight();
    if (!themeText) {
        return {suggestion::pendingTitleColor(), background};
    }
    // The blend serves the contrast test only; the background returned here is still the unblended
    // one.
    return {themedPendingTitle(*themeText, background, bar), background};
}

}  // namespace nuvaro
