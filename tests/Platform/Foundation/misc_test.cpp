// Resources, device and screen, system sounds, logging and date formatting.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AudioToolbox/SystemSound.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/TextChecker.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Bundle, FindsResourcesByNameAndExtensionOnly) {
    nuvaro_test::TempDir dir;
    nuvaro_test::writeFile(dir.path() / "en_US.dic", "d");
    nuvaro_test::writeFile(dir.path() / "en_US_P_113.json", "{}");
    std::filesystem::create_directory(dir.path() / "ar_SA.dic");  // a dictionary may be a directory
    nuvaro_test::writeFile(dir.path() / "gear", "g");
    ns::Bundle bundle(dir.path());
    struct Case {
        const char *name;
        const char *extension;
        const char *found;  // file name, or null
    };
    // The extension may come with or without its leading dot, and the case of the name counts. The
    // row with ".." names a directory that does exist, so its null result comes from a rule about
    // names and not from a missing file.
    const Case cases[] = {
            {"en_US", "dic", "en_US.dic"},
            {"en_US", ".dic", "en_US.dic"},
            {"en_US_P_113", "json", "en_US_P_113.json"},
            {"ar_SA", "dic", "ar_SA.dic"},
            {"gear", "", "gear"},
            {"en_US", "json", nullptr},
            {"EN_US", "dic", nullptr},
            {"", "dic", nullptr},
            {"../en_US", "dic", nullptr},
            {"..", "", nullptr},
            {"en_US", "dic/..", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " . " + c.extension);
        const auto path = bundle.pathForResource(c.name, c.extension);
        if (c.found == nullptr) {
            EXPECT_FALSE(path.has_value());
        } else {
            // A missing path ends the test here, before the optional is dereferenced.
            ASSERT_TRUE(path.has_value());
            EXPECT_EQ(*path, dir.path() / c.found);
        }
    }
}

TEST(Bundle, TheFrameworkBundleDefaultsToTheProjectResourcesAndCanBeMoved) {
    // Clears any path set earlier in the process, so that the default is what gets looked up.
    ns::Bundle::setFrameworkBundlePath({});
    // NUVARO_RESOURCES_DIR can redirect the default, so the project's own directory is expected
    // only when the variable is not set.
    const bool hadVariable = std::getenv("NUVARO_RESOURCES_DIR") != nullptr;
    if (!hadVariable) {
        EXPECT_EQ(ns::Bundle::frameworkBundle().bundlePath(),
                  std::filesystem::path(NUVARO_SOURCE_DIR) / "resources");
    }
    nuvaro_test::TempDir dir;
    ns::Bundle::setFrameworkBundlePath(dir.path());
    EXPECT_EQ(ns::Bundle::frameworkBundle().bundlePath(), dir.path());
    // The override is process-wide and points into a temporary directory, so it must not outlast
    // this test.
    ns::Bundle::setFrameworkBundlePath({});
}

TEST(Device, DesktopDefaultsCanBeSetAndReset) {
    ui::Device &device = ui::Device::current();
    ui::Screen &screen = ui::Screen::main();
    // Device and screen are single shared objects. Resetting them first makes the default checks
    // independent of what ran before.
    device.resetToDefaults();
    screen.resetToDefaults();
    EXPECT_EQ(device.userInterfaceIdiom(), ui::UserInterfaceIdiom::Phone);
    EXPECT_EQ(device.modelName(), "Desktop");
    EXPECT_EQ(device.systemVersion(), "9.0");
    EXPECT_EQ(screen.bounds(), cg::Rect::make(0, 0, 375, 667));
    // Native bounds are the bounds times the scale: 375 * 2 = 750 and 667 * 2 = 1334.
    EXPECT_EQ(screen.nativeBounds(), cg::Rect::make(0, 0, 750, 1334));
    EXPECT_EQ(screen.scale(), 2);
    EXPECT_FALSE(ui::accessibility::isReduceTransparencyEnabled());

    device.setUserInterfaceIdiom(ui::UserInterfaceIdiom::Pad);
    device.setModelName("Tablet 5");
    device.setSystemVersion("12.4.8");
    screen.setBounds(cg::Rect::make(0, 0, 768, 1024));
    screen.setScale(1);
    ui::accessibility::setReduceTransparencyEnabled(true);
    EXPECT_EQ(device.userInterfaceIdiom(), ui::UserInterfaceIdiom::Pad);
    EXPECT_EQ(device.modelName(), "Tablet 5");
    EXPECT_EQ(device.systemVersion(), "12.4.8");
    EXPECT_EQ(screen.bounds().width(), 768);
    EXPECT_EQ(screen.scale(), 1);
    EXPECT_TRUE(ui::accessibility::isReduceTransparencyEnabled());

    device.resetToDefaults();
    screen.resetToDefaults();
    // This flag belongs to neither the device nor the screen, so it is put back by hand to keep it
    // from leaking into other tests.
    ui::accessibility::setReduceTransparencyEnabled(false);
    EXPECT_EQ(device.modelName(), "Desktop");
    EXPECT_EQ(screen.bounds().width(), 375);
}

// The keyboard measures the upright screen width as native bounds over native scale.
TEST(Screen, NativeScaleFollowsTheScaleUntilSetApart) {
    ui::Screen &screen = ui::Screen::main();
    screen.resetToDefaults();
    struct Case {
        const char *what;
        double scale;
        std::optional<double> nativeScale;
        double expected;
    };
    // The rows run in order on one screen. Passing nullopt drops a native scale set before: after
    // 2.608 in the third row, the fourth follows its scale of 1 again.
    const Case cases[] = {
            {"default", 2, std::nullopt, 2},
            {"follows a new scale", 3, std::nullopt, 3},
            {"set apart", 3, 2.608, 2.608},
            {"set back to follow", 1, std::nullopt, 1},
    };
    for (const Case &c : cases) {
        screen.setScale(c.scale);
        screen.setNativeScale(c.nativeScale);
        EXPECT_EQ(screen.nativeScale(), c.expected) << c.what;
    }
    screen.setNativeScale(2.5);
    screen.resetToDefaults();
    // The reset has to undo both values. If it kept the separate native scale, this would be 2.5;
    // if it kept the last scale set in the loop, it would be 1.
    EXPECT_EQ(screen.nativeScale(), 2);
}

TEST(TextChecker, LearnedWordsLiveInMemoryOnly) {
    // The learned words are static state, so the list is emptied at both ends of the test.
    ui::TextChecker::resetLearnedWords();
    struct Case {
        const char *what;
        std::string word;
        bool learned;
    };
    // Text that is not valid UTF-8 is not learned; the byte 0xFF cannot occur in UTF-8. The two
    // accepted words stay learned after the loop, and the list check further down builds on that.
    const Case cases[] = {
            {"a word", "nuvaro", true},
            {"another script", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", true},
            {"an empty text", "", false},
            {"broken bytes", "ab\xFF", false},
    };
    for (const Case &c : cases) {
        ui::TextChecker::learnWord(c.word);
        EXPECT_EQ(ui::TextChecker::hasLearnedWord(c.word), c.learned) << c.what;
    }
    ui::TextChecker::learnWord("nuvaro");  // once only
    // The list keeps the order of learning, and learning "nuvaro" a second time neither adds an
    // entry nor moves the first one.
    EXPECT_EQ(ui::TextChecker::learnedWords(),
              (std::vector<std::string>{"nuvaro", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"}));
    ui::TextChecker::unlearnWord("nuvaro");
    EXPECT_FALSE(ui::TextChecker::hasLearnedWord("nuvaro"));
    ui::TextChecker::resetLearnedWords();
    EXPECT_TRUE(ui::TextChecker::learnedWords().empty());
}

TEST(SystemSound, PlayingRecordsTheId) {
    audio::clearPlayedSystemSounds();
    audio::playSystemSound(1104);
    audio::playSystemSound(1104);
    // The record is a plain history: playing the same id twice gives two entries. It is shared,
    // hence the clearing before and after.
    EXPECT_EQ(audio::playedSystemSounds(), (std::vector<audio::SystemSoundID>{1104, 1104}));
    audio::clearPlayedSystemSounds();
    EXPECT_TRUE(audio::playedSystemSounds().empty());
}

TEST(Log, LinesGoToStandardOutputAsGiven) {
    testing::internal::CaptureStdout();
    ns::logWrite("set up called for word suggestions\n");
    ns::logLine("viewDidAppear called");
    // logWrite() adds nothing, so the captured text ends without a line break, while logLine()
    // supplies its own after "viewDidAppear called".
    ns::logWrite("isGestureBool: ");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "set up called for word suggestions\nviewDidAppear called\nisGestureBool: ");
}

// The pattern letter Y means the year that owns the week and y the calendar year. They differ only
// around New Year: 2024-12-31 lies in the week of 1 January 2025, so YYYY prints 2025 and yyyy
// prints 2024.
TEST(DateFormatter, DayMonthAndWeekBasedYear) {
    struct Case {
        double secondsSince1970;
        const char *expected;
    };
    const Case cases[] = {
            {1735603200, "31:12:2025"},  // 2024-12-31: its week belongs to 2025
            {1735776000, "02:01:2025"},  // 2025-01-02
            {1718409600, "15:06:2024"},  // 2024-06-15
    };
    // The zone is given explicitly because the three times are midnight in UTC; a local zone west
    // of it would print the day before.
    const ns::DateFormatter formatter("dd:MM:YYYY", "UTC");
    for (const auto &c : cases) {
        EXPECT_EQ(formatter.string(ns::Date::fromSecondsSince1970(c.secondsSince1970)), c.expected);
    }
    EXPECT_EQ(ns::DateFormatter("dd:MM:yyyy", "UTC").string(ns::Date::fromSecondsSince1970(1735603200)),
              "31:12:2024");
}

}  // namespace
