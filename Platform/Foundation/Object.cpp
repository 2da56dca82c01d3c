/*
 * Each Object shares a LifeState with the guards of calls in flight, while weak references do not
 * keep it alive. Entering a call records the thread, releasing the guard removes it, and ending
 * the lifetime refuses new calls and waits until no other thread is recorded.
 */
#include "Platform/Foundation/Object.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace ns {

namespace detail {
struct LifeState {
    std::mutex mutex;
    std::condition_variable idle;
    bool alive = true;
    // One entry per call in flight; a thread may appear more than once when calls nest.
    std::vector<std::thread::id> callers;
};
}  // namespace detail

CallGuard::CallGuard(CallGuard &&other) noexcept : state_(std::move(other.state_)) {}

CallGuard &CallGuard::operator=(CallGuard &&other) noexcept {
    if (this != &other) {
        release();
        state_ = std::move(other.state_);
    }
    return *this;
}

CallGuard::~CallGuard() {
    release();
}

void CallGuard::release() {
    if (!state_) return;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        auto &callers = state_->callers;
        // Removes one entry only, so an outer nested call stays recorded. The guard must be
        // released on the thread that entered.
        auto it = std::find(callers.begin(), callers.end(), std::this_thread::get_id());
        if (it != callers.end()) callers.erase(it);
    }
    state_->idle.notify_all();
    state_.reset();
}

CallGuard WeakRef::enter() const {
    auto state = state_.lock();
    if (!state) return CallGuard();
    std::lock_guard<std::mutex> lock(state->mutex);
    // Checked and recorded under one lock, so a call is either refused or seen by endLifetime().
    if (!state->alive) return CallGuard();
    state->callers.push_back(std::this_thread::get_id());
    return CallGuard(std::move(state));
}

bool WeakRef::isAlive() const {
    auto state = state_.lock();
    if (!state) return false;
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->alive;
}

Object::Object() : state_(std::make_shared<detail::LifeState>()) {}

Object::Object(const Object &) : state_(std::make_shared<detail::LifeState>()) {}

Object::~Object() {
    endLifetime();
}

void Object::endLifetime() {
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->alive = false;
    const auto self = std::this_thread::get_id();
    // Calls made on this very thread are further up its own stack and cannot be waited for.
    state_->idle.wait(lock, [&] {
        // With callers A, A and B, ending the lifetime on A waits for B alone; an empty list does
        // not wait.
        return std::all_of(state_->callers.begin(), state_->callers.end(),
                           [&](std::thread::id id) { return id == self; });
    });
}

}  // namespace ns
