#pragma once

// Lifetime anchors for objects that timers, display links and notification observers call back into.
//
// The platform's run loop and notification centre deliver to objects that may go away at any time. Here an
// object that receives such calls derives from (or holds) an `ns::Object`; the sources keep only a
// `ns::WeakRef` to it. Once the object's lifetime has ended, no new call into it begins, and ending the
// lifetime waits for calls already running on other threads, so a destroyed object is never called.
//
// Contract: `~Object` ends the lifetime, but a derived class's members are already gone by then. A class
// whose callbacks may run on another thread (a defaults-change observer, say) calls `endLifetime()` first
// thing in its own destructor. Ending the lifetime from inside one of the object's own callbacks is allowed
// (that call is not waited for). Copying an object gives the copy its own, fresh lifetime.
//
// One lifetime per object: `Object` is a virtual base wherever it is named, since the interfaces whose
// implementers are held weakly (delegates, data sources, a key view's pop-up partner) derive from it too, and
// an object that is a view and such a partner at once must still have a single lifetime.

#include <memory>

namespace ns {

namespace detail {
struct LifeState;
}

class WeakRef;

// A scope during which the referenced object is guaranteed not to finish ending its lifetime.
class CallGuard {
  public:
    CallGuard() = default;
    CallGuard(CallGuard &&other) noexcept;
    CallGuard &operator=(CallGuard &&other) noexcept;
    CallGuard(const CallGuard &) = delete;
    CallGuard &operator=(const CallGuard &) = delete;
    ~CallGuard();

    explicit operator bool() const { return state_ != nullptr; }

  private:
    friend class WeakRef;
    explicit CallGuard(std::shared_ptr<detail::LifeState> state) : state_(std::move(state)) {}
    void release();
    std::shared_ptr<detail::LifeState> state_;
};

// A non-owning reference to an `Object`'s lifetime. An empty reference refers to nothing and is never alive.
class WeakRef {
  public:
    WeakRef() = default;

    // Enters a call: the guard is true when the object is alive; while the guard exists, ending the
    // object's lifetime on another thread waits.
    CallGuard enter() const;
    bool isAlive() const;
    bool empty() const { return identity_ == nullptr; }
    // The address of the referenced `Object`; compared, never dereferenced.
    const void *identity() const { return identity_; }

  private:
    friend class Object;
    WeakRef(std::weak_ptr<detail::LifeState> state, const void *identity)
        : state_(std::move(state)), identity_(identity) {}
    std::weak_ptr<detail::LifeState> state_;
    const void *identity_ = nullptr;
};

class Object {
  public:
    Object();
    Object(const Object &);
    Object &operator=(const Object &) { return *this; }
    virtual ~Object();

    WeakRef weakRef() const { return WeakRef(state_, this); }

  protected:
    // Stops every later call into this object and waits for the calls running on other threads. Idempotent.
    void endLifetime();

  private:
    std::shared_ptr<detail::LifeState> state_;
};

}  // namespace ns
