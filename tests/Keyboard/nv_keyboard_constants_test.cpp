/*
 * Pins down what the keyboard's settings share by name: bar heights, the text of the stored keys,
 * their registered defaults, the enum that maps onto those keys, and the settings table colours. A
 * setting travels from an enum case through settingKey() to a key string, and from there into a
 * ns::UserDefaults store that falls back to settingDefaultsDictionary(). The stores are built
 * around a local NotificationCenter, declared first so that it outlives them. Defaults have to be
 * registered before a read that expects them.
 */
#include "Keyboard/NVKeyboardConstants.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "Keyboard/View/NuvaroIMESettings.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "tests/support/temp_dir.h"

namespace nuvaro {
namespace {

using nuvaro_test::TempDir;

// Lookup is by exact text: a different capital ("TopBar") or a trailing space ("topBar ") misses.
// A miss is nullopt, not 0, so a caller can tell an unknown bar from a flat one.
TEST(MetricTest, KnowsExactlyTheThreeBars) {
    struct Case {
        const char *name;
        std::optional<double> height;
    };
    const Case cases[] = {
            {"topBanner", 45},         {"topBar", 55},
            {"customView", 226},       {"TopBar", std::nullopt},
            {"topBar ", std::nullopt}, {"", std::nullopt},
            {"metrics", std::nullopt},
    };
    for (const Case &c : cases) EXPECT_EQ(metric(c.name), c.height) << c.name;
}

// These strings are what values are stored under, so changing one would leave existing values
// behind under the old text. kArabic and kEnglish are the exceptions to the test's name: their
// text has no leading k.
TEST(SettingKeysTest, EachKeyIsSpelledLikeItsName) {
    EXPECT_STREQ(kAutoCapitalization, "kAutoCapitalization");
    EXPECT_STREQ(kPeriodShortcut, "kPeriodShortcut");
    EXPECT_STREQ(kKeyboardClicks, "kKeyboardClicks");
    EXPECT_STREQ(kSmallLowercase, "kSmallLowercase");
    EXPECT_STREQ(kWordSuggestions, "kWordSuggestions");
    EXPECT_STREQ(kAutoCorrection, "kAutoCorrection");
    EXPECT_STREQ(kIsNumberType, "kIsNumberType");
    EXPECT_STREQ(kPreviousAutoCapMode, "kPreviousAutoCapMode");
    EXPECT_STREQ(kArabic, "Arabic");
    EXPECT_STREQ(kEnglish, "English");
}

TEST(SettingKeysTest, FreshStoreReadsTheRegisteredDefaults) {
    ns::NotificationCenter center;
    ns::UserDefaults defaults(center);
    defaults.registerDefaults(settingDefaultsDictionary());
    struct Case {
        const char *key;
        bool value;
    };
    const Case cases[] = {
            {kAutoCapitalization, true}, {kPeriodShortcut, true},  {kKeyboardClicks, false},
            {kSmallLowercase, true},     {kWordSuggestions, true}, {kAutoCorrection, false},
            {kIsNumberType, false},
    };
    // boolForKey() answers false both for a stored false and for a missing key, which is why
    // kIsNumberType passes here although it has no default. The objectForKey() checks below tell
    // the two apart.
    for (const Case &c : cases) EXPECT_EQ(defaults.boolForKey(c.key), c.value) << c.key;
    // The number-field state and the record of capitals a field switched off are never registered: they are
    // absent, not false.
    EXPECT_EQ(defaults.objectForKey(kIsNumberType), std::nullopt);
    EXPECT_EQ(defaults.objectForKey(kPreviousAutoCapMode), std::nullopt);
    // Equal sizes mean that no row of the table was lost or merged on its way into the dictionary.
    EXPECT_EQ(settingDefaultsDictionary().size(), settingDefaults.size());
}

TEST(SettingKeysTest, RegisteringAgainKeepsWhatTheUserStored) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    ns::NotificationCenter center;
    {
        // The first store lives in its own scope and is gone before the second one opens the same
        // directory, so what the second reads back has to come from the files.
        ns::UserDefaults defaults(dir.path(), center);
        defaults.registerDefaults(settingDefaultsDictionary());
        // Both values are the opposite of their defaults (clicks false, capitals true). Had
        // registering again overwritten them, the reads at the end would show it; kPeriodShortcut
        // is not stored and still comes from the table.
        ASSERT_TRUE(defaults.setBool(kKeyboardClicks, true));
        ASSERT_TRUE(defaults.setBool(kAutoCapitalization, false));
    }
    // A later start of the keyboard registers the same table over the stored settings.
    ns::UserDefaults defaults(dir.path(), center);
    defaults.registerDefaults(settingDefaultsDictionary());
    EXPECT_TRUE(defaults.boolForKey(kKeyboardClicks));
    EXPECT_FALSE(defaults.boolForKey(kAutoCapitalization));
    EXPECT_TRUE(defaults.boolForKey(kPeriodShortcut));
}

TEST(NuvaroIMESettingsTest, EachCaseWritesUnderItsTabledKey) {
    struct Case {
        NuvaroIMESettings setting;
        int position;
        const char *key;
    };
    const Case cases[] = {
            {NuvaroIMESettings::AUTO_CAPITALIZATION, 0, "kAutoCapitalization"},
            {NuvaroIMESettings::AUTO_CORRECTION, 1, "kAutoCorrection"},
            {NuvaroIMESettings::WORD_SUGGESTION, 2, "kWordSuggestions"},
            {NuvaroIMESettings::KEYPAD_CLICK_SOUND, 3, "kKeyboardClicks"},
            {NuvaroIMESettings::LOWERCASE_KEY_CAPS, 4, "kSmallLowercase"},
    };
    ns::NotificationCenter center;
    ns::UserDefaults defaults(center);
    defaults.registerDefaults(settingDefaultsDictionary());
    std::set<std::string> written;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(static_cast<int>(c.setting), c.position);
        EXPECT_EQ(std::hash<NuvaroIMESettings>()(c.setting), std::hash<int>()(c.position));
        // Compares all 25 pairs, so two enum cases that shared a position would be caught as well.
        for (const Case &other : cases) EXPECT_EQ(c.setting == other.setting, c.position == other.position);
        const std::optional<std::string_view> key = settingKey(c.setting);
        // Has to be an ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(*key, c.key);
        // What the host's setting call does with it: the opposite of the default is stored and read back.
        const bool value = !defaults.boolForKey(std::string(*key));
        ASSERT_TRUE(defaults.setBool(std::string(*key), value));
        EXPECT_EQ(defaults.boolForKey(c.key), value);
        written.insert(std::string(*key));
    }
    // Two cases that wrote under one key would leave fewer than five entries. kPeriodShortcut has
    // a default but no enum case, so it must not turn up here.
    EXPECT_EQ(written.size(), 5u);
    EXPECT_EQ(written.count(kPeriodShortcut), 0u);
    // The positions run from 0 to 4, so 5 and -1 are the nearest values outside on either side;
    // they yield no key.
    EXPECT_EQ(settingKey(static_cast<NuvaroIMESettings>(5)), std::nullopt);
    EXPECT_EQ(settingKey(static_cast<NuvaroIMESettings>(-1)), std::nullopt);
}

TEST(ModuleColoursTest, SettingsTableColoursAndStartValues) {
    struct Case {
        const char *name;
        ui::Color color;
        ui::Color expected;
    };
    // The divisions use 255.0 because 233 / 255 in integers would be 0.
    const Case cases[] = {
            {"cellBackgroundColorDark", cellBackgroundColorDark(), {0, 0, 0, 0.64}},
            {"cellBackgroundColorLight", cellBackgroundColorLight(), {1, 1, 1, 1}},
            {"cellLabelColorDark", cellLabelColorDark(), {1, 1, 1, 1}},
            {"cellLabelColorLight", cellLabelColorLight(), {0, 0, 0, 1}},
            {"cellLongLabelColorDark", cellLongLabelColorDark(), {1, 1, 1, 0.5}},
            {"cellLongLabelColorLight", cellLongLabelColorLight(), {0.5, 0.5, 0.5, 1}},
            {"cellSectionIndexColorDark", cellSectionIndexColorDark(), {1, 1, 1, 0.5}},
            {"cellSectionIndexColorBright", cellSectionIndexColorBright(), {0.5, 0.5, 0.5, 1}},
            {"KSelectedColor", KSelectedColor, {233 / 255.0, 233 / 255.0, 237 / 255.0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.color.red, c.expected.red);
        EXPECT_DOUBLE_EQ(c.color.green, c.expected.green);
        EXPECT_DOUBLE_EQ(c.color.blue, c.expected.blue);
        EXPECT_DOUBLE_EQ(c.color.alpha, c.expected.alpha);
    }
    // This is a shared variable, so the check holds only as long as nothing run earlier in the
    // same process has changed it.
    EXPECT_FALSE(previousAutoCapMode);
}

}  // namespace
}  // namespace nuvaro
