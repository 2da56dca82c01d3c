/*
 * Runs ns::OperationQueue on real threads: serial order, cancelling, suspending, operations side
 * by side, one that throws, and a wait over all queues. Gate lines the threads up where the
 * outcome depends on timing: an operation opens one to announce itself or waits at one until it
 * may go on. Operations write to locals of the test by reference, so each test waits for its
 * queues, or destroys them, before it reads the results.
 */
#include "Platform/Foundation/OperationQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A gate that operations wait at until the test opens it.
class Gate {
  public:
    void open() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        // Called with the mutex already released, so a woken waiter does not run straight into a
        // lock still held here.
        changed_.notify_all();
    }
    void pass() {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate is checked before sleeping, so pass() returns at once when open() came
        // first. open_ is never cleared, so an opened gate stays open.
        changed_.wait(lock, [this] { return open_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

TEST(OperationQueue, ASerialQueueRunsOneOperationAtATimeInOrder) {
    ns::OperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    for (int i = 0; i < 40; ++i) {
        queue.addOperation([&, i] {
            const int now = ++running;
            int seen = mostAtOnce.load();
            // Raises mostAtOnce to now unless it is already that high. A failed exchange reloads
            // seen, so the loop also ends when another thread has stored a larger value. Two
            // overlapping operations would leave 2 here.
            while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                order.push_back(i);
            }
            --running;
        });
    }
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(queue.operationCount(), 0u);
    EXPECT_EQ(mostAtOnce.load(), 1);
    ASSERT_EQ(order.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST(OperationQueue, CancellingDropsWaitingOperationsAndLetsTheRunningOneFinish) {
    ns::OperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    Gate started;
    Gate release;
    std::vector<std::string> ran;
    std::mutex mutex;
    auto record = [&](const char *name) {
        std::lock_guard<std::mutex> lock(mutex);
        ran.push_back(name);
    };
    queue.addOperation([&] {
        started.open();
        // Holds the queue's only slot, so the next two operations have to stay in the waiting
        // list.
        release.pass();
        record("running");
    });
    queue.addOperation([&] { record("waiting 1"); });
    queue.addOperation([&] { record("waiting 2"); });
    // Until the first operation is known to be running, cancelling could drop it too and the count
    // of 1 would not be certain.
    started.pass();
    EXPECT_EQ(queue.operationCount(), 3u);  // running and waiting counted together
    queue.cancelAllOperations();
    EXPECT_EQ(queue.operationCount(), 1u);
    queue.addOperation([&] { record("after cancel"); });
    release.open();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(ran, (std::vector<std::string>{"running", "after cancel"}));
}

TEST(OperationQueue, ASuspendedQueueStartsNothingUntilResumed) {
    ns::OperationQueue queue;
    queue.setSuspended(true);
    std::atomic<int> ran{0};
    for (int i = 0; i < 3; ++i) queue.addOperation([&] { ++ran; });
    queue.waitUntilAllOperationsAreFinished();  // returns: nothing can start
    EXPECT_EQ(ran.load(), 0);
    EXPECT_EQ(queue.operationCount(), 3u);
    queue.setSuspended(false);
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(ran.load(), 3);
}

TEST(OperationQueue, TheDefaultQueueRunsOperationsSideBySide) {
    ns::OperationQueue queue;
    EXPECT_EQ(queue.maxConcurrentOperationCount(), ns::OperationQueue::kDefaultMaxConcurrentOperationCount);
    // Two operations that each wait for the other can only finish when they run at the same time.
    Gate first;
    Gate second;
    // On a serial queue this would hang: the first operation would wait at a gate that only the
    // second one opens.
    queue.addOperation([&] {
        first.open();
        second.pass();
    });
    queue.addOperation([&] {
        second.open();
        first.pass();
    });
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(queue.operationCount(), 0u);
}

TEST(OperationQueue, AFailingOperationDoesNotStopTheQueueAndDestructionRunsTheRest) {
    std::atomic<int> ran{0};
    {
        // There is no explicit wait in this scope, so the 5 depends on the destructor running what
        // is still queued.
        ns::OperationQueue queue;
        queue.setMaxConcurrentOperationCount(1);
        // An exception that leaves a thread's top function ends the process, so the queue has to
        // contain this one.
        queue.addOperation([] { throw std::runtime_error("Dictionary Buffer Policy is nil."); });
        for (int i = 0; i < 5; ++i) queue.addOperation([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 5);
}

}  // namespace

// Waiting for every queue (the drain of tests and hosts) while an operation makes and destroys queues.
TEST(OperationQueue, WaitingForAllQueuesSurvivesQueuesComingAndGoing) {
    // The counter covers the whole process, so only its growth during this test is compared.
    const std::uint64_t before = ns::OperationQueue::finishedOperationCount();
    ns::OperationQueue first;
    auto second = std::make_unique<ns::OperationQueue>();
    std::unique_ptr<ns::OperationQueue> third;
    std::atomic<int> ran{0};
    second->addOperation([&] { ++ran; });
    first.addOperation([&] {
        // Late enough for the wait to be on this queue when the next one goes away.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        second.reset();
        third = std::make_unique<ns::OperationQueue>();
        third->addOperation([&] { ++ran; });
        ++ran;
    });
    ns::OperationQueue::waitForAllQueues();
    EXPECT_EQ(second, nullptr);
    ASSERT_NE(third, nullptr);
    // Waiting on this queue directly makes the count certain, whether or not the wait above took
    // in a queue made while it ran.
    third->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(ran.load(), 3);
    EXPECT_GE(ns::OperationQueue::finishedOperationCount() - before, 3u);
}
