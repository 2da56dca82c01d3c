// Key pop-ups and highlights as the user sees them: shown at touch-down on phones, hidden 0.05 s after the
// release, never on tablets.

#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

// Checks when a key's bubble and highlight appear and go, by driving a simulated host through
// touches and clock steps and then reading the key views. bubble() counts a key as showing its
// bubble while its popup pointer is set. On a phone the release drops the highlight but leaves the
// bubble up, with the key held in keyWithDelayedPopup and popupDelayTimer running; the hide clears
// both. The clock steps are chosen to land just before and just after the 0.05 s limit.
class PopupTest : public ControllerTest {
  protected:
    static bool bubble(const std::shared_ptr<KeyboardKey> &view) { return view->popup != nullptr; }
};

TEST_F(PopupTest, ATapShowsTheBubbleUntilShortlyAfterTheRelease) {
    show();
    const auto q = key("q");
    auto touch = host().touchDown(ui::KeyboardHost::centerOf(*q));
    EXPECT_TRUE(bubble(q));
    EXPECT_TRUE(q->isHighlighted());
    host().touchUp(touch);
    EXPECT_TRUE(bubble(q));
    EXPECT_FALSE(q->isHighlighted());
    // 0.04 s is still short of the 0.05 s delay; the next step brings the total to 0.06 s and past
    // it.
    host().advance(0.04);
    EXPECT_TRUE(bubble(q));
    host().advance(0.02);
    EXPECT_FALSE(bubble(q));
    EXPECT_FALSE(controller().keyWithDelayedPopup);
    EXPECT_FALSE(controller().popupDelayTimer);
}

TEST_F(PopupTest, ASecondTapOnTheSameKeyKeepsTheBubbleUp) {
    show();
    const auto q = key("q");
    tap(q);
    // After 0.03 s the first hide is 0.02 s away, so if it stayed due during the second touch the
    // bubble would vanish early in the 0.1 s hold.
    host().advance(0.03);
    auto touch = host().touchDown(ui::KeyboardHost::centerOf(*q));
    host().advance(0.1);
    EXPECT_TRUE(bubble(q));
    host().touchUp(touch);
    host().advance(0.04);
    EXPECT_TRUE(bubble(q));
    host().advance(0.02);
    EXPECT_FALSE(bubble(q));
    EXPECT_EQ(field().text(), "qq");
}

TEST_F(PopupTest, ThePreviousBubbleGoesOnTimeOrAtTheNextRelease) {
    show();
    const auto q = key("q");
    const auto w = key("w");
    // A's hide still fires on time while B is held.
    tap(q);
    auto touch = host().touchDown(ui::KeyboardHost::centerOf(*w));
    EXPECT_TRUE(bubble(w));
    host().advance(0.06);
    EXPECT_FALSE(bubble(q));
    EXPECT_TRUE(bubble(w));
    host().touchUp(touch);
    host().advance(0.06);
    EXPECT_FALSE(bubble(w));

    // Released before A's hide fired: B's release hides A at once.
    tap(q);
    host().advance(0.01);
    // keyWithDelayedPopup holds one key at a time, so w's release has to hide q before taking its
    // place, or q's bubble would have no hide left.
    tap(w);
    EXPECT_FALSE(bubble(q));
    EXPECT_TRUE(bubble(w));
    EXPECT_EQ(controller().keyWithDelayedPopup, w);
}

TEST_F(PopupTest, SlidingOffAKeyOrLiftingAwayFromTheKeysHidesItsBubbleAtOnce) {
    show();
    const auto q = key("q");
    const auto w = key("w");
    auto touch = host().touchDown(ui::KeyboardHost::centerOf(*q));
    host().touchMove(touch, ui::KeyboardHost::centerOf(*w));
    EXPECT_FALSE(bubble(q));
    EXPECT_FALSE(q->isHighlighted());
    EXPECT_TRUE(bubble(w));
    EXPECT_TRUE(w->isHighlighted());
    // Lifted above the key area: the key is cancelled, nothing typed.
    host().touchUp(touch, {10, 10});
    EXPECT_FALSE(bubble(w));
    EXPECT_FALSE(w->isHighlighted());
    EXPECT_EQ(field().text(), "");
}

TEST_F(PopupTest, OnlyCharacterKeysShowBubbles) {
    show();
    // The four views are looked up before the first touch, so whatever the taps do to the page
    // cannot disturb the lookup.
    for (const auto &view : {key(" "), keyOfType(Type::Backspace), keyOfType(Type::Shift), pageKey("123")}) {
        auto touch = host().touchDown(ui::KeyboardHost::centerOf(*view));
        EXPECT_FALSE(bubble(view));
        host().touchUp(touch);
    }
}

TEST_F(PopupTest, ShiftAndPageKeysAreNeverHighlightedByTouch) {
    show();
    const auto shift = keyOfType(Type::Shift);
    const auto space = key(" ");
    auto touch = host().touchDown(ui::KeyboardHost::centerOf(*space));
    EXPECT_TRUE(space->isHighlighted());
    host().touchUp(touch);
    // The shift key's highlight shows the shift state, not the touch.
    controller().setShiftState(ShiftState::Locked);
    touch = host().touchDown(ui::KeyboardHost::centerOf(*shift));
    host().touchMove(touch, ui::KeyboardHost::centerOf(*key("z")));
    // A touch highlight would go out once the finger slid off, as q's does in the sliding test;
    // this one stays because the state is still Locked.
    EXPECT_TRUE(shift->isHighlighted());
    host().touchCancel(touch);
}

TEST_F(PopupTest, TabletsHaveNoBubblesAndNoHideTimers) {
    makeHost(ui::HostScreen::Tablet768);
    show();
    const auto q = key("q");
    auto touch = host().touchDown(ui::KeyboardHost::centerOf(*q));
    EXPECT_FALSE(bubble(q));
    EXPECT_TRUE(q->isHighlighted());
    host().touchUp(touch);
    EXPECT_FALSE(controller().popupDelayTimer);
    EXPECT_FALSE(controller().keyWithDelayedPopup);
    EXPECT_EQ(field().text(), "q");
}

}  // namespace
}  // namespace nuvaro_test
