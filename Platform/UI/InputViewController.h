#pragma once

// The input view controller: the keyboard's controller, its lazily loaded input view, its life-cycle
// hooks and its text document proxy.
//
// Loading. `view()` loads the view on first access: `loadView()` makes it (an `InputView` the size of the
// main screen by default) and `viewDidLoad()` runs at once, inside that first access, wherever it happens.
// `isViewLoaded()` asks without loading.
//
// Construction in two steps. The platform's initialisers call the most derived override of every hook,
// even from a base class's initialiser; C++ does not: while a base class's constructor runs, a virtual call
// reaches the base's own version, and the subclass's members do not exist yet. So a controller does in its
// constructor only what calls no hook, and the rest of its construction (whatever touches `view()`, and so
// runs `viewDidLoad()`, or calls any other virtual function) in its override of `setUp()`, calling its base
// class's `setUp()` at the point where the platform's initialiser would call the base's initialiser.
// Controllers are made with `ui::make<Controller>(args...)` (View.h), which runs every constructor, then
// `completeConstruction()`, which runs the most derived `setUp()` once: a `viewDidLoad()` reached from
// there is the most derived one, runs once, and finds every member of every class in place. Nothing else
// can make one: every constructor takes first the `ui::ConstructionKey` that only `ui::make` gives, and a
// derived class's constructors take it and hand it on. A controller that touches `view()` in a constructor
// gets the constructing class's `viewDidLoad()`, and no other.
//
// Layout. The root view's layout pass runs `viewWillLayoutSubviews()`, the view's own layout (its
// constraints), then `viewDidLayoutSubviews()`. When the root view is hosted by a window
// (`Window::setHostedInputView`), the window runs that pass after every run-loop step and touch, and
// gives the view the height of its own height constraint (Window.h).
//
// Life cycle. Nothing drives it by itself: the host (or a test) calls `beginAppearance`, `endAppearance`,
// `beginDisappearance`, `endDisappearance`, `changeTraitCollection`, `transitionToSize`, `rotate` and
// `didReceiveMemoryWarning`, which call the hooks in the platform's order. `setInterfaceOrientation`
// changes the orientation as systems since 9.0 do, without the legacy rotation hooks (`willRotate`,
// `didRotate`), which only `rotate` runs. Requests of the keyboard to the system (next input mode,
// dismissal) are counted, not acted on.
//
// Host edits. The controller is the text input delegate of the host's field: a `HostTextField` whose
// `inputDelegate` is the controller tells it of the host's own edits (`textWillChange`, `textDidChange`,
// `selectionWillChange`, `selectionDidChange`; TextDocumentProxy.h), never of the keyboard's edits
// through the proxy.
//
// The proxy is the host's: the controller holds it weakly only in the sense that a host may set none;
// when set, the controller shares its ownership.

#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Object.h"
#include "Platform/UI/TextDocumentProxy.h"
#include "Platform/UI/TransitionCoordinator.h"
#include "Platform/UI/View.h"

namespace ui {

enum class UserInterfaceSizeClass { Unspecified = 0, Compact = 1, Regular = 2 };
// The platform's raw values.
enum class InterfaceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4
};
enum class TraitIdiom { Unspecified = -1, Phone = 0, Pad = 1 };

struct TraitCollection {
    UserInterfaceSizeClass horizontalSizeClass = UserInterfaceSizeClass::Compact;
    UserInterfaceSizeClass verticalSizeClass = UserInterfaceSizeClass::Regular;
    TraitIdiom userInterfaceIdiom = TraitIdiom::Phone;
    double displayScale = 2;
    friend bool operator==(const TraitCollection &, const TraitCollection &) = default;
};

class InputView;

class InputViewController : public virtual ns::Object, public TextInputDelegate {
  public:
    // Made by `ui::make` alone (see above).
    explicit InputViewController(ConstructionKey) {}
    ~InputViewController() override;
    InputViewController(const InputViewController &) = delete;
    InputViewController &operator=(const InputViewController &) = delete;

    // Loads the view on first access.
    View &view();
    const std::shared_ptr<View> &viewPointer();
    bool isViewLoaded() const { return view_ != nullptr; }
    // The root view when it is an input view (the default), else null; loads the view.
    InputView *inputView();

    // Hooks.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void traitCollectionDidChange(const TraitCollection *previous) { (void)previous; }
    virtual void viewWillTransition(cg::Size size, TransitionCoordinator &coordinator) {
        (void)size, (void)coordinator;
    }
    virtual void willRotate(InterfaceOrientation to, double duration) { (void)to, (void)duration; }
    virtual void didRotate(InterfaceOrientation from) { (void)from; }
    virtual void didReceiveMemoryWarning() {}
    virtual void advanceToNextInputMode() { ++nextInputModeRequests_; }
    virtual void dismissKeyboard() { ++dismissRequests_; }

    // Two-step construction (see above): runs `setUp()` the first time; later calls do nothing.
    void completeConstruction();
    bool isConstructionComplete() const { return constructed_; }

    void setView(std::shared_ptr<View> view);

    TextDocumentProxy *textDocumentProxy() const { return proxy_.get(); }
    void setTextDocumentProxy(std::shared_ptr<TextDocumentProxy> proxy) { proxy_ = std::move(proxy); }

    std::optional<std::string> primaryLanguage;
    const TraitCollection &traitCollection() const { return traits_; }
    InterfaceOrientation interfaceOrientation() const { return orientation_; }
    // The orientation alone, with no hook (see above).
    void setInterfaceOrientation(InterfaceOrientation orientation) { orientation_ = orientation; }
    int nextInputModeRequests() const { return nextInputModeRequests_; }
    int dismissRequests() const { return dismissRequests_; }

    // Driving the life cycle (host and tests).
    // viewWillAppear, then a layout pass (the hosting window's passes, when a window hosts the root view).
    void beginAppearance(bool animated = false);
    void endAppearance(bool animated = false);  // viewDidAppear
    void beginDisappearance(bool animated = false);
    void endDisappearance(bool animated = false);
    // Sets the traits, then tells the controller with the previous ones.
    void changeTraitCollection(const TraitCollection &traits);
    // Sets the traits the controller is first shown with, then tells it with no previous collection, as the
    // platform does when it first presents a controller.
    void beginTraitCollection(const TraitCollection &traits);
    // viewWillTransition with a coordinator, then the root view takes the size, the coordinator's alongside
    // steps run and the root view is laid out (as in `beginAppearance`); its completion steps run `duration`
    // seconds later on the main run loop (TransitionCoordinator.h).
    void transitionToSize(cg::Size size, double duration = 0);
    // willRotate, the new orientation, didRotate.
    void rotate(InterfaceOrientation to, double duration = 0.3);

  protected:
    // The second step of construction (see above); the base's does nothing.
    virtual void setUp() {}

    // The view made by `loadView()`.
    std::shared_ptr<View> view_;

  private:
    // The root view's layout: through its window when one hosts it, so that it has its height first.
    void layOutRootView();

    std::shared_ptr<TextDocumentProxy> proxy_;
    TraitCollection traits_;
    InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
    int nextInputModeRequests_ = 0;
    int dismissRequests_ = 0;
    bool loading_ = false;
    bool constructed_ = false;
};

// The controller's root view.
class InputView : public View {
  public:
    explicit InputView(cg::Rect frame = {}) : View(frame) {}
    void layoutSubviews() override;

  private:
    friend class InputViewController;
    Weak<InputViewController> controller_;
};

}  // namespace ui
