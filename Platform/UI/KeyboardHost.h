#pragma once

// The keyboard host: what the phone's system and the host application are to a keyboard, for tests and
// the command line. It stands for one screen (a phone or a tablet, upright or turned), holds a window of
// that screen's size with the host application's text field behind the keyboard's text document proxy (a
// field with the platform's default traits, `HostTextField::usePlatformDefaultTraits`, until the caller
// sets it up otherwise), shows one input view controller at the bottom of the window, keeps the main run
// loop on the manual clock, and touches the window by point or by view.
//
// While a host lives it owns process-wide state: the main screen and the device (set to its screen), the
// main run loop (reset, on the manual clock), the global queue (deterministic), and the main bundle of
// images (`Image::namedInMainBundle`). Its destructor runs what is left in the queues, drops the loop's
// sources, puts the global queue's mode and the main bundle back as they were, and the screen and the
// device back to their defaults (Device.h). One host at a time, on the main thread.
//
// Pumping. `pump()` is `dispatch::drainAll()` (Dispatch.h): main-queue blocks, the global queue and every
// operation queue until nothing is left, with the window's layout pass after every step (Window.h).
// `advance(seconds)` moves the clock from one due firing to the next and pumps after each one, so that a
// timer, the work it starts on other queues and that work's answer on the main queue all happen before the
// next timer fires, whatever the threads' speed. Every touch call and `show` pump when they are done.
//
// Showing a controller (`show`, or `present<T>(args...)`, which makes the controller with `ui::make`):
// the field becomes the controller's text document proxy and the controller the field's input delegate;
// the controller gets the screen's orientation (quietly) and traits (`beginTraitCollection`); its root view
// is hosted by the window, which places it at the bottom, full width, as high as the root view's own height
// constraint says; then `beginAppearance`, a pump, `endAppearance`, a pump.
//
// Changing the screen while a controller is shown (`setScreen`) is a rotation or a move to another device:
// the screen, the device and the window change; the controller gets the new orientation quietly, a size
// transition to the window's width and its present height (`transitionToSize`), and the new traits
// (`changeTraitCollection`) when they differ; then a pump.
//
// Touches are in the window's coordinates (the screen's); "on a view" means at the centre of its bounds.
// A tap puts a finger down and lifts it at the same point with no time between; a hold waits the given
// seconds between (with `advance`); a double tap is a tap, `kDoubleTapGap` seconds, then a second tap whose
// touch has tap count 2; two fingers go down in one event and come up in one event.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "Platform/UI/InputViewController.h"
#include "Platform/UI/TextDocumentProxy.h"
#include "Platform/UI/Window.h"
#include "Platform/UIKit/Device.h"

namespace ui {

// The screens a host can stand for.
enum class HostScreen {
    Phone320,           // 320 x 568 points, scale 2, upright
    Phone375,           // 375 x 667 points, scale 2, upright
    Phone414,           // 414 x 736 points, scale 3, upright
    Phone375Landscape,  // the 375-point phone turned: 667 x 375 points
    Tablet768,          // 768 x 1024 points, scale 2, upright
};

struct HostScreenMetrics {
    cg::Size size;          // the screen's bounds in points, as held
    cg::Rect nativeBounds;  // in pixels, upright
    double scale = 2;
    UserInterfaceIdiom idiom = UserInterfaceIdiom::Phone;
    InterfaceOrientation orientation = InterfaceOrientation::Portrait;
    TraitCollection traits;
};

HostScreenMetrics hostScreenMetrics(HostScreen screen);
// "phone-320", "phone-375", "phone-414", "phone-375-landscape", "tablet-768"; and back (none for another
// text), for the command line.
std::string_view hostScreenName(HostScreen screen);
std::optional<HostScreen> hostScreenNamed(std::string_view name);

class KeyboardHost {
  public:
    // Seconds between the two taps of `doubleTap`.
    static constexpr double kDoubleTapGap = 0.1;

    // `mainBundle`: the host application's bundle directory, where `Image::namedInMainBundle` looks; none
    // takes the `host` directory of the framework's bundle.
    explicit KeyboardHost(HostScreen screen = HostScreen::Phone375,
                          std::optional<std::filesystem::path> mainBundle = std::nullopt);
    ~KeyboardHost();
    KeyboardHost(const KeyboardHost &) = delete;
    KeyboardHost &operator=(const KeyboardHost &) = delete;

    HostScreen screen() const { return screen_; }
    void setScreen(HostScreen screen);

    Window &window() { return *window_; }
    HostTextField &field() { return *field_; }
    const std::shared_ptr<HostTextField> &fieldPointer() const { return field_; }

    // Showing and hiding the keyboard (see above).
    template <typename T, typename... Args>
    std::shared_ptr<T> present(Args &&...args) {
        auto controller = make<T>(std::forward<Args>(args)...);
        show(controller);
        return controller;
    }
    void show(const std::shared_ptr<InputViewController> &controller);
    // `beginDisappearance`, a pump, `endDisappearance`, a pump; the root view leaves the window.
    void dismiss();
    InputViewController *controller() const { return controller_.get(); }
    // The shown controller's root view's frame in the window (zero when none is shown).
    cg::Rect inputViewFrame() const;

    // Queues and clock.
    int pump();
    void advance(double seconds);

    // Touches.
    static cg::Point centerOf(const View &view);
    std::shared_ptr<Touch> touchDown(cg::Point at, int tapCount = 1);
    void touchMove(const std::shared_ptr<Touch> &touch, cg::Point to);
    void touchUp(const std::shared_ptr<Touch> &touch, cg::Point at);
    void touchUp(const std::shared_ptr<Touch> &touch);  // where it is
    void touchCancel(const std::shared_ptr<Touch> &touch);
    void tap(cg::Point at);
    void tap(const View &view) { tap(centerOf(view)); }
    void hold(cg::Point at, double seconds);
    void hold(const View &view, double seconds) { hold(centerOf(view), seconds); }
    void doubleTap(cg::Point at);
    void doubleTap(const View &view) { doubleTap(centerOf(view)); }
    void twoFingerTap(cg::Point first, cg::Point second);

  private:
    void applyScreen();

    HostScreen screen_;
    std::shared_ptr<Window> window_;
    std::shared_ptr<HostTextField> field_;
    std::shared_ptr<InputViewController> controller_;
    // Put back when the host goes.
    bool globalWasDeterministic_ = false;
    std::filesystem::path savedMainBundle_;
};

}  // namespace ui
