/*
 * Registrations sit in one list in the order they were added, each tied to its owner by a weak
 * reference. post() copies the matching shared pointers under the mutex, then calls them unlocked,
 * holding a CallGuard on the owner for each call. Removal sets a flag as well as erasing the
 * entry, because a delivery in progress may still hold it in its snapshot.
 */
#include "Platform/Foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>

namespace ns {

struct NotificationCenter::Entry {
    WeakRef owner;
    std::string selector;
    std::string name;
    const void *sender = nullptr;
    Callable callable;
    // Atomic because post() reads it without the centre's mutex.
    std::atomic<bool> removed{false};
};

NotificationCenter &NotificationCenter::defaultCenter() {
    // Never destroyed: work still running on other threads at exit may post.
    static NotificationCenter *center = new NotificationCenter();
    return *center;
}

void NotificationCenter::addObserver(const Object &owner, std::string selector, std::string name,
                                     const void *sender, Callable callable) {
    if (!callable) return;
    auto entry = std::make_shared<Entry>();
    entry->owner = owner.weakRef();
    entry->selector = std::move(selector);
    entry->name = std::move(name);
    entry->sender = sender;
    entry->callable = std::move(callable);
    std::lock_guard<std::mutex> lock(mutex_);
    // Registrations of dead owners are cleared here, as nothing tells the centre when an owner's
    // lifetime ends.
    prune();
    entries_.push_back(std::move(entry));
}

void NotificationCenter::removeObserver(const Object &owner) {
    const void *identity = owner.weakRef().identity();
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto &entry : entries_) {
        if (entry->owner.identity() == identity) entry->removed = true;
    }
    prune();
}

void NotificationCenter::removeObserver(const Object &owner, const std::string &name, const void *sender) {
    const void *identity = owner.weakRef().identity();
    std::lock_guard<std::mutex> lock(mutex_);
    // A null sender matches every registration of the owner for the name; a given sender leaves
    // those registered with null in place.
    for (auto &entry : entries_) {
        if (entry->owner.identity() == identity && entry->name == name &&
            (sender == nullptr || entry->sender == sender)) {
            entry->removed = true;
        }
    }
    prune();
}

void NotificationCenter::post(const Notification &notification) {
    std::vector<std::shared_ptr<Entry>> snapshot;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto &entry : entries_) {
            if (entry->removed || entry->name != notification.name) continue;
            if (entry->sender != nullptr && entry->sender != notification.sender) continue;
            snapshot.push_back(entry);
        }
    }
    for (const auto &entry : snapshot) {
        if (entry->removed) continue;
        // The guard lasts until the callable returns, so another thread ending the owner's
        // lifetime waits for this call.
        CallGuard guard = entry->owner.enter();
        if (!guard) continue;
        entry->callable(notification);
    }
}

void NotificationCenter::post(std::string name, const void *sender, std::any payload) {
    post(Notification{std::move(name), sender, std::move(payload)});
}

std::vector<NotificationCenter::Registration> NotificationCenter::registrations(const Object &owner) const {
    const void *identity = owner.weakRef().identity();
    std::vector<Registration> result;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto &entry : entries_) {
        // A dead owner's address may be reused by a new object, so identity alone could report
        // stale registrations.
        if (entry->removed || entry->owner.identity() != identity || !entry->owner.isAlive()) continue;
        result.push_back(Registration{entry->name, entry->selector, entry->sender});
    }
    return result;
}

// The caller must hold mutex_. Survivors keep their order, and with it the delivery order.
void NotificationCenter::prune() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::shared_ptr<Entry> &entry) {
                                      return entry->removed || !entry->owner.isAlive();
                                  }),
                   entries_.end());
}

}  // namespace ns
