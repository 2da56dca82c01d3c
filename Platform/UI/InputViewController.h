#pragma once

// The input view controller: the keyboard's controller, its lazily loaded input view, its life-cycle
// hooks and its text document proxy.
//
// Loading. `view()` loads the view on first access: `loadView()` makes it (an `InputView` the size of the
// main screen by default) and `viewDidLoad()` runs at once, inside that first access, wherever it happens
// (a subclass's constructor included). `isViewLoaded()` asks without loading.
//
// Layout. The root view's layout pass runs `viewWillLayoutSubviews()`, the view's own layout (its
// constraints), then `viewDidLayoutSubviews()`.
//
// Life cycle. Nothing drives it by itself: the host (or a test) calls `beginAppearance`, `endAppearance`,
// `beginDisappearance`, `endDisappearance`, `changeTraitCollection`, `transitionToSize` and `rotate`, which
// call the hooks in the platform's order. Requests of the keyboard to the system (next input mode,
// dismissal) are counted, not acted on.
//
// The proxy is the host's: the controller holds it weakly only in the sense that a host may set none;
// when set, the controller shares its ownership.

#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Object.h"
#include "Platform/UI/TextDocumentProxy.h"
#include "Platform/UI/View.h"

namespace ui {

enum class UserInterfaceSizeClass { Unspecified = 0, Compact = 1, Regular = 2 };
// The platform's raw values.
enum class InterfaceOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };
enum class TraitIdiom { Unspecified = -1, Phone = 0, Pad = 1 };

struct TraitCollection {
    UserInterfaceSizeClass horizontalSizeClass = UserInterfaceSizeClass::Compact;
    UserInterfaceSizeClass verticalSizeClass = UserInterfaceSizeClass::Regular;
    TraitIdiom userInterfaceIdiom = TraitIdiom::Phone;
    double displayScale = 2;
    friend bool operator==(const TraitCollection &, const TraitCollection &) = default;
};

class InputViewController;

// The controller's root view.
class InputView : public View {
  public:
    explicit InputView(cg::Rect frame = {}) : View(frame) {}
    void layoutSubviews() override;

  private:
    friend class InputViewController;
    Weak<InputViewController> controller_;
};

class InputViewController : public ns::Object {
  public:
    InputViewController() = default;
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
    virtual void viewWillTransition(cg::Size size) { (void)size; }
    virtual void willRotate(InterfaceOrientation to, double duration) { (void)to, (void)duration; }
    virtual void didRotate(InterfaceOrientation from) { (void)from; }
    virtual void advanceToNextInputMode() { ++nextInputModeRequests_; }
    virtual void dismissKeyboard() { ++dismissRequests_; }

    void setView(std::shared_ptr<View> view);

    TextDocumentProxy *textDocumentProxy() const { return proxy_.get(); }
    void setTextDocumentProxy(std::shared_ptr<TextDocumentProxy> proxy) { proxy_ = std::move(proxy); }

    std::optional<std::string> primaryLanguage;
    const TraitCollection &traitCollection() const { return traits_; }
    InterfaceOrientation interfaceOrientation() const { return orientation_; }
    int nextInputModeRequests() const { return nextInputModeRequests_; }
    int dismissRequests() const { return dismissRequests_; }

    // Driving the life cycle (host and tests).
    void beginAppearance(bool animated = false);  // viewWillAppear, then a layout pass
    void endAppearance(bool animated = false);    // viewDidAppear
    void beginDisappearance(bool animated = false);
    void endDisappearance(bool animated = false);
    // Sets the traits, then tells the controller with the previous ones.
    void changeTraitCollection(const TraitCollection &traits);
    // viewWillTransition, then the root view takes the size and is laid out.
    void transitionToSize(cg::Size size);
    // willRotate, the new orientation, didRotate.
    void rotate(InterfaceOrientation to, double duration = 0.3);

  protected:
    // The view made by `loadView()`.
    std::shared_ptr<View> view_;

  private:
    std::shared_ptr<TextDocumentProxy> proxy_;
    TraitCollection traits_;
    InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
    int nextInputModeRequests_ = 0;
    int dismissRequests_ = 0;
    bool loading_ = false;
};

}  // namespace ui
