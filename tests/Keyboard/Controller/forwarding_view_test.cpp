// The touch surface: touches through a window reach the nearest key as control events.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Keyboard/Controller/ForwardingView.h"
#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/View/KeyboardKey.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Window.h"
#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

using nuvaro::ForwardingView;
using nuvaro::KeyboardKey;
using nuvaro::SwipeDirection;
namespace Event = ui::ControlEvent;

// Keys A and B side by side in a 300 x 100 surface at the top of a 300 x 200 window, with a gap of 10
// between them; every control event a key receives is logged as "A:down" and so on.
class ForwardingViewTest : public ::testing::Test {
  protected:
    // Also called by hand inside a test to start over, so it has to rebuild the window, the
    // surface and both keys. A is added before B, and that order settles ties in distance.
    void SetUp() override {
        ns::UserDefaults::standard().reset(std::nullopt);
        window = ui::make<ui::Window>(cg::makeRect(0, 0, 300, 200));
        surface = ui::make<ForwardingView>(cg::makeRect(0, 0, 300, 100));
        window->addSubview(surface);
        a = addKey("A", cg::makeRect(10, 10, 40, 40));
        b = addKey("B", cg::makeRect(60, 10, 40, 40));
    }
    void TearDown() override { ns::UserDefaults::standard().reset(std::nullopt); }

    // Binds one logging action per control event, so the log shows the order across all keys. The
    // entry text is captured by value because it must outlive the loop, while the fixture is
    // captured by pointer and must outlive the key.
    std::shared_ptr<KeyboardKey> addKey(const std::string &name, cg::Rect frame) {
        auto key = ui::make<KeyboardKey>(std::nullopt);
        key->setFrame(frame);
        for (const nuvaro_test::ControlEventName &event : nuvaro_test::kControlEvents) {
            const std::string entry = name + ":" + event.name;
            key->addTarget(
                    &recorder, event.name,
                    [this, entry](ui::Control &, const ui::Event *) { log.push_back(entry); }, event.bit);
        }
        surface->addSubview(key);
        return key;
    }

    // Empties the log while returning it, so each expectation covers only the events since the
    // previous call.
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    // Serves only as the target's identity; the closures do the recording. It and the log are
    // declared before the window and keys, so they are destroyed after them.
    ns::Object recorder;
    std::vector<std::string> log;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ForwardingView> surface;
    std::shared_ptr<KeyboardKey> a;
    std::shared_ptr<KeyboardKey> b;
};

using Log = std::vector<std::string>;

TEST_F(ForwardingViewTest, TheNearestVisibleKeyTakesATouchAnywhereInTheSurface) {
    struct Case {
        cg::Point at;
        const char *pressed;  // null: nothing
    };
    // A covers x 10 to 50 and B covers 60 to 100. At x 52 the distances are 2 and 8, at 57 they
    // are 7 and 3, and at 55 both are 5.
    const Case cases[] = {
            {{30, 30}, "A"},        // on A
            {{52, 30}, "A"},        // in the gap, nearer A
            {{57, 30}, "B"},        // in the gap, nearer B
            {{55, 30}, "A"},        // half way: the key added first
            {{5, 95}, "A"},         // the surface's corner
            {{290, 95}, "B"},       // far right
            {{150, 150}, nullptr},  // below the surface, in the window
    };
    for (const Case &c : cases) {
        auto touch = window->beginTouch(c.at);
        window->endTouch(touch, c.at);
        const Log expected =
                c.pressed ? Log{std::string(c.pressed) + ":down", std::string(c.pressed) + ":up"} : Log{};
        EXPECT_EQ(takeLog(), expected) << "at " << c.at.x << ", " << c.at.y;
    }
}

TEST_F(ForwardingViewTest, HiddenKeysAreSkippedAndDisabledOnesAreNot) {
    b->setEnabled(false);
    auto touch = window->beginTouch({80, 30});
    window->endTouch(touch, {80, 30});
    EXPECT_EQ(takeLog(), (Log{"B:down", "B:up"}));

    // B is still disabled here, so hiding is what sends the touch elsewhere: to A, 30 points away.
    b->setHidden(true);
    touch = window->beginTouch({80, 30});
    window->endTouch(touch, {80, 30});
    EXPECT_EQ(takeLog(), (Log{"A:down", "A:up"}));
}

TEST_F(ForwardingViewTest, ARepeatedTapAddsTouchDownRepeat) {
    // The 2 is the tap count. The repeat event comes in addition to the ordinary down, not in its
    // place.
    auto touch = window->beginTouch({30, 30}, 2);
    window->endTouch(touch, {30, 30});
    EXPECT_EQ(takeLog(), (Log{"A:down", "A:repeat", "A:up"}));
}

TEST_F(ForwardingViewTest, ASlideFromOneKeyToTheOtherPressesOnlyTheSecond) {
    auto touch = window->beginTouch({30, 30});
    window->moveTouch(touch, {35, 30});
    window->moveTouch(touch, {80, 30});
    window->moveTouch(touch, {85, 30});
    window->endTouch(touch, {86, 31});
    // The move to x 35 stays on A and gives a drag inside; the move to x 80 gives A its exit and B
    // its enter. A gets no up, which is why sliding away does not press it.
    EXPECT_EQ(takeLog(), (Log{"A:down", "A:inside", "A:exit", "B:enter", "B:inside", "B:up"}));
    ASSERT_TRUE(b->touchedAtPosition);
    // The position is that of the release, not of the last move at 85, 30. The key that was left
    // has its position cleared.
    EXPECT_EQ(*b->touchedAtPosition, (cg::Point{86, 31}));
    EXPECT_FALSE(a->touchedAtPosition);
}

TEST_F(ForwardingViewTest, AReleaseOutsideTheSurfaceCancelsAndOneInsideNeedsNoHitOnTheKey) {
    auto touch = window->beginTouch({30, 30});
    // The surface ends at y 100, so a release at y 150 is outside and becomes a cancel instead of
    // an up.
    window->endTouch(touch, {30, 150});
    EXPECT_EQ(takeLog(), (Log{"A:down", "A:cancel"}));
    EXPECT_FALSE(a->touchedAtPosition);

    // The key held at the last move is pressed wherever in the surface the finger lifts.
    touch = window->beginTouch({30, 30});
    // B is the nearer key to this point, yet A gets the up: a release does not search for the
    // nearest key again, only a move does.
    window->endTouch(touch, {250, 90});
    EXPECT_EQ(takeLog(), (Log{"A:down", "A:up"}));
}

TEST_F(ForwardingViewTest, ATouchOutsideKeepsItsKeyUntilItComesBack) {
    auto touch = window->beginTouch({30, 30});
    // Leaving the surface sends neither an exit nor a cancel. Coming back over A therefore gives a
    // drag inside rather than an enter.
    window->moveTouch(touch, {30, 150});
    EXPECT_EQ(takeLog(), (Log{"A:down"}));
    window->moveTouch(touch, {30, 40});
    window->moveTouch(touch, {80, 40});
    window->endTouch(touch, {80, 40});
    EXPECT_EQ(takeLog(), (Log{"A:inside", "A:exit", "B:enter", "B:up"}));
}

TEST_F(ForwardingViewTest, TwoFingersOnTwoKeysAreTrackedApart) {
    auto first = window->makeTouch({30, 30});
    auto second = window->makeTouch({80, 30});
    // Both touches begin in one event, so the surface has to handle every touch it is handed. They
    // end in the opposite order to show that each up goes to that finger's own key.
    window->sendTouches(ui::TouchPhase::Began, {{first, {30, 30}}, {second, {80, 30}}});
    window->sendTouches(ui::TouchPhase::Ended, {{second, {80, 30}}});
    window->sendTouches(ui::TouchPhase::Ended, {{first, {30, 30}}});
    EXPECT_EQ(takeLog(), (Log{"A:down", "B:down", "B:up", "A:up"}));
}

TEST_F(ForwardingViewTest, ASecondFingerOnAHeldKeyTakesItSilently) {
    auto first = window->beginTouch({30, 30});
    // A key belongs to one finger at a time, and the newest wins. No second down is sent, so two
    // fingers together make a single press.
    auto second = window->beginTouch({32, 32});
    // The first finger is no longer tracked: its moves and its release send nothing.
    window->moveTouch(first, {80, 30});
    window->endTouch(first, {80, 30});
    window->endTouch(second, {32, 32});
    EXPECT_EQ(takeLog(), (Log{"A:down", "A:up"}));
}

TEST_F(ForwardingViewTest, AFingerSlidingOntoAKeyHeldByAnotherTakesItWithADragInside) {
    auto holder = window->beginTouch({80, 30});
    auto slider = window->beginTouch({30, 30});
    // B is already down under the other finger, so it gets a drag inside instead of an enter. From
    // here the first finger's release is ignored and the slider's release gives the only up.
    window->moveTouch(slider, {80, 35});
    window->endTouch(holder, {80, 30});
    window->endTouch(slider, {80, 35});
    EXPECT_EQ(takeLog(), (Log{"B:down", "A:down", "A:exit", "B:inside", "B:up"}));
}

TEST_F(ForwardingViewTest, ResettingCancelsEveryHeldKeyAndTheirReleasesPressNothing) {
    auto first = window->beginTouch({30, 30});
    auto second = window->beginTouch({80, 30});
    surface->resetTrackedViews();
    window->endTouch(first, {30, 30});
    window->endTouch(second, {80, 30});
    Log log = takeLog();
    // The order of the two cancels is left open, so only the entries after the two downs are
    // sorted before comparing.
    std::sort(log.begin() + 2, log.end());
    EXPECT_EQ(log, (Log{"A:down", "B:down", "A:cancel", "B:cancel"}));
    EXPECT_TRUE(surface->touchToView.empty());
}

TEST_F(ForwardingViewTest, APlatformCancelEndsTheTouchOnItsKey) {
    auto touch = window->beginTouch({30, 30});
    window->cancelTouch(touch);
    EXPECT_EQ(takeLog(), (Log{"A:down", "A:cancel"}));
    // The touch must also leave the tracking, or its entry would stay behind with no release to
    // remove it.
    EXPECT_TRUE(surface->touchToView.empty());
}

TEST_F(ForwardingViewTest, ASurfaceThatTakesNoTouchesSendsNothing) {
    struct Case {
        const char *name;
        std::function<void(ForwardingView &)> set;
        bool takes;
    };
    // UIKit's own hit test passes over views with an alpha below 0.01. The 0.005 case lies under
    // that limit, so it pins down the surface's different rule.
    const Case cases[] = {
            {"hidden", [](ForwardingView &s) { s.setHidden(true); }, false},
            {"alpha 0", [](ForwardingView &s) { s.setAlpha(0); }, false},
            {"no user interaction", [](ForwardingView &s) { s.isUserInteractionEnabled = false; }, false},
            // Only exactly 0 counts: a nearly transparent surface still takes the keys' touches.
            {"alpha 0.005", [](ForwardingView &s) { s.setAlpha(0.005); }, true},
    };
    for (const Case &c : cases) {
        // Builds a fresh surface for each case; otherwise the first case's hidden state would
        // carry over and the last case could not take a touch.
        SetUp();
        c.set(*surface);
        EXPECT_EQ(surface->hitTest({30, 30}, nullptr) == surface.get(), c.takes) << c.name;
        auto touch = window->beginTouch({30, 30});
        window->endTouch(touch, {30, 30});
        EXPECT_EQ(takeLog().empty(), !c.takes) << c.name;
    }
}

TEST_F(ForwardingViewTest, WithoutVisibleKeysATouchIsClaimedAndNothingIsSent) {
    a->setHidden(true);
    b->setHidden(true);
    // The surface answers with itself even when it has no key to offer, so the touch does not fall
    // through to what lies behind.
    EXPECT_EQ(surface->hitTest({30, 30}, nullptr), surface.get());
    auto touch = window->beginTouch({30, 30});
    window->endTouch(touch, {30, 30});
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(ForwardingViewTest, DistanceToARectangle) {
    const cg::Rect rect = cg::makeRect(10, 10, 40, 40);
    struct Case {
        cg::Point point;
        double distance;
    };
    // The right and bottom edges lie at 50. Beside an edge the distance is straight, so 30, 53
    // gives 3; off a corner it is diagonal, so 53, 54 is 3 and 4 away and gives 5. Points inside
    // or on the edge give 0.
    const Case cases[] = {{{30, 30}, 0}, {{10, 10}, 0}, {{0, 30}, 10}, {{60, 30}, 10},
                          {{30, 0}, 10}, {{30, 53}, 3}, {{53, 54}, 5}, {{7, 6}, 5}};
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(surface->distanceBetween(rect, c.point), c.distance)
                << c.point.x << ", " << c.point.y;
    }
}

TEST_F(ForwardingViewTest, KeysAreToldByTheActionsTheWiringBindsToThem) {
    ns::Object controller;
    auto backspace = addKey("Backspace", cg::makeRect(110, 10, 40, 40));
    // The handler is empty because only the action's name is looked at. The key also carries the
    // logging actions from addKey, so the search must find the name among several bindings.
    backspace->addTarget(&controller, nuvaro::controller::kBackspaceDownAction, {}, Event::TouchDown);
    auto space = addKey("Space", cg::makeRect(160, 10, 40, 40));
    space->addTarget(&controller, nuvaro::controller::kSpaceMarkerAction, {}, Event::TouchCancel);

    EXPECT_TRUE(surface->isBackspaceButton(*backspace));
    EXPECT_FALSE(surface->isBackspaceButton(*space));
    EXPECT_FALSE(surface->isBackspaceButton(*a));
    EXPECT_TRUE(surface->isSpaceButton(*space));
    EXPECT_FALSE(surface->isSpaceButton(*backspace));
    // A plain view is not a control and has no actions, and it must give false rather than fail.
    EXPECT_FALSE(surface->isSpaceButton(ui::View()));
}

TEST_F(ForwardingViewTest, SwipeHelpers) {
    // Only the horizontal positions are compared: the 100 points of vertical travel change
    // nothing, and equal positions count as right.
    EXPECT_EQ(surface->getDirectionWithHorizontal({10, 0}, {5, 100}), SwipeDirection::Left);
    EXPECT_EQ(surface->getDirectionWithHorizontal({10, 0}, {10, -100}), SwipeDirection::Right);
    EXPECT_EQ(surface->getDirectionWithHorizontal({10, 0}, {11, 0}), SwipeDirection::Right);

    // The squared distance per second; no time elapsed gives no speed rather than an infinite one.
    EXPECT_DOUBLE_EQ(surface->getVelocity({0, 0}, {3, 4}, 0.5), 50);
    EXPECT_EQ(surface->getVelocity({0, 0}, {3, 4}, 0), 0);
    EXPECT_EQ(surface->getVelocity({0, 0}, {3, 4}, -1), 0);
    // NaN needs its own case because every ordered comparison with it is false, so a check for
    // elapsed time of 0 or less would let it through.
    EXPECT_EQ(surface->getVelocity({0, 0}, {3, 4}, std::numeric_limits<double>::quiet_NaN()), 0);

    const double step = ForwardingView::kVelocityPerOffset;
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double speed;
        int offset;
    };
    // The offset is 1 plus the whole steps in the speed, at most 20: 2.5 steps give 3 and 19 steps
    // reach the limit. The limit must apply before conversion to int, as converting 1e30 or
    // infinity is undefined in C++; NaN falls back to 1.
    const Case cases[] = {{0, 1},          {step - 1000, 1}, {step, 2},      {2.5 * step, 3},
                          {19 * step, 20}, {1e30, 20},       {infinity, 20}, {std::nan(""), 1}};
    for (const Case &c : cases) {
        EXPECT_EQ(surface->getOffsetForVelocity(c.speed), c.offset) << c.speed;
    }
}

TEST_F(ForwardingViewTest, CursorSamplesWithoutElapsedTimeAreSkipped) {
    // The first call has nothing to compare with, so it only sets the starting place and time.
    surface->performCursorMovement(1.0, {0, 0});
    EXPECT_TRUE(surface->VelocityArray.empty());
    surface->performCursorMovement(1.5, {3, 4});
    surface->performCursorMovement(1.5, {30, 40});  // no time: no sample
    surface->performCursorMovement(1.25, {0, 0});   // back in time: no sample
    surface->performCursorMovement(2.25, {0, 10});
    // The first sample is 25 / 0.5 = 50. The second is 100 / 1.0 = 100, measured from 0, 0 at
    // 1.25: a skipped call adds no sample but still moves the starting place and time. Measured
    // from 3, 4 at 1.5 it would have been 60.
    EXPECT_EQ(surface->VelocityArray, (std::vector<cg::Float>{50, 100}));
    EXPECT_EQ(*surface->cachedLocation, (cg::Point{0, 10}));
    EXPECT_EQ(*surface->previousTime, 2.25);
}

}  // namespace
}  // namespace nuvaro_test
