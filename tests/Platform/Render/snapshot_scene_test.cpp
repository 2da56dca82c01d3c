#include <gtest/gtest.h>

#include "Platform/Render/Renderer.h"
#include "tests/Platform/Render/PixelProbe.h"
#include "tests/support/temp_dir.h"
#include "tools/snapshot/TestScene.h"

namespace {

TEST(SnapshotScene, ShowsKeysLabelsAndNoHiddenView) {
    nuvaro_test::TempDir dir;
    auto scene = nuvaro_snapshot::makeTestScene();
    const auto canvas = render::snapshot(*scene, 2, ui::Color::whiteColor());
    ASSERT_TRUE(canvas->writePng(dir.path() / "scene.png"));
    const render::Pixel board = canvas->pixelAt({2, 200});
    const render::Pixel white{255, 255, 255, 255};

    // The hidden view's corner shows the board, not its red.
    EXPECT_EQ(canvas->pixelAt({360, 20}), board);
    // The "Q" key is white with black ink inside, the emoji key has colour, the Arabic key has ink.
    EXPECT_EQ(canvas->pixelAt({6, 64}), white);
    EXPECT_GT(nuvaro_test::inkIn(*canvas, cg::makeRect(4, 60, 32, 42), white).count, 30);
    EXPECT_GT(nuvaro_test::inkIn(*canvas, cg::makeRect(80, 112, 32, 42), white).coloured, 30);
    EXPECT_GT(nuvaro_test::inkIn(*canvas, cg::makeRect(4, 112, 32, 42), white).count, 20);
    // The pop-up is raised over the row of keys: its white covers the gap between "W" and "E".
    EXPECT_EQ(canvas->pixelAt({79, 90}), white);
    EXPECT_NE(canvas->pixelAt({79, 108}), white);
}

}  // namespace
