#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "Platform/Render/Renderer.h"
#include "tests/Platform/Render/PixelProbe.h"
#include "tests/Platform/TempDir.h"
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

int run(const std::string &arguments) {
    const int status =
            std::system((std::string(NUVARO_SNAPSHOT_BIN) + " " + arguments + " >/dev/null 2>&1").c_str());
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
            {"", 2, false},
            {"'" + out + "' --scale", 2, false},
            {"'" + out + "' --scale 0", 2, false},
            {"'" + out + "' --scale nan", 2, false},
            {"'" + out + "' --scale 2x", 2, false},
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

}  // namespace
