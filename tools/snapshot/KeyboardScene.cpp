#include "tools/snapshot/KeyboardScene.h"

#include <json/reader.h>

#include <exception>
#include <fstream>
#include <sstream>

#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/NVSuggestionsBanner.h"
#include "NuvaroKeyboardViewController.h"
#include "tools/typist/HostSetUp.h"
#include "tools/typist/Typist.h"

namespace nuvaro_snapshot {

namespace {

using nuvaro::KeyboardViewController;

// Larger theme files are refused unread.
constexpr std::streamoff kThemeFileLimit = 64 * 1024;

// The view of the key on the shown page whose cap, in either case, is `cap`; null when none has it.
std::shared_ptr<nuvaro::KeyboardKey> shownKeyWithCap(const KeyboardViewController &controller,
                                                     const std::string &cap) {
    const nuvaro::Keyboard &keyboard = *controller.keyboard;
    const std::intptr_t page = controller.currentMode();
    if (!controller.layout || page < 0 || static_cast<std::size_t>(page) >= keyboard.pages.size() ||
        !keyboard.pages[static_cast<std::size_t>(page)]) {
        return nullptr;
    }
    for (const auto &row : keyboard.pages[static_cast<std::size_t>(page)]->rows) {
        for (const auto &key : row) {
            if (key->keyCapForCase(false) == cap || key->keyCapForCase(true) == cap) {
                return controller.layout->viewForKey(*key);
            }
        }
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<nuvaro::KeyboardThemeModel> readThemeFile(const std::string &path, std::string &error) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "cannot read the theme file " + path;
        return nullptr;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || size > kThemeFileLimit) {
        error = "the theme file " + path + " is larger than 64 KiB";
        return nullptr;
    }
    file.seekg(0);
    std::ostringstream text;
    text << file.rdbuf();
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string json = text.str();
    Json::Value root;
    std::string problem;
    bool parsed = false;
    try {
        parsed = reader->parse(json.data(), json.data() + json.size(), &root, &problem);
    } catch (const std::exception &exception) {  // the reader throws when nesting passes its limit
        problem = exception.what();
    }
    if (!parsed || !root.isObject()) {
        error = "the theme file " + path + " is not a JSON object" + (problem.empty() ? "" : ": " + problem);
        return nullptr;
    }
    const char *const colours[] = {
            "keyboardBackgroundColor", "keyColor",     "suggestionBarColor", "suggestionDividerColor",
            "suggestionTextColor",     "keyTextcolor", "keyBorderColor",     "keyUnderLinecolor"};
    std::vector<std::string> values;
    for (const char *name : colours) {
        if (!root[name].isString()) {
            error = std::string("the theme file ") + path + " has no colour text \"" + name + "\"";
            return nullptr;
        }
        values.push_back(root[name].asString());
    }
    const Json::Value dark = root.get("isThemeDarkType", false);
    if (!dark.isBool()) {
        error = "the theme file " + path + " gives \"isThemeDarkType\" as no Boolean";
        return nullptr;
    }
    return std::make_shared<nuvaro::KeyboardThemeModel>(values[0], values[1], values[2], values[3], values[4],
                                                        values[5], values[6], values[7], dark.asBool());
}

std::shared_ptr<KeyboardBoard> makeKeyboardBoard(const SnapshotOptions &options, std::string &error) {
    std::shared_ptr<nuvaro::KeyboardThemeModel> theme;
    if (options.theme && !(theme = readThemeFile(*options.theme, error))) {
        return nullptr;
    }
    // The highlight colour turns dark with a dark field; it is put back once the scene is made.
    const ui::Color selected = nuvaro::KSelectedColor;
    // The host set up as `./nuvaro type` sets it up, so that the picture shows what that command prints.
    nuvaro_typist::HostedKeyboard shown = nuvaro_typist::showKeyboard(options.setUp);
    const std::unique_ptr<ui::KeyboardHost> &host = shown.host;
    const std::shared_ptr<KeyboardViewController> controller = shown.controller;
    if (theme) {
        controller->themeChangeAccordingly(theme);
        host->pump();
    }
    if (options.type) {
        nuvaro_typist::Typist typist(*host, *controller);
        if (!typist.type(*options.type, error)) {
            nuvaro::KSelectedColor = selected;
            return nullptr;
        }
        // The last pop-up goes as it would on the phone.
        host->advance(1);
    }
    if (options.shift) {
        controller->setShiftState(*options.shift);
        host->pump();
    }
    if (options.press) {
        const auto pressed = shownKeyWithCap(*controller, *options.press);
        if (!pressed) {
            error = "no key with the cap \"" + *options.press + "\" on the keyboard's page " +
                    std::to_string(controller->currentMode());
            nuvaro::KSelectedColor = selected;
            return nullptr;
        }
        // A finger held on the key: the key down, its pop-up up, nothing typed until it lifts.
        host->touchDown(ui::KeyboardHost::centerOf(*pressed));
    }
    if (options.settings) {
        // As the bar's settings button opens it: the button selected, the panel over the keys.
        if (auto *bar = dynamic_cast<nuvaro::NVSuggestionsBanner *>(controller->bannerView.get())) {
            bar->openSettings(*bar->settingsButton);
        }
        controller->toggleSettings(false);
        host->pump();
    }
    // One more layout pass, as the phone runs many: the stored theme reaches every view.
    controller->view().setNeedsLayout();
    host->pump();
    const std::shared_ptr<ui::View> view = controller->viewPointer();
    auto board = ui::make<KeyboardBoard>(cg::Rect{{0, 0}, view->frame().size});
    view->removeFromSuperview();
    view->setFrame(cg::Rect{{0, 0}, view->frame().size});
    board->addSubview(view);
    board->shown = std::move(shown);
    nuvaro::KSelectedColor = selected;
    return board;
}

}  // namespace nuvaro_snapshot
