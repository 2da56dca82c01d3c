/*
 * Sets up the shared appearance values, taking over the palette pointer by move.
 */
#include "Keyboard/View/ExtraView.h"

namespace nuvaro {

ExtraView::ExtraView(std::shared_ptr<const GlobalColors> globalColors, bool darkMode, bool solidColorMode)
    : ui::View(cg::zeroRect()),
      globalColors_(std::move(globalColors)),
      darkMode_(darkMode),
      solidColorMode_(solidColorMode) {}

}  // namespace nuvaro
