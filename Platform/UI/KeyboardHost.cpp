/*
 * Hosts a keyboard controller in a simulated window and drives it with touches and a manual clock.
 * The constructor takes over shared state (main run loop, global queue, main bundle path, screen
 * and device), which the destructor restores or resets. A controller enters through show() and
 * leaves through dismiss(), which run its life-cycle hooks in order. Touches, clock steps and
 * life-cycle steps are followed by pump(), so that queued work has run before the next step. Time
 * moves just when advance() is called, directly or by a gesture such as hold().
 */
#include "Platform/UI/KeyboardHost.h"

#include <array>
#include <cmath>

#include "Platform/Dispatch/Dispatch.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Image.h"

namespace ui {
namespace {

struct NamedScreen {
    HostScreen screen;
    std::string_view name;
};

constexpr std::array<NamedScreen, 5> kScreenNames{{
        {HostScreen::Phone320, "phone-320"},
        {HostScreen::Phone375, "phone-375"},
        {HostScreen::Phone414, "phone-414"},
        {HostScreen::Phone375Landscape, "phone-375-landscape"},
        {HostScreen::Tablet768, "tablet-768"},
}};

}  // namespace

HostScreenMetrics hostScreenMetrics(HostScreen screen) {
    using SC = UserInterfaceSizeClass;
    auto phone = [](cg::Size size, cg::Size native, double scale, bool turned) {
        HostScreenMetrics m;
        // The size follows the orientation but the native bounds stay upright: the turned 375
        // phone has size 667 by 375 and native bounds 750 by 1334.
        m.size = size;
        m.nativeBounds = cg::Rect{{0, 0}, native};
        m.scale = scale;
        m.idiom = UserInterfaceIdiom::Phone;
        m.orientation = turned ? InterfaceOrientation::LandscapeRight : InterfaceOrientation::Portrait;
        m.traits = TraitCollection{SC::Compact, turned ? SC::Compact : SC::Regular, TraitIdiom::Phone, scale};
        return m;
    };
    switch (screen) {
        case HostScreen::Phone320:
            return phone({320, 568}, {640, 1136}, 2, false);
        case HostScreen::Phone375:
            // Leaves the switch for the final return, which also serves a value outside the
            // enumeration.
            break;
        case HostScreen::Phone414:
            return phone({414, 736}, {1242, 2208}, 3, false);
        case HostScreen::Phone375Landscape:
            return phone({667, 375}, {750, 1334}, 2, true);
        case HostScreen::Tablet768: {
            HostScreenMetrics m;
            m.size = {768, 1024};
            m.nativeBounds = cg::Rect{{0, 0}, {1536, 2048}};
            m.scale = 2;
            m.idiom = UserInterfaceIdiom::Pad;
            m.orientation = InterfaceOrientation::Portrait;
            m.traits = TraitCollection{SC::Regular, SC::Regular, TraitIdiom::Pad, 2};
            return m;
        }
    }
    return phone({375, 667}, {750, 1334}, 2, false);
}

std::string_view hostScreenName(HostScreen screen) {
    for (const NamedScreen &n : kScreenNames) {
        if (n.screen == screen) {
            return n.name;
        }
    }
    // The fallback is the 375 phone, the same screen that hostScreenMetrics() falls back to, so
    // the index must follow that entry if the table is reordered.
    return kScreenNames[1].name;
}

std::optional<HostScreen> hostScreenNamed(std::string_view name) {
    for (const NamedScreen &n : kScreenNames) {
        if (n.name == name) {
            return n.screen;
        }
    }
    return std::nullopt;
}

KeyboardHost::KeyboardHost(HostScreen screen, std::optional<std::filesystem::path> mainBundle)
    : screen_(screen), field_(std::make_shared<HostTextField>()) {
    field_->usePlatformDefaultTraits();
    auto &loop = ns::RunLoop::main();
    loop.reset();
    loop.useManualClock();
    // The queue's mode and the bundle path are saved before they are changed, because the
    // destructor puts back these saved values.
    globalWasDeterministic_ = dispatch::global().isDeterministic();
    dispatch::global().setDeterministic(true);
    savedMainBundle_ = Image::mainBundlePath();
    Image::setMainBundlePath(mainBundle ? *mainBundle : ns::Bundle::frameworkBundle().bundlePath() / "host");
    const HostScreenMetrics m = hostScreenMetrics(screen_);
    // The window must exist before applyScreen(), which sets its frame.
    window_ = make<Window>(cg::Rect{{0, 0}, m.size});
    applyScreen();
}

KeyboardHost::~KeyboardHost() {
    // What is still queued runs while everything it may refer to is alive.
    dispatch::drainAll();
    ns::RunLoop::main().reset();
    // The field and the window let go of the controller and its view before the controller is
    // released. No disappearance hooks run here; a caller that wants them calls dismiss() first.
    field_->inputDelegate.reset();
    window_->setHostedInputView(nullptr);
    window_->cancelAllTouches();
    controller_.reset();
    window_.reset();
    dispatch::global().setDeterministic(globalWasDeterministic_);
    Image::setMainBundlePath(savedMainBundle_);
    // The screen and the device go back to their defaults, not to what they held before this host
    // was made.
    Screen::main().resetToDefaults();
    Device::current().resetToDefaults();
}

void KeyboardHost::applyScreen() {
    const HostScreenMetrics m = hostScreenMetrics(screen_);
    Screen &s = Screen::main();
    s.setBounds(cg::Rect{{0, 0}, m.size});
    s.setNativeBounds(m.nativeBounds);
    s.setScale(m.scale);
    s.setNativeScale(std::nullopt);
    Device::current().setUserInterfaceIdiom(m.idiom);
    window_->setFrame(cg::Rect{{0, 0}, m.size});
}

void KeyboardHost::setScreen(HostScreen screen) {
    screen_ = screen;
    applyScreen();
    if (!controller_) {
        return;
    }
    const HostScreenMetrics m = hostScreenMetrics(screen_);
    controller_->setInterfaceOrientation(m.orientation);
    // The keyboard takes the new screen's width and keeps its height: 375 by 216 moved to the 414
    // phone becomes 414 by 216.
    controller_->transitionToSize({m.size.width, controller_->view().frame().size.height});
    // The hook runs just for a real difference. Going from the 320 to the 375 phone leaves the
    // traits equal, while the 414 phone differs in display scale.
    if (!(controller_->traitCollection() == m.traits)) {
        controller_->changeTraitCollection(m.traits);
    }
    pump();
}

void KeyboardHost::show(const std::shared_ptr<InputViewController> &controller) {
    if (!controller || controller == controller_) {
        return;
    }
    if (controller_) {
        // The old controller goes through its whole disappearance before the new one is attached,
        // so the two never share the field or the window.
        dismiss();
    }
    controller_ = controller;
    // The proxy, orientation and traits are in place before viewPointer(), so a view loaded at
    // that point finds them in viewDidLoad().
    controller_->setTextDocumentProxy(field_);
    field_->inputDelegate = controller_.get();
    const HostScreenMetrics m = hostScreenMetrics(screen_);
    controller_->setInterfaceOrientation(m.orientation);
    controller_->beginTraitCollection(m.traits);
    window_->setHostedInputView(controller_->viewPointer());
    controller_->beginAppearance();
    // Work queued while appearing runs before viewDidAppear(), and what that hook queues runs in
    // the second pump.
    pump();
    controller_->endAppearance();
    pump();
}

void KeyboardHost::dismiss() {
    if (!controller_) {
        return;
    }
    // Touches end while the view is still hosted and the controller still alive, before any
    // disappearance hook.
    window_->cancelAllTouches();
    controller_->beginDisappearance();
    pump();
    controller_->endDisappearance();
    pump();
    window_->setHostedInputView(nullptr);
    // Asking first avoids loading a view merely to remove it.
    if (controller_->isViewLoaded()) {
        controller_->view().removeFromSuperview();
    }
    field_->inputDelegate.reset();
    controller_.reset();
    // Runs whatever the release of the controller queued.
    pump();
}

cg::Rect KeyboardHost::inputViewFrame() const {
    // A controller whose view is not loaded gives a zero rectangle, so reading the frame never
    // triggers a load.
    return controller_ && controller_->isViewLoaded() ? controller_->view().frame() : cg::Rect{};
}

int KeyboardHost::pump() {
    return dispatch::drainAll();
}

void KeyboardHost::advance(double seconds) {
    auto &loop = ns::RunLoop::main();
    // The end time is fixed once at the start, so the steps below cannot drift past it. A negative
    // duration counts as zero.
    const ns::Microseconds target =
            loop.now() + std::max<ns::Microseconds>(0, ns::microsecondsFromSeconds(seconds));
    // Queued work may set timers, and those must be known before the first fire time is read.
    pump();
    // One firing at a time, each followed by everything it set off.
    for (auto next = loop.nextFireTime(); next && *next <= target; next = loop.nextFireTime()) {
        // A timer already overdue would give a negative step; it becomes zero, so the clock does
        // not run backwards.
        loop.advance(ns::secondsFromMicroseconds(std::max<ns::Microseconds>(0, *next - loop.now())));
        pump();
    }
    loop.advance(ns::secondsFromMicroseconds(std::max<ns::Microseconds>(0, target - loop.now())));
    pump();
}

cg::Point KeyboardHost::centerOf(const View &view) {
    const cg::Rect b = view.bounds();
    // The origin is part of the sum because bounds need not start at zero; without it, a view with
    // shifted bounds would give a point off its centre.
    return view.convertPointTo({b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2}, nullptr);
}

std::shared_ptr<Touch> KeyboardHost::touchDown(cg::Point at, int tapCount) {
    auto touch = window_->beginTouch(at, tapCount);
    pump();
    return touch;
}

void KeyboardHost::touchMove(const std::shared_ptr<Touch> &touch, cg::Point to) {
    window_->moveTouch(touch, to);
    pump();
}

void KeyboardHost::touchUp(const std::shared_ptr<Touch> &touch, cg::Point at) {
    window_->endTouch(touch, at);
    pump();
}

void KeyboardHost::touchUp(const std::shared_ptr<Touch> &touch) {
    if (touch) {
        // Lifts the finger where the touch last was; a null touch is ignored.
        touchUp(touch, touch->location(nullptr));
    }
}

void KeyboardHost::touchCancel(const std::shared_ptr<Touch> &touch) {
    window_->cancelTouch(touch);
    pump();
}

void KeyboardHost::tap(cg::Point at) {
    touchUp(touchDown(at), at);
}

void KeyboardHost::hold(cg::Point at, double seconds) {
    auto touch = touchDown(at);
    // The finger stays down while the clock moves, so timers started by the touch fire before it
    // is lifted, including one due exactly at the end of the hold.
    advance(seconds);
    touchUp(touch, at);
}

void KeyboardHost::doubleTap(cg::Point at) {
    tap(at);
    advance(kDoubleTapGap);
    // The tap count of 2 is passed in explicitly, not worked out from the time between the taps.
    touchUp(touchDown(at, 2), at);
}

void KeyboardHost::twoFingerTap(cg::Point first, cg::Point second) {
    auto a = window_->makeTouch(first), b = window_->makeTouch(second);
    // Both touches go out in one call, so the window gets them together; two touchDown() calls
    // would deliver them one after the other, with a pump between.
    window_->sendTouches(TouchPhase::Began, {{a, first}, {b, second}});
    pump();
    window_->sendTouches(TouchPhase::Ended, {{a, first}, {b, second}});
    pump();
}

}  // namespace ui
