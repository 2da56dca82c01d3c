#pragma once

// Named notifications delivered synchronously on the posting thread.
//
// Delivery rules: each post takes a snapshot of the registrations that match it; a registration added during
// the delivery is not called for that post, one removed (or whose owner ended its lifetime) before its turn
// is skipped. A post made from inside an observer's callable is delivered at once, in full, before the outer
// delivery goes on. Callables run without any lock of the centre held, so they may add, remove and post.
// Thread safety: every operation may be called from any thread.

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Foundation/Object.h"

namespace ns {

struct Notification {
    std::string name;
    // Identity of the poster; observers registered for a sender get only its posts. May be null.
    const void *sender = nullptr;
    // What the poster hands over (the platform's notification object), e.g. a shared pointer to a model.
    std::any payload;
};

class NotificationCenter {
  public:
    using Callable = std::function<void(const Notification &)>;

    // One registration as the centre keeps it; for asking what an owner observes.
    struct Registration {
        std::string name;
        std::string selector;
        const void *sender = nullptr;
    };

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    // The process-wide centre the keyboard's components signal each other through.
    static NotificationCenter &defaultCenter();

    // Registers `owner` for the notifications called `name` (from `sender` only, unless it is null). The
    // selector names the owner's operation that `callable` stands for. The registration ends with the
    // owner's lifetime. Registering the same owner, name, sender and selector again adds a second one, as the
    // platform does.
    void addObserver(const Object &owner, std::string selector, std::string name, const void *sender,
                     Callable callable);
    // Ends every registration of `owner`.
    void removeObserver(const Object &owner);
    // Ends the registrations of `owner` for `name`; with a sender, only those registered for that sender.
    void removeObserver(const Object &owner, const std::string &name, const void *sender = nullptr);

    void post(const Notification &notification);
    void post(std::string name, const void *sender = nullptr, std::any payload = {});

    std::vector<Registration> registrations(const Object &owner) const;

  private:
    struct Entry;
    void prune();

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace ns
