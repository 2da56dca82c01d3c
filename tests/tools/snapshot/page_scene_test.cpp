/*
 * Builds single keyboard pages through `makePageBoard`, draws them with `render::snapshot`, and
 * compares pixels of the canvas with the colours the palette promises. A test fills
 * `SnapshotOptions` by hand or through `parseOptions`, gets a laid out board from `quietBoard`,
 * finds key views through the board's layout, and turns their frames into probe points. Positions
 * are in points, and the scale given to `snapshot` decides how many pixels a point has. A null
 * board comes with a reason in `error`, so the drawing tests assert the board before they touch
 * it. The main screen is state the tests share, and the fixture resets it around each one.
 */
#include "tools/snapshot/PageScene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Keyboard/View/ImageKey.h"
#include "Platform/Render/Renderer.h"
#include "Platform/UIKit/Device.h"
#include "tests/Platform/Render/PixelProbe.h"
#include "tests/support/temp_dir.h"

namespace {

using nuvaro::Key;
using nuvaro_snapshot::makePageBoard;
using nuvaro_snapshot::SnapshotOptions;
using nuvaro_test::Probe;

// The reset runs on both sides of a test: before it, so that a screen set elsewhere in the process
// cannot change the layout, and after it, so that a board's own set-up does not leak out. Pictures
// go into `dir`, which belongs to the one test.
class PageScene : public ::testing::Test {
  protected:
    void SetUp() override { ui::Screen::main().resetToDefaults(); }
    void TearDown() override { ui::Screen::main().resetToDefaults(); }
    nuvaro_test::TempDir dir;
};

using nuvaro_test::over;

// The page the options describe, over `keyboard` or the language's own, laid out; the layout's diagnostic
// lines are kept off the test's output.
std::shared_ptr<nuvaro_snapshot::PageBoard> quietBoard(
        const SnapshotOptions &options, std::string &error,
        const std::shared_ptr<nuvaro::Keyboard> &keyboard = {}) {
    // The capture has to end before the function returns, on the null path too: GoogleTest allows
    // one stdout capture at a time, so an open one would break the next call. The captured text is
    // dropped, and a failure reaches the caller through `error` instead.
    testing::internal::CaptureStdout();
    auto board = keyboard ? makePageBoard(options, keyboard, error) : makePageBoard(options, error);
    testing::internal::GetCapturedStdout();
    return board;
}

TEST_F(PageScene, EnglishLettersPageShowsEveryCharacterKeysFaceAndTheBackdropBetween) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        SnapshotOptions options;
        options.page = 0;
        options.setUp.dark = dark;
        std::string error;
        const auto board = quietBoard(options, error);
        ASSERT_TRUE(board) << error;
        EXPECT_EQ(board->frame(), cg::makeRect(0, 0, 375, 216));
        const auto canvas = render::snapshot(*board, 2, nuvaro_snapshot::backdropColor(dark));
        ASSERT_TRUE(canvas->writePng(dir.path() / (dark ? "page0_dark.png" : "page0_light.png")));

        const nuvaro::GlobalColors palette;
        const ui::Color backdrop = nuvaro_snapshot::backdropColor(dark);
        // The expected face is the key's colour laid over the backdrop, because that mix is what
        // the canvas holds where a key does not cover fully.
        const ui::Color face = over(palette.regularKey(dark, false), backdrop);
        std::vector<Probe> probes;
        int characterKeys = 0;
        for (const auto &row : board->keyboard->pages[0]->rows) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                // Keys of other types have faces of their own colour, so they are neither probed
                // nor counted.
                if (row[i]->type != nuvaro::Key::KeyType::Character) {
                    continue;
                }
                ++characterKeys;
                const cg::Rect f = board->layout->viewForKey(*row[i])->frame();
                // Three points in from the left edge and half way down, the probe meets the face
                // beside the letter and not the letter's ink. The last number is the tolerance.
                probes.push_back({{f.origin.x + 3, f.origin.y + f.size.height / 2}, face, 6});
                // A gap is probed only between two neighbouring letters: a row of ten letters
                // gives nine gap probes, and the last key of a row gives none. The probe lies
                // three points past the right edge, so the gap must be wider than that.
                if (i + 1 < row.size() && row[i + 1]->type == nuvaro::Key::KeyType::Character) {
                    probes.push_back(
                            {{f.origin.x + f.size.width + 3, f.origin.y + f.size.height / 2}, backdrop, 4});
                }
            }
        }
        // The count keeps the test from passing on an empty probe list, as it would if no key had
        // the Character type.
        EXPECT_EQ(characterKeys, 26);
        nuvaro_test::expectProbes(*canvas, probes);
    }
}

TEST_F(PageScene, APressedKeysPopupCoversTheRowAbove) {
    SnapshotOptions options;
    // `parseOptions` returns the problem it found, so a false result means the arguments were
    // accepted. The key is named "g" in lower case although the locked shift makes its caption
    // "G".
    ASSERT_FALSE(nuvaro_snapshot::parseOptions(
            {"--page", "0", "--shift", "locked", "--press", "g", "out.png"}, options));
    std::string error;
    const auto board = quietBoard(options, error);
    ASSERT_TRUE(board) << error;
    const auto &rows = board->keyboard->pages[0]->rows;
    // Rows and keys count from zero: index 4 of the second row "asdfg…" is "g", and index 4 of the
    // first row "qwert…" is "t". The caption check below confirms the first of these.
    const auto g = board->layout->viewForKey(*rows[1][4]);
    ASSERT_TRUE(g->popup);
    EXPECT_EQ(g->text(), "G");
    // The gap between "T" and "Y" above "G" is under the white bubble.
    const cg::Rect t = board->layout->viewForKey(*rows[0][4])->frame();
    const auto canvas = render::snapshot(*board, 2, nuvaro_snapshot::backdropColor(false));
    ASSERT_TRUE(canvas->writePng(dir.path() / "pressed.png"));
    // Without the bubble this point, three points right of "T", would show the backdrop, as the
    // gaps do in the test above; white there can only come from the popup.
    nuvaro_test::expectProbes(
            *canvas, {{{t.origin.x + t.size.width + 3, t.origin.y + 20}, ui::Color::whiteColor(), 6}});
}

TEST_F(PageScene, ATurnedPhonesPageShowsTheDismissKeysPicture) {
    SnapshotOptions options;
    ASSERT_FALSE(nuvaro_snapshot::parseOptions({"--page", "100", "--landscape", "out.png"}, options));
    std::string error;
    const auto board = quietBoard(options, error);
    ASSERT_TRUE(board) << error;
    EXPECT_EQ(board->frame(), cg::makeRect(0, 0, 667, 162));
    std::shared_ptr<nuvaro::KeyboardKey> dismiss;
    // The key is found by its type, so the test does not depend on its row or place. If the page
    // has no such key, `dismiss` stays null and the assertion after the loop stops the test.
    for (const auto &row : board->keyboard->pages[100]->rows) {
        for (const auto &key : row) {
            if (key->type == nuvaro::Key::KeyType::dismiss_Self) {
                dismiss = board->layout->viewForKey(*key);
            }
        }
    }
    ASSERT_TRUE(dismiss);
    const auto canvas = render::snapshot(*board, 2, nuvaro_snapshot::backdropColor(false));
    ASSERT_TRUE(canvas->writePng(dir.path() / "dismiss.png"));
    // The picture comes from the host's bundle: ink on the key's face, around its centre.
    const cg::Rect f = dismiss->frame();
    // The middle half of the key in each direction: a key of 60 by 40 points would give a
    // rectangle of 30 by 20 that starts 15 points in and 10 down. This keeps the key's edges out
    // of the ink count.
    const cg::Rect middle = cg::makeRect(f.origin.x + f.size.width / 4, f.origin.y + f.size.height / 4,
                                         f.size.width / 2, f.size.height / 2);
    // The pixel four points in from the key's corner serves as the paper colour, so the count does
    // not depend on the exact shade of the face.
    EXPECT_GT(nuvaro_test::inkIn(*canvas, middle, canvas->pixelAt({f.origin.x + 4, f.origin.y + 4})).count,
              40);
}

// The search, done and send keys are blue in both looks, and their pictures white like their captions; the
// send key's label stands alone.
TEST_F(PageScene, TheReturnKeysPicturesAreWhiteOnBlueInBothLooks) {
    struct Case {
        int page;
        nuvaro::Key::KeyType type;
    };
    const Case cases[] = {{30, nuvaro::Key::KeyType::Return_Search},
                          {40, nuvaro::Key::KeyType::Return_Done},
                          {50, nuvaro::Key::KeyType::Return_Send}};
    for (const Case &c : cases) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(testing::Message() << "page " << c.page << (dark ? " dark" : " light"));
            SnapshotOptions options;
            options.page = c.page;
            options.setUp.dark = dark;
            std::string error;
            const auto board = quietBoard(options, error);
            ASSERT_TRUE(board) << error;
            // A plain pointer is enough here: the key is owned by the board's keyboard, and
            // `board` lives to the end of the loop's round.
            const Key *returnKey = nullptr;
            for (const auto &row : board->keyboard->pages[c.page]->rows) {
                for (const auto &key : row) {
                    if (key->type == c.type) {
                        returnKey = key.get();
                    }
                }
            }
            ASSERT_TRUE(returnKey);
            // The cast gives null for a key drawn by another kind of view, and the next line then
            // fails the test before the picture is used.
            const auto view =
                    std::dynamic_pointer_cast<nuvaro::ImageKey>(board->layout->viewForKey(*returnKey));
            ASSERT_TRUE(view && view->image());
            // Scale 4 gives thin strokes more fully covered pixels than scale 2 would, so the
            // strongest ink can come close to pure white instead of a blend with the blue.
            const auto canvas = render::snapshot(*board, 4, nuvaro_snapshot::backdropColor(dark));
            ASSERT_TRUE(canvas->writePng(
                    dir.path() / ("return" + std::to_string(c.page) + (dark ? "_dark.png" : "_light.png"))));
            // The picture sits inside the key's view, so its bounds are converted to the board's
            // coordinates, which are those of the canvas.
            const cg::Rect place = view->image()->convertRectTo(view->image()->bounds(), board.get());
            const ui::Color blue = nuvaro::GlobalColors().returnKeySolidBlueColor();
            // At scale 4, 0.3 points are 1.2 pixels, which puts the probe just inside the
            // picture's corner and off its outermost pixel.
            nuvaro_test::expectProbes(*canvas, {{{place.origin.x + 0.3, place.origin.y + 0.3}, blue, 6}});
            const render::Pixel ink =
                    nuvaro_test::strongestInk(*canvas, place, canvas->pixelAt(place.origin));
            EXPECT_TRUE(nuvaro_test::near(ink, ui::Color::whiteColor(), 24)) << ink;
            if (c.type == nuvaro::Key::KeyType::Return_Send) {
                // "Send" is written on the key, and a picture is centred on it: the picture adds nothing
                // that would cross the word.
                view->image()->setHidden(true);
                // The same board is drawn again with only the picture hidden, so a pixel that
                // differs within the key must come from the picture.
                const auto labelAlone = render::snapshot(*board, 4, nuvaro_snapshot::backdropColor(dark));
                int differing = 0;
                const cg::Rect keyPlace = view->convertRectTo(view->bounds(), board.get());
                nuvaro_test::forEachPixelIn(*canvas, keyPlace, [&](int x, int y, const render::Pixel &p) {
                    differing += !(labelAlone->pixel(x, y) == p);
                });
                EXPECT_EQ(differing, 0);
            }
        }
    }
}

TEST_F(PageScene, APageWhoseFramesAreNotFiniteStillDraws) {
    auto keyboard = std::make_shared<nuvaro::Keyboard>();
    for (const char *letter : {"a", "b"}) {
        auto key = std::make_shared<nuvaro::Key>(nuvaro::Key::KeyType::Character);
        key->setLetter(letter);
        // The keys go to page 100, the page the options ask for below. Two letters are the whole
        // page, and the layout turns them into frames with values that are not finite.
        keyboard->addKey(key, 0, 100);
    }
    SnapshotOptions options;
    options.page = 100;
    options.width = 667;
    std::string error;
    const auto board = quietBoard(options, error, keyboard);
    ASSERT_TRUE(board) << error;
    bool anyNotFinite = false;
    for (const auto &view : board->layout->keyPool) {
        anyNotFinite |= !std::isfinite(view->frame().origin.x) || !std::isfinite(view->frame().size.width);
    }
    // Checks the test's own premise: if the layout gave finite frames here, the drawing below
    // would prove nothing about the others.
    EXPECT_TRUE(anyNotFinite);
    const auto canvas = render::snapshot(*board, 2, nuvaro_snapshot::backdropColor(false));
    ASSERT_TRUE(canvas->isValid());
    // The backdrop at a point well inside the page shows that no key with a broken frame was
    // painted across it.
    nuvaro_test::expectProbes(*canvas, {{{300, 150}, nuvaro_snapshot::backdropColor(false), 4}});
}

TEST_F(PageScene, PagesWithoutKeysAndMissingKeysAreRefused) {
    const std::vector<std::string> cases[] = {{"--page", "9"},
                                              {"--page", "59"},
                                              {"--page", "1000"},
                                              {"--page", "0", "--press", "zz"},
                                              {"--page", "9", "--lang", "ar"}};
    // Each case is copied because the output path is added to it.
    for (std::vector<std::string> arguments : cases) {
        arguments.push_back("out.png");
        SnapshotOptions options;
        // The parser accepts these arguments, so the refusal checked below comes from
        // `makePageBoard`, which knows the pages and their keys.
        ASSERT_FALSE(nuvaro_snapshot::parseOptions(arguments, options));
        std::string error;
        EXPECT_FALSE(quietBoard(options, error));
        EXPECT_FALSE(error.empty()) << arguments[1];
    }
}

}  // namespace
