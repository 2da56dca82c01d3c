// The keyboard host: a small keyboard shown end to end, the host's screens, and the touch driver.

#include "Platform/UI/KeyboardHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Dispatch/Dispatch.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/LayoutConstraint.h"
#include "Platform/UIKit/Device.h"
#include "tests/Platform/UI/OwnHeight.h"

namespace {

using cg::makeRect;
namespace ev = ui::ControlEvent;

// Coordinates are cut to whole numbers by int(), so the text stays short and exact for the
// whole-point frames logged here; makeRect(0, -50, 40, 50) reads "(0, -50, 40, 50)". A fraction
// would be lost without a trace, so compare frames directly where fractions matter.
std::string rect(const cg::Rect &r) {
    return "(" + std::to_string(int(r.origin.x)) + ", " + std::to_string(int(r.origin.y)) + ", " +
           std::to_string(int(r.size.width)) + ", " + std::to_string(int(r.size.height)) + ")";
}

// A key: its pop-up is placed at its next layout pass, as the keyboard's key views do it.
class Key : public ui::Control {
  public:
    // The log is borrowed, not owned: the pointer has to stay valid for as long as the key can be
    // laid out.
    Key(std::vector<std::string> *log) : log_(log) {}
    std::shared_ptr<ui::View> popup;
    void layoutSubviews() override {
        Control::layoutSubviews();
        // Hiding the pop-up takes it out of the tree but leaves this pointer set, so the superview
        // decides whether it is showing. Testing the pointer alone would still report a pop-up
        // after the timer has removed it.
        if (popup && popup->superview() == this) {
            // The frame is in the key's own coordinates: a y of -50 with a height of 50 puts the
            // pop-up's bottom edge on the key's top edge, and the width comes from the key, 40
            // here.
            popup->setFrame(makeRect(0, -50, bounds().size.width, 50));
            log_->push_back("key layout, pop-up at " + rect(popup->frame()));
        } else {
            log_->push_back("key layout, no pop-up");
        }
    }

  private:
    std::vector<std::string> *log_;
};

// A small keyboard: one key whose touch-down shows a pop-up that a 0.05 s timer hides again, a height set
// by a constraint on its own view, and a log of the host's edits.
class SmallKeyboard : public ui::InputViewController {
  public:
    using ui::InputViewController::InputViewController;

    std::vector<std::string> log;
    // Declared after the log it writes to, so on destruction this reference is released before the
    // log goes away.
    std::shared_ptr<Key> key = ui::make<Key>(&log);
    std::shared_ptr<ui::LayoutConstraint> height;

    void setHeight(cg::Float value) { nuvaro_test::setOwnHeight(*this, height, value); }

  protected:
    void setUp() override { view().addSubview(key); }

  public:
    // Both actions share the controller as their target and differ in name and event. The key-up
    // action only logs, which lets a test see on which side of a release the layout pass fell.
    void viewDidLoad() override {
        key->addTarget(
                this, "keyDown", [this](ui::Control &, const ui::Event *) { keyDown(); }, ev::TouchDown);
        key->addTarget(
                this, "keyUp", [this](ui::Control &, const ui::Event *) { log.push_back("key up"); },
                ev::TouchUpInside);
    }
    // The height is set before the view is first shown, so the input view already has its 261
    // points when present() returns.
    void viewWillAppear(bool) override { setHeight(261); }
    // The key gets its frame from the controller's layout rather than at creation, so a test can
    // tell from that frame that a layout pass has run.
    void viewDidLayoutSubviews() override { key->setFrame(makeRect(10, 10, 40, 50)); }
    // The text is read back through the controller's own proxy, not the argument. A proxy that
    // answers no context at all is logged as "-", while an empty field gives an empty string, so
    // the two stay distinct in the log.
    void textDidChange(ui::TextDocumentProxy *) override {
        log.push_back("textDidChange: " + textDocumentProxy()->documentContextBeforeInput().value_or("-"));
    }

  private:
    // Each press makes a new view and adds it without a frame. Adding a subview marks the key for
    // layout, and the pass that follows the touch lets Key::layoutSubviews() place it, so nothing
    // here asks for a layout.
    void keyDown() {
        log.push_back("key down");
        key->popup = ui::make<ui::View>();
        key->addSubview(key->popup);
        // A one-shot timer, made first and then added to the current run loop by hand. Its removal
        // of the pop-up marks the key again, which is what produces the "no pop-up" entry in the
        // log.
        auto timer = ns::Timer::make(
                0.05, false,
                [this](ns::Timer &) {
                    log.push_back("pop-up hidden");
                    key->popup->removeFromSuperview();
                },
                weakRef(), "hidePopup");
        ns::RunLoop::current().add(timer, ns::RunLoop::Mode::Common);
    }
};

TEST(KeyboardHost, ASmallKeyboardRunsEndToEndWithNoExplicitPass) {
    // Layout issues are kept outside any one host, so they are cleared first; the check at the end
    // then speaks for this test alone.
    ui::clearLayoutIssues();
    ui::KeyboardHost host;
    auto keyboard = host.present<SmallKeyboard>();
    // The default screen is 375 by 667, and a keyboard of 261 points resting on its bottom edge
    // starts at 667 - 261 = 406.
    EXPECT_EQ(host.inputViewFrame(), makeRect(0, 406, 375, 261));
    EXPECT_EQ(keyboard->key->frame(), makeRect(10, 10, 40, 50));

    // The pop-up added at touch-down is placed by the pass after the touch; the timer's removal brings
    // another pass.
    keyboard->log.clear();
    // The expected order matters: the layout entry stands between key down and key up, so the pass
    // runs after the touch-down itself and does not wait for the finger to lift.
    host.tap(*keyboard->key);
    EXPECT_EQ(keyboard->log,
              (std::vector<std::string>{"key down", "key layout, pop-up at (0, -50, 40, 50)", "key up"}));
    keyboard->log.clear();
    // The pop-up's timer is due 0.05 s after the touch-down. A step of 0.049 s stops just short of
    // it and must change nothing; the further 0.001 s reaches it.
    host.advance(0.049);
    EXPECT_TRUE(keyboard->log.empty());
    host.advance(0.001);
    EXPECT_EQ(keyboard->log, (std::vector<std::string>{"pop-up hidden", "key layout, no pop-up"}));

    // A host edit reaches the controller; the keyboard's own insert does not.
    keyboard->log.clear();
    host.field().setText("hi");
    keyboard->textDocumentProxy()->insertText("!");
    EXPECT_EQ(keyboard->log, (std::vector<std::string>{"textDidChange: hi"}));
    // The log holds one entry for two edits, so the text is checked as well: it shows that the
    // keyboard's insert did reach the field after "hi" and was left unreported.
    EXPECT_EQ(host.field().text(), "hi!");

    // The height follows the constraint, bottom edge on the screen's bottom.
    struct Case {
        cg::Float constant;
        cg::Rect frame;
    };
    // The bottom edge stays at 667 while the top moves: 667 - 316 = 351 and 667 - 207 = 460. The
    // cases grow and then shrink the view, so both directions are covered on one live keyboard.
    for (const Case &c : {Case{261, makeRect(0, 406, 375, 261)}, Case{316, makeRect(0, 351, 375, 316)},
                          Case{207, makeRect(0, 460, 375, 207)}}) {
        keyboard->setHeight(c.constant);
        // Writing the constant moves nothing by itself; the pass run by this step applies it.
        host.pump();
        EXPECT_EQ(host.inputViewFrame(), c.frame) << c.constant;
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ui::layoutIssues().empty()) << ui::layoutIssues().front();
}

TEST(KeyboardHost, ItsFieldHasThePlatformsDefaultTraitsUntilSetUpOtherwise) {
    // Keyboard type, return-key type, appearance and auto-capitalisation as the proxy answers them.
    using Traits = std::vector<std::optional<int>>;
    // Takes the proxy interface, so one helper reads both the host's field directly and the proxy
    // the keyboard sees, and the two answers can be compared place by place.
    const auto traits = [](const ui::TextDocumentProxy &proxy) {
        return Traits{proxy.keyboardType(), proxy.returnKeyType(), proxy.keyboardAppearance(),
                      proxy.autocapitalizationType()};
    };
    // A bare field answers none of its traits; the host's is a plain text field with capitals at each
    // sentence's start, as the keyboard reads it through its proxy.
    EXPECT_EQ(traits(ui::HostTextField()), (Traits{std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    ui::KeyboardHost host;
    // Places follow the order in the helper, so the 2 at the end is the auto-capitalisation and
    // the three zeros are the other traits. The zeros are real answers, unlike the empty optionals
    // of the bare field.
    EXPECT_EQ(traits(host.field()), (Traits{0, 0, 0, 2}));
    auto keyboard = host.present<SmallKeyboard>();
    // An assertion that stops the test, because the next line dereferences the proxy.
    ASSERT_TRUE(keyboard->textDocumentProxy());
    EXPECT_EQ(traits(*keyboard->textDocumentProxy()), (Traits{0, 0, 0, 2}));
    // The host sets its field up as its application does; the keyboard is told.
    keyboard->log.clear();
    host.field().setKeyboardType(7);
    host.field().setAutocapitalizationType(0);
    EXPECT_EQ(traits(*keyboard->textDocumentProxy()), (Traits{7, 0, 0, 0}));
    // One entry for each setter call, although the text did not change. Nothing follows the colon
    // because the field is still empty.
    EXPECT_EQ(keyboard->log, (std::vector<std::string>{"textDidChange: ", "textDidChange: "}));
}

// Records what the host tells it about its screen.
class ScreenWatcher : public ui::InputViewController {
  public:
    using ui::InputViewController::InputViewController;

    std::vector<std::string> log;
    // A fixed height of 200 makes the input view's frame easy to work out on any screen: full
    // width, starting 200 points above the bottom edge. The constraint is added on each
    // appearance, and these tests present each watcher once.
    void viewWillAppear(bool) override {
        view().addConstraint(
                ui::LayoutConstraint::makeConstant(viewPointer(), ui::LayoutAttribute::Height, 200));
    }
    // A null previous collection marks the first report, so the log tells the initial traits from
    // a later change.
    void traitCollectionDidChange(const ui::TraitCollection *previous) override {
        log.push_back(previous ? "traits, previous vertical " +
                                         std::to_string(int(previous->verticalSizeClass))
                               : "first traits");
    }
    // The orientation is read from the controller while the call is running, so the log shows
    // whether it has already turned by the time the transition is announced.
    void viewWillTransition(cg::Size size, ui::TransitionCoordinator &) override {
        log.push_back("transition to " + std::to_string(int(size.width)) + " x " +
                      std::to_string(int(size.height)) + ", orientation " +
                      std::to_string(int(interfaceOrientation())));
    }
    // Logged only so that an unwanted call would show: no expected log in these tests contains
    // this entry.
    void willRotate(ui::InterfaceOrientation, double) override { log.push_back("legacy rotation"); }
};

TEST(KeyboardHost, EachScreenSetsTheDeviceTheWindowAndTheController) {
    struct Case {
        ui::HostScreen screen;
        const char *name;
        cg::Size size;
        // Kept apart from the size because the native bounds do not turn with the screen: the
        // landscape phone is 667 points wide, yet its native width is still 375.
        double nativeWidthInPoints;
        ui::UserInterfaceIdiom idiom;
        ui::InterfaceOrientation orientation;
        ui::UserInterfaceSizeClass vertical;
    };
    using SC = ui::UserInterfaceSizeClass;
    using IO = ui::InterfaceOrientation;
    const Case cases[] = {
            {ui::HostScreen::Phone320,
             "phone-320",
             {320, 568},
             320,
             ui::UserInterfaceIdiom::Phone,
             IO::Portrait,
             SC::Regular},
            {ui::HostScreen::Phone375,
             "phone-375",
             {375, 667},
             375,
             ui::UserInterfaceIdiom::Phone,
             IO::Portrait,
             SC::Regular},
            {ui::HostScreen::Phone414,
             "phone-414",
             {414, 736},
             414,
             ui::UserInterfaceIdiom::Phone,
             IO::Portrait,
             SC::Regular},
            {ui::HostScreen::Phone375Landscape,
             "phone-375-landscape",
             {667, 375},
             375,
             ui::UserInterfaceIdiom::Phone,
             IO::LandscapeRight,
             SC::Compact},
            {ui::HostScreen::Tablet768,
             "tablet-768",
             {768, 1024},
             768,
             ui::UserInterfaceIdiom::Pad,
             IO::Portrait,
             SC::Regular},
    };
    for (const Case &c : cases) {
        // The name is looked up in both directions, so a screen whose two mappings disagree fails
        // here under its own name.
        EXPECT_EQ(ui::hostScreenNamed(c.name), c.screen) << c.name;
        EXPECT_EQ(ui::hostScreenName(c.screen), c.name);
        ui::KeyboardHost host(c.screen);
        auto keyboard = host.present<ScreenWatcher>();
        // The main screen is shared state that the host sets up, so it is read after the host has
        // been made.
        const ui::Screen &screen = ui::Screen::main();
        EXPECT_EQ(screen.bounds(), (cg::Rect{{0, 0}, c.size})) << c.name;
        // Native bounds are in pixels; dividing by the native scale brings them back to points.
        EXPECT_EQ(screen.nativeBounds().size.width / screen.nativeScale(), c.nativeWidthInPoints) << c.name;
        EXPECT_EQ(ui::Device::current().userInterfaceIdiom(), c.idiom) << c.name;
        EXPECT_EQ(host.window().frame(), (cg::Rect{{0, 0}, c.size})) << c.name;
        EXPECT_EQ(keyboard->interfaceOrientation(), c.orientation) << c.name;
        EXPECT_EQ(keyboard->traitCollection().verticalSizeClass, c.vertical) << c.name;
        EXPECT_EQ(host.inputViewFrame(), makeRect(0, c.size.height - 200, c.size.width, 200)) << c.name;
        // Showing a keyboard reports its traits once and is not a transition, even on the
        // landscape screen.
        EXPECT_EQ(keyboard->log, (std::vector<std::string>{"first traits"})) << c.name;
    }
    EXPECT_EQ(ui::hostScreenNamed("phone-999"), std::nullopt);
    // Gone with the host: the screen's defaults and a threaded global queue.
    EXPECT_EQ(ui::Screen::main().bounds(), makeRect(0, 0, 375, 667));
    EXPECT_FALSE(dispatch::global().isDeterministic());
}

TEST(KeyboardHost, TurningTheScreenIsATransitionWithNewTraits) {
    ui::KeyboardHost host(ui::HostScreen::Phone375);
    auto keyboard = host.present<ScreenWatcher>();
    keyboard->log.clear();
    host.setScreen(ui::HostScreen::Phone375Landscape);
    // The size given is that of the input view, 667 by 200, not of the whole screen. The
    // transition comes before the trait change, and the orientation is already the new one, 3, for
    // landscape right. The previous vertical class, 2, is the regular one of the portrait phone.
    EXPECT_EQ(keyboard->log, (std::vector<std::string>{"transition to 667 x 200, orientation 3",
                                                       "traits, previous vertical 2"}));
    EXPECT_EQ(host.inputViewFrame(), makeRect(0, 175, 667, 200));
    keyboard->log.clear();
    host.setScreen(ui::HostScreen::Phone375Landscape);  // the same screen: a transition, no trait change
    EXPECT_EQ(keyboard->log, (std::vector<std::string>{"transition to 667 x 200, orientation 3"}));
    // The local pointer still holds the controller, so the checks after this show what the host
    // and its window let go of, not the effect of the controller's destruction.
    host.dismiss();
    EXPECT_EQ(host.controller(), nullptr);
    EXPECT_EQ(host.inputViewFrame(), cg::Rect{});
    EXPECT_TRUE(host.window().subviews().empty());
}

// Logs the control events of one key, and each touch's tap count.
class EventLog : public ns::Object {
  public:
    std::vector<std::string> events;
    void watch(ui::Control &control, const std::string &name) {
        const std::pair<unsigned, const char *> kinds[] = {{ev::TouchDown, "down"},
                                                           {ev::TouchDownRepeat, "down repeat"},
                                                           {ev::TouchUpInside, "up inside"},
                                                           {ev::TouchUpOutside, "up outside"},
                                                           {ev::TouchCancel, "cancel"}};
        for (const auto &[event, label] : kinds) {
            control.addTarget(
                    this, label,
                    [this, name, label = std::string(label)](ui::Control &, const ui::Event *e) {
                        int taps = 0;
                        // The action may be given no event, which counts as no touches and logs 0
                        // taps. With several fingers down the highest count is the one logged.
                        for (const auto &t : e ? e->allTouches : ui::TouchSet{}) {
                            taps = std::max(taps, t->tapCount());
                        }
                        events.push_back(name + " " + label + " (taps " + std::to_string(taps) + ")");
                    },
                    event);
        }
    }
};

class TwoKeys : public ui::InputViewController {
  public:
    using ui::InputViewController::InputViewController;

    // The keys cover x from 0 to 100 and from 200 to 300, leaving a gap in which a touch hits
    // neither.
    std::shared_ptr<ui::Control> left = ui::make<ui::Control>(makeRect(0, 0, 100, 100));
    std::shared_ptr<ui::Control> right = ui::make<ui::Control>(makeRect(200, 0, 100, 100));
    // A repeat that runs while the left key is held, as backspace does.
    std::shared_ptr<ns::Timer> repeat;
    int repeats = 0;

  protected:
    void setUp() override {
        view().addSubview(left);
        view().addSubview(right);
        left->addTarget(
                this, "start",
                [this](ui::Control &, const ui::Event *) {
                    repeat = ns::Timer::scheduled(0.1, true, [this](ns::Timer &) { ++repeats; });
                },
                ev::TouchDown);
        // Each way a touch can end has to stop the repeat; were one left out, a finger dragged off
        // or cancelled would leave the timer counting.
        left->addTarget(
                this, "stop",
                [this](ui::Control &, const ui::Event *) {
                    if (repeat) {
                        repeat->invalidate();
                    }
                },
                ev::TouchUpInside | ev::TouchUpOutside | ev::TouchCancel);
    }
    void viewWillAppear(bool) override {
        view().addConstraint(
                ui::LayoutConstraint::makeConstant(viewPointer(), ui::LayoutAttribute::Height, 100));
    }
};

TEST(KeyboardHost, TheTouchDriverTapsHoldsDoubleTapsAndUsesTwoFingers) {
    struct Case {
        const char *what;
        std::function<void(ui::KeyboardHost &, TwoKeys &)> act;
        std::vector<std::string> events;
        // How often the 0.1 s timer fired: a hold of 0.35 s passes 0.1, 0.2 and 0.3, which gives
        // 3, while a tap ends before the first firing.
        int repeats;
    };
    const std::vector<Case> cases = {
            {"a tap on a view",
             [](auto &host, auto &keys) { host.tap(*keys.right); },
             {"right down (taps 1)", "right up inside (taps 1)"},
             0},
            {"a tap at a point of the screen",
             [](auto &host, auto &) {
                 // Points are in screen coordinates. The input view starts at y 567, so y 617 is
                 // 50 points down, halfway into the left key.
                 host.tap({50, 617});
             },
             {"left down (taps 1)", "left up inside (taps 1)"},
             0},
            {"a tap where no key is",
             [](auto &host, auto &) {
                 host.tap({150, 617});
             },
             {},
             0},
            {"a hold of 0.35 s",
             [](auto &host, auto &keys) { host.hold(*keys.left, 0.35); },
             {"left down (taps 1)", "left up inside (taps 1)"},
             3},
            {"a double tap",
             [](auto &host, auto &keys) { host.doubleTap(*keys.right); },
             {"right down (taps 1)", "right up inside (taps 1)", "right down (taps 2)",
              "right down repeat (taps 2)", "right up inside (taps 2)"},
             0},
            {"two fingers, one on each key",
             [](auto &host, auto &keys) {
                 // Both fingers go down before either lifts, and they lift in the order they
                 // landed, as the expected events show.
                 host.twoFingerTap(ui::KeyboardHost::centerOf(*keys.left),
                                   ui::KeyboardHost::centerOf(*keys.right));
             },
             {"left down (taps 1)", "right down (taps 1)", "left up inside (taps 1)",
              "right up inside (taps 1)"},
             0},
            {"a finger dragged off its key and lifted",
             [](auto &host, auto &keys) {
                 auto touch = host.touchDown(ui::KeyboardHost::centerOf(*keys.left));
                 // The move ends in the gap, 50 points beyond the left key's edge. The touch still
                 // belongs to that key, which is why the key reports the lift, as one outside.
                 host.touchMove(touch, {150, 617});
                 host.touchUp(touch);
             },
             {"left down (taps 1)", "left up outside (taps 1)"},
             0},
            {"a cancelled finger",
             [](auto &host, auto &keys) {
                 host.touchCancel(host.touchDown(ui::KeyboardHost::centerOf(*keys.left)));
             },
             {"left down (taps 1)", "left cancel (taps 1)"},
             0},
    };
    for (const Case &c : cases) {
        // A new host and keyboard for each case, so the repeat count starts at 0 and no touch of
        // one case can affect the next.
        ui::KeyboardHost host;
        auto keys = host.present<TwoKeys>();
        // The fixed points used by the cases rest on this frame, 667 - 100 = 567, so a wrong frame
        // stops the test before misleading event failures appear.
        ASSERT_EQ(host.inputViewFrame(), makeRect(0, 567, 375, 100));
        EventLog log;
        log.watch(*keys->left, "left");
        log.watch(*keys->right, "right");
        c.act(host, *keys);
        EXPECT_EQ(log.events, c.events) << c.what;
        EXPECT_EQ(keys->repeats, c.repeats) << c.what;
    }
}

}  // namespace
