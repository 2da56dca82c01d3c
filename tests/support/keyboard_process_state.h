// The settings and module-wide values a keyboard starts from. Every run of the whole keyboard that makes
// one keyboard after another in a process (the stress run, the keyboard fuzz target) puts them back first,
// so that nothing of an earlier keyboard carries over.
#pragma once

#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/NVKeyboardViewController.h"
#include "Platform/AudioToolbox/SystemSound.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Layer.h"
#include "emojis/NewWordTriggers.h"

namespace nuvaro_test {

inline void resetKeyboardProcessState() {
    ns::UserDefaults::standard().reset(std::nullopt);
    audio::clearPlayedSystemSounds();
    ca::Transaction::resetForTesting();
    nuvaro::newWordTriggers().replaceRecents({});
    nuvaro::KTextInputMode = false;
    nuvaro::previousAutoCapMode = false;
    nuvaro::KSelectedColor = ui::Color::rgba(233.0 / 255.0, 233.0 / 255.0, 237.0 / 255.0, 1.0);
}

}  // namespace nuvaro_test
