/*
 * Turns the command line into a SnapshotOptions by walking the arguments against one static table,
 * whose rows check and store their own values. Once every argument is read, the scene is settled
 * from the scene options or, failing those, from options that belong to the whole keyboard. Only
 * then can each given option be checked against that scene, which makes the order of options on
 * the command line irrelevant. Clashes between options come last, and that step also writes the
 * host screen for the whole keyboard. The usage text is printed from the same table, so help and
 * parsing stay in step.
 */
#include "tools/snapshot/SnapshotOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace nuvaro_snapshot {
namespace {

// Accepts a text only when strtod consumes all of it, so "2x" is refused. The empty text needs its
// own test because there the end pointer equals the start, which looks like full use. Infinities
// and NaN are refused too, so callers need only compare ranges.
std::optional<double> number(const std::string &text) {
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// An empty scene list means every scene, which is also true of scene options such as --keys.
// Callers that need a real listing must therefore test `scenes` for emptiness first, as
// parseOptions does.
bool appliesTo(const OptionInfo &option, const std::string &scene) {
    if (option.scenes.empty() || option.choosesScene == scene) {
        return true;
    }
    // Whole words are compared, not substrings, so a scene whose name is part of another cannot
    // match by accident.
    std::istringstream words{std::string(option.scenes)};
    std::string word;
    while (words >> word) {
        if (word == scene) {
            return true;
        }
    }
    return false;
}

// A turned phone is at least this wide, and a 375-point one turned this wide.
constexpr double kLandscapeWidth = 568;
// Used when --landscape comes without --width; for the whole keyboard it must equal the width of a
// turned host screen, or screenOfWidth finds none.
constexpr double kTurnedPhoneWidth = 667;

// The host's screen of the whole keyboard at `width` points, turned or not.
std::optional<ui::HostScreen> screenOfWidth(double width, bool landscape) {
    for (const ui::HostScreen screen :
         {ui::HostScreen::Phone320, ui::HostScreen::Phone375, ui::HostScreen::Phone414,
          ui::HostScreen::Phone375Landscape, ui::HostScreen::Tablet768}) {
        const ui::HostScreenMetrics metrics = ui::hostScreenMetrics(screen);
        const bool turned = metrics.orientation != ui::InterfaceOrientation::Portrait;
        // The width must match exactly, so 376 finds no screen. Without --landscape a turned
        // screen still matches by width alone; with it, upright screens are passed over.
        if (metrics.size.width == width && (!landscape || turned)) {
            return screen;
        }
    }
    return std::nullopt;
}

// Options each usable alone that together ask for no picture; settles the whole keyboard's screen.
std::optional<std::string> contradiction(SnapshotOptions &options) {
    // Tested before the scene is looked at, since the other scenes also take their width from
    // these two options: --landscape --width 375 would otherwise give an upright keyboard.
    if (options.landscape && options.width && *options.width < kLandscapeWidth) {
        return "--landscape takes a width of 568 points or more (a turned phone)";
    }
    if (options.scene != "keyboard") {
        return std::nullopt;
    }
    // Without this test the width's screen would silently overwrite the one --screen stored in the
    // set-up.
    if (options.screenGiven && (options.width || options.landscape)) {
        return "give the host's screen either by --screen or by --width and --landscape";
    }
    if (options.width || options.landscape) {
        const auto screen = screenOfWidth(options.width.value_or(kTurnedPhoneWidth), options.landscape);
        if (!screen) {
            return "the whole keyboard is drawn on the host's screens: --width 320, 375, 414, 667 (a turned "
                   "phone) or 768 (a tablet)";
        }
        // Here the parser changes the options beyond what the rows stored: --width 414 becomes a
        // host screen, and the set-up carries it from then on.
        options.setUp.screen = *screen;
    }
    // Reached only by the whole keyboard. In the settings scene, --press and --shift are already
    // refused by their scene lists.
    if (options.settings && (options.press || options.shift)) {
        return "--press and --shift show keys that the open settings panel covers";
    }
    return std::nullopt;
}

// An option of the host set-up that `./nuvaro type` shares, stored by the set-up's own reader of its value.
template <std::optional<std::string> (*set)(nuvaro_typist::HostSetUp &, const std::string &)>
std::string applySetUp(SnapshotOptions &options, const std::string &value) {
    // The set-up's readers report success as no value, while the table's rows report it as an
    // empty text; this converts one into the other.
    return set(options.setUp, value).value_or("");
}

}  // namespace

double keyboardWidth(const SnapshotOptions &options) {
    // A given width wins over --landscape: with --landscape alone the result is 667, with
    // --landscape --width 736 it is 736.
    return options.width.value_or(options.landscape ? kTurnedPhoneWidth : 375);
}

// Rows hold name, value placeholder, help, chosen scene, served scenes and the storing function.
// That last one is a plain function pointer, so a lambda here cannot capture anything. The table
// is static, which lets parseOptions keep pointers to its rows.
const std::vector<OptionInfo> &optionTable() {
    static const std::vector<OptionInfo> table = {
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
                 // The same flag is set whether the scene ends up as "settings" or "keyboard";
                 // which one it is gets decided after all arguments are read.
                 o.settings = true;
                 return {};
             }},
            {"--page", "N",
             "draw page N of the keyboard (0 to 158, as the pages number them) as laid out on a phone",
             "page", "",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 const auto n = number(v);
                 // Fractions such as 2.5 are refused, and the upper limit keeps the cast to int in
                 // range. Whether the page exists and holds keys is found out later, by
                 // pageHasKeys.
                 if (!n || *n < 0 || *n != std::floor(*n) || *n > 100000) {
                     return "not a page number: " + v;
                 }
                 o.page = static_cast<int>(*n);
                 return {};
             }},
            {"--lang", "en|ar", "the keyboard's language (default en; with --all, only this one)", "",
             "page bar settings keyboard all",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 if (v != "en" && v != "ar") {
                     return "not a language (en or ar): " + v;
                 }
                 o.setUp.language = v;
                 // Kept apart from the language because "en" is also the default, so the value
                 // alone cannot tell whether it was asked for.
                 o.langGiven = true;
                 return {};
             }},
            {"--width", "W",
             "the keyboard's width in points, 100 to 2000 (default 375; from 568 on, landscape); the whole "
             "keyboard takes the host's screens: 320, 375, 414, 667 (turned) or 768 (tablet)",
             "", "page emoji bar settings keyboard",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 const auto w = number(v);
                 // This is the general range only; the whole keyboard narrows it to the host's
                 // screens in contradiction().
                 if (!w || *w < 100 || *w > 2000) {
                     return "not a usable width: " + v + " (100 to 2000 points)";
                 }
                 o.width = *w;
                 return {};
             }},
            {"--landscape", "",
             "a turned phone: the turned screen's width (667 unless --width gives 568 or more) and the "
             "landscape keyboard height",
             "", "page emoji bar settings keyboard",
             [](SnapshotOptions &o, const std::string &) -> std::string {
                 o.landscape = true;
                 return {};
             }},
            {"--dark", "", "the dark look", "", "page emoji bar settings keyboard",
             [](SnapshotOptions &o, const std::string &) -> std::string {
                 o.setUp.dark = true;
                 return {};
             }},
            {"--shift", "enabled|locked",
             "the shift state (default off; on the whole keyboard, as the keyboard comes up)", "",
             "page keyboard",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 if (v == "enabled") {
                     o.shift = nuvaro::ShiftState::Enabled;
                 } else if (v == "locked") {
                     o.shift = nuvaro::ShiftState::Locked;
                 } else {
                     // "off" is not accepted: leaving the option out is how to get it.
                     return "not a shift state (enabled or locked): " + v;
                 }
                 return {};
             }},
            {"--press", "KEY", "show the key with this cap pressed (a letter with its pop-up on a phone)", "",
             "page keyboard",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 if (v.empty()) {
                     return "--press needs a key cap";
                 }
                 // Only emptiness can be tested here, since the keys do not exist until the scene
                 // is laid out; an unknown cap fails there.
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
                 o.setUp.screen = *screen;
                 // Recorded so that contradiction() can tell a chosen screen from the set-up's
                 // default one.
                 o.screenGiven = true;
                 return {};
             }},
            {"--type", "TEXT",
             "type TEXT into the host's field key by key first; the text and the bar are what ./nuvaro type "
             "TEXT prints",
             "", "keyboard",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 if (v.empty()) {
                     return "the text of --type is empty";
                 }
                 o.type = v;
                 return {};
             }},
            {"--autocorrect", "on|off",
             "auto-correction on the whole keyboard, on (default) or off, as ./nuvaro type sets it", "",
             "keyboard", applySetUp<nuvaro_typist::setAutocorrect>},
            {"--field", "KIND",
             "the host's field, as ./nuvaro type sets it up: text (default: capitals at each sentence's "
             "start), email, url, number or password",
             "", "keyboard", applySetUp<nuvaro_typist::setField>},
            {"--return", "KEY", "the field's return key: return (default), next, go, search, done or send",
             "", "keyboard", applySetUp<nuvaro_typist::setReturnKey>},
            {"--theme", "FILE", "the host's theme from a JSON file (KeyboardScene.h names its members)", "",
             "keyboard",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 if (v.empty()) {
                     return "--theme needs a file";
                 }
                 o.theme = v;
                 return {};
             }},
            {"--all", "DIR",
             "write every page of both languages, light and dark, the emoji keyboard and the settings panel "
             "into DIR, named by what they show (narrow pages on an upright phone, wide ones turned)",
             "all", "",
             [](SnapshotOptions &o, const std::string &v) -> std::string {
                 if (v.empty()) {
                     return "--all needs a directory";
                 }
                 o.allDirectory = v;
                 return {};
             }},
    };
    return table;
}

// Stops at the first problem, by which time earlier rows have already stored their values, so
// `options` should not be used after a failure. It should also come in fresh, because an output
// path already in it counts as given.
std::optional<std::string> parseOptions(const std::vector<std::string> &arguments, SnapshotOptions &options) {
    const auto &table = optionTable();
    std::vector<const OptionInfo *> given;
    std::vector<const OptionInfo *> sceneOptions;
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // A leading dash marks an option, so an output file whose name starts with one has to be
        // written as ./-name.png.
        if (argument.empty() || argument[0] != '-') {
            if (!options.output.empty()) {
                return "give one output path";
            }
            options.output = argument;
            continue;
        }
        const auto option = std::find_if(table.begin(), table.end(),
                                         [&](const OptionInfo &s) { return s.name == argument; });
        if (option == table.end()) {
            return "unknown option: " + argument;
        }
        // Flags count too, so --dark --dark is refused.
        if (!seen.insert(option->name).second) {
            return "given twice: " + argument;
        }
        std::string value;
        if (!option->value.empty()) {
            if (i + 1 >= arguments.size()) {
                return argument + " needs a value";
            }
            // The next argument is taken whatever it looks like: in --type --dark, the text typed
            // is "--dark" and the dark look stays off.
            value = arguments[++i];
        }
        if (std::string problem = option->apply(options, value); !problem.empty()) {
            return problem;
        }
        if (!option->choosesScene.empty()) {
            sceneOptions.push_back(&*option);
        }
        given.push_back(&*option);
    }
    if (sceneOptions.size() > 2) {
        return "choose one scene";
    }
    if (sceneOptions.size() == 2) {
        // One of the two may serve the other's scene.
        const OptionInfo &first = *sceneOptions[0];
        const OptionInfo &second = *sceneOptions[1];
        const std::string firstScene(first.choosesScene), secondScene(second.choosesScene);
        // Both orders are tried. For --keyboard --settings, the second option lists "keyboard", so
        // that scene wins; for --settings --keyboard, the branch below finds the same. The
        // emptiness test matters because appliesTo is true for an empty list, and --keys --bar
        // would otherwise pass as the keys scene.
        if (!second.scenes.empty() && appliesTo(second, firstScene)) {
            options.scene = firstScene;
        } else if (!first.scenes.empty() && appliesTo(first, secondScene)) {
            options.scene = secondScene;
        } else {
            return "choose one scene";
        }
    } else if (sceneOptions.size() == 1) {
        options.scene = sceneOptions[0]->choosesScene;
    } else if (std::any_of(given.begin(), given.end(), [](const OptionInfo *option) {
                   return !option->scenes.empty() && appliesTo(*option, "keyboard");
               })) {
        // A state of the keyboard without a scene named: the whole keyboard shows it.
        options.scene = "keyboard";
    }
    // Runs after the scene is settled, so --type with --bar is refused wherever the two stand on
    // the command line.
    for (const OptionInfo *option : given) {
        if (!appliesTo(*option, options.scene)) {
            return std::string(option->name) + " is used only with the " + std::string(option->scenes) +
                   " scene";
        }
    }
    // Of the other options only --scale and --lang get this far with --all, so there are no
    // contradictions left to look for.
    if (options.scene == "all") {
        if (!options.output.empty()) {
            return "--all writes into its directory: give no output path";
        }
        return std::nullopt;
    }
    if (options.output.empty()) {
        return "missing the output path";
    }
    // Comes last because it relies on the settled scene and on all widths and screens having been
    // stored.
    return contradiction(options);
}

std::string usageText() {
    std::string text =
            "Usage: nuvaro_snapshot [OPTIONS] OUT.png\n       nuvaro_snapshot --all DIR [--lang en|ar] "
            "[--scale S]\n";
    for (const OptionInfo &option : optionTable()) {
        std::string left = "  " + std::string(option.name);
        if (!option.value.empty()) {
            left += " " + std::string(option.value);
        }
        // Pads the left column to 24 characters, or to two blanks past a longer one: "  --scale S"
        // grows from 11 to 24, while "  --shift enabled|locked" is already 24 and becomes 26, so
        // its help text starts a little further right.
        left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
        text += left + std::string(option.help) + "\n";
    }
    text += "Without a scene option, an option of the whole keyboard draws it (as --keyboard); with none, "
            "the\n"
            "renderer's test scene is drawn.\n";
    return text;
}

}  // namespace nuvaro_snapshot
