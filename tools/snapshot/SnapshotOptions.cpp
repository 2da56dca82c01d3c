#include "tools/snapshot/SnapshotOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace nuvaro_snapshot {
namespace {

std::optional<double> number(const std::string &text) {
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool appliesTo(const OptionSpec &spec, const std::string &scene) {
    if (spec.scenes.empty() || spec.choosesScene == scene) {
        return true;
    }
    std::istringstream words{std::string(spec.scenes)};
    std::string word;
    while (words >> word) {
        if (word == scene) {
            return true;
        }
    }
    return false;
}

}  // namespace

const std::vector<OptionSpec> &optionTable() {
    static const std::vector<OptionSpec> table = {
            {"--scale", "S", "pixels per point, more than 0 and at most 8 (default 2)", "", "",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 const auto s = number(v);
                 if (!s || *s <= 0 || *s > 8) {
                     return "not a usable scale: " + v;
                 }
                 o.scale = *s;
                 return {};
             }},
            {"--keys", "", "draw a row of key views: plain, pressed, with a pop-up, glyphs and a picture",
             "keys", "", [](SnapshotOptions &, const std::string &) -> std::string { return {}; }},
            {"--emoji", "",
             "draw the emoji keyboard as it opens: the faces page, the category bar and its buttons", "emoji",
             "", [](SnapshotOptions &, const std::string &) -> std::string { return {}; }},
            {"--bar", "", "draw the suggestion bar with suggestions over the keyboard's first page", "bar",
             "", [](SnapshotOptions &, const std::string &) -> std::string { return {}; }},
            {"--settings", "",
             "draw the open settings panel under the suggestion bar, over the keys (with --keyboard: open "
             "the "
             "keyboard's own panel)",
             "settings", "keyboard",
             [](SnapshotOptions &o, const std::string &) -> std::string {
                 o.settings = true;
                 return {};
             }},
            {"--page", "N",
             "draw page N of the keyboard (0 to 158, as the pages number them) as laid out on a phone",
             "page", "",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 const auto n = number(v);
                 if (!n || *n < 0 || *n != std::floor(*n) || *n > 100000) {
                     return "not a page number: " + v;
                 }
                 o.page = static_cast<int>(*n);
                 return {};
             }},
            {"--lang", "en|ar", "the keyboard's language (default en)", "", "page bar keyboard",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 if (v != "en" && v != "ar") {
                     return "not a language (en or ar): " + v;
                 }
                 o.lang = v;
                 return {};
             }},
            {"--width", "W",
             "the keyboard's width in points, 100 to 2000 (default 375; from 568 on, landscape)", "",
             "page bar settings",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 const auto w = number(v);
                 if (!w || *w < 100 || *w > 2000) {
                     return "not a usable width: " + v;
                 }
                 o.width = *w;
                 return {};
             }},
            {"--dark", "", "the dark look", "", "page emoji bar settings keyboard",
             [](SnapshotOptions &o, const std::string &) -> std::string {
                 o.dark = true;
                 return {};
             }},
            {"--shift", "enabled|locked", "the shift state (default off)", "", "page",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 if (v == "enabled") {
                     o.shift = nuvaro::ShiftState::Enabled;
                 } else if (v == "locked") {
                     o.shift = nuvaro::ShiftState::Locked;
                 } else {
                     return "not a shift state (enabled or locked): " + v;
                 }
                 return {};
             }},
            {"--press", "KEY", "show the key with this cap pressed", "", "page",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 if (v.empty()) {
                     return "--press needs a key cap";
                 }
                 o.press = v;
                 return {};
             }},
            {"--keyboard", "",
             "draw the whole keyboard as the host-facing controller shows it on a host's screen", "keyboard",
             "", [](SnapshotOptions &, const std::string &) -> std::string { return {}; }},
            {"--screen", "NAME",
             "the host's screen: phone-320, phone-375 (default), phone-414, phone-375-landscape or "
             "tablet-768",
             "", "keyboard",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 const auto screen = ui::hostScreenNamed(v);
                 if (!screen) {
                     return "not a screen: " + v;
                 }
                 o.screen = *screen;
                 return {};
             }},
            {"--type", "TEXT",
             "type TEXT into the host's field key by key first; the bar shows the suggestions after it", "",
             "keyboard",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 o.type = v;
                 return {};
             }},
            {"--theme", "FILE", "the host's theme from a JSON file (KeyboardScene.h names its members)", "",
             "keyboard",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 if (v.empty()) {
                     return "--theme needs a file";
                 }
                 o.theme = v;
                 return {};
             }},
    };
    return table;
}

std::optional<std::string> parseOptions(const std::vector<std::string> &arguments, SnapshotOptions &options) {
    const auto &table = optionTable();
    std::vector<const OptionSpec *> given;
    std::vector<const OptionSpec *> sceneOptions;
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument.empty() || argument[0] != '-') {
            if (!options.output.empty()) {
                return "give one output path";
            }
            options.output = argument;
            continue;
        }
        const auto spec = std::find_if(table.begin(), table.end(),
                                       [&](const OptionSpec &s) { return s.name == argument; });
        if (spec == table.end()) {
            return "unknown option: " + argument;
        }
        if (!seen.insert(spec->name).second) {
            return "given twice: " + argument;
        }
        std::string value;
        if (!spec->value.empty()) {
            if (i + 1 >= arguments.size()) {
                return argument + " needs a value";
            }
            value = arguments[++i];
        }
        if (std::string problem = spec->apply(options, value); !problem.empty()) {
            return problem;
        }
        if (!spec->choosesScene.empty()) {
            sceneOptions.push_back(&*spec);
        }
        given.push_back(&*spec);
    }
    if (sceneOptions.size() > 2) {
        return "choose one scene";
    }
    if (sceneOptions.size() == 2) {
        // One of the two may serve the other's scene.
        const OptionSpec &first = *sceneOptions[0];
        const OptionSpec &second = *sceneOptions[1];
        const std::string firstScene(first.choosesScene), secondScene(second.choosesScene);
        if (!second.scenes.empty() && appliesTo(second, firstScene)) {
            options.scene = firstScene;
        } else if (!first.scenes.empty() && appliesTo(first, secondScene)) {
            options.scene = secondScene;
        } else {
            return "choose one scene";
        }
    } else if (sceneOptions.size() == 1) {
        options.scene = sceneOptions[0]->choosesScene;
    }
    for (const OptionSpec *spec : given) {
        if (!appliesTo(*spec, options.scene)) {
            return std::string(spec->name) + " is used only with the " + std::string(spec->scenes) + " scene";
        }
    }
    if (options.output.empty()) {
        return "missing the output path";
    }
    return std::nullopt;
}

std::string usageText() {
    std::string text = "Usage: nuvaro_snapshot [OPTIONS] OUT.png\n";
    for (const OptionSpec &spec : optionTable()) {
        std::string left = "  " + std::string(spec.name);
        if (!spec.value.empty()) {
            left += " " + std::string(spec.value);
        }
        left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
        text += left + std::string(spec.help) + "\n";
    }
    text += "Without a scene option the renderer's test scene is drawn.\n";
    return text;
}

}  // namespace nuvaro_snapshot
