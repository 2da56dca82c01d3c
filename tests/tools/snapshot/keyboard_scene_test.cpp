// The keyboard scene: the suggestion controller shown on the keyboard host, text typed through its keys.

#include "tools/snapshot/KeyboardScene.h"

#include <gtest/gtest.h>

#include "Keyboard/Controller/GlobalColors.h"
#include "Keyboard/View/NVSuggestionsBanner.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Render/Renderer.h"
#include "tests/Platform/Render/PixelProbe.h"
#include "tests/Platform/TempDir.h"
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
    };
    const Case cases[] = {
            {"phone-375", "Hello there, 42 times."},
            {"phone-320", "A-Z & [brackets] ok?"},
            {"tablet-768", "Tablet TEXT\nnext line"},
    };
    for (const Case &c : cases) {
        std::string error;
        const auto made = board({"--keyboard", "--screen", c.screen, "--type", c.text}, error);
        ASSERT_TRUE(made) << error;
        EXPECT_EQ(made->host->field().text(), c.text) << c.screen;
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
    // The suggestion bar's band over the 216-point key area.
    EXPECT_EQ(made->frame(), cg::makeRect(0, 0, 375, 261));
    const auto canvas = render::snapshot(*made, 2, nuvaro_snapshot::backdropColor(false));
    ASSERT_TRUE(canvas->writePng(dir.path() / "keyboard.png"));
    const ui::Color bar = nuvaro::bars::bannerColorLight();
    const ui::Color face = nuvaro::GlobalColors().regularKey(false, false);
    const cg::Rect q =
            made->controller->layout->viewForKey(*made->controller->keyboard->pages[0]->rows[0][0])->frame();
    nuvaro_test::expectProbes(
            *canvas, {{{187, 4}, bar, 4}, {{q.origin.x + 4, 45 + q.origin.y + q.size.height / 2}, face, 6}});
}

TEST_F(KeyboardScene, TheBarShowsTheSuggestionsForTheLastWord) {
    std::string error;
    const auto made = board({"--keyboard", "--type", "Hello wor"}, error);
    ASSERT_TRUE(made) << error;
    auto *bar = dynamic_cast<nuvaro::NVSuggestionsBanner *>(made->controller->bannerView.get());
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->wordLabel_2->isHidden());
    EXPECT_EQ(bar->wordLabel_1->title(ui::ControlState::Normal), "work");
    EXPECT_EQ(bar->wordLabel_2->title(ui::ControlState::Normal), "world");
}

TEST_F(KeyboardScene, TheUsersSettingsAreNeitherReadNorWritten) {
    ns::UserDefaults::standard().reset(dir.path());
    ns::UserDefaults::standard().setString("Language", "ar");
    std::string error;
    const auto made = board({"--keyboard", "--type", "q"}, error);
    ASSERT_TRUE(made) << error;
    EXPECT_EQ(made->host->field().text(), "q");
    ns::UserDefaults stored(dir.path());
    EXPECT_EQ(stored.stringForKey("Language"), "ar");
}

}  // namespace
