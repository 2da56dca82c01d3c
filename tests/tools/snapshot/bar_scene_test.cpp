// The bar and settings scenes in both looks: the bar's colours, dividers and words over a laid-out page,
// and the open panel's headers, rows and switches under the selected settings button, probed at known
// points, with its row titles drawn whole; each picture is also written for a look by eye.

#include "tools/snapshot/BarScene.h"

#include <gtest/gtest.h>

#include <functional>

#include "Keyboard/NVKeyboardConstants.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Render/Text.h"
#include "Platform/UI/Label.h"
#include "Platform/UIKit/Device.h"
#include "tests/Platform/Render/PixelProbe.h"
#include "tests/support/temp_dir.h"
#include "tools/snapshot/PageScene.h"

namespace {

using nuvaro_snapshot::SnapshotOptions;
using nuvaro_test::Probe;

ui::Color rgb(int r, int g, int b) {
    return ui::Color::rgba(r / 255.0, g / 255.0, b / 255.0);
}

// A colour at `alpha` over an opaque one.
ui::Color over(const ui::Color &top, double alpha, const ui::Color &under) {
    const auto mix = [alpha](double t, double u) { return t * alpha + u * (1 - alpha); };
    return ui::Color::rgba(mix(top.red, under.red), mix(top.green, under.green), mix(top.blue, under.blue));
}

using nuvaro_test::kWhite;
const ui::Color kSwitchOn = rgb(76, 217, 100);
const ui::Color kLightSelected = rgb(233, 233, 237);
const ui::Color kDarkSelected = rgb(123, 127, 130);
const ui::Color kLightBar = rgb(185, 190, 196);

SnapshotOptions look(bool dark) {
    SnapshotOptions options;
    options.setUp.dark = dark;
    return options;
}

struct SceneCase {
    const char *name;
    std::function<std::shared_ptr<ui::View>()> make;
    bool dark;
    std::vector<Probe> probes;
    // Rectangles that must hold drawn text, glyphs or pictures, with a point of the colour around them.
    std::vector<std::pair<cg::Rect, cg::Point>> inked;
};

class BarSceneTest : public ::testing::Test {
  protected:
    void TearDown() override {
        ns::UserDefaults::standard().reset(std::nullopt);
        ui::Screen::main().resetToDefaults();
        ui::Device::current().resetToDefaults();
    }

    // Makes each scene, draws it at scale 2 (375 x 261 points), writes its PNG and checks its probes and
    // inked places; the selection colour is as it was afterwards.
    static void check(const std::vector<SceneCase> &cases) {
        nuvaro_test::TempDir dir;
        for (const SceneCase &c : cases) {
            SCOPED_TRACE(c.name);
            const ui::Color selected = nuvaro::KSelectedColor;
            auto scene = c.make();
            ASSERT_NE(scene, nullptr);
            EXPECT_EQ(nuvaro::KSelectedColor, selected);
            const auto canvas = render::snapshot(*scene, 2, nuvaro_snapshot::backdropColor(c.dark));
            ASSERT_TRUE(canvas->isValid());
            ASSERT_TRUE(canvas->writePng(dir.path() / nuvaro_test::pngName(c.name)));
            EXPECT_EQ(canvas->pixelWidth(), 2 * 375);
            EXPECT_EQ(canvas->pixelHeight(), 2 * 261);
            nuvaro_test::expectProbes(*canvas, c.probes);
            for (const auto &[rect, around] : c.inked) {
                EXPECT_GT(nuvaro_test::inkIn(*canvas, rect, canvas->pixelAt(around)).count, 40)
                        << "no ink in (" << rect.origin.x << ", " << rect.origin.y << ")";
            }
        }
    }
};

TEST_F(BarSceneTest, TheBarOverTheFirstPageInBothLooks) {
    const auto bar = [](bool dark) {
        return [dark] {
            std::string error;
            auto scene = nuvaro_snapshot::makeBarScene(look(dark), error);
            EXPECT_EQ(error, "");
            return scene;
        };
    };
    const ui::Color darkBar = over(ui::Color::blackColor(), 0.7, nuvaro_snapshot::backdropColor(true));
    const cg::Rect keys = cg::makeRect(0, 50, 375, 200);
    check({
            {"bar light",
             bar(false),
             false,
             {
                     Probe{{180, 3}, kLightBar, 4},
                     // The dividers at W/3 and 2W/3 - 2.
                     Probe{{125.2, 20}, kWhite, 8},
                     Probe{{248.2, 20}, kWhite, 8},
             },
             {{cg::makeRect(0, 0, 100, 45), {180, 3}},
              {cg::makeRect(130, 0, 110, 45), {180, 3}},
              {keys, {1, 47}}}},
            {"bar dark",
             bar(true),
             true,
             {
                     Probe{{180, 3}, darkBar, 4},
                     Probe{{125.2, 20}, kWhite, 8},
             },
             {{cg::makeRect(0, 0, 100, 45), {180, 3}}, {keys, {1, 47}}}},
    });
}

TEST_F(BarSceneTest, TheSettingsPanelInBothLooks) {
    const auto settings = [](bool dark) {
        return [dark] { return nuvaro_snapshot::makeSettingsScene(look(dark)); };
    };
    // Under the bar: the header (44 to 79), Arabic (to 126, off), English (to 173, on), the next header and
    // Word Suggestions (208 to 255, on); switches from x 308.
    check({
            {"settings light",
             settings(false),
             false,
             {
                     Probe{{200, 20}, kLightBar, 4},
                     Probe{{3, 3}, kLightSelected, 4},
                     Probe{{300, 60}, kLightSelected, 4},
                     Probe{{150, 100}, kWhite, 4},
                     Probe{{317, 102}, kWhite, 8},
                     Probe{{150, 150}, kWhite, 4},
                     Probe{{317, 150}, kSwitchOn, 8},
                     Probe{{300, 190}, kLightSelected, 4},
                     Probe{{317, 232}, kSwitchOn, 8},
             },
             {{cg::makeRect(0, 44, 375, 35), {300, 60}}, {cg::makeRect(0, 126, 200, 47), {150, 150}}}},
            {"settings dark",
             settings(true),
             true,
             {
                     Probe{{200, 20},
                           over(ui::Color::blackColor(), 0.7, nuvaro_snapshot::backdropColor(true)),
                           4},
                     Probe{{3, 3}, kDarkSelected, 4},
                     Probe{{300, 60}, kDarkSelected, 4},
                     Probe{{150, 100}, over(ui::Color::blackColor(), 0.64, kDarkSelected), 4},
                     Probe{{317, 150}, kSwitchOn, 8},
                     Probe{{317, 232}, kSwitchOn, 8},
             },
             {{cg::makeRect(0, 44, 375, 35), {300, 60}}, {cg::makeRect(0, 126, 200, 47), {150, 150}}}},
    });
}

// The labels below `view` whose text is `text`.
void findLabels(ui::View &view, const std::string &text, std::vector<ui::Label *> &found) {
    if (auto *label = dynamic_cast<ui::Label *>(&view); label && label->text == text) {
        found.push_back(label);
    }
    for (const auto &child : view.subviews()) {
        findLabels(*child, text, found);
    }
}

TEST_F(BarSceneTest, TheSettingsRowTitlesAreDrawnWhole) {
    // Each title's label is as wide as its text measures. Drawn in its bounds, the text is not shortened
    // with an ellipsis, and the picture holds as much ink there as the title drawn with room to spare.
    for (bool dark : {false, true}) {
        auto scene = nuvaro_snapshot::makeSettingsScene(look(dark));
        ASSERT_NE(scene, nullptr);
        const auto canvas = render::snapshot(*scene, 2, nuvaro_snapshot::backdropColor(dark));
        ASSERT_TRUE(canvas->isValid());
        for (const std::string title : {"Arabic", "English", "Word Suggestions"}) {
            SCOPED_TRACE(title + (dark ? " dark" : " light"));
            std::vector<ui::Label *> labels;
            findLabels(*scene, title, labels);
            ASSERT_EQ(labels.size(), 1u);
            const ui::Label &label = *labels.front();
            EXPECT_EQ(label.bounds().size.width, ui::measureSingleLine(title, label.font).width);

            // The title over the ground the picture shows around it, alone in its bounds and with room.
            const cg::Rect frame = label.convertRectTo(label.bounds(), scene.get());
            const render::Pixel ground = canvas->pixelAt({frame.origin.x + 0.5, frame.origin.y + 0.5});
            const ui::Color groundColor = rgb(ground.red, ground.green, ground.blue);
            render::TextStyle style;
            style.font = label.font;
            style.color = label.textColor;
            style.alignment = label.textAlignment;
            style.lineBreakMode = label.lineBreakMode;
            render::Canvas alone(canvas->size(), canvas->scale(), groundColor);
            const render::TextPlacement inBounds =
                    render::drawSingleLineText(alone.cairo(), title, style, frame);
            EXPECT_TRUE(inBounds.drawn);
            EXPECT_FALSE(inBounds.truncated);

            render::Canvas spare(canvas->size(), canvas->scale(), groundColor);
            cg::Rect wider = frame;
            wider.size.width += 100;
            style.alignment = ui::TextAlignment::Left;
            render::drawSingleLineText(spare.cairo(), title, style, wider);
            const int drawn = nuvaro_test::inkIn(*canvas, frame, ground).count;
            const int whole = nuvaro_test::inkIn(spare, wider, ground).count;
            EXPECT_GT(whole, 100);
            EXPECT_NEAR(drawn, whole, whole * 0.05);
        }
    }
}

}  // namespace
