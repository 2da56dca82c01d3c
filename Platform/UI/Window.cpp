/*
 * Connects a view tree to touches and to the main run loop. The touch calls, from beginTouch to
 * cancelAllTouches, all lead to sendTouches, which settles the state of the touches, groups them
 * by view, delivers them and then runs the passes. The run loop reaches the same passes through a
 * shared, mutex-guarded list of windows that the constructor and destructor maintain. inPasses_
 * and touchDepth_ keep passes from nesting or starting in the middle of a delivery. View::animate
 * is defined here too; it applies its changes at once and delays only the completion.
 */
#include "Platform/UI/Window.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "Platform/Foundation/RunLoop.h"

namespace ui {

namespace {

// The live windows, in the order they were made, for the run loop's per-step passes.
struct WindowRegistry {
    std::mutex mutex;
    std::vector<Window *> windows;
};

WindowRegistry &registry() {
    // Never destroyed: a window held by a static may go away after every other static.
    static WindowRegistry *instance = new WindowRegistry();
    return *instance;
}

// Works on a copy of the list and holds the mutex only for look-ups: a pass may make or destroy a
// window, and the constructor and destructor take the same mutex. A window made during these
// passes is not in the copy and waits for the next step.
void runEveryWindowsPasses() {
    WindowRegistry &r = registry();
    std::vector<Window *> snapshot;
    {
        std::lock_guard lock(r.mutex);
        snapshot = r.windows;
    }
    for (Window *candidate : snapshot) {
        // Lives outside the locked block, so that if it ends up as the last owner, the window is
        // destroyed after the mutex is free and its destructor can take it.
        std::shared_ptr<View> keep;
        {
            // A window made gone by an earlier window's pass has left the list; one whose last owner is
            // letting go cannot be locked any more and is skipped.
            std::lock_guard lock(r.mutex);
            if (std::find(r.windows.begin(), r.windows.end(), candidate) == r.windows.end()) {
                continue;
            }
            keep = candidate->weak_from_this().lock();
            if (!keep) {
                continue;
            }
        }
        candidate->runPendingPasses();
    }
}

// Clears a flag when the scope ends, however it ends.
class FlagScope {
  public:
    explicit FlagScope(bool &flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

  private:
    bool &flag_;
};

}  // namespace

Window::Window(cg::Rect frame) : View(frame) {
    static std::once_flag observing;
    std::call_once(observing, [] { ns::RunLoop::main().addTurnObserver(runEveryWindowsPasses); });
    WindowRegistry &r = registry();
    std::lock_guard lock(r.mutex);
    // Listed while still being built, but no shared_ptr owns it yet, so the run loop cannot lock
    // it and passes it over until one does.
    r.windows.push_back(this);
}

Window::~Window() {
    WindowRegistry &r = registry();
    std::lock_guard lock(r.mutex);
    r.windows.erase(std::find(r.windows.begin(), r.windows.end(), this));
}

void Window::runPendingPasses() {
    if (inPasses_) {
        return;
    }
    const std::shared_ptr<View> keep = weak_from_this().lock();
    // Declared after keep, so the flag is cleared while the window still exists, even if a pass
    // dropped its last other owner.
    FlagScope scope(inPasses_);
    placeHostedInputView();
    layoutIfNeeded();
    int round = 1;
    // The limit is tested before the placement, so a placement that changes the frame is followed
    // by a layout.
    for (; round < kLayoutIterationLimit && placeHostedInputView(); ++round) {
        layoutIfNeeded();
    }
    if (round == kLayoutIterationLimit) {
        reportLayoutIssueOnce("hosted-input-view",
                              "the hosted input view's height kept changing at every layout pass; placing it "
                              "stopped after " +
                                      std::to_string(kLayoutIterationLimit) + " rounds");
    }
    if (displayContext_) {
        displayIfNeeded(*displayContext_);
    }
}

void Window::setHostedInputView(const std::shared_ptr<View> &view) {
    hostedInputView_ = view;
    if (view && view->superview() != this) {
        addSubview(view);
    }
}

View *Window::hostedInputView() const {
    // The parent is checked on each call, so a view that leaves the window drops out without
    // notice and counts again if it comes back.
    auto view = hostedInputView_.lock();
    return view && view->superview() == this ? view.get() : nullptr;
}

cg::Rect Window::hostedInputViewFrame() const {
    View *view = hostedInputView();
    if (!view) {
        return {};
    }
    // Each matching constraint overwrites the height, so the last one wins. A negative constant
    // becomes 0; a NaN or infinite one is passed over. With bounds of 375 x 667 at the origin and
    // a constant of 216, the frame starts at y 451 and is 375 x 216.
    cg::Float height = view->frame().size.height;
    for (const auto &c : view->constraints()) {
        if (c->isActive && c->isSupported() && !c->hasSecondItem() &&
            c->firstAttribute() == LayoutAttribute::Height && c->firstItem().get() == view &&
            std::isfinite(c->constant)) {
            height = std::max<cg::Float>(0, c->constant);
        }
    }
    const cg::Rect b = bounds();
    return cg::Rect{{b.origin.x, b.origin.y + b.size.height - height}, {b.size.width, height}};
}

bool Window::placeHostedInputView() {
    View *view = hostedInputView();
    if (!view) {
        return false;
    }
    const cg::Rect target = hostedInputViewFrame();
    // Reporting false here is what ends the loop in runPendingPasses once the height has settled.
    if (view->frame() == target) {
        return false;
    }
    view->setFrame(target);
    return true;
}

cg::Point Touch::location(const View *view) const {
    return view ? view->convertPointFrom(location_, nullptr) : location_;
}

cg::Point Touch::previousLocation(const View *view) const {
    return view ? view->convertPointFrom(previous_, nullptr) : previous_;
}

std::shared_ptr<Touch> Window::makeTouch(cg::Point location, int tapCount) {
    return std::make_shared<Touch>(nextIdentity_++, std::max(tapCount, 0), location);
}

std::shared_ptr<Touch> Window::beginTouch(cg::Point location, int tapCount) {
    auto touch = makeTouch(location, tapCount);
    // The touch is returned even when no view took it; it is then not in active_, and later calls
    // with it are ignored.
    sendTouches(TouchPhase::Began, {{touch, location}});
    return touch;
}

void Window::moveTouch(const std::shared_ptr<Touch> &touch, cg::Point location) {
    sendTouches(TouchPhase::Moved, {{touch, location}});
}

void Window::endTouch(const std::shared_ptr<Touch> &touch, cg::Point location) {
    sendTouches(TouchPhase::Ended, {{touch, location}});
}

void Window::cancelTouch(const std::shared_ptr<Touch> &touch) {
    sendTouches(TouchPhase::Cancelled, {{touch, touch ? touch->location(nullptr) : cg::Point{}}});
}

void Window::cancelAllTouches() {
    std::vector<std::pair<std::shared_ptr<Touch>, cg::Point>> all;
    // Works from a copy, because sendTouches erases from active_ as it goes.
    for (const auto &t : active_) {
        all.emplace_back(t, t->location(nullptr));
    }
    sendTouches(TouchPhase::Cancelled, all);
}

void Window::sendTouches(TouchPhase phase,
                         const std::vector<std::pair<std::shared_ptr<Touch>, cg::Point>> &changes) {
    // Declared before the delivery guard and so released after it: the guard's destructor still
    // uses the window to run the passes.
    const std::shared_ptr<View> keepSelf = weak_from_this().lock();
    // The passes run once the outermost delivery is over, however it ends.
    struct Delivery {
        Window &window;
        explicit Delivery(Window &w) : window(w) { ++window.touchDepth_; }
        ~Delivery() {
            // When a touchesBegan handler calls cancelTouch, the depth goes 1, 2, 1 and no pass
            // runs; the outer call then brings it to 0 and runs them.
            if (--window.touchDepth_ == 0) {
                window.runPendingPasses();
            }
        }
        Delivery(const Delivery &) = delete;
        Delivery &operator=(const Delivery &) = delete;
    } delivery(*this);
    // Group the touches by their view, in the order given.
    std::vector<std::pair<std::shared_ptr<View>, TouchSet>> groups;
    // This loop settles every touch before any view is called, so a handler sees all the changed
    // touches in their new state.
    for (const auto &[touch, location] : changes) {
        if (!touch) {
            continue;
        }
        const bool isActive = std::find(active_.begin(), active_.end(), touch) != active_.end();
        if (phase == TouchPhase::Began) {
            if (isActive) {
                continue;
            }
            touch->location_ = touch->previous_ = location;
            touch->phase_ = TouchPhase::Began;
            View *hit = hitTest(convertPointFrom(location, nullptr), nullptr);
            if (!hit) {
                continue;
            }
            touch->view_ = hit->weak_from_this();
            active_.push_back(touch);
        } else {
            if (!isActive) {
                continue;
            }
            // Must come before location_ changes. A cancel leaves location_ alone, so both points
            // are then equal.
            touch->previous_ = touch->location_;
            if (phase != TouchPhase::Cancelled) {
                touch->location_ = location;
            }
            touch->phase_ = phase;
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
                // Removed before delivery, so a handler that calls cancelAllTouches does not
                // cancel this touch a second time.
                active_.erase(std::find(active_.begin(), active_.end(), touch));
            }
        }
        auto view = touch->view_.lock();
        if (!view) {
            continue;
        }
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == view; });
        if (it == groups.end()) {
            groups.push_back({view, {touch}});
        } else {
            it->second.push_back(touch);
        }
    }
    Event event;
    // Touches that end have just left active_ and are added back below: with A and B down, the end
    // of A gives B, A.
    event.allTouches = active_;
    for (const auto &change : changes) {
        if (change.first && (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)) {
            event.allTouches.push_back(change.first);
        }
    }
    event.timestamp = ns::secondsFromMicroseconds(ns::RunLoop::main().now());
    for (const auto &[view, touches] : groups) {
        switch (phase) {
            case TouchPhase::Began:
                view->touchesBegan(touches, &event);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                view->touchesMoved(touches, &event);
                break;
            case TouchPhase::Ended:
                view->touchesEnded(touches, &event);
                break;
            case TouchPhase::Cancelled:
                view->touchesCancelled(touches, &event);
                break;
        }
    }
}

// Nothing is interpolated: only the completion waits, for duration plus delay. Negative or
// non-finite values count as 0, so a duration of 0.25 with a delay of -1 waits 0.25 seconds. A
// total of 0 hands the completion to the run loop without a timer. The options are ignored, and
// the completion is given true either way.
void View::animate(double duration, double delay, unsigned, const std::function<void()> &animations,
                   std::function<void(bool)> completion) {
    if (animations) {
        animations();
    }
    if (!completion) {
        return;
    }
    double total = (std::isfinite(duration) ? std::max(duration, 0.0) : 0) +
                   (std::isfinite(delay) ? std::max(delay, 0.0) : 0);
    auto &loop = ns::RunLoop::main();
    if (total <= 0) {
        loop.perform([completion = std::move(completion)] { completion(true); });
        return;
    }
    auto timer = ns::Timer::make(total, false,
                                 [completion = std::move(completion)](ns::Timer &) { completion(true); });
    loop.add(timer, ns::RunLoop::Mode::Common);
}

void View::animate(double duration, const std::function<void()> &animations,
                   std::function<void(bool)> completion) {
    animate(duration, 0, 0, animations, std::move(completion));
}

}  // namespace ui
