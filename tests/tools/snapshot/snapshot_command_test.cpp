#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/Platform/TempDir.h"
#include "tools/snapshot/SnapshotOptions.h"

namespace {

using nuvaro_snapshot::SnapshotOptions;

std::optional<std::string> parse(const std::vector<std::string> &arguments, SnapshotOptions &options) {
    return nuvaro_snapshot::parseOptions(arguments, options);
}

TEST(SnapshotOptions, TableDrivenParsing) {
    struct Case {
        std::vector<std::string> arguments;
        bool ok;
        std::string scene;
    };
    const Case cases[] = {
            {{"out.png"}, true, "test"},
            {{"--keys", "out.png"}, true, "keys"},
            {{"--bar", "out.png"}, true, "bar"},
            {{"--settings", "--dark", "out.png"}, true, "settings"},
            {{"--dark", "--bar", "--lang", "ar", "--width", "320", "out.png"}, true, "bar"},
            {{"--emoji", "out.png"}, true, "emoji"},
            {{"--emoji", "--keys", "out.png"}, false, ""},
            {{"out.png", "--scale", "1"}, true, "test"},
            {{}, false, ""},
            {{"out.png", "--scale"}, false, ""},
            {{"out.png", "--scale", "0"}, false, ""},
            {{"out.png", "--scale", "nan"}, false, ""},
            {{"out.png", "--scale", "2x"}, false, ""},
            {{"out.png", "--scale", "1", "--scale", "2"}, false, ""},
            {{"out.png", "--bogus"}, false, ""},
            {{"--bar", "--settings", "out.png"}, false, ""},
            {{"--bar", "--page", "0", "out.png"}, false, ""},
            {{"--settings", "--lang", "ar", "out.png"}, true, "settings"},
            {{"--settings", "--press", "q", "out.png"}, false, ""},
            {{"out.png", "second.png"}, false, ""},
            {{"--page", "0", "out.png"}, true, "page"},
            {{"--page", "100", "--width", "667", "--dark", "--shift", "locked", "--press", "q", "out.png"},
             true,
             "page"},
            {{"--page", "x", "out.png"}, false, ""},
            {{"--page", "-1", "out.png"}, false, ""},
            {{"--page", "1.5", "out.png"}, false, ""},
            {{"--page", "0", "--lang", "fr", "out.png"}, false, ""},
            {{"--page", "0", "--width", "50", "out.png"}, false, ""},
            {{"--page", "0", "--shift", "on", "out.png"}, false, ""},
            {{"--dark", "out.png"}, true, "keyboard"},
            {{"--keys", "--dark", "out.png"}, false, ""},
            {{"--keys", "--page", "0", "out.png"}, false, ""},
            {{"--keyboard", "out.png"}, true, "keyboard"},
            {{"--keyboard", "--screen", "tablet-768", "--type", "Hi there", "out.png"}, true, "keyboard"},
            {{"--keyboard", "--screen", "phone-999", "out.png"}, false, ""},
            {{"--keyboard", "--page", "0", "out.png"}, false, ""},
            {{"--keyboard", "--width", "400", "out.png"}, false, ""},
            {{"--page", "0", "--type", "x", "out.png"}, false, ""},
            {{"--screen", "phone-320", "out.png"}, true, "keyboard"},
            {{"--keyboard", "--settings", "out.png"}, true, "keyboard"},
            {{"--settings", "--keyboard", "--dark", "out.png"}, true, "keyboard"},
            {{"--settings", "--dark", "out.png"}, true, "settings"},
            {{"--settings", "--bar", "out.png"}, false, ""},
            {{"--settings", "--keyboard", "--bar", "out.png"}, false, ""},
            {{"--keyboard", "--theme", "t.json", "--lang", "ar", "out.png"}, true, "keyboard"},
            {{"--page", "0", "--theme", "t.json", "out.png"}, false, ""},
            {{"--settings", "--theme", "t.json", "out.png"}, false, ""},
            // A state of the keyboard without a scene draws the whole keyboard; shared options stay usable
            // with the scenes that take them.
            {{"--type", "Hi", "out.png"}, true, "keyboard"},
            {{"--theme", "t.json", "--dark", "out.png"}, true, "keyboard"},
            {{"--shift", "locked", "--press", "q", "out.png"}, true, "keyboard"},
            {{"--landscape", "out.png"}, true, "keyboard"},
            {{"--page", "100", "--landscape", "out.png"}, true, "page"},
            {{"--page", "0", "--landscape", "--width", "736", "out.png"}, true, "page"},
            {{"--emoji", "--landscape", "--dark", "out.png"}, true, "emoji"},
            {{"--emoji", "--width", "320", "out.png"}, true, "emoji"},
            {{"--bar", "--landscape", "out.png"}, true, "bar"},
            {{"--settings", "--landscape", "--lang", "ar", "out.png"}, true, "settings"},
            {{"--keyboard", "--width", "768", "out.png"}, true, "keyboard"},
            {{"--keyboard", "--width", "667", "--landscape", "out.png"}, true, "keyboard"},
            {{"--keys", "--landscape", "out.png"}, false, ""},
            {{"--emoji", "--shift", "enabled", "out.png"}, false, ""},
            // Contradictions.
            {{"--page", "0", "--landscape", "--width", "375", "out.png"}, false, ""},
            {{"--landscape", "--width", "414", "out.png"}, false, ""},
            {{"--landscape", "--width", "768", "out.png"}, false, ""},
            {{"--screen", "phone-414", "--width", "414", "out.png"}, false, ""},
            {{"--screen", "phone-375-landscape", "--landscape", "out.png"}, false, ""},
            {{"--keyboard", "--settings", "--press", "q", "out.png"}, false, ""},
            {{"--settings", "--shift", "locked", "--keyboard", "out.png"}, false, ""},
            {{"--landscape", "--landscape", "out.png"}, false, ""},
            // Every picture into a directory.
            {{"--all", "dir"}, true, "all"},
            {{"--all", "dir", "--lang", "ar", "--scale", "1"}, true, "all"},
            {{"--all", "dir", "out.png"}, false, ""},
            {{"--all"}, false, ""},
            {{"--all", ""}, false, ""},
            {{"--all", "dir", "--dark"}, false, ""},
            {{"--all", "dir", "--page", "0"}, false, ""},
            {{"--all", "dir", "--keyboard"}, false, ""},
            {{"--all", "dir", "--type", "x"}, false, ""},
    };
    for (const Case &c : cases) {
        std::string joined;
        for (const auto &a : c.arguments) joined += a + " ";
        SCOPED_TRACE(joined);
        SnapshotOptions options;
        const auto problem = parse(c.arguments, options);
        EXPECT_EQ(!problem.has_value(), c.ok) << problem.value_or("");
        if (c.ok) {
            EXPECT_EQ(options.scene, c.scene);
            EXPECT_EQ(options.output, c.scene == "all" ? "" : "out.png");
        }
    }
    // Every row of the table shows up in the usage text.
    const std::string usage = nuvaro_snapshot::usageText();
    for (const auto &spec : nuvaro_snapshot::optionTable()) {
        EXPECT_NE(usage.find(std::string(spec.name)), std::string::npos) << spec.name;
    }
}

int run(const std::string &arguments, const std::string &environment = "") {
    const int status = std::system(
            (environment + std::string(NUVARO_SNAPSHOT_BIN) + " " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SnapshotCommand, WritesThePngOrFailsWithItsCode) {
    nuvaro_test::TempDir dir;
    const std::string out = (dir.path() / "out.png").string();
    struct Case {
        std::string arguments;
        int exitCode;
        bool writes;
    };
    const Case cases[] = {
            {"'" + out + "'", 0, true},
            {"'" + out + "' --scale 1", 0, true},
            {"--keys '" + out + "'", 0, true},
            {"--emoji '" + out + "'", 0, true},
            {"--page 0 --dark --shift enabled --press a '" + out + "'", 0, true},
            {"--page 100 --width 667 '" + out + "'", 0, true},
            {"--page 9 '" + out + "'", 1, false},
            {"--page 0 --lang ar '" + out + "'", 0, true},
            {"--page 0 --press zz '" + out + "'", 1, false},
            {"--page 0 --lang xx '" + out + "'", 2, false},
            {"--keyboard --screen phone-414 --type 'Typed, 1 by 1.' '" + out + "'", 0, true},
            {"--keyboard --type '\t' '" + out + "'", 1, false},
            {"--keyboard --settings --dark '" + out + "'", 0, true},
            {"--keyboard --theme '" + (dir.path() / "none.json").string() + "' '" + out + "'", 1, false},
            {"--bar --dark --width 320 '" + out + "'", 0, true},
            {"--bar --lang ar '" + out + "'", 0, true},
            {"--settings --width 667 '" + out + "'", 0, true},
            {"--settings --lang ar '" + out + "'", 0, true},
            {"--emoji --dark '" + out + "'", 0, true},
            {"--emoji --lang ar '" + out + "'", 2, false},
            {"--help", 0, false},
            {"", 2, false},
            {"'" + out + "' --scale", 2, false},
            {"'" + out + "' --scale nan", 2, false},
            {"'" + out + "' --bogus", 2, false},
            {"'" + out + "' second.png", 2, false},
            {"'" + (dir.path() / "missing" / "out.png").string() + "'", 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments);
        std::filesystem::remove(out);
        EXPECT_EQ(run(c.arguments), c.exitCode);
        EXPECT_EQ(std::filesystem::exists(out), c.writes);
    }
}

TEST(SnapshotCommand, TheBarAndSettingsScenesLeaveTheUsersSettingsAlone) {
    nuvaro_test::TempDir dir;
    const std::filesystem::path config = dir.path() / "config";
    std::filesystem::create_directories(config);
    nuvaro_test::writeFile(config / "defaults.json", "{\"kAutoCapitalization\": true, \"Language\": \"ar\"}");
    const std::string before = nuvaro_test::readFile(config / "defaults.json");
    for (const std::string scene : {"--bar", "--settings --dark"}) {
        SCOPED_TRACE(scene);
        EXPECT_EQ(run("'" + (dir.path() / "out.png").string() + "' " + scene,
                      "NUVARO_CONFIG_DIR='" + config.string() + "' "),
                  0);
        EXPECT_EQ(nuvaro_test::readFile(config / "defaults.json"), before);
    }
}

}  // namespace
