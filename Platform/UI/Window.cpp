#include "Platform/UI/Window.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/RunLoop.h"

namespace ui {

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
    for (const auto &t : active_) {
        all.emplace_back(t, t->location(nullptr));
    }
    sendTouches(TouchPhase::Cancelled, all);
}

void Window::sendTouches(TouchPhase phase, const std::vector<std::pair<std::shared_ptr<Touch>, cg::Point>> &changes) {
    const std::shared_ptr<View> keepSelf = weak_from_this().lock();
    // Group the touches by their view, in the order given.
    std::vector<std::pair<std::shared_ptr<View>, TouchSet>> groups;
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
            touch->previous_ = touch->location_;
            if (phase != TouchPhase::Cancelled) {
                touch->location_ = location;
            }
            touch->phase_ = phase;
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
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

void View::animate(double duration, double delay, unsigned, const std::function<void()> &animations,
                   std::function<void(bool)> completion) {
    if (animations) {
        animations();
    }
    if (!completion) {
        return;
    }
    double total = (std::isfinite(duration) ? std::max(duration, 0.0) : 0) + (std::isfinite(delay) ? std::max(delay, 0.0) : 0);
    auto &loop = ns::RunLoop::main();
    if (total <= 0) {
        loop.perform([completion = std::move(completion)] { completion(true); });
        return;
    }
    auto timer = ns::Timer::make(total, false, [completion = std::move(completion)](ns::Timer &) { completion(true); });
    loop.add(timer, ns::RunLoop::Mode::Common);
}

void View::animate(double duration, const std::function<void()> &animations, std::function<void(bool)> completion) {
    animate(duration, 0, 0, animations, std::move(completion));
}

}  // namespace ui
