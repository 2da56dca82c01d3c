#pragma once

// The whole keyboard as the host-facing controller shows it on the keyboard host, with its suggestion bar and
// the word engine of the bundled resources: the controller presented on a screen of the host's presets and
// set up by the host set-up `./nuvaro type` uses (tools/typist/HostSetUp.h: settings in memory, the user's
// stored settings never read nor written; auto-correction on unless --autocorrect off; a field of the kind
// --field gives, a plain text field that asks for capitals by default, with the return key --return gives),
// in the options' language and look (the dark look is the host field's), with the host's theme from a file
// when one is given, and, when asked, a text typed into the host's field key by key through touches on the
// window, switching pages and shift as a user would (the bar then shows what the engine answers after the
// last key, as `./nuvaro type` prints it), then the shift state set and a key held down (its pop-up showing)
// when asked, or the settings panel opened from the bar. The screen is a turned phone's for --landscape and
// the one of the given width for --width. The scene is the controller's view, taken out of the host's window
// once everything is done; the board keeps the host and the controller alive while it is drawn.
//
// A theme file is a JSON object with the theme's eight colours as strings under the theme's property names
// ("keyboardBackgroundColor", "keyColor", "suggestionBarColor", "suggestionDividerColor",
// "suggestionTextColor", "keyTextcolor", "keyBorderColor", "keyUnderLinecolor") and, optionally, the Boolean
// "isThemeDarkType"; at most 64 KiB.

#include <memory>
#include <string>

#include "Keyboard/Controller/KeyboardViewController.h"
#include "Platform/UI/KeyboardHost.h"
#include "Platform/UI/View.h"
#include "tools/snapshot/SnapshotOptions.h"
#include "tools/typist/HostSetUp.h"

namespace nuvaro_snapshot {

class KeyboardBoard : public ui::View {
  public:
    using View::View;
    // The keyboard on its host as the set-up made it (the host goes after the controller it shows).
    nuvaro_typist::HostedKeyboard shown;
};

// The board for `options`; null, with `error` set, when the theme file cannot be read, a character of the
// text has no key or no key of the shown page has the pressed cap.
std::shared_ptr<KeyboardBoard> makeKeyboardBoard(const SnapshotOptions &options, std::string &error);

// The theme in the file at `path`; null, with `error` set, when the file cannot be read or is not a theme.
std::shared_ptr<nuvaro::KeyboardThemeModel> readThemeFile(const std::string &path, std::string &error);

}  // namespace nuvaro_snapshot
