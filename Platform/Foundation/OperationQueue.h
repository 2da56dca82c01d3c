#pragma once

// Operation queues: operations start in the order added, at most `maxConcurrentOperationCount` at a time,
// each on a worker thread of the queue.
//
// A new queue has the platform's default concurrency (several operations at once); the keyboard limits its
// engine queue to one, which makes it serial. Cancelling affects only operations that have not started: they
// never run and leave the queue at once; a running operation runs to its end. `operationCount()` counts the
// operations waiting and running. A suspended queue starts nothing until it is resumed (for tests that need
// operations to wait). Destroying a queue waits for its operations (those of a suspended queue that have not
// started are dropped) and joins its workers.
//
// `waitUntilAllOperationsAreFinished()` must not be called from one of the queue's own operations; on a
// suspended queue it waits only for the running operations, since the others cannot start. An
// exception that escapes an operation is reported on standard error; the queue goes on.
//
// Every live queue is known to `waitForAllQueues()`, which the one drain of tests and hosts
// (`dispatch::drainAll()`, Dispatch.h) uses to let the engine's serial queue finish before the main queue
// runs what it queued. A queue may be destroyed while that wait runs: destruction then waits for the wait.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ns {

class OperationQueue {
  public:
    static constexpr int kDefaultMaxConcurrentOperationCount = -1;

    OperationQueue();
    ~OperationQueue();
    OperationQueue(const OperationQueue &) = delete;
    OperationQueue &operator=(const OperationQueue &) = delete;

    void addOperation(std::function<void()> operation);
    void cancelAllOperations();
    std::size_t operationCount() const;
    void waitUntilAllOperationsAreFinished();

    // A count of 0 or below other than the default constant is taken as 1.
    void setMaxConcurrentOperationCount(int count);
    int maxConcurrentOperationCount() const;

    void setSuspended(bool suspended);
    bool isSuspended() const;

    // Waits until every live queue has finished its operations (as `waitUntilAllOperationsAreFinished()`
    // does for one). Not from inside an operation.
    static void waitForAllQueues();
    // How many operations have finished, on any queue, since the process started: a caller compares two
    // readings to tell whether anything ran in between.
    static std::uint64_t finishedOperationCount();

  private:
    void work();
    std::size_t limitLocked() const;
    void startWorkersLocked();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> waiting_;
    std::vector<std::thread> workers_;
    std::size_t running_ = 0;
    int maxConcurrent_ = kDefaultMaxConcurrentOperationCount;
    bool suspended_ = false;
    bool stopping_ = false;
    // Guarded by the registry's lock: `waitForAllQueues()` calls waiting on this queue.
    int registryUsers_ = 0;
};

}  // namespace ns
