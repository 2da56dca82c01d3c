// The bar and settings scenes in both looks: the colours of the bars, the selected settings button, the
// dividers, the host's view, the field and its caret, the panel's headers, rows and switches, probed at
// known points; each picture is also written for a look by eye.

#include "tools/snapshot/BarScene.h"

#include <gtest/gtest.h>

#include <functional>

#include "Keyboard/NVKeyboardConstants.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Render/Renderer.h"
#include "tests/Platform/Render/PixelProbe.h"
#include "tests/Platform/TempDir.h"

namespace {

using nuvaro_test::Probe;

ui::Color rgb(int r, int g, int b) {
    return ui::Color::rgba(r / 255.0, g / 255.0, b / 255.0);
}

// A colour at `alpha` over an opaque one.
ui::Color over(const ui::Color &top, double alpha, const ui::Color &under) {
    const auto mix = [alpha](double t, double u) { return t * alpha + u * (1 - alpha); };
    return ui::Color::rgba(mix(top.red, under.red), mix(top.green, under.green), mix(top.blue, under.blue));
}

const ui::Color kWhite = ui::Color::whiteColor();
const ui::Color kSwitchOn = rgb(76, 217, 100);
const ui::Color kLightSelected = rgb(233, 233, 237);
const ui::Color kDarkSelected = rgb(123, 127, 130);
const ui::Color kLightBar = rgb(185, 190, 196);

struct SceneCase {
    const char *name;
    std::function<std::shared_ptr<ui::View>()> make;
    ui::Color background;
    std::vector<Probe> probes;
    // Rectangles that must hold drawn text or pictures, with the colour around them.
    std::vector<std::pair<cg::Rect, cg::Point>> inked;
};

// Makes the scene, draws it at scale 2, writes its PNG into `dir` and checks its probes and inked places;
// none when it cannot be drawn.
std::unique_ptr<render::Canvas> drawAndProbe(const SceneCase &c, const nuvaro_test::TempDir &dir) {
    auto scene = c.make();
    auto canvas = render::snapshot(*scene, 2, c.background);
    if (!canvas->isValid() || !canvas->writePng(dir.path() / nuvaro_test::pngName(c.name))) {
        ADD_FAILURE() << "cannot draw " << c.name;
        return nullptr;
    }
    nuvaro_test::expectProbes(*canvas, c.probes);
    for (const auto &[rect, around] : c.inked) {
        EXPECT_GT(nuvaro_test::inkIn(*canvas, rect, canvas->pixelAt(around)).count, 40)
                << "no ink in (" << rect.origin.x << ", " << rect.origin.y << ")";
    }
    return canvas;
}

class BarSceneTest : public ::testing::Test {
  protected:
    void TearDown() override {
        ns::UserDefaults::standard().reset(std::nullopt);
        nuvaro::previousAutoCapMode = false;
    }
};

TEST_F(BarSceneTest, BarsAndFieldInBothLooks) {
    const ui::Color darkBoard = nuvaro_snapshot::barSceneBackground(true);
    const ui::Color darkBar = over(ui::Color::blackColor(), 0.7, darkBoard);
    const SceneCase cases[] = {
            {"bar light",
             [] { return nuvaro_snapshot::makeBarScene(false); },
             nuvaro_snapshot::barSceneBackground(false),
             {
                     Probe{{160, 4}, rgb(208, 211, 217), 4},
                     Probe{{200, 30}, kLightBar, 4},
                     // The selected settings button of the second bar, and the keyboard button beside it.
                     Probe{{3, 64}, kLightSelected, 4},
                     Probe{{60, 64}, kLightBar, 4},
                     // The dividers of the suggestion bar at W/3 and 2W/3 - 2, and beside the host view.
                     Probe{{107.2, 120}, kWhite, 8},
                     Probe{{211.9, 120}, kWhite, 8},
                     Probe{{150, 120}, kLightBar, 4},
                     Probe{{50, 172}, rgb(21, 126, 251), 4},
                     Probe{{210.2, 172}, kWhite, 8},
                     // The field.
                     Probe{{300, 225}, kWhite, 4},
             },
             {{cg::makeRect(4, 12, 36, 37), {200, 30}},        // the menu picture
              {cg::makeRect(0, 114, 100, 45), {150, 120}},     // the quoted word
              {cg::makeRect(10, 220, 100, 40), {300, 225}}}},  // the typed text
            {"bar dark",
             [] { return nuvaro_snapshot::makeBarScene(true); },
             darkBoard,
             {
                     Probe{{200, 30}, darkBar, 4},
                     Probe{{3, 64}, kDarkSelected, 4},
                     Probe{{107.2, 120}, kWhite, 8},
                     Probe{{150, 120}, darkBar, 4},
                     Probe{{50, 172}, rgb(21, 126, 251), 4},
                     Probe{{300, 225}, kWhite, 4},
             },
             {{cg::makeRect(0, 114, 100, 45), {150, 120}}}},
    };
    nuvaro_test::TempDir dir;
    for (const SceneCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto canvas = drawAndProbe(c, dir);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->pixelWidth(), 640);
        // The caret: blue, right after the typed text.
        const nuvaro_test::Ink caret =
                nuvaro_test::inkIn(*canvas, cg::makeRect(60, 220, 40, 40), canvas->pixelAt({300, 225}));
        EXPECT_GT(caret.coloured, 4);
    }
    // The scenes write nothing the user keeps: the field's switch of auto-capitalisation went to a store in
    // memory.
    EXPECT_FALSE(ns::UserDefaults::standard().filePath().has_value());
}

TEST_F(BarSceneTest, TheSettingsPanelInBothLooks) {
    const ui::Color darkBoard = nuvaro_snapshot::barSceneBackground(true);
    const SceneCase cases[] = {
            {"settings light",
             [] { return nuvaro_snapshot::makeSettingsScene(false); },
             nuvaro_snapshot::barSceneBackground(false),
             {
                     Probe{{200, 20}, kLightBar, 4},
                     Probe{{3, 3}, kLightSelected, 4},
                     // Header, Arabic row (off), English row (on), the Word Suggestions row (on).
                     Probe{{300, 60}, kLightSelected, 4},
                     Probe{{150, 100}, kWhite, 4},
                     Probe{{262, 102}, kWhite, 8},
                     Probe{{150, 150}, kWhite, 4},
                     Probe{{262, 150}, kSwitchOn, 8},
                     Probe{{300, 190}, kLightSelected, 4},
                     Probe{{262, 232}, kSwitchOn, 8},
             },
             {{cg::makeRect(0, 44, 320, 35), {300, 60}}, {cg::makeRect(0, 126, 200, 47), {150, 150}}}},
            {"settings dark",
             [] { return nuvaro_snapshot::makeSettingsScene(true); },
             darkBoard,
             {
                     Probe{{200, 20}, over(ui::Color::blackColor(), 0.7, darkBoard), 4},
                     Probe{{3, 3}, kDarkSelected, 4},
                     Probe{{300, 60}, kDarkSelected, 4},
                     Probe{{150, 100}, over(ui::Color::blackColor(), 0.64, kDarkSelected), 4},
                     Probe{{262, 150}, kSwitchOn, 8},
                     Probe{{262, 232}, kSwitchOn, 8},
             },
             {{cg::makeRect(0, 44, 320, 35), {300, 60}}, {cg::makeRect(0, 126, 200, 47), {150, 150}}}},
    };
    nuvaro_test::TempDir dir;
    for (const SceneCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ui::Color selected = nuvaro::KSelectedColor;
        const auto canvas = drawAndProbe(c, dir);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(nuvaro::KSelectedColor, selected);
        EXPECT_EQ(canvas->pixelHeight(), 2 * 261);
    }
}

}  // namespace
