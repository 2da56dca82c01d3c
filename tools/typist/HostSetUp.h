#pragma once

// The host set-up of the whole keyboard that the type command and the snapshot of a typed text share, so that
// `./nuvaro snapshot --type TEXT` draws the very state whose text and bar `./nuvaro type TEXT` prints.
//
// The keyboard host stands for one of its screens (a 375-point phone, upright, unless the set-up names
// another) and shows the host-facing controller with the word engine of the bundled resources and its
// suggestion queues. Settings live in memory only (the user's stored keyboard settings are never read nor
// written): the set-up's language, and auto-correction on or off as it says. A turned phone's keyboard comes
// up upright and turns with the phone, so that the controller picks its wide pages and its landscape height
// on the turn, as it does on the phone. Then the host sets its field up as an application does for the
// field's kind and return key, which the keyboard is told of as a change of the host's document: it picks its
// page from them and, where the field asks for capitals at a sentence's start (a plain text field, as the
// phone makes it), turns shift on. For a password the host hands the keyboard an in-keyboard field in
// password mode, which takes the typing in place of the host's own field. The words the controller reports as
// committed are collected.
//
// Main thread only, like the host; one set-up at a time, as one host at a time.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Keyboard/View/NuvaroWordCommitDelegate.h"
#include "Keyboard/View/TextInputView.h"
#include "NuvaroKeyboardViewController.h"
#include "Platform/UI/KeyboardHost.h"

namespace nuvaro_typist {

// A kind of field as a host application sets it up: the platform's raw keyboard type and auto-
// capitalisation type.
struct FieldKind {
    const char *name;
    int keyboardType;
    int autocapitalization;
    // The typing goes to an in-keyboard field in password mode.
    bool password;
};

// text (the default), email, url, number, password.
const std::vector<FieldKind> &fieldKinds();

struct HostSetUp {
    std::string language = "en";
    bool autocorrect = true;
    ui::HostScreen screen = ui::HostScreen::Phone375;
    FieldKind field = fieldKinds().front();
    // The platform's raw return-key type.
    int returnKeyType = 0;
    // The host's field asks for the dark keyboard appearance.
    bool dark = false;
};

// The values of the options both commands take for the set-up, stored into `setUp`; each gives the problem
// with the value ("--autocorrect takes on or off, not ...", "no field is ...", "no return key is ...",
// naming the values to choose from), or none.
std::optional<std::string> setAutocorrect(HostSetUp &setUp, const std::string &value);
std::optional<std::string> setField(HostSetUp &setUp, const std::string &value);
std::optional<std::string> setReturnKey(HostSetUp &setUp, const std::string &value);

class CommittedWords : public nuvaro::NuvaroWordCommitDelegate {
  public:
    void didCommitWord(const std::string &word) override { words.push_back(word); }
    std::vector<std::string> words;
};

// The keyboard on its host, set up. The members go in reverse order: the host after the controller it shows.
struct HostedKeyboard {
    std::unique_ptr<ui::KeyboardHost> host;
    std::shared_ptr<nuvaro::NuvaroKeyboardViewController> controller;
    // Set for a password field only.
    std::shared_ptr<nuvaro::TextInputView> passwordField;
    std::shared_ptr<CommittedWords> committed;

    // What the host gets: the text of the host's field, or the password the in-keyboard field holds.
    std::string text() const;
};

// Shows the keyboard on a new host as `setUp` says (see above); every queue has run when it returns.
HostedKeyboard showKeyboard(const HostSetUp &setUp);

}  // namespace nuvaro_typist
