#pragma once

// The views above the keys, as a keyboard shows them: the suggestion bar idle, with its settings button
// selected, with three suggestions (the typed word quoted on the left), with a host's view beside two
// suggestions, and the in-keyboard text field with typed text; and the open settings panel under the bar,
// over the keys, as the input controller places it (44 points below the bar's top). Each in the light or
// the dark look.
//
// Both scenes start the standard settings store afresh, in memory, with the defaults the keyboard registers
// and "Language" "en", so that they never read or write the user's settings (the text field switches
// auto-capitalisation off). Both set the module-wide selection colour as the input
// controller does for the look, and put it back when they are made.

#include <memory>

#include "Platform/Graphics/Color.h"
#include "Platform/UI/View.h"

namespace nuvaro_snapshot {

inline constexpr double kBarSceneWidth = 320;
inline constexpr double kBarSceneHeight = 268;
// The suggestion bar and the phone keys under it.
inline constexpr double kSettingsSceneWidth = 320;
inline constexpr double kSettingsSceneHeight = 45 + 216;

// What a scene in that look is drawn over: the keyboard's background.
ui::Color barSceneBackground(bool dark);

std::shared_ptr<ui::View> makeBarScene(bool dark);
std::shared_ptr<ui::View> makeSettingsScene(bool dark);

}  // namespace nuvaro_snapshot
