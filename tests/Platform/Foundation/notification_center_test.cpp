/*
 * Covers how a notification center matches, orders and ends deliveries. Observers register a
 * callback under a notification name and an optional sender, and post() runs the matching
 * callbacks before it returns, which lets the tests read their log right after posting. Most of
 * them use Recorder objects that write to one shared log, so its entries show who was called and
 * in what order. The later tests remove or destroy observers, up to a destruction that overlaps
 * with a delivery on another thread.
 */
#include "Platform/Foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records what it receives in a shared log, as "<who>:<notification>".
class Recorder : public ns::Object {
  public:
    Recorder(std::string name, std::vector<std::string> &log) : name(std::move(name)), log(log) {}
    // Called here and not left to the base class: by the time a base destructor runs, name and log
    // are already gone, while a callback might still use them.
    ~Recorder() override { endLifetime(); }

    void observe(ns::NotificationCenter &center, const std::string &notification,
                 const void *sender = nullptr, std::function<void()> extra = {}) {
        // The callback outlives this call, so it copies extra and holds on to this. It logs before
        // running extra, which puts a recorder's own entry ahead of whatever extra sets off.
        center.addObserver(*this, "handle:", notification, sender, [this, extra](const ns::Notification &n) {
            log.push_back(name + ":" + n.name);
            if (extra) extra();
        });
    }

    std::string name;
    // A reference, so that several recorders can write to one log; the vector has to outlive them.
    std::vector<std::string> &log;
};

TEST(NotificationCenter, DeliversByNameAndSender) {
    // Senders are told apart by address, so it does not matter that both hold 0.
    const int senderA = 0;
    const int senderB = 0;
    struct Case {
        const char *observed;
        const void *filter;
        const char *posted;
        const void *sender;
        bool delivered;
    };
    // A null filter accepts any sender, while a filter of &senderA rejects both &senderB and a
    // post without a sender. Names have to match to the letter, capitals included.
    const Case cases[] = {
            {"theameChange", nullptr, "theameChange", nullptr, true},
            {"theameChange", nullptr, "theameChange", &senderA, true},
            {"theameChange", &senderA, "theameChange", &senderA, true},
            {"theameChange", &senderA, "theameChange", &senderB, false},
            {"theameChange", &senderA, "theameChange", nullptr, false},
            {"theameChange", nullptr, "dictionaryReload", nullptr, false},
            {"open Emoji Keyboard", nullptr, "open Emoji Keyboard", nullptr, true},
            {"open Emoji Keyboard", nullptr, "open emoji keyboard", nullptr, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.observed) + " / " + c.posted);
        // Declared before the recorder and so destroyed after it: the center still exists when the
        // recorder's lifetime ends.
        ns::NotificationCenter center;
        std::vector<std::string> log;
        Recorder recorder("r", log);
        recorder.observe(center, c.observed, c.filter);
        center.post(c.posted, c.sender);
        EXPECT_EQ(log.size(), c.delivered ? 1u : 0u);
    }
}

TEST(NotificationCenter, PayloadReachesTheObserver) {
    ns::NotificationCenter center;
    ns::Object owner;
    std::shared_ptr<std::string> received;
    center.addObserver(owner, "themeChanged:", "theameChange", nullptr, [&](const ns::Notification &n) {
        // The pointer form of any_cast gives null for a payload of another type instead of
        // throwing, so a mismatch would show up as an empty received.
        if (auto theme = std::any_cast<std::shared_ptr<std::string>>(&n.payload)) received = *theme;
    });
    center.post("theameChange", nullptr, std::make_shared<std::string>("#FF0000"));
    ASSERT_TRUE(received);
    EXPECT_EQ(*received, "#FF0000");
    ASSERT_EQ(center.registrations(owner).size(), 1u);
    // The selector is kept as a label that can be read back; what gets called is the lambda.
    EXPECT_EQ(center.registrations(owner)[0].selector, "themeChanged:");
}

TEST(NotificationCenter, EachPostDeliversToASnapshotAndNestedPostsCompleteFirst) {
    ns::NotificationCenter center;
    std::vector<std::string> log;
    Recorder first("first", log);
    Recorder second("second", log);
    Recorder third("third", log);
    Recorder late("late", log);
    bool once = true;
    first.observe(center, "outer", nullptr, [&] {
        // Without this guard the second post would register late again and post "inner" once more.
        if (!once) return;
        once = false;
        late.observe(center, "outer");  // added during the delivery: not in this post
        center.removeObserver(second);  // removed before its turn: skipped
        center.post("inner");           // delivered in full before the outer one goes on
    });
    second.observe(center, "outer");
    third.observe(center, "outer");
    third.observe(center, "inner");
    center.post("outer");
    // The first recorder logs, then its extra posts "inner", which reaches third at once. Back in
    // the outer post, second has been removed, third gets its turn, and late has to wait for the
    // next post.
    EXPECT_EQ(log, (std::vector<std::string>{"first:outer", "third:inner", "third:outer"}));
    log.clear();
    center.post("outer");
    EXPECT_EQ(log, (std::vector<std::string>{"first:outer", "third:outer", "late:outer"}));
}

TEST(NotificationCenter, ADestroyedObserverIsNeverCalled) {
    ns::NotificationCenter center;
    std::vector<std::string> log;
    auto doomed = std::make_unique<Recorder>("doomed", log);
    Recorder killer("killer", log);
    // Registered ahead of doomed, so it is called first and destroys an observer whose turn in the
    // same post is still to come.
    killer.observe(center, "n", nullptr, [&] { doomed.reset(); });  // destroys the next observer mid-delivery
    doomed->observe(center, "n");
    center.post("n");
    EXPECT_EQ(log, (std::vector<std::string>{"killer:n"}));

    auto gone = std::make_unique<Recorder>("gone", log);
    gone->observe(center, "m");
    gone.reset();
    log.clear();
    center.post("m");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(center.registrations(killer).size(), 1u);
}

TEST(NotificationCenter, RemovalByOwnerAndByName) {
    ns::NotificationCenter center;
    std::vector<std::string> log;
    Recorder a("a", log);
    Recorder b("b", log);
    a.observe(center, "x");
    a.observe(center, "y");
    b.observe(center, "x");
    center.removeObserver(a, "x");
    center.post("x");
    center.post("y");
    // Removing a from "x" leaves its "y" registration and b's "x" untouched. The removal without a
    // name below then drops whatever a still has.
    EXPECT_EQ(log, (std::vector<std::string>{"b:x", "a:y"}));
    center.removeObserver(a);
    log.clear();
    center.post("x");
    center.post("y");
    EXPECT_EQ(log, (std::vector<std::string>{"b:x"}));
    EXPECT_TRUE(center.registrations(a).empty());
}

// An observer destroyed on one thread while another thread is delivering to it: the destruction waits for
// the delivery, which may still use the observer's members (a use after free here is what the sanitizers
// would catch).
TEST(NotificationCenter, DestructionWaitsForADeliveryOnAnotherThread) {
    ns::NotificationCenter center;
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool destroying = false;
    struct Observer : ns::Object {
        ~Observer() override { endLifetime(); }
        std::vector<int> members{1, 2, 3};
    };
    auto observer = std::make_unique<Observer>();
    int seen = 0;
    center.addObserver(*observer, "poll", "tick", nullptr, [&](const ns::Notification &) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            entered = true;
            changed.notify_all();
            // Holds the delivery open until the destroyer has announced itself. Waiting releases
            // the mutex, which the other threads need to proceed.
            changed.wait(lock, [&] { return destroying; });
        }
        // Reads the member after the lock is released, while the destructor may already be
        // running. The value 3 is there only if the destruction waits.
        seen = observer->members.at(2);
    });
    std::thread poster([&] { center.post("tick"); });
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Makes sure the callback is running before the destroyer starts; otherwise the observer
        // might be gone before the post reaches it.
        changed.wait(lock, [&] { return entered; });
    }
    std::thread destroyer([&] {
        Observer *raw = observer.get();
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Set before the delete. The other way round, the destructor would wait for the
            // callback and the callback for this flag, and neither would finish.
            destroying = true;
        }
        changed.notify_all();
        // Deletes through the raw pointer because reset() would null the unique_ptr first, and the
        // callback still reads through it. The release() after the joins keeps it from being
        // deleted twice.
        delete raw;
    });
    poster.join();
    destroyer.join();
    (void)observer.release();
    EXPECT_EQ(seen, 3);
    center.post("tick");  // nothing left to call
}

}  // namespace
