#include "tools/snapshot/KeyScene.h"

#include <gtest/gtest.h>

#include "Platform/Render/Renderer.h"
#include "Platform/UI/ColorHSB.h"
#include "tests/Platform/Render/PixelProbe.h"
#include "tests/support/temp_dir.h"

namespace {

using nuvaro_test::Probe;

// The special-key colour (alpha 0.5) over the board.
ui::Color specialOverBoard() {
    const auto mix = [](double special, double board) { return (special + board) / 2 / 255; };
    return ui::Color::rgba(mix(131, 208), mix(144, 211), mix(161, 217));
}

TEST(KeyScene, PlainPressedAndPoppedKeysGlyphsAndUnderStrips) {
    nuvaro_test::TempDir dir;
    auto scene = nuvaro_snapshot::makeKeyScene();
    const auto canvas = render::snapshot(*scene, 2, ui::Color::whiteColor());
    ASSERT_TRUE(canvas->isValid());
    ASSERT_TRUE(canvas->writePng(dir.path() / "keys.png"));
    const ui::Color white = ui::Color::whiteColor();
    const ui::Color board = ui::Color::rgba(208 / 255.0, 211 / 255.0, 217 / 255.0);

    nuvaro_test::expectProbes(
            *canvas,
            {
                    // "q" at rest: a white face over a one-point under-strip, the board around it.
                    Probe{{8, 48}, white, 6},
                    Probe{{16, 53.6}, ui::colorWithHue(220.0 / 360, 0.04, 0.56), 12},
                    Probe{{31, 30}, board, 4},
                    // "w" pressed: its down colour.
                    Probe{{38, 48}, specialOverBoard(), 8},
                    // The pop-up of "s" stands in front of "e" in the row above, which was added after "s".
                    Probe{{70, 50}, white, 6},
                    Probe{{85, 8}, white, 6},
                    // "r" beside it, partly under the bubble's right end, still shows at its far side.
                    Probe{{122, 48}, white, 6},
                    // The blue return key.
                    Probe{{218, 158}, ui::Color::rgba(21 / 255.0, 126 / 255.0, 251 / 255.0), 8},
            });

    // The glyphs put ink on their keys: the white backspace and globe on the special face, the black shift
    // arrow with its bar on the white (highlighted) face.
    const render::Pixel special = canvas->pixelAt({144, 70});
    EXPECT_GT(nuvaro_test::inkIn(*canvas, cg::makeRect(145, 70, 28, 34), special).count, 80);
    EXPECT_GT(nuvaro_test::inkIn(*canvas, cg::makeRect(7, 124, 28, 34), canvas->pixelAt({6, 124})).count, 40);
    const render::Pixel shiftFace = canvas->pixelAt({6, 70});
    EXPECT_EQ(shiftFace, (render::Pixel{255, 255, 255, 255}));
    const nuvaro_test::Ink shiftInk = nuvaro_test::inkIn(*canvas, cg::makeRect(7, 70, 28, 34), shiftFace);
    EXPECT_GT(shiftInk.count, 80);
    EXPECT_GT(shiftInk.maxY - shiftInk.minY, 17);  // arrow and lock bar: 19 points at half size
}

}  // namespace
