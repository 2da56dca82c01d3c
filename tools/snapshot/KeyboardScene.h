#pragma once

// The whole keyboard as the suggestion controller shows it on the keyboard host, with its suggestion bar and
// the word engine of the bundled resources: the controller presented on a screen of the host's presets,
// with its settings kept in memory (the user's stored settings are never read nor written), and, when
// asked, a text typed into the host's field key by key through touches on the window, switching pages and
// shift as a user would, the bar showing what the engine answers after the last key. The scene is the
// controller's view, taken out of the host's window once everything is done; the board keeps the host and
// the controller alive while it is drawn.

#include <memory>
#include <string>

#include "Keyboard/View/NVKeyboardViewController.h"
#include "Platform/UI/KeyboardHost.h"
#include "Platform/UI/View.h"
#include "tools/snapshot/SnapshotOptions.h"

namespace nuvaro_snapshot {

class KeyboardBoard : public ui::View {
  public:
    using View::View;
    // Declared first, destroyed last: the host goes after the controller it shows.
    std::unique_ptr<ui::KeyboardHost> host;
    std::shared_ptr<nuvaro::KeyboardViewController> controller;
};

// The board for `options`; null, with `error` set, when a character of the text has no key.
std::shared_ptr<KeyboardBoard> makeKeyboardBoard(const SnapshotOptions &options, std::string &error);

}  // namespace nuvaro_snapshot
