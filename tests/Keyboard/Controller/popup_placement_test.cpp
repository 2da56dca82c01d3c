#include <gtest/gtest.h>

#include "Keyboard/View/ImageKey.h"
#include "tests/Keyboard/Controller/LayoutTestSupport.h"

namespace {

using nuvaro::Direction;
using nuvaro_test::expectRect;

class PopupPlacement : public nuvaro_test::LayoutTest {
  protected:
    // The holding view inside a host view, offset by 10 down so that conversions matter.
    void SetUp() override {
        LayoutTest::SetUp();
        host->addSubview(holder);
        holder->setFrame(cg::makeRect(0, 10, 375, 216));
    }

    // A key of `frame` in the holder with a placed pop-up.
    std::shared_ptr<nuvaro::KeyboardKey> pressedKey(nuvaro::KeyboardLayout &layout, const cg::Rect &frame) {
        auto key = ui::make<nuvaro::ImageKey>();
        holder->addSubview(key);
        key->setDelegate(&layout);
        key->setFrame(frame);
        key->showPopup();
        host->layoutIfNeeded();
        return key;
    }

    std::shared_ptr<ui::View> host = ui::make<ui::View>(cg::makeRect(0, 0, 375, 300));
};

TEST_F(PopupPlacement, FrameCentredWiderAndAboveTheKeyForEveryDirection) {
    for (const double screen : {320.0, 375.0}) {
        setScreen(screen, 667);
        auto layout = makeLayout();
        auto key = ui::make<nuvaro::ImageKey>();
        key->setFrame(cg::makeRect(50, 60, 32, 42));
        const double total = screen < 350 ? 102 : 108;
        for (const Direction d : {Direction::Left, Direction::Up, Direction::Right, Direction::Down}) {
            EXPECT_EQ(layout->frameForPopup(*key, d), cg::makeRect(-13, 42 - total, 58, total - 50));
        }
    }
    // The physical screen decides: 900 pixels at a native scale of 2.5 are 360 points, although the
    // rendering scale of 3 would make them 300.
    ui::Screen::main().setNativeBounds(cg::makeRect(0, 0, 900, 1600));
    ui::Screen::main().setScale(3);
    ui::Screen::main().setNativeScale(2.5);
    {
        auto layout = makeLayout();
        auto key = ui::make<nuvaro::ImageKey>();
        key->setFrame(cg::makeRect(50, 60, 32, 42));
        EXPECT_EQ(layout->frameForPopup(*key, Direction::Up).size.height, 108 - 50);
    }
    // Landscape: the portrait screen width still decides.
    setScreen(667, 375);
    auto layout = makeLayout();
    auto key = ui::make<nuvaro::ImageKey>();
    key->setFrame(cg::makeRect(50, 60, 32, 42));
    EXPECT_EQ(layout->frameForPopup(*key, Direction::Up).size.height, 108 - 50);
}

TEST_F(PopupPlacement, ABubbleAboveTheTopIsPushedDownOntoTheKey) {
    auto layout = makeLayout();
    // A top-row key: the bubble would start at 10 + 8 + 43 - 108 = -47 in the host.
    auto key = pressedKey(*layout, cg::makeRect(40, 8, 31.5, 43));
    ASSERT_TRUE(key->popup);
    const cg::Rect inHost = key->convertRectTo(key->popup->frame(), host.get());
    EXPECT_EQ(inHost.origin.y, 3);
    EXPECT_EQ(key->background->attached(), Direction::Down);
    EXPECT_TRUE(key->background->hideDirectionIsOpposite());
    EXPECT_EQ(key->connector->startDir, Direction::Down);
    EXPECT_EQ(key->popup->attached(), Direction::Down);
    EXPECT_EQ(key->connector->endDir, Direction::Down);
    // Its outline keeps only its bottom strip.
    EXPECT_EQ(key->background->edgePaths.size(), 2u);
}

TEST_F(PopupPlacement, ABubbleExactlyAtTheMarginStays) {
    auto layout = makeLayout();
    // Bubble top in the host: 10 + y + 43 - 108 = 3 for y = 58.
    auto key = pressedKey(*layout, cg::makeRect(100, 58, 31.5, 43));
    EXPECT_EQ(key->convertRectTo(key->popup->frame(), host.get()).origin.y, 3);
    EXPECT_EQ(key->background->attached(), Direction::Up);
    EXPECT_FALSE(key->background->hideDirectionIsOpposite());
}

TEST_F(PopupPlacement, SideBubblesAlignWithTheKeysEdge) {
    auto layout = makeLayout();
    struct Case {
        const char *name;
        cg::Rect key;
        double bubbleX;  // in the key's coordinates
    };
    const Case cases[] = {
            {"left edge: the bubble starts at the key's left edge", cg::makeRect(3, 116, 31.5, 43), 0},
            {"right edge: the bubble ends at the key's right edge", cg::makeRect(340.5, 116, 31.5, 43),
             31.5 - 57.5},
            {"in the middle: centred", cg::makeRect(150, 116, 31.5, 43), -13},
            // Too far left and then too far right (a key wider than the holder): aligned right.
            {"both", cg::makeRect(1, 116, 400, 43), 400 - 426},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto key = pressedKey(*layout, c.key);
        EXPECT_DOUBLE_EQ(key->popup->frame().origin.x, c.bubbleX);
        key->hidePopup();
        key->removeFromSuperview();
    }
}

TEST_F(PopupPlacement, NothingWithoutABubbleAndHideChangesNothing) {
    auto layout = makeLayout();
    auto key = ui::make<nuvaro::ImageKey>();
    holder->addSubview(key);
    key->setFrame(cg::makeRect(40, 8, 31.5, 43));
    layout->willShowPopup(*key, Direction::Up);
    EXPECT_FALSE(key->background->attached());
    EXPECT_FALSE(key->background->dirty);
    key->showPopup();
    layout->willHidePopup(*key);
    EXPECT_TRUE(key->popup);
    EXPECT_EQ(key->popup->frame(), cg::zeroRect());
}

}  // namespace
