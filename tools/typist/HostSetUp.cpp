#include "tools/typist/HostSetUp.h"

#include <algorithm>
#include <utility>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Platform/Foundation/UserDefaults.h"

namespace nuvaro_typist {

namespace {

// The in-keyboard field a host makes for a password, in points.
constexpr double kPasswordFieldWidth = 300;
constexpr double kPasswordFieldHeight = 40;
// The platform's dark keyboard appearance.
constexpr int kDarkAppearance = 1;

// The return keys whose pages differ, with the platform's raw return-key types.
constexpr std::pair<const char *, int> kReturnKeys[] = {
        {"return", 0}, {"next", 4}, {"go", 1}, {"search", 6}, {"done", 9}, {"send", 7},
};

}  // namespace

const std::vector<FieldKind> &fieldKinds() {
    // Hosts turn capitals off for addresses, whose letters the keyboard would otherwise capitalise at the
    // start.
    static const std::vector<FieldKind> kinds = {
            {"text", 0, 2, false},   {"email", 7, 0, false},   {"url", 3, 0, false},
            {"number", 4, 2, false}, {"password", 0, 2, true},
    };
    return kinds;
}

std::optional<std::string> setAutocorrect(HostSetUp &setUp, const std::string &value) {
    if (value != "on" && value != "off") {
        return "--autocorrect takes on or off, not \"" + value + "\"";
    }
    setUp.autocorrect = value == "on";
    return std::nullopt;
}

std::optional<std::string> setField(HostSetUp &setUp, const std::string &value) {
    const auto &kinds = fieldKinds();
    const auto kind =
            std::find_if(kinds.begin(), kinds.end(), [&](const FieldKind &k) { return value == k.name; });
    if (kind == kinds.end()) {
        return "no field is \"" + value + "\" (choose text, email, url, number or password)";
    }
    setUp.field = *kind;
    return std::nullopt;
}

std::optional<std::string> setReturnKey(HostSetUp &setUp, const std::string &value) {
    const auto *key = std::find_if(std::begin(kReturnKeys), std::end(kReturnKeys),
                                   [&](const auto &k) { return value == k.first; });
    if (key == std::end(kReturnKeys)) {
        return "no return key is \"" + value + "\" (choose return, next, go, search, done or send)";
    }
    setUp.returnKeyType = key->second;
    return std::nullopt;
}

std::string HostedKeyboard::text() const {
    return passwordField ? passwordField->getText() : host->field().text();
}

HostedKeyboard showKeyboard(const HostSetUp &setUp) {
    // Settings of this run alone, in memory: the user's file is neither read nor, when damaged, moved aside.
    ns::UserDefaults::standardInMemory();
    ns::UserDefaults::standard().setString(nuvaro::controller::kLanguage, setUp.language);
    HostedKeyboard shown;
    const bool turned = ui::hostScreenMetrics(setUp.screen).orientation != ui::InterfaceOrientation::Portrait;
    shown.host = std::make_unique<ui::KeyboardHost>(turned ? ui::HostScreen::Phone375 : setUp.screen);
    if (setUp.dark) {
        // Set quietly: the field is dark before the keyboard shows.
        shown.host->field().keyboardAppearanceValue = kDarkAppearance;
    }
    shown.controller = shown.host->present<nuvaro::NuvaroKeyboardViewController>();
    if (turned) {
        shown.host->setScreen(setUp.screen);
    }
    shown.controller->setIMESettings(nuvaro::NuvaroIMESettings::AUTO_CORRECTION, setUp.autocorrect);
    shown.committed = std::make_shared<CommittedWords>();
    shown.controller->setNuvaroWordCommitDelegate(shown.committed);
    // The host sets its field up; each change reaches the keyboard as a change of the host's document.
    ui::HostTextField &field = shown.host->field();
    field.setAutocapitalizationType(setUp.field.autocapitalization);
    field.setReturnKeyType(setUp.returnKeyType);
    field.setKeyboardType(setUp.field.keyboardType);
    if (setUp.field.password) {
        shown.passwordField = ui::make<nuvaro::TextInputView>(
                cg::makeRect(0, 0, kPasswordFieldWidth, kPasswordFieldHeight));
        shown.passwordField->setIsPasswordProtacted(true);
        shown.controller->setInputTarget(shown.passwordField);
    }
    shown.host->pump();
    return shown;
}

}  // namespace nuvaro_typist
