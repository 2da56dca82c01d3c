/*
 * Drives touches through a window by hand and checks where they land, first on plain views and
 * then on controls. The early tests build a scene of overlapping views that write into one shared
 * log, so hit testing and the delivery of later phases show up as strings in order. The later
 * tests bind handlers to controls and compare the names collected in a target with the expected
 * sequence, covering masks, rebinding during a send, and targets that have been destroyed. The
 * last ones turn touch positions into control events and check a switch and a button. A touch has
 * to be begun through the window before it can be moved, ended or cancelled, since the begin fixes
 * its receiver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UI/Button.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/Window.h"

namespace {

using cg::makeRect;
namespace ev = ui::ControlEvent;

// Logs every touch phase it receives (and does not pass touches on).
class TouchLog : public ui::View {
  public:
    // Keeps the log pointer without owning it, so the vector has to outlive the view.
    TouchLog(std::string name, std::vector<std::string> *log, cg::Rect frame)
        : View(frame), name_(std::move(name)), log_(log) {}
    void touchesBegan(const ui::TouchSet &t, const ui::Event *) override { note("began", t); }
    void touchesMoved(const ui::TouchSet &t, const ui::Event *) override { note("moved", t); }
    void touchesEnded(const ui::TouchSet &t, const ui::Event *) override { note("ended", t); }
    void touchesCancelled(const ui::TouchSet &t, const ui::Event *) override { note("cancelled", t); }

  private:
    // Writes one entry per touch, with the point converted into this view's own coordinates and
    // cut to whole numbers. A touch at 160,10 in the window is logged as 10,10 by a view whose
    // frame starts at x 150.
    void note(const char *phase, const ui::TouchSet &touches) {
        for (const auto &t : touches) {
            const cg::Point p = t->location(this);
            log_->push_back(name_ + " " + phase + " #" + std::to_string(t->identity()) + " " +
                            std::to_string(static_cast<int>(p.x)) + "," +
                            std::to_string(static_cast<int>(p.y)));
        }
    }
    std::string name_;
    std::vector<std::string> *log_;
};

// Member order matters: log comes first, so it exists before the views take its address and is
// destroyed after them. Pass a Scene by reference, because the views of a copy would still write
// to the log of the original.
struct Scene {
    std::vector<std::string> log;
    std::shared_ptr<ui::Window> window = ui::make<ui::Window>(makeRect(0, 0, 300, 100));
    std::shared_ptr<TouchLog> left = ui::make<TouchLog>("left", &log, makeRect(0, 0, 100, 100));
    std::shared_ptr<TouchLog> right = ui::make<TouchLog>("right", &log, makeRect(150, 0, 100, 100));
    // Spans x 50 to 150 and y 0 to 50, so it covers the upper right quarter of left and ends where
    // right begins. Points below y 50 miss it, which is how the tests reach left without changing
    // the scene.
    std::shared_ptr<TouchLog> overlap = ui::make<TouchLog>("overlap", &log, makeRect(50, 0, 100, 50));
    Scene() {
        window->addSubview(left);
        window->addSubview(right);
        window->addSubview(overlap);  // front-most
    }
};

TEST(HitTest, FrontMostVisibleInteractiveViewWins) {
    // One hit test: an optional change to a new scene, a point in window coordinates and the name
    // of the view that should be returned.
    struct Case {
        const char *what;
        cg::Point point;
        std::function<void(Scene &)> setup;
        std::string expected;  // "window" for the window itself, "" for none
    };
    // The point 60,10 lies in both left and overlap, so the cases that disable overlap must fall
    // through to left. The gap point 120,80 is right of left, which ends at 100, before right,
    // which starts at 150, and below overlap.
    const std::vector<Case> cases = {
            {"inside left only", {10, 80}, {}, "left"},
            {"overlap is in front", {60, 10}, {}, "overlap"},
            {"gap between views", {120, 80}, {}, "window"},
            {"outside the window", {400, 10}, {}, ""},
            {"hidden front view is skipped", {60, 10}, [](Scene &s) { s.overlap->setHidden(true); }, "left"},
            {"transparent view is skipped", {60, 10}, [](Scene &s) { s.overlap->setAlpha(0.001); }, "left"},
            {"non-interactive view is skipped",
             {60, 10},
             [](Scene &s) { s.overlap->isUserInteractionEnabled = false; },
             "left"},
            {"re-added view comes to the front",
             {60, 10},
             [](Scene &s) { s.window->addSubview(s.left); },
             "left"},
            {"hidden window takes nothing", {10, 10}, [](Scene &s) { s.window->setHidden(true); }, ""},
    };
    for (const Case &c : cases) {
        // A new scene for each case, because setup hides, dims or reorders views and that would
        // leak into the next case.
        Scene s;
        // Cases without a setup hold an empty std::function, and calling one would throw
        // std::bad_function_call.
        if (c.setup) {
            c.setup(s);
        }
        ui::View *hit = s.window->hitTest(c.point, nullptr);
        // Pointers are turned into names so that a failure prints readable text. Whatever matches
        // none of the earlier comparisons is reported as overlap, so a view added to Scene needs
        // its own branch here.
        std::string name = hit == nullptr          ? ""
                           : hit == s.window.get() ? "window"
                           : hit == s.left.get()   ? "left"
                           : hit == s.right.get()  ? "right"
                                                   : "overlap";
        EXPECT_EQ(name, c.expected) << c.what;
    }
}

// The view hit when a touch begins stays its receiver until the touch ends or is cancelled,
// wherever the finger goes. The log is compared as a whole, so a stray or missing delivery fails
// the test as well as a wrong one.
TEST(TouchDelivery, LaterPhasesGoToTheViewThatTookTheTouch) {
    Scene s;
    auto first = s.window->beginTouch({10, 80});
    auto second = s.window->beginTouch({160, 10});  // a second finger on another view
    // The point 200,90 is inside right, yet the log expects left to receive it. Since left starts
    // at the window's origin, its local coordinates equal the window's, even outside its own
    // bounds.
    s.window->moveTouch(first, {200, 90});          // dragged out of its view, onto another
    s.window->endTouch(first, {290, 99});
    // No point is given, so the cancelled phase reports the last known position: window 160,10,
    // which is 10,10 in right.
    s.window->cancelTouch(second);
    s.window->moveTouch(first, {0, 0});  // ended: nothing more
    // Lands outside the window, so no view takes it, but it still uses up identity 3. That is why
    // the two touches made further down are numbered 4 and 5.
    auto none = s.window->beginTouch({500, 500});
    s.window->endTouch(none, {1, 1});  // never taken: never delivered
    EXPECT_EQ(s.log,
              (std::vector<std::string>{"left began #1 10,80", "right began #2 10,10", "left moved #1 200,90",
                                        "left ended #1 290,99", "right cancelled #2 10,10"}));
    // The ended, the cancelled and the untaken touch must all have left the window's bookkeeping.
    EXPECT_EQ(s.window->activeTouchCount(), 0u);

    // Two touches in one event on one view arrive in one call, in order.
    s.log.clear();
    // Making a touch delivers nothing by itself; the began phase goes out with sendTouches below.
    // Both points have y 60, under overlap, so both belong to left.
    auto a = s.window->makeTouch({10, 60}), b = s.window->makeTouch({20, 60});
    s.window->sendTouches(ui::TouchPhase::Began, {{a, {10, 60}}, {b, {20, 60}}});
    EXPECT_EQ(s.log, (std::vector<std::string>{"left began #4 10,60", "left began #5 20,60"}));

    // A touched view that goes away receives nothing more, and nothing crashes.
    s.left->removeFromSuperview();
    // The window let go of the view in the line before and this drops the scene's own reference,
    // while touch a has begun and not ended. The window must cope with a receiver that has gone.
    s.left.reset();
    s.log.clear();
    s.window->endTouch(a, {1, 1});
    EXPECT_TRUE(s.log.empty());
}

// Receiver for the action tests. It derives from ns::Object because controls identify their
// targets by such a pointer, and it collects the names of the handlers that ran, in order.
struct Target : ns::Object {
    std::vector<std::string> calls;
};

TEST(TargetAction, EventsMaskBindingsAndSnapshot) {
    auto control = ui::make<ui::Control>(makeRect(0, 0, 50, 50));
    Target t;
    // Builds a handler that appends a fixed name. The name is captured by value because the
    // parameter is a reference to a temporary that is gone by the time the handler runs, while t
    // is a local that outlives the sends.
    auto record = [&t](const std::string &name) {
        return [&t, name](ui::Control &, const ui::Event *) { t.calls.push_back(name); };
    };
    control->addTarget(&t, "down", record("down"), ev::TouchDown | ev::TouchDragEnter);
    // This and the next call share the target and the action name, so they form one binding. The
    // second call adds TouchCancel to its mask, and the expected results show "up" rather than
    // "up-second", so the first handler stays in place.
    control->addTarget(&t, "up", record("up"), ev::TouchUpInside);
    control->addTarget(&t, "up", record("up-second"),
                       ev::TouchUpInside | ev::TouchCancel);  // same binding: widened

    struct Case {
        unsigned events;
        std::vector<std::string> expected;
    };
    // A mask with several bits runs the bindings that match in the order they were added:
    // TouchDown together with TouchUpInside gives "down", then "up". An event without a binding
    // gives an empty list.
    const Case cases[] = {
            {ev::TouchDown, {"down"}},   {ev::TouchDragEnter, {"down"}},
            {ev::TouchUpInside, {"up"}},  // bound twice, fires once
            {ev::TouchCancel, {"up"}},   {ev::TouchDown | ev::TouchUpInside, {"down", "up"}},
            {ev::TouchDragExit, {}},
    };
    for (const Case &c : cases) {
        t.calls.clear();
        control->sendActions(c.events);
        EXPECT_EQ(t.calls, c.expected) << c.events;
    }
    // The target holds two bindings but is listed once.
    EXPECT_EQ(control->allTargets(), (std::vector<const ns::Object *>{&t}));
    EXPECT_EQ(control->actions(&t, ev::TouchUpInside), (std::vector<std::string>{"up"}));
    t.calls.clear();
    // Sends by action name, without an event mask. A name that was not bound is ignored and leaves
    // no call behind.
    control->sendAction("down", &t, nullptr);
    control->sendAction("missing", &t, nullptr);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"down"}));

    // Removing one event narrows a binding instead of dropping it. "up" listened to TouchUpInside
    // and TouchCancel, loses the second and still answers to the first.
    control->removeTarget(&t, "", ev::TouchCancel);
    EXPECT_TRUE(control->actions(&t, ev::TouchCancel).empty());
    EXPECT_EQ(control->actions(&t, ev::TouchUpInside), (std::vector<std::string>{"up"}));
}

// A send works on the bindings as they stood when it started. "second" still runs although the
// first handler has just removed it, and "fresh" waits for the next send. The first handler also
// removes its own binding and then goes on using its captures, so its closure has to stay alive
// until it returns.
TEST(TargetAction, ReentrantRebindingDuringSendUsesTheSnapshot) {
    auto control = ui::make<ui::Control>();
    Target t;
    // The first action strips every binding and binds a new one, as a layout that re-binds its keys does.
    control->addTarget(
            &t, "rebind",
            [&](ui::Control &sender, const ui::Event *) {
                t.calls.push_back("rebind");
                sender.removeTarget(nullptr, "", ev::AllEvents);
                sender.addTarget(
                        &t, "fresh", [&](ui::Control &, const ui::Event *) { t.calls.push_back("fresh"); },
                        ev::TouchUpInside);
            },
            ev::TouchUpInside);
    control->addTarget(
            &t, "second", [&](ui::Control &, const ui::Event *) { t.calls.push_back("second"); },
            ev::TouchUpInside);
    control->sendActions(ev::TouchUpInside);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"rebind", "second"}));
    t.calls.clear();
    // The second send sees the new list, where only "fresh" is left.
    control->sendActions(ev::TouchUpInside);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"fresh"}));
}

// The target is destroyed without being removed from the control first, so the control has to
// notice by itself that the pointer is dead.
TEST(TargetAction, ATargetThatWentAwayIsNeverCalled) {
    auto control = ui::make<ui::Control>();
    // Declared outside the inner block so that the handler's reference would still be valid if the
    // handler were run by mistake; the test then fails on the count.
    int calls = 0;
    {
        Target gone;
        control->addTarget(
                &gone, "a", [&](ui::Control &, const ui::Event *) { ++calls; }, ev::TouchDown);
    }
    control->sendActions(ev::TouchDown);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(control->allTargets().empty());
}

// Follows one finger into, out of and back into a button and checks the whole event sequence, with
// a separate handler name for each event bit.
TEST(ControlTracking, TouchesBecomeControlEvents) {
    auto window = ui::make<ui::Window>(makeRect(0, 0, 200, 200));
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, makeRect(0, 0, 50, 50));
    window->addSubview(button);
    Target t;
    const std::pair<unsigned, const char *> names[] = {{ev::TouchDown, "down"},
                                                       {ev::TouchDownRepeat, "repeat"},
                                                       {ev::TouchDragInside, "dragInside"},
                                                       {ev::TouchDragOutside, "dragOutside"},
                                                       {ev::TouchDragEnter, "enter"},
                                                       {ev::TouchDragExit, "exit"},
                                                       {ev::TouchUpInside, "upInside"},
                                                       {ev::TouchUpOutside, "upOutside"},
                                                       {ev::TouchCancel, "cancel"}};
    for (auto [bit, name] : names) {
        // Copied into a plain variable because C++17 does not let a lambda capture a structured
        // binding. The copy also serves as the action name, which keeps the nine bindings apart.
        std::string n = name;
        button->addTarget(
                &t, n, [&t, n](ui::Control &, const ui::Event *) { t.calls.push_back(n); }, bit);
    }
    // With 2 as the second argument the start reports "down" and then "repeat".
    auto touch = window->beginTouch({10, 10}, 2);
    EXPECT_TRUE(button->isHighlighted());
    window->moveTouch(touch, {20, 20});
    // The button ends at 50,50, so this move crosses its edge and reports "exit" alone. The next
    // move starts and stays outside and gives "dragOutside"; the one to 5,5 crosses back and gives
    // "enter", so lifting there counts as "upInside".
    window->moveTouch(touch, {100, 100});
    // The highlight follows the finger, not just the start of the touch: it goes off on leaving,
    // while the touch is still held.
    EXPECT_FALSE(button->isHighlighted());
    window->moveTouch(touch, {120, 100});
    window->moveTouch(touch, {5, 5});
    window->endTouch(touch, {5, 5});
    EXPECT_EQ(t.calls, (std::vector<std::string>{"down", "repeat", "dragInside", "exit", "dragOutside",
                                                 "enter", "upInside"}));
    t.calls.clear();
    button->setEnabled(false);
    // A full tap on the disabled button must not reach the handlers, though they are still bound.
    window->endTouch(window->beginTouch({10, 10}), {10, 10});
    EXPECT_TRUE(t.calls.empty());
}

// Setting the value from code must stay silent, so that a handler that sets the switch itself does
// not trigger itself again.
TEST(Switch, CodeSetsSilentlyAUserFlipSendsValueChanged) {
    auto window = ui::make<ui::Window>(makeRect(0, 0, 200, 200));
    // The size passed in is zero, but the switch takes its own 51 by 31, so it covers x 10 to 61
    // and y 10 to 41 in the window.
    auto sw = ui::make<ui::Switch>(makeRect(10, 10, 0, 0));
    window->addSubview(sw);
    EXPECT_EQ(sw->frame().size, (cg::Size{51, 31}));
    Target t;
    sw->addTarget(
            &t, "changed",
            [&](ui::Control &c, const ui::Event *) {
                // The cast relies on this handler being bound to a Switch only. The state is read
                // inside the handler, which shows that the flip is done before the event goes out.
                t.calls.push_back(static_cast<ui::Switch &>(c).isOn() ? "on" : "off");
            },
            ev::ValueChanged);
    sw->setOn(true);
    EXPECT_TRUE(t.calls.empty());
    // The switch was turned on from code, so this tap inside it turns it off and logs "off". The
    // next touch starts inside but ends at 150,150, so it changes nothing and "off" stays the only
    // entry.
    window->endTouch(window->beginTouch({20, 20}), {20, 20});
    window->endTouch(window->beginTouch({20, 20}), {150, 150});  // lifted outside: no flip
    EXPECT_EQ(t.calls, (std::vector<std::string>{"off"}));
    EXPECT_FALSE(sw->isOn());
}

// A value that is missing for a state is taken from the normal state. The label follows at once
// when a title or the state changes, without a layout pass.
TEST(Button, PerStateValuesFallBackToNormal) {
    auto button = ui::make<ui::Button>();
    button->setTitle("A", ui::ControlState::Normal);
    button->setTitle("B", ui::ControlState::Selected);
    button->setTitleColor(ui::Color::grayColor(), ui::ControlState::Normal);
    EXPECT_EQ(button->titleLabel()->text, "A");
    button->setSelected(true);
    EXPECT_EQ(button->titleLabel()->text, "B");
    // A color was set for the normal state only, so the selected state answers with that one.
    EXPECT_EQ(button->titleColor(ui::ControlState::Selected), ui::Color::grayColor());
    // The fallback goes straight to normal and does not try the single states of a combination:
    // the title becomes "A", not the "B" set for selected.
    button->setHighlighted(true);  // highlighted|selected has no title of its own
    EXPECT_EQ(button->currentTitle(), "A");
    button->setFrame(makeRect(0, 0, 100, 40));
    // Insets of 2 on the left and on the right leave 100 - 2 - 2 = 96 for the label, which starts
    // at x 2 and keeps the full height of 40.
    button->titleEdgeInsets = ui::EdgeInsets{0, 2, 0, 2};
    button->layoutIfNeeded();
    EXPECT_EQ(button->titleLabel()->frame(), makeRect(2, 0, 96, 40));
}

}  // namespace
