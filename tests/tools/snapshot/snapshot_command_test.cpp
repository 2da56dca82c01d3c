/*
 * Checks the snapshot command from both ends. The option tests call `parseOptions` in this process
 * and look at the scene, screen and width it settles on, or at the text of its refusal. The
 * command tests start the built program, mostly through `run`, and judge it by its exit code, its
 * standard output and the files it leaves. Where the picture itself matters, `readPicture` loads
 * the PNG back into a canvas so that its size and pixels can be compared with the palette. Each
 * command test works in its own temporary directory.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "Keyboard/Controller/GlobalColors.h"
#include "Keyboard/View/BarsTable.h"
#include "Platform/Render/Renderer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "tests/Platform/Render/PixelProbe.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "tools/snapshot/AllPictures.h"
#include "tools/snapshot/PageScene.h"
#include "tools/snapshot/SnapshotOptions.h"

namespace {

using nuvaro_snapshot::SnapshotOptions;

// An empty result means the arguments were accepted and `options` is filled; otherwise the text
// says what is wrong.
std::optional<std::string> parse(const std::vector<std::string> &arguments, SnapshotOptions &options) {
    return nuvaro_snapshot::parseOptions(arguments, options);
}

// Each row is parsed into fresh options, so nothing carries over from the row before. The scene is
// compared only for accepted rows, which is why refused ones leave it empty.
TEST(SnapshotOptions, TableDrivenParsing) {
    struct Case {
        std::vector<std::string> arguments;
        bool ok;
        std::string scene;
    };
    // A few rules show only across rows. A bare path draws "test", and `--scale` leaves it so, but
    // `--dark` alone already selects "keyboard". `--settings` is a scene by itself and a state of
    // the keyboard beside `--keyboard`, in either order, so that pair is accepted while
    // `--settings` with `--bar` is refused. An option given twice is refused even where its value
    // is fine.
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
            {{"--type", "", "out.png"}, false, ""},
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
            // The host set-up the type command shares: the whole keyboard's alone, with type's values.
            {{"--autocorrect", "off", "--type", "teh", "out.png"}, true, "keyboard"},
            {{"--field", "url", "--return", "go", "out.png"}, true, "keyboard"},
            {{"--keyboard", "--field", "password", "out.png"}, true, "keyboard"},
            {{"--autocorrect", "yes", "out.png"}, false, ""},
            {{"--field", "phone", "out.png"}, false, ""},
            {{"--return", "join", "out.png"}, false, ""},
            {{"--page", "0", "--field", "email", "out.png"}, false, ""},
            {{"--bar", "--autocorrect", "off", "out.png"}, false, ""},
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
        // `value_or` is needed because this check can also fail when a row that should be refused
        // is accepted, and then there is no problem text to print.
        EXPECT_EQ(!problem.has_value(), c.ok) << problem.value_or("");
        if (c.ok) {
            EXPECT_EQ(options.scene, c.scene);
            // With `--all` the pictures go to a directory and `output` stays empty. Each other
            // accepted row names out.png, before or after its options.
            EXPECT_EQ(options.output, c.scene == "all" ? "" : "out.png");
        }
    }
    // Every row of the table shows up in the usage text.
    const std::string usage = nuvaro_snapshot::usageText();
    // The usage text is searched for the names in the option table, so an option added to the
    // table but left out of the help fails here.
    for (const auto &option : nuvaro_snapshot::optionTable()) {
        EXPECT_NE(usage.find(std::string(option.name)), std::string::npos) << option.name;
    }
}

// The first table covers accepted arguments and what follows from them, the second the wording of
// refusals. In the whole keyboard's scene a width picks the host's screen, so 667 gives the turned
// phone; in the page and emoji scenes the width changes and the screen stays Phone375.
TEST(SnapshotOptions, TheScreenAndTheWidthFollowTheWidthAndTheTurn) {
    struct Case {
        std::vector<std::string> arguments;
        ui::HostScreen screen;
        // What `keyboardWidth` gives for the options. A given `--width` wins, a turned phone
        // without one has 667, and the rest have 375. The `--screen tablet-768` row expects 375
        // too, because naming a screen does not change this value.
        double width;
    };
    const Case cases[] = {
            {{"--keyboard"}, ui::HostScreen::Phone375, 375},
            {{"--landscape"}, ui::HostScreen::Phone375Landscape, 667},
            {{"--width", "667"}, ui::HostScreen::Phone375Landscape, 667},
            {{"--width", "320", "--type", "a"}, ui::HostScreen::Phone320, 320},
            {{"--width", "414"}, ui::HostScreen::Phone414, 414},
            {{"--width", "768", "--dark"}, ui::HostScreen::Tablet768, 768},
            {{"--screen", "tablet-768"}, ui::HostScreen::Tablet768, 375},
            {{"--page", "0", "--landscape"}, ui::HostScreen::Phone375, 667},
            {{"--page", "0", "--landscape", "--width", "736"}, ui::HostScreen::Phone375, 736},
            {{"--emoji", "--width", "320"}, ui::HostScreen::Phone375, 320},
    };
    for (const Case &c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // The path is added before the trace line reads `arguments[1]`; a case with one option,
        // such as `--keyboard`, would have no second element without it.
        arguments.push_back("out.png");
        SCOPED_TRACE(arguments[0] + " " + arguments[1]);
        SnapshotOptions options;
        const auto problem = parse(arguments, options);
        // Reading `*problem` here is sound although it is empty on success: GoogleTest evaluates
        // the streamed message only when the assertion fails.
        ASSERT_FALSE(problem) << *problem;
        EXPECT_EQ(options.setUp.screen, c.screen);
        EXPECT_EQ(nuvaro_snapshot::keyboardWidth(options), c.width);
    }
    // Each refusal says what is wrong.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
            {{"--keyboard", "--width", "400", "out.png"}, "the host's screens"},
            {{"--landscape", "--width", "375", "out.png"}, "568 points or more"},
            {{"--screen", "phone-320", "--landscape", "out.png"}, "either by --screen"},
            {{"--settings", "--keyboard", "--press", "q", "out.png"}, "settings panel covers"},
            {{"--all", "dir", "out.png"}, "give no output path"},
            {{"--all", "dir", "--dark"}, "--dark is used only with"},
            {{"--emoji", "--lang", "ar", "out.png"}, "--lang is used only with"},
            {{"--page", "0", "--width", "50", "out.png"}, "not a usable width: 50 (100 to 2000 points)"},
            {{"--type", "", "out.png"}, "the text of --type is empty"},
    };
    for (const auto &[arguments, says] : refused) {
        SnapshotOptions options;
        const auto problem = parse(arguments, options);
        ASSERT_TRUE(problem) << says;
        EXPECT_NE(problem->find(says), std::string::npos) << *problem;
    }
}

// Runs the command through the shell with its output thrown away and returns the exit code, or -1
// when the shell did not exit normally. The strings are pasted in as they are: callers put paths
// in single quotes, and `environment` must end in a space, as in "NAME='value' ", to stand as an
// assignment before the program's name.
int run(const std::string &arguments, const std::string &environment = "") {
    const int status = std::system(
            (environment + std::string(NUVARO_SNAPSHOT_BIN) + " " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In this table 2 means that the command line was refused and 1 that it was understood but no
// picture could be made, as for a page without keys, a key that is not there, a missing theme file
// or a missing directory. `--help` ends with 0 and writes nothing, so `writes` is a column of its
// own and is not derived from the code.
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
            {"--keyboard --type '' '" + out + "'", 2, false},
            {"--keyboard --settings --dark '" + out + "'", 0, true},
            {"--keyboard --theme '" + (dir.path() / "none.json").string() + "' '" + out + "'", 1, false},
            {"--bar --dark --width 320 '" + out + "'", 0, true},
            {"--bar --lang ar '" + out + "'", 0, true},
            {"--settings --width 667 '" + out + "'", 0, true},
            {"--settings --lang ar '" + out + "'", 0, true},
            {"--emoji --dark '" + out + "'", 0, true},
            {"--emoji --lang ar '" + out + "'", 2, false},
            {"--keyboard --press zz '" + out + "'", 1, false},
            {"--landscape --width 414 '" + out + "'", 2, false},
            {"--type Hi --page 0 '" + out + "'", 2, false},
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
        // The cases share one output path, so the picture of the case before must go first;
        // otherwise a failing command would seem to have written a file. Removing a file that does
        // not exist is no error.
        std::filesystem::remove(out);
        EXPECT_EQ(run(c.arguments), c.exitCode);
        EXPECT_EQ(std::filesystem::exists(out), c.writes);
    }
}

// Standard output holds what the command wrote and nothing else: the keyboard's own log lines stay out.
TEST(SnapshotCommand, PrintsOnlyWhatItWrote) {
    nuvaro_test::TempDir dir;
    const std::string out = dir.file("out.png");
    const std::vector<std::string> cases[] = {
            {"--type", "teh", out}, {"--keyboard", "--lang", "ar", out}, {"--settings", out}, {"--bar", out},
            {"--page", "0", out},
    };
    for (const std::vector<std::string> &arguments : cases) {
        SCOPED_TRACE(arguments.front());
        // The arguments go over as a list and the two output streams come back apart, which `run`
        // cannot offer because it discards both. The local name hides that function inside the
        // loop.
        const nuvaro_test::ProgramRun run = nuvaro_test::runProgram(NUVARO_SNAPSHOT_BIN, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        // An exact comparison: one stray log line before or after the path fails it, and so does a
        // missing newline.
        EXPECT_EQ(run.out, out + "\n");
    }
}

// The picture in a PNG file, pixel for pixel: drawn from the file at scale 1 into a canvas of its pixel size.
// Null when the file is no PNG.
std::unique_ptr<render::Canvas> readPicture(const std::filesystem::path &path) {
    const std::string bytes = nuvaro_test::readFile(path);
    // A PNG starts with an eight byte signature that has "PNG" at bytes 1 to 3. The first chunk
    // follows, with its length at 8, its type "IHDR" at 12, the width at 16 and the height at 20.
    // The size check comes first because the fields read below end at byte 23.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return nullptr;
    }
    // Reads four bytes, the highest first, as PNG stores its numbers: 0, 0, 2, 238 give 2 * 256 +
    // 238 = 750, the width of a 375 point picture at scale 2. The cast matters where `char` is
    // signed, since 238 would otherwise count as -18. A double holds each 32 bit value exactly and
    // is what the size is built from.
    auto be32 = [&](std::size_t at) {
        double value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    const cg::Size size{be32(16), be32(20)};
    auto view = ui::make<ui::ImageView>(std::make_shared<ui::Image>("picture", path, size, 1),
                                        cg::Rect{{0, 0}, size});
    return render::snapshot(*view, 1);
}

using nuvaro_test::over;

TEST(SnapshotCommand, EachOptionDrawsAPictureOfItsSizeWithTheRightPixel) {
    nuvaro_test::TempDir dir;
    const std::string theme = (dir.path() / "theme.json").string();
    // The theme's colours differ from those the other cases expect, so a command that ignored the
    // file would miss the background colour probed below.
    nuvaro_test::writeFile(theme, R"({"keyboardBackgroundColor": "#1E2A38", "keyColor": "#2F4558",
        "suggestionBarColor": "#14202B", "suggestionDividerColor": "#3C5A73", "suggestionTextColor": "#F2C14E",
        "keyTextcolor": "#F5F5F5", "keyBorderColor": "#0B1219", "keyUnderLinecolor": "#0B1219"})");
    const nuvaro::GlobalColors palette;
    const ui::Color light = nuvaro_snapshot::backdropColor(false);
    const ui::Color dark = nuvaro_snapshot::backdropColor(true);
    // The palette's colour is laid over the light backdrop, because the picture shows the two
    // mixed. The special keys' colour is made the same way, and the dark cases probe colours that
    // need no mixing.
    const ui::Color face = over(palette.regularKey(false, false), light);
    const ui::Color special = over(palette.specialKey(false, false), light);
    const ui::Color white = ui::Color::whiteColor();
    const ui::Color bar = nuvaro::bars::bannerColorLight();
    // Points below the top of the key area: inside the first row's keys, and between the first two rows.
    constexpr double kInRow = 30, kBetweenRows = 56;
    struct Case {
        std::string arguments;
        // The picture's size in points, and its scale.
        double width, height, scale;
        // In points from the picture's top left corner; the loop multiplies it by the scale.
        cg::Point probe;
        ui::Color colour;
    };
    // The whole keyboard, the settings and the bar scene have the bar above the keys, which adds
    // 45 points: 216 becomes 261 upright and 162 becomes 207 turned. Their probes in the key area
    // therefore start from 45, so a point 30 into the first row is at 75. The page and emoji
    // pictures have no bar and start from 0.
    const Case cases[] = {
            // The page scene: a letter key's face, the backdrop, the side keys of a wide page, the pop-up
            // over the gap between "t" and "y", the locked shift key as light as a letter.
            {"--page 0", 375, 216, 2, {8, kInRow}, face},
            {"--page 0 --dark", 375, 216, 2, {187, kBetweenRows}, dark},
            {"--page 0 --width 320 --scale 1", 320, 216, 1, {160, kBetweenRows}, light},
            {"--page 100 --landscape", 667, 162, 2, {12, kInRow}, special},
            {"--page 0 --landscape --width 736", 736, 162, 2, {368, 42}, light},
            {"--page 0 --lang ar", 375, 216, 2, {290, 175}, special},
            {"--page 0 --shift locked", 375, 216, 2, {8, 130}, face},
            {"--page 0 --press g", 375, 216, 2, {187, 20}, white},
            // The whole keyboard: the bar over the keys, turned (with the wide pages' side keys), on a
            // tablet, in the dark look (the controller's key area is black in it), with a key held, in a
            // theme.
            {"--type Hi", 375, 261, 2, {187, 4}, bar},
            {"--keyboard --landscape", 667, 207, 2, {12, 45 + kInRow}, special},
            {"--width 768", 768, 309, 2, {8, 45 + kInRow}, face},
            {"--dark", 375, 261, 2, {187, 45 + kBetweenRows}, ui::Color::blackColor()},
            {"--press g --shift locked", 375, 261, 2, {187, 45 + 20}, white},
            {"--theme '" + theme + "'",
             375,
             261,
             2,
             {187, 45 + kBetweenRows},
             ui::Color::fromHexString("1E2A38")},
            // The panels: the emoji keyboard turned and narrow, the Arabic switch on, the bar over the wide
            // letters page of a turned phone.
            {"--emoji --landscape --dark", 667, 162, 2, {2, 2}, ui::Color::white(0.36)},
            {"--emoji --width 320", 320, 216, 2, {2, 2}, white},
            {"--settings --lang ar",
             375,
             261,
             2,
             {318, 102},
             ui::Color::rgba(76 / 255.0, 217 / 255.0, 100 / 255.0)},
            {"--bar --landscape", 667, 207, 2, {12, 45 + 20}, special},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments);
        // The file is named after the arguments, so the pictures of the cases can be told apart in
        // the directory.
        const std::filesystem::path out = dir.path() / nuvaro_test::pngName(c.arguments);
        // The run has to succeed before the file is read; a failed command would otherwise show up
        // as a confusing null picture.
        ASSERT_EQ(run(c.arguments + " '" + out.string() + "'"), 0);
        const auto picture = readPicture(out);
        ASSERT_TRUE(picture);
        // The size in pixels is points times scale, so `--page 0` gives 750 by 432, while the case
        // with `--scale 1` gives 320 by 216.
        EXPECT_EQ(picture->pixelWidth(), c.width * c.scale);
        EXPECT_EQ(picture->pixelHeight(), c.height * c.scale);
        // The point becomes a pixel index, cut down to a whole number: {187, 56} at scale 2 is
        // pixel 374, 112.
        const render::Pixel found =
                picture->pixel(static_cast<int>(c.probe.x * c.scale), static_cast<int>(c.probe.y * c.scale));
        EXPECT_TRUE(nuvaro_test::near(found, c.colour, 6)) << "found " << found;
    }
}

TEST(SnapshotCommand, AllWritesEveryPageAndPanelNamedByWhatItShows) {
    nuvaro_test::TempDir dir;
    // One language at scale 1 keeps it quick; the directory is made.
    const std::filesystem::path pictures = dir.path() / "new" / "pictures";
    // Neither "new" nor "pictures" exists yet, so the command has to make both levels.
    ASSERT_EQ(run("--all '" + pictures.string() + "' --lang en --scale 1"), 0);
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(pictures)) {
        names.insert(entry.path().filename().string());
    }
    // 54 narrow and 54 wide pages, each light and dark, and the two panels in both looks.
    EXPECT_EQ(names.size(), 108u * 2 + 4);
    // In these names the hundred stands for a wide page, the tens for the return key and the last
    // digit for the field and the set of keys: 27 is narrow, go, url numbers, and 158 is wide,
    // send, url symbols. With six tens and the last digits 0 to 8 there are 6 * 9 = 54 pages of
    // each width, which gives the count above.
    for (const char *name :
         {"en-page-000-narrow-return-plain-letters-light.png",
          "en-page-010-narrow-next-plain-letters-dark.png", "en-page-027-narrow-go-url-numbers-light.png",
          "en-page-158-wide-send-url-symbols-dark.png", "emoji-light.png", "emoji-dark.png",
          "settings-light.png", "settings-dark.png"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix: `--lang en` must leave the Arabic pages out.
    for (const std::string &name : names) {
        EXPECT_EQ(name.rfind("ar-", 0), std::string::npos) << name;
    }
    // A wide page is drawn turned, a narrow one upright.
    const auto wide = readPicture(pictures / "en-page-100-wide-return-plain-letters-light.png");
    ASSERT_TRUE(wide);
    // At scale 1 a point is a pixel, so the numbers are the page's own size: 667 by 162 turned,
    // and 375 by 216 for the narrow one below.
    EXPECT_EQ(wide->pixelWidth(), 667);
    EXPECT_EQ(wide->pixelHeight(), 162);
    const auto narrow = readPicture(pictures / "en-page-001-narrow-return-plain-numbers-dark.png");
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->pixelWidth(), 375);
    EXPECT_EQ(narrow->pixelHeight(), 216);

    // The names follow the page numbers; numbers that hold no page have none.
    EXPECT_EQ(nuvaro_snapshot::pageFileName("ar", 112, true), "ar-page-112-wide-next-plain-symbols-dark.png");
    // Page 46 splits into 4 for done and 6 for the url letters, and the last argument picks the
    // look, with false for light.
    EXPECT_EQ(nuvaro_snapshot::pageFileName("en", 46, false),
              "en-page-046-narrow-done-url-letters-light.png");
    // The numbers cover both ends and the gaps: -1 lies below the first page, 9, 59 and 99 end in
    // the digit no page uses, and 159 comes right after the last wide page.
    for (const std::intptr_t page : {-1, 9, 59, 99, 159}) {
        EXPECT_FALSE(nuvaro_snapshot::pageFileName("en", page, false)) << page;
    }
}

// One `--all` command goes through many looks, widths and panels in turn, so a setting left over
// from one picture could colour the next. Comparing with a fresh command for the same state brings
// such a leftover to light, and the cases are picked from the places where the look or the width
// has just changed.
TEST(SnapshotCommand, AllDrawsEachStateAsTheCommandForItAloneDoes) {
    nuvaro_test::TempDir dir;
    const std::filesystem::path pictures = dir.path() / "all";
    ASSERT_EQ(run("--all '" + pictures.string() + "' --lang en --scale 1"), 0);
    // The panels come after every page, the wide ones of a turned phone last among them; a narrow page of
    // the dark look comes right after the light wide ones.
    struct Case {
        std::string file;
        std::string arguments;
    };
    // Page 158 needs `--landscape` when drawn alone, because `--all` draws the wide pages turned
    // and `--page` by itself would take the upright width.
    const Case cases[] = {
            {"emoji-light.png", "--emoji"},
            {"emoji-dark.png", "--emoji --dark"},
            {"settings-dark.png", "--settings --dark"},
            {"en-page-000-narrow-return-plain-letters-dark.png", "--page 0 --dark"},
            {"en-page-158-wide-send-url-symbols-light.png", "--page 158 --landscape"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path alone = dir.path() / ("alone-" + c.file);
        // The scale must match the one given to `--all`, since the files are compared byte by byte
        // and not by their pixels.
        ASSERT_EQ(run(c.arguments + " --scale 1 '" + alone.string() + "'"), 0);
        const std::string drawn = nuvaro_test::readFile(pictures / c.file);
        // Guards the comparison below, which would also hold for two empty strings.
        ASSERT_FALSE(drawn.empty());
        // The strings are compared inside `EXPECT_TRUE` so that a failure does not print the bytes
        // of two PNG files, as `EXPECT_EQ` would.
        EXPECT_TRUE(drawn == nuvaro_test::readFile(alone));
    }
}

// A path that is already a file counts as a wrong argument and gives 2, and the file must keep its
// contents. A directory below that file is a fair request that fails when it is made, because a
// regular file cannot hold entries, and gives 1.
TEST(SnapshotCommand, AllRefusesADirectoryThatIsAFileOrCannotBeMade) {
    nuvaro_test::TempDir dir;
    const std::filesystem::path file = dir.path() / "file";
    nuvaro_test::writeFile(file, "not a directory");
    EXPECT_EQ(run("--all '" + file.string() + "'"), 2);
    EXPECT_EQ(nuvaro_test::readFile(file), "not a directory");
    EXPECT_EQ(run("--all '" + (file / "below").string() + "'"), 1);
}

// The config directory is pointed at the test's own through the environment, so the real settings
// of whoever runs the tests play no part. The file is compared as text after each run, which also
// catches a rewrite that keeps the values but changes their order or spacing.
TEST(SnapshotCommand, TheBarAndSettingsScenesLeaveTheUsersSettingsAlone) {
    nuvaro_test::TempDir dir;
    const std::filesystem::path config = dir.path() / "config";
    std::filesystem::create_directories(config);
    // The values are valid settings, so this first half covers a file that can be read; the second
    // half replaces it with one that cannot.
    nuvaro_test::writeFile(config / "defaults.json", "{\"kAutoCapitalization\": true, \"Language\": \"ar\"}");
    const std::string before = nuvaro_test::readFile(config / "defaults.json");
    for (const std::string scene : {"--bar", "--settings --dark"}) {
        SCOPED_TRACE(scene);
        // The picture's path is the same in each round and is simply written again, since only the
        // exit code and the config directory matter here.
        EXPECT_EQ(run("'" + (dir.path() / "out.png").string() + "' " + scene,
                      "NUVARO_CONFIG_DIR='" + config.string() + "' "),
                  0);
        EXPECT_EQ(nuvaro_test::readFile(config / "defaults.json"), before);
    }
    // A damaged file is the keyboard's to set aside when it starts, never a picture's.
    nuvaro_test::writeFile(config / "defaults.json", "junk");
    // The list is longer than the first: the emoji panel and the typed keyboard join in. The runs
    // share one damaged file, so it must come through each of them unchanged for the next to start
    // from the same state.
    for (const std::string scene : {"--bar", "--emoji", "--settings", "--type Hi"}) {
        SCOPED_TRACE(scene);
        EXPECT_EQ(run("'" + (dir.path() / "out.png").string() + "' " + scene,
                      "NUVARO_CONFIG_DIR='" + config.string() + "' "),
                  0);
        EXPECT_EQ(nuvaro_test::readFile(config / "defaults.json"), "junk");
        // Checked apart from the contents, because a copy set aside would leave defaults.json
        // itself as it was.
        EXPECT_FALSE(std::filesystem::exists(config / "defaults.json.damaged"));
    }
}

}  // namespace
