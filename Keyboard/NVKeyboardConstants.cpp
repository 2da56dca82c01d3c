/*
 * Answers lookups of bar heights, the settings table's colours and the setting defaults as JSON.
 * Each colour is a function-local static, built on the first call and then returned by reference,
 * so callers share one object. Heights and defaults are read from constant tables.
 */
#include "Keyboard/NVKeyboardConstants.h"

namespace nuvaro {

std::optional<cg::Float> metric(std::string_view name) {
    struct Metric {
        std::string_view name;
        cg::Float height;
    };
    static constexpr Metric metrics[] = {{"topBanner", 45}, {"topBar", 55}, {"customView", 226}};
    // "topBar" fails the first entry, matches the second and returns 55; "topbar" matches none and
    // ends at nullopt.
    for (const Metric &entry : metrics) {
        if (entry.name == name) return entry.height;
    }
    return std::nullopt;
}

const ui::Color &cellBackgroundColorDark() {
    static const ui::Color color = ui::Color::rgba(0, 0, 0, 0.64);
    return color;
}

const ui::Color &cellBackgroundColorLight() {
    static const ui::Color color = ui::Color::rgba(1, 1, 1, 1);
    return color;
}

const ui::Color &cellLabelColorDark() {
    static const ui::Color color = ui::Color::whiteColor();
    return color;
}

const ui::Color &cellLabelColorLight() {
    static const ui::Color color = ui::Color::blackColor();
    return color;
}

const ui::Color &cellLongLabelColorDark() {
    static const ui::Color color = ui::Color::white(1, 0.5);
    return color;
}

const ui::Color &cellLongLabelColorLight() {
    static const ui::Color color = ui::Color::grayColor();
    return color;
}

const ui::Color &cellSectionIndexColorDark() {
    static const ui::Color color = ui::Color::white(1, 0.5);
    return color;
}

const ui::Color &cellSectionIndexColorBright() {
    static const ui::Color color = ui::Color::grayColor();
    return color;
}

Json::Value settingDefaultsDictionary() {
    // Starting as an object keeps the result `{}` rather than null should the table ever be empty.
    Json::Value values(Json::objectValue);
    for (const SettingDefault &setting : settingDefaults) values[setting.key] = setting.value;
    return values;
}

}  // namespace nuvaro
