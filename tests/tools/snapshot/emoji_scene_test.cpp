#include "tools/snapshot/EmojiScene.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Render/Renderer.h"
#include "Platform/UIKit/Device.h"
#include "emojis/EmojiKeyboardLook.h"
#include "emojis/NVEmoticonKeyboardView.h"
#include "tests/Platform/Render/PixelProbe.h"
#include "tests/support/keyboard_on_screen.h"
#include "tests/support/temp_dir.h"
#include "tools/snapshot/Scenes.h"

namespace {

using nuvaro_test::Probe;

class EmojiScene : public ::testing::Test {
  protected:
    void TearDown() override { ns::UserDefaults::standard().reset(std::nullopt); }
};

TEST_F(EmojiScene, TheFacesPageInColourOverTheBottomRow) {
    nuvaro_test::TempDir dir;
    auto scene = nuvaro_snapshot::makeEmojiScene();
    ASSERT_EQ(scene->frame(), cg::makeRect(0, 0, 375, 216));
    EXPECT_EQ(scene->panel->frame(), scene->frame());
    const auto canvas = render::snapshot(*scene, 2, ui::Color::whiteColor());
    ASSERT_TRUE(canvas->isValid());
    ASSERT_TRUE(canvas->writePng(dir.path() / "emoji.png"));
    const render::Pixel white{255, 255, 255, 255};

    // The first face is drawn in colour in its cell.
    const nuvaro_test::Ink grin = nuvaro_test::inkIn(*canvas, cg::makeRect(5, 5, 41.25, 41.25), white);
    EXPECT_GT(grin.coloured, 400);
    // Eight faces a line: the eighth cell has a face, nothing stands past it.
    EXPECT_GT(nuvaro_test::inkIn(*canvas, cg::makeRect(328.75, 5, 41.25, 41.25), white).coloured, 300);
    EXPECT_EQ(nuvaro_test::inkIn(*canvas, cg::makeRect(371, 0, 4, 170), white).count, 0);

    nuvaro_test::expectProbes(
            *canvas, {
                             // The highlight behind the faces' button: black at 0.1 over white.
                             Probe{{95, 180}, ui::Color::white(0.9), 3},
                             Probe{{60, 180}, ui::Color::whiteColor(), 3},
                             // The grid's lowest line is cut at the grid's edge, not drawn over "ABC".
                             Probe{{20, 178}, ui::Color::whiteColor(), 3},
                     });
    // "ABC" in gray and the backspace picture; the category icons past the bar's edge stay hidden under
    // nothing: the backspace button shows no colour.
    EXPECT_GT(nuvaro_test::inkIn(*canvas, cg::makeRect(0, 176, 40, 40), white).count, 30);
    const nuvaro_test::Ink backspace = nuvaro_test::inkIn(*canvas, cg::makeRect(335, 176, 40, 40), white);
    EXPECT_GT(backspace.count, 100);
    EXPECT_EQ(backspace.coloured, 0);
    // Category icons in colour: the faces' icon on its highlight.
    EXPECT_GT(nuvaro_test::inkIn(*canvas, cg::makeRect(90, 176, 50, 40), canvas->pixelAt({95, 180})).coloured,
              50);
}

// The bottom row's single-colour ink, the backspace picture and the activity icon (a football asked for as
// text, not as a colour emoji), takes the "ABC" title's colour, so that it shows on both looks' ground.
TEST_F(EmojiScene, TheBottomRowsInkShowsInBothLooks) {
    nuvaro_test::TempDir dir;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const auto scene = nuvaro_snapshot::makeEmojiScene(dark);
        const auto &panel = scene->panel;
        ASSERT_TRUE(panel);
        const auto canvas = render::snapshot(*panel, 4, ui::Color::whiteColor());
        ASSERT_TRUE(canvas->writePng(dir.path() / (dark ? "bottom_row_dark.png" : "bottom_row_light.png")));
        const ui::Color ink = dark ? nuvaro::EmojiKeyboardLook::kModeChangeTitleDark
                                   : nuvaro::EmojiKeyboardLook::kModeChangeTitleLight;
        const auto inkOf = [&](const ui::View &view) {
            const cg::Rect place = view.convertRectTo(view.bounds(), panel.get());
            const render::Pixel ground = canvas->pixelAt({place.origin.x + 0.3, place.origin.y + 0.3});
            return nuvaro_test::strongestInk(*canvas, place, ground);
        };
        const auto &icons = panel->categoryView->itemViewArray();
        ASSERT_GT(icons.size(), 4u);
        EXPECT_EQ(icons[4]->title(ui::ControlState::Normal), "\u26BD\uFE0E");
        EXPECT_TRUE(nuvaro_test::near(inkOf(*icons[4]), ink, 24)) << "football " << inkOf(*icons[4]);
        ASSERT_TRUE(panel->backSpaceButton->imageView());
        EXPECT_TRUE(nuvaro_test::near(inkOf(*panel->backSpaceButton->imageView()), ink, 24))
                << "backspace " << inkOf(*panel->backSpaceButton->imageView());
    }
}

// `--emoji --width W` draws the grid a phone of that width shows (the screen set to it, as the page scene
// sets it): its columns, and in every whole cell an emoji in colour, never an ellipsis of black dots. The
// screen is put back when the scene goes.
TEST_F(EmojiScene, EveryScreenWidthShowsItsColumnsOfWholeEmojis) {
    struct Case {
        double width;
        int columns;
    };
    const Case cases[] = {{320, 7}, {375, 8}, {414, 9}, {667, 14}, {768, 17}};
    nuvaro_test::TempDir dir;
    const cg::Rect screen = ui::Screen::main().bounds();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        nuvaro_snapshot::SnapshotOptions options;
        options.scene = "emoji";
        options.width = c.width;
        const nuvaro_snapshot::Scene made = nuvaro_snapshot::makeScene(options);
        ASSERT_TRUE(made.root) << made.error;
        const auto *board = dynamic_cast<const nuvaro_snapshot::EmojiBoard *>(made.root.get());
        ASSERT_TRUE(board && board->panel);
        EXPECT_EQ(ui::Screen::main().bounds().size.width, c.width);
        const nuvaro::NVEmojiCollectionView *grid = nuvaro_test::emojiGridOnScreen(*board->panel);
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->collectionViewLayout()->itemsPerLine, c.columns);

        const auto canvas = render::snapshot(*made.root, 2, made.background);
        ASSERT_TRUE(canvas->writePng(dir.path() / ("emoji-" + std::to_string(int(c.width)) + ".png")));
        const render::Pixel white{255, 255, 255, 255};
        const cg::Rect shown = grid->convertRectTo(grid->bounds(), made.root.get());
        int cells = 0, inColour = 0, lastColumn = 0;
        std::string dull;
        for (ui::CollectionViewCell *cell : grid->visibleCells()) {
            const cg::Rect place = cell->convertRectTo(cell->bounds(), made.root.get());
            if (!cg::containsRect(shown, place)) {
                continue;  // cut at the grid's edge
            }
            ++cells;
            lastColumn += cg::maxX(place) > c.width - 10;
            const nuvaro_test::Ink ink = nuvaro_test::inkIn(*canvas, place, white);
            // A drawn emoji fills much of its cell in colour; three dots hold no colour at all.
            if (ink.coloured > 300) {
                ++inColour;
            } else if (dull.empty()) {
                dull = "(" + std::to_string(place.origin.x) + ", " + std::to_string(place.origin.y) + ")";
            }
        }
        EXPECT_GE(cells, c.columns);
        EXPECT_EQ(cells % c.columns, 0);
        EXPECT_EQ(lastColumn, cells / c.columns);
        EXPECT_EQ(inColour, cells) << "no emoji in colour in the cell at " << dull;
    }
    EXPECT_EQ(ui::Screen::main().bounds(), screen);
}

TEST_F(EmojiScene, TheRecentsMessageShowsOnADarkPanel) {
    ns::UserDefaults::standard().reset(std::nullopt);
    auto panel = std::make_shared<nuvaro::NVEmoticonKeyboardView>(cg::makeRect(0, 0, 375, 216));
    panel->setDark_mode(true);
    panel->categoryView->itemViewArray()[0]->sendActions(ui::ControlEvent::TouchUpInside);
    panel->layoutIfNeeded();
    nuvaro_test::TempDir dir;
    const auto canvas = render::snapshot(*panel, 2, ui::Color::whiteColor());
    ASSERT_TRUE(canvas->writePng(dir.path() / "recents.png"));
    // The pages' dark background: black at 0.64 over white.
    const ui::Color dark = ui::Color::white(0.36);
    nuvaro_test::expectProbes(*canvas, {Probe{{10, 10}, dark, 3}, Probe{{20, 196}, dark, 3}});
    // The message, centred on the page.
    const nuvaro_test::Ink message =
            nuvaro_test::inkIn(*canvas, cg::makeRect(0, 0, 375, 176), canvas->pixelAt({10, 10}));
    EXPECT_GT(message.count, 200);
    EXPECT_NEAR((message.minX + message.maxX) / 2, 187.5, 6);
    EXPECT_NEAR((message.minY + message.maxY) / 2, 88, 6);
}

}  // namespace
