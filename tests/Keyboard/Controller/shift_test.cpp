// Shift and caps lock: single, double and triple taps, holds, and what the key caps show.

#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/ShiftShape.h"
#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

// Drives the shift key with single and repeated taps, holds and drags, then reads the controller's
// shift state, the key caps and the typed text. The state moves between Disabled, Enabled and
// Locked. A touch-down can already change it, and the release decides whether that change stands.
// The helpers look the shift key up anew at each call, so they follow the keyboard currently
// shown.
class ShiftTest : public ControllerTest {
  protected:
    std::shared_ptr<KeyboardKey> shift() { return keyOfType(Type::Shift); }
    cg::Point shiftPoint() { return ui::KeyboardHost::centerOf(*shift()); }
    // A second tap (tap count 2) or a third (3) right after the previous one.
    void repeatTap(int tapCount) {
        // The wait and the tap count go together: the count passed to touchDown is what marks the
        // touch as a second or third tap.
        host().advance(ui::KeyboardHost::kDoubleTapGap);
        host().touchUp(host().touchDown(shiftPoint(), tapCount), shiftPoint());
    }
    bool lockBar() {
        auto *glyph = dynamic_cast<nuvaro::ShiftShape *>(shift()->shape().get());
        // A shape of another class counts as having no lock bar.
        return glyph && glyph->withLock();
    }
};

TEST_F(ShiftTest, GesturesOnTheShiftKey) {
    struct Case {
        const char *gesture;
        ShiftState before;
        int taps;  // 1, 2 (double tap) or 3 (triple tap)
        ShiftState after;
    };
    // A double tap locks whatever its first tap did: from Enabled the first tap gives Disabled and
    // the second Locked. A third tap then undoes the lock, so a triple tap from Disabled goes
    // through Enabled and Locked back to Disabled.
    const Case cases[] = {
            {"tap", ShiftState::Disabled, 1, ShiftState::Enabled},
            {"tap", ShiftState::Enabled, 1, ShiftState::Disabled},
            {"tap", ShiftState::Locked, 1, ShiftState::Disabled},
            {"double tap", ShiftState::Disabled, 2, ShiftState::Locked},
            {"double tap", ShiftState::Enabled, 2, ShiftState::Locked},
            {"double tap", ShiftState::Locked, 2, ShiftState::Locked},
            {"triple tap", ShiftState::Disabled, 3, ShiftState::Disabled},
    };
    for (const Case &c : cases) {
        makeHost();
        show();
        controller().setShiftState(c.before);
        tap(shift());
        for (int count = 2; count <= c.taps; ++count) {
            repeatTap(count);
        }
        EXPECT_EQ(controller().shiftState(), c.after) << c.gesture << " from " << static_cast<int>(c.before);
        // Both Enabled and Locked light the key; the lock bar checked next is what tells them
        // apart.
        EXPECT_EQ(shift()->isHighlighted(), c.after.uppercase()) << c.gesture;
        EXPECT_EQ(lockBar(), c.after == ShiftState::Locked) << c.gesture;
        // The starting state and the multitap mark belong to one gesture and must be gone after
        // its last release, or they would affect the next tap.
        EXPECT_FALSE(controller().shiftStartingState);
        EXPECT_FALSE(controller().shiftWasMultitapped);
    }
}

TEST_F(ShiftTest, HoldingShiftShowsCapitalsBeforeTheRelease) {
    show();
    const auto q = key("q");
    auto touch = host().touchDown(shiftPoint());
    EXPECT_EQ(controller().shiftState(), ShiftState::Enabled);
    EXPECT_EQ(q->text(), "Q");
    host().advance(1);
    host().touchUp(touch);
    // The touch-down has already switched to Enabled, so a release that toggled once more would
    // end in Disabled.
    EXPECT_EQ(controller().shiftState(), ShiftState::Enabled);
}

TEST_F(ShiftTest, OneShiftedLetterThenLowerCaseAgainButCapsLockStays) {
    show();
    tap(shift());
    type("ab");
    // Enabled lasts for one letter: "a" comes out as "A" and drops the state to Disabled, so "b"
    // stays small.
    EXPECT_EQ(field().text(), "Ab");
    EXPECT_EQ(key("q")->text(), "q");

    doubleTap(shift());
    type("cd");
    EXPECT_EQ(field().text(), "AbCD");
    EXPECT_EQ(controller().shiftState(), ShiftState::Locked);
    tap(shift());
    type("e");
    EXPECT_EQ(field().text(), "AbCDe");
}

TEST_F(ShiftTest, WithoutSmallLowercaseLetterCapsStayUpperCase) {
    ns::UserDefaults::standard().setBool(nuvaro::kSmallLowercase, false);
    show();
    EXPECT_EQ(key("q")->text(), "Q");
    EXPECT_FALSE(shift()->isHighlighted());
    type("q");
    // The setting changes only what the cap shows. The typed letter still follows the shift state.
    EXPECT_EQ(field().text(), "q");
    tap(shift());
    EXPECT_TRUE(shift()->isHighlighted());
    EXPECT_EQ(key("q")->text(), "Q");
}

// The state is Disabled already when it is assigned again, so a setter that skipped equal values
// would leave the cap at "q".
TEST_F(ShiftTest, EveryAssignmentRefreshesTheCaps) {
    show();
    const auto q = key("q");
    ns::UserDefaults::standard().setBool(nuvaro::kSmallLowercase, false);
    // The same state again: the caps are still drawn anew, now from the changed setting.
    controller().setShiftState(ShiftState::Disabled);
    EXPECT_EQ(q->text(), "Q");
}

TEST_F(ShiftTest, ADragAwayFromShiftMakesNoReleaseChange) {
    show();
    // A plain tap from Locked ends in Disabled, so starting from Locked makes a release that
    // wrongly counted as a tap visible.
    controller().setShiftState(ShiftState::Locked);
    auto touch = host().touchDown(shiftPoint());
    host().touchMove(touch, ui::KeyboardHost::centerOf(*key("z")));
    host().touchUp(touch, {10, 10});
    EXPECT_EQ(controller().shiftState(), ShiftState::Locked);
}

TEST_F(ShiftTest, WhileSwipingADoubleTapIsTwoTaps) {
    show();
    controller().swipeKeyMode = true;
    tap(shift());
    EXPECT_EQ(controller().shiftState(), ShiftState::Enabled);
    // Outside swipe mode this second tap would lock. Here it is an ordinary tap and takes Enabled
    // back to Disabled.
    repeatTap(2);
    EXPECT_EQ(controller().shiftState(), ShiftState::Disabled);
}

TEST_F(ShiftTest, APageChangeKeepsTheShiftStateAndForgetsTheTouch) {
    show();
    auto touch = host().touchDown(shiftPoint());
    ASSERT_TRUE(controller().shiftStartingState);
    controller().setCurrentMode(1);
    // The starting state belongs to a touch on the page being left. The Enabled state that the
    // touch-down set is kept and shows again as "Q" on the return to page 0.
    EXPECT_FALSE(controller().shiftStartingState);
    EXPECT_EQ(controller().shiftState(), ShiftState::Enabled);
    controller().setCurrentMode(0);
    EXPECT_EQ(key("q")->text(), "Q");
    host().touchUp(touch);
}

}  // namespace
}  // namespace nuvaro_test
