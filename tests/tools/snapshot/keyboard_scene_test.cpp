// The keyboard scene: the input controller shown on the keyboard host, text typed through its keys.

#include "tools/snapshot/KeyboardScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Keyboard/Controller/GlobalColors.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/BarsTable.h"
#include "Keyboard/View/DefaultSettings.h"
#include "Keyboard/View/ImageKey.h"
#include "Keyboard/View/NVSuggestionsBanner.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Render/Renderer.h"
#include "tests/Platform/Render/PixelProbe.h"
#include "tests/support/temp_dir.h"
#include "tools/snapshot/PageScene.h"

namespace {

using nuvaro_snapshot::makeKeyboardBoard;
using nuvaro_snapshot::SnapshotOptions;
using nuvaro_test::Probe;

class KeyboardScene : public ::testing::Test {
  protected:
    void SetUp() override { ns::UserDefaults::standard().reset(std::nullopt); }
    void TearDown() override { ns::UserDefaults::standard().reset(std::nullopt); }

    std::shared_ptr<nuvaro_snapshot::KeyboardBoard> board(const std::vector<std::string> &arguments,
                                                          std::string &error) {
        SnapshotOptions options;
        std::vector<std::string> all = arguments;
        all.push_back("out.png");
        const auto problem = nuvaro_snapshot::parseOptions(all, options);
        EXPECT_FALSE(problem) << problem.value_or("");
        testing::internal::CaptureStdout();
        auto made = makeKeyboardBoard(options, error);
        testing::internal::GetCapturedStdout();
        return made;
    }
    nuvaro_test::TempDir dir;
};

TEST_F(KeyboardScene, TextIsTypedKeyByKeyAcrossPagesAndCases) {
    struct Case {
        const char *screen;
        const char *text;
        const char *typed;
    };
    // The host's field asks for capitals at a sentence's start, as a phone's does: a line break starts one.
    const Case cases[] = {
            {"phone-375", "Hello there, 42 times.", "Hello there, 42 times."},
            {"phone-320", "A-Z & [brackets] ok?", "A-Z & [brackets] ok?"},
            {"tablet-768", "Tablet TEXT\nnext line", "Tablet TEXT\nNext line"},
    };
    for (const Case &c : cases) {
        std::string error;
        const auto made = board({"--keyboard", "--screen", c.screen, "--type", c.text}, error);
        ASSERT_TRUE(made) << error;
        EXPECT_EQ(made->shown.host->field().text(), c.typed) << c.screen;
    }
}

TEST_F(KeyboardScene, ACharacterWithoutAKeyIsRefused) {
    std::string error;
    EXPECT_FALSE(board({"--keyboard", "--type", "ok \u00e7a"}, error));
    EXPECT_EQ(error, "no key types \"\u00e7\"");
}

TEST_F(KeyboardScene, ThePictureShowsTheBandsOfTheControllersView) {
    std::string error;
    const auto made = board({"--keyboard", "--type", "Hi"}, error);
    ASSERT_TRUE(made) << error;
    // The suggestion bar over the 216-point key area.
    EXPECT_EQ(made->frame(), cg::makeRect(0, 0, 375, 261));
    const auto canvas = render::snapshot(*made, 2, nuvaro_snapshot::backdropColor(false));
    ASSERT_TRUE(canvas->writePng(dir.path() / "keyboard.png"));
    const ui::Color face = nuvaro::GlobalColors().regularKey(false, false);
    const cg::Rect q = made->shown.controller->layout
                               ->viewForKey(*made->shown.controller->keyboard->pages[0]->rows[0][0])
                               ->frame();
    nuvaro_test::expectProbes(*canvas, {{{187, 20}, nuvaro::bars::bannerColorLight(), 4},
                                        {{q.origin.x + 4, 45 + q.origin.y + q.size.height / 2}, face, 6}});
}

// The options hold the host set-up once: its language, screen and look are the ones the keyboard is shown
// with, however they were set.
TEST_F(KeyboardScene, TheSetUpsLanguageScreenAndLookAreTheOnesShown) {
    SnapshotOptions options;
    options.scene = "keyboard";
    options.setUp.language = "ar";
    options.setUp.screen = ui::HostScreen::Tablet768;
    options.setUp.dark = true;
    options.type = "\u0628";
    std::string error;
    testing::internal::CaptureStdout();
    const auto made = makeKeyboardBoard(options, error);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(made) << error;
    // The Arabic keys typed the letter.
    EXPECT_EQ(made->shown.host->field().text(), "\u0628");
    EXPECT_EQ(made->shown.host->screen(), ui::HostScreen::Tablet768);
    EXPECT_EQ(made->frame().size.width, 768);
    EXPECT_EQ(made->shown.host->field().keyboardAppearance(), 1);
}

TEST_F(KeyboardScene, TheUsersSettingsAreNeitherReadNorWritten) {
    ns::UserDefaults::standard().reset(dir.path());
    ns::UserDefaults::standard().setString("Language", "ar");
    std::string error;
    const auto made = board({"--keyboard", "--type", "q"}, error);
    ASSERT_TRUE(made) << error;
    // The English keys typed it (the Arabic ones have no "q"), in the capital of a sentence's start that the
    // host's plain field asks for.
    EXPECT_EQ(made->shown.host->field().text(), "Q");
    ns::UserDefaults stored(dir.path());
    EXPECT_EQ(stored.stringForKey("Language"), "ar");
}

TEST_F(KeyboardScene, AHeldKeyShowsItsPopupOverTheShiftStateAndTypesNothing) {
    std::string error;
    const auto made = board({"--type", "Hi ", "--shift", "locked", "--press", "g"}, error);
    ASSERT_TRUE(made) << error;
    const auto &controller = *made->shown.controller;
    EXPECT_EQ(controller.shiftState(), nuvaro::ShiftState::Locked);
    const auto g = controller.layout->viewForKey(*controller.keyboard->pages[0]->rows[1][4]);
    EXPECT_EQ(g->text(), "G");
    EXPECT_TRUE(g->isHighlighted());
    EXPECT_TRUE(g->popup);
    // The finger is still down: the field holds only what was typed.
    EXPECT_EQ(made->shown.host->field().text(), "Hi ");

    EXPECT_FALSE(board({"--press", "\u00e7"}, error));
    EXPECT_EQ(error, "no key with the cap \"\u00e7\" on the keyboard's page 0");
}

// The first key of the top row, held: its bubble is pushed down into the keyboard and aligned with the
// key's left edge, and the enlarged letter stays inside the white shape of bubble and neck.
TEST_F(KeyboardScene, AnEdgeKeysPopupHoldsItsLetter) {
    struct Case {
        const char *lang;
        const char *cap;
    };
    for (const Case c : {Case{"en", "q"}, Case{"ar", "\u0636"}}) {
        SCOPED_TRACE(c.lang);
        std::string error;
        const auto made = board({"--lang", c.lang, "--press", c.cap}, error);
        ASSERT_TRUE(made) << error;
        const auto &controller = *made->shown.controller;
        const auto key = controller.layout->viewForKey(*controller.keyboard->pages[0]->rows[0][0]);
        ASSERT_TRUE(key->popup);
        const cg::Rect bubble = key->popup->convertRectTo(key->popup->bounds(), made.get());
        const cg::Rect keyFrame = key->convertRectTo(key->bounds(), made.get());
        EXPECT_EQ(bubble.origin.y, 3);
        EXPECT_EQ(bubble.origin.x, keyFrame.origin.x);
        const auto canvas = render::snapshot(*made, 4, nuvaro_snapshot::backdropColor(false));
        ASSERT_TRUE(canvas->writePng(dir.path() / (std::string("popup_") + c.lang + ".png")));

        // The letter's black ink in the bubble's frame, and white around it: at the bubble's left edge beside
        // its lowest ink, and just under that ink.
        double minX = 1e9, maxY = -1, lowestX = 0;
        const double scale = canvas->scale();
        for (int y = int(bubble.origin.y * scale); y < int(cg::maxY(bubble) * scale); ++y) {
            for (int x = int(bubble.origin.x * scale); x < int(cg::maxX(bubble) * scale); ++x) {
                if (nuvaro_test::darkness(canvas->pixel(x, y)) > 200) {
                    minX = std::min(minX, x / scale);
                    if (y / scale > maxY) {
                        maxY = y / scale;
                        lowestX = x / scale;
                    }
                }
            }
        }
        ASSERT_GT(maxY, 0) << "no letter in the bubble";
        EXPECT_GT(minX, bubble.origin.x + 1);
        const ui::Color white = ui::Color::whiteColor();
        nuvaro_test::expectProbes(
                *canvas, {{{bubble.origin.x + 1, maxY}, white, 8}, {{lowestX, maxY + 1.5}, white, 8}});
    }
}

TEST_F(KeyboardScene, ATurnedPhoneShowsTheWidePagesAtTheLandscapeHeight) {
    for (const char *turned : {"--landscape", "--screen phone-375-landscape"}) {
        SCOPED_TRACE(turned);
        std::vector<std::string> arguments = {"--keyboard"};
        std::istringstream words(turned);
        for (std::string word; words >> word;) {
            arguments.push_back(word);
        }
        std::string error;
        const auto made = board(arguments, error);
        ASSERT_TRUE(made) << error;
        // The wide letters page; the bar over the 162-point keys.
        EXPECT_EQ(made->shown.controller->currentMode(), 100);
        EXPECT_EQ(made->frame(), cg::makeRect(0, 0, 667, 45 + 162));
    }
}

// Writes `text` to a file of the test's directory and gives its path.
std::string writeFile(const nuvaro_test::TempDir &dir, const std::string &name, const std::string &text) {
    const auto path = dir.path() / name;
    std::ofstream(path) << text;
    return path.string();
}

const char *const kTheme = R"({"keyboardBackgroundColor": "#1E2A38", "keyColor": "#2F4558",
    "suggestionBarColor": "#14202B", "suggestionDividerColor": "#3C5A73", "suggestionTextColor": "#F2C14E",
    "keyTextcolor": "#F5F5F5", "keyBorderColor": "#0B1219", "keyUnderLinecolor": "#0B1219",
    "isThemeDarkType": true})";

TEST_F(KeyboardScene, AThemeFileColoursTheKeyboard) {
    std::string error;
    const auto made = board({"--keyboard", "--theme", writeFile(dir, "theme.json", kTheme)}, error);
    ASSERT_TRUE(made) << error;
    EXPECT_EQ(made->shown.controller->forwardingView->backgroundColor(), ui::Color::fromHexString("1E2A38"));
    EXPECT_EQ(made->shown.controller->bannerView->backgroundColor(), ui::Color::fromHexString("14202B"));
    const auto q = made->shown.controller->layout->viewForKey(
            *made->shown.controller->keyboard->pages[0]->rows[0][0]);
    EXPECT_EQ(q->downColor(), ui::Color::fromHexString("2F4558"));
    const auto canvas = render::snapshot(*made, 2, nuvaro_snapshot::backdropColor(false));
    ASSERT_TRUE(canvas->writePng(dir.path() / "keyboard_theme.png"));
    nuvaro_test::expectProbes(*canvas, {{{187, 20}, ui::Color::fromHexString("14202B"), 4}});
}

// The single-colour pictures are drawn in the text colour of the look they are shown in: on the turned
// phone's letters page the dismiss key's picture takes the key's text colour, the bar's menu picture the
// bar's, a theme's colours included; the emoji key's picture keeps its own dark ink on the white face the
// looks give it, and takes the theme's text colour on a themed key.
TEST_F(KeyboardScene, PicturesTakeTheTextColourOfEveryLook) {
    const std::string theme =
            writeFile(dir, "theme.json",
                      std::string(kTheme).replace(std::string(kTheme).find("#F5F5F5"), 7, "#E07A5F"));
    const ui::Color pictureInk = ui::Color::white(0.15);
    struct Case {
        const char *look;
        std::vector<std::string> arguments;
        ui::Color menu;
        ui::Color dismiss;
    };
    const Case cases[] = {
            {"light", {}, ui::Color::blackColor(), ui::Color::blackColor()},
            {"dark", {"--dark"}, ui::Color::whiteColor(), ui::Color::whiteColor()},
            {"themed",
             {"--theme", theme},
             ui::Color::fromHexString("F2C14E"),
             ui::Color::fromHexString("E07A5F")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.look);
        std::vector<std::string> arguments = {"--keyboard", "--landscape"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::string error;
        const auto made = board(arguments, error);
        ASSERT_TRUE(made) << error;
        const auto canvas = render::snapshot(*made, 4, nuvaro_snapshot::backdropColor(false));
        ASSERT_TRUE(canvas->writePng(dir.path() / nuvaro_test::pngName(std::string("pictures ") + c.look)));
        // The strongest ink of a picture against the ground at its view's top left corner, which the
        // pictures leave clear.
        const auto inkOf = [&](const ui::View &picture) {
            const cg::Rect place = picture.convertRectTo(picture.bounds(), made.get());
            const render::Pixel ground = canvas->pixelAt({place.origin.x + 0.3, place.origin.y + 0.3});
            return nuvaro_test::strongestInk(*canvas, place, ground);
        };
        const auto &controller = *made->shown.controller;
        const auto *bar = dynamic_cast<const nuvaro::NVSuggestionsBanner *>(controller.bannerView.get());
        ASSERT_TRUE(bar);
        ASSERT_TRUE(bar->settingsButton->imageView());
        EXPECT_TRUE(nuvaro_test::near(inkOf(*bar->settingsButton->imageView()), c.menu, 24))
                << "menu " << inkOf(*bar->settingsButton->imageView());
        int pictures = 0;
        for (const auto &row : controller.keyboard->pages[controller.currentMode()]->rows) {
            for (const auto &key : row) {
                const auto *view =
                        dynamic_cast<const nuvaro::ImageKey *>(controller.layout->viewForKey(*key).get());
                if (!view || !view->image()) {
                    continue;
                }
                ++pictures;
                const bool emoji = key->type == nuvaro::Key::KeyType::LaunchEmoji;
                const render::Pixel ink = inkOf(*view->image());
                const bool themed = std::string(c.look) == "themed";
                EXPECT_TRUE(nuvaro_test::near(ink, emoji && !themed ? pictureInk : c.dismiss, 24))
                        << (emoji ? "emoji " : "dismiss ") << ink;
            }
        }
        EXPECT_EQ(pictures, 2);
    }
}

// What the user reads stands out from its ground in every look and under a host's dark or bright theme: the
// settings rows' labels (text, at least 4.5 : 1) and the emoji key's picture (at least 3 : 1), measured from
// the drawn pixels: the strongest ink against the ground beside it.
TEST_F(KeyboardScene, TheSettingsLabelsAndTheEmojiKeysPictureReadInEveryLook) {
    const std::string darkTheme = writeFile(dir, "dark.json", R"({"keyboardBackgroundColor": "#1B2838",
        "keyColor": "#2E4057", "suggestionBarColor": "#1B2838", "suggestionDividerColor": "#3C5470",
        "suggestionTextColor": "#E8EEF4", "keyTextcolor": "#E8EEF4", "keyBorderColor": "#14202C",
        "keyUnderLinecolor": "#0E1822", "isThemeDarkType": true})");
    const std::string brightTheme = writeFile(dir, "bright.json", R"({"keyboardBackgroundColor": "#FFE9B0",
        "keyColor": "#FFFFFF", "suggestionBarColor": "#FFD166", "suggestionDividerColor": "#E0A800",
        "suggestionTextColor": "#3A2A00", "keyTextcolor": "#3A2A00", "keyBorderColor": "#E0B040",
        "keyUnderLinecolor": "#C99A2E"})");
    struct Case {
        const char *look;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
            {"light", {}},
            {"dark", {"--dark"}},
            {"dark theme", {"--theme", darkTheme}},
            {"bright theme", {"--theme", brightTheme}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.look);
        for (const bool settings : {false, true}) {
            std::vector<std::string> arguments = {"--keyboard"};
            if (settings) {
                arguments.push_back("--settings");
            }
            arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
            std::string error;
            const auto made = board(arguments, error);
            ASSERT_TRUE(made) << error;
            const auto canvas = render::snapshot(*made, 4, nuvaro_snapshot::backdropColor(false));
            ASSERT_TRUE(
                    canvas->writePng(dir.path() / nuvaro_test::pngName(std::string(c.look) +
                                                                       (settings ? " settings" : " keys"))));
            // The contrast of the strongest ink in `place` (in the board's points) against `ground`.
            const auto contrastIn = [&](const cg::Rect &place, cg::Point groundAt) {
                const render::Pixel ground = canvas->pixelAt(groundAt);
                return nuvaro_test::contrastRatio(nuvaro_test::strongestInk(*canvas, place, ground), ground);
            };
            const auto &controller = *made->shown.controller;
            if (!settings) {
                const nuvaro::ImageKey *view = nullptr;
                for (const auto &row : controller.keyboard->pages[controller.currentMode()]->rows) {
                    for (const auto &key : row) {
                        if (key->type == nuvaro::Key::KeyType::LaunchEmoji) {
                            view = dynamic_cast<const nuvaro::ImageKey *>(
                                    controller.layout->viewForKey(*key).get());
                        }
                    }
                }
                ASSERT_TRUE(view && view->image());
                const cg::Rect picture = view->image()->convertRectTo(view->image()->bounds(), made.get());
                EXPECT_GE(contrastIn(picture, {picture.origin.x + 0.3, picture.origin.y + 0.3}), 3.0);
                continue;
            }
            const auto *panel = dynamic_cast<const nuvaro::DefaultSettings *>(controller.settingsView.get());
            ASSERT_TRUE(panel && panel->tableView);
            int labels = 0;
            for (ui::TableViewCell *cell : panel->tableView->visibleCells()) {
                const auto *row = dynamic_cast<const nuvaro::DefaultSettingsTableViewCell *>(cell);
                ASSERT_TRUE(row);
                const cg::Rect label = row->label->convertRectTo(row->label->bounds(), made.get());
                // Rows that the bottom of the panel cuts off show no whole label.
                if (cg::maxY(label) > made->bounds().size.height) {
                    continue;
                }
                ++labels;
                const cg::Point beside{label.origin.x - 8, label.origin.y + label.size.height / 2};
                EXPECT_GE(contrastIn(label, beside), 4.5) << row->label->text.value_or("");
            }
            EXPECT_GE(labels, 3);
        }
    }
}

// The pending correction as drawn, after a typo typed through the keys: under a host's dark theme whose light
// text would vanish on the pending background, the word stands out from that background (at least 4.5 : 1
// in the light look; in the dark look the bar shows through and the theme's text reads at 3 : 1 or more);
// without a theme the built-in pair is drawn. Measured from the pixels: the strongest ink of the centre
// button against its background beside the word.
TEST_F(KeyboardScene, ThePendingCorrectionReadsUnderATheme) {
    const std::string forest = writeFile(dir, "forest.json", R"({"keyboardBackgroundColor": "#102A12",
        "keyColor": "#2E7D32", "suggestionBarColor": "#1B5E20", "suggestionDividerColor": "#4C8C50",
        "suggestionTextColor": "#E8F5E9", "keyTextcolor": "#F1F8E9", "keyBorderColor": "#0D1F0E",
        "keyUnderLinecolor": "#0D1F0E", "isThemeDarkType": true})");
    const ui::Color forestBar = ui::Color::fromHexString("1B5E20");
    struct Case {
        const char *look;
        std::vector<std::string> arguments;
        ui::Color background;
        double least;  // the contrast the drawn word reaches at least
    };
    namespace table = nuvaro::suggestion;
    const Case cases[] = {
            {"forest light", {"--theme", forest}, table::pendingBackgroundLight(), 4.5},
            {"forest dark",
             {"--theme", forest, "--dark"},
             table::pendingBackgroundDark().over(forestBar),
             3.0},
            {"light", {}, table::pendingBackgroundLight(), 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.look);
        std::vector<std::string> arguments = {"--type", "see you teh"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::string error;
        const auto made = board(arguments, error);
        ASSERT_TRUE(made) << error;
        const auto *bar =
                dynamic_cast<const nuvaro::NVSuggestionsBanner *>(made->shown.controller->bannerView.get());
        ASSERT_TRUE(bar);
        ASSERT_EQ(bar->wordLabel_2->title(ui::ControlState::Normal), "the");
        const auto canvas = render::snapshot(*made, 4, nuvaro_snapshot::backdropColor(false));
        ASSERT_TRUE(canvas->writePng(dir.path() / nuvaro_test::pngName(std::string("pending ") + c.look)));
        const cg::Rect centre = bar->wordLabel_2->convertRectTo(bar->wordLabel_2->bounds(), made.get());
        const cg::Point beside{centre.origin.x + 4, centre.origin.y + centre.size.height / 2};
        nuvaro_test::expectProbes(*canvas, {{beside, c.background, 3}});
        const render::Pixel ground = canvas->pixelAt(beside);
        // The button within the dividers on either side.
        const cg::Rect inside =
                cg::makeRect(centre.origin.x + 3, centre.origin.y, centre.size.width - 6, centre.size.height);
        const render::Pixel word = nuvaro_test::strongestInk(*canvas, inside, ground);
        EXPECT_GE(nuvaro_test::contrastRatio(word, ground), c.least) << word;
        if (std::string(c.look) == "light") {
            // The built-in look: its own title colour.
            EXPECT_TRUE(nuvaro_test::near(word, table::pendingTitleColor(), 24)) << word;
        }
    }
}

TEST_F(KeyboardScene, FilesThatAreNoThemesAreRefused) {
    struct Case {
        const char *name;
        std::string text;
        const char *says;
    };
    std::string large = kTheme;
    large.append(70 * 1024, ' ');
    const Case cases[] = {
            {"not json", "keyColor = red", "is not a JSON object"},
            {"an array", "[1, 2]", "is not a JSON object"},
            {"nested past the reader's depth",
             "{\"keyColor\": " + std::string(1200, '[') + std::string(1200, ']') + "}",
             "is not a JSON object"},
            {"too large", large, "larger than 64 KiB"},
            {"a colour missing", R"({"keyColor": "#000000"})",
             "has no colour text \"keyboardBackgroundColor\""},
            {"a colour as a number",
             std::string(kTheme).replace(std::string(kTheme).find("\"#2F4558\""), 9, "3100504"),
             "has no colour text \"keyColor\""},
            {"the flag as text", std::string(kTheme).replace(std::string(kTheme).find("true"), 4, "\"yes\""),
             "as no Boolean"},
    };
    for (const Case &c : cases) {
        std::string error;
        EXPECT_FALSE(nuvaro_snapshot::readThemeFile(writeFile(dir, "bad.json", c.text), error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(nuvaro_snapshot::readThemeFile((dir.path() / "missing.json").string(), error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    EXPECT_FALSE(board({"--keyboard", "--theme", (dir.path() / "missing.json").string()}, error));
}

TEST_F(KeyboardScene, TheKeyboardsOwnSettingsPanelAndTheDarkLook) {
    const ui::Color selected = nuvaro::KSelectedColor;
    std::string error;
    const auto made = board({"--keyboard", "--settings", "--dark"}, error);
    ASSERT_TRUE(made) << error;
    const auto &controller = *made->shown.controller;
    ASSERT_TRUE(controller.settingsView);
    EXPECT_FALSE(controller.settingsView->isHidden());
    EXPECT_TRUE(controller.settingsView->darkMode());
    EXPECT_TRUE(controller.forwardingView->isHidden());
    EXPECT_TRUE(controller.layout->darkMode);
    EXPECT_EQ(controller.settingsView->frame(), cg::makeRect(0, 44, 375, 261 - 44));
    // The highlight colour of the dark look stays with the scene.
    EXPECT_EQ(nuvaro::KSelectedColor, selected);
    const auto canvas = render::snapshot(*made, 2, nuvaro_snapshot::backdropColor(true));
    ASSERT_TRUE(canvas->writePng(dir.path() / "keyboard_settings_dark.png"));
}

}  // namespace
