/*
 * Loads a controller's root view on demand and runs the controller's hooks around layout,
 * appearance, trait and size changes. The view and the controller point at each other: the
 * controller owns the view, and an InputView holds a weak link back, which setView() keeps up to
 * date. Layout started by the controller goes through layOutRootView(), which picks the hosting
 * window or the view itself.
 */
#include "Platform/UI/InputViewController.h"

#include "Platform/UI/Window.h"
#include "Platform/UIKit/Device.h"

namespace ui {

void InputView::layoutSubviews() {
    InputViewController *controller = controller_.get();
    if (controller) {
        controller->viewWillLayoutSubviews();
    }
    View::layoutSubviews();
    // The link is read again because the first hook or the layout itself may have released the
    // controller or given it another view.
    controller = controller_.get();
    if (controller) {
        controller->viewDidLayoutSubviews();
    }
}

InputViewController::~InputViewController() {
    // The view may outlive the controller (a host keeps it); it must not call back.
    if (auto *input = dynamic_cast<InputView *>(view_.get())) {
        input->controller_.reset();
    }
}

void InputViewController::loadView() {
    setView(std::make_shared<InputView>(Screen::main().bounds()));
}

void InputViewController::setView(std::shared_ptr<View> view) {
    // The old view is unlinked before the new one is linked; in the other order, setting the same
    // view again would leave it without its controller.
    if (auto *old = dynamic_cast<InputView *>(view_.get())) {
        old->controller_.reset();
    }
    view_ = std::move(view);
    if (auto *input = dynamic_cast<InputView *>(view_.get())) {
        input->controller_ = this;
    }
}

const std::shared_ptr<View> &InputViewController::viewPointer() {
    // The flag stops a loadView() that asks for the view from starting a second load. It is
    // cleared before viewDidLoad(), which can use view() freely because the view is set by then. A
    // view given through setView() beforehand skips this block, and with it viewDidLoad().
    if (!view_ && !loading_) {
        loading_ = true;
        loadView();
        if (!view_) {
            setView(std::make_shared<InputView>(Screen::main().bounds()));
        }
        loading_ = false;
        viewDidLoad();
    }
    if (!view_) {
        // Asked from inside `loadView()` before it set a view: give it one now.
        setView(std::make_shared<InputView>(Screen::main().bounds()));
    }
    return view_;
}

View &InputViewController::view() {
    return *viewPointer();
}

InputView *InputViewController::inputView() {
    return dynamic_cast<InputView *>(viewPointer().get());
}

void InputViewController::layOutRootView() {
    // This copy keeps the view alive if a hook replaces it during the pass.
    const std::shared_ptr<View> root = view_;
    if (!root) {
        return;
    }
    Window *window = root->window();
    if (window && window->hostedInputView() == root.get()) {
        window->runPendingPasses();
    } else {
        root->layoutIfNeeded();
    }
}

void InputViewController::beginAppearance(bool animated) {
    // Loading first puts viewDidLoad() ahead of viewWillAppear().
    view();
    viewWillAppear(animated);
    if (view_) {
        view_->setNeedsLayout();
        layOutRootView();
    }
}

void InputViewController::endAppearance(bool animated) {
    viewDidAppear(animated);
}
void InputViewController::beginDisappearance(bool animated) {
    viewWillDisappear(animated);
}
void InputViewController::endDisappearance(bool animated) {
    viewDidDisappear(animated);
}

void InputViewController::changeTraitCollection(const TraitCollection &traits) {
    const TraitCollection previous = traits_;
    traits_ = traits;
    traitCollectionDidChange(&previous);
}

void InputViewController::beginTraitCollection(const TraitCollection &traits) {
    traits_ = traits;
    traitCollectionDidChange(nullptr);
}

void InputViewController::completeConstruction() {
    if (constructed_) {
        return;
    }
    // Set before setUp() runs, so that a nested call made from there returns at once.
    constructed_ = true;
    setUp();
}

void InputViewController::transitionToSize(cg::Size size, double duration) {
    const auto coordinator = std::make_shared<TransitionCoordinator>(size, duration);
    viewWillTransition(size, *coordinator);
    // Fetched after the hook, which may have replaced the view. The hook still sees the old frame,
    // while the alongside steps see the new one.
    const std::shared_ptr<View> root = viewPointer();
    root->setFrame(cg::Rect{root->frame().origin, size});
    coordinator->runAlongsideSteps();
    layOutRootView();
    coordinator->scheduleCompletion();
}

void InputViewController::rotate(InterfaceOrientation to, double duration) {
    const InterfaceOrientation from = orientation_;
    willRotate(to, duration);
    // willRotate() thus runs with the old orientation still in place, and didRotate() with the new
    // one.
    orientation_ = to;
    didRotate(from);
}

}  // namespace ui
