/*
 * Operations wait in a deque and are started in order by worker threads created on demand, up to
 * the concurrency limit. One mutex per queue guards its state and is released while an operation
 * runs. Each queue also enters itself in a process-wide registry, which waitForAllQueues() walks;
 * registryUsers_, guarded by the registry's mutex, keeps a queue from being destroyed while that
 * walk waits on it.
 */
#include "Platform/Foundation/OperationQueue.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>

namespace ns {

namespace {
// What "the platform's default" concurrency comes to here: enough for the few operations the keyboard
// queues, without a thread per operation.
constexpr std::size_t kDefaultConcurrency = 4;

// Counts across all queues, including operations that threw; cancelled ones are not counted.
std::atomic<std::uint64_t> finishedOperations{0};

// The live queues, for `waitForAllQueues()`.
struct Registry {
    std::mutex mutex;
    std::condition_variable released;
    std::vector<OperationQueue *> queues;
};

Registry &registry() {
    // Never destroyed: queues owned by objects with static lifetime may outlive any other static.
    static Registry *instance = new Registry();
    return *instance;
}
}  // namespace

OperationQueue::OperationQueue() {
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.queues.push_back(this);
}

OperationQueue::~OperationQueue() {
    {
        Registry &r = registry();
        std::unique_lock<std::mutex> lock(r.mutex);
        // Leaving the list first keeps new walks from picking this queue up; the wait then covers
        // walks already using it, while the workers still run and can finish what they wait for.
        r.queues.erase(std::find(r.queues.begin(), r.queues.end(), this));
        r.released.wait(lock, [this] { return registryUsers_ == 0; });
    }
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A suspended queue drops its waiting operations, while otherwise the workers run them all
        // before they exit.
        if (suspended_) waiting_.clear();
        stopping_ = true;
        workers.swap(workers_);
    }
    wake_.notify_all();
    for (auto &worker : workers) worker.join();
}

std::size_t OperationQueue::limitLocked() const {
    if (maxConcurrent_ == kDefaultMaxConcurrentOperationCount) return kDefaultConcurrency;
    // Any other value below 1 counts as 1, so the queue can still make progress.
    return static_cast<std::size_t>(maxConcurrent_ > 0 ? maxConcurrent_ : 1);
}

void OperationQueue::startWorkersLocked() {
    // With a limit of 4, one running and two waiting, three threads are wanted. Threads are not
    // retired when the limit drops; work() holds the surplus back.
    const std::size_t wanted = std::min(limitLocked(), running_ + waiting_.size());
    while (workers_.size() < wanted) workers_.emplace_back([this] { work(); });
}

void OperationQueue::addOperation(std::function<void()> operation) {
    if (!operation) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back(std::move(operation));
        startWorkersLocked();
    }
    wake_.notify_all();
}

void OperationQueue::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] {
            const bool canStart = !suspended_ && !waiting_.empty() && running_ < limitLocked();
            return canStart || (stopping_ && (waiting_.empty() || suspended_));
        });
        if (suspended_ || waiting_.empty() || running_ >= limitLocked()) return;  // stopping
        auto operation = std::move(waiting_.front());
        waiting_.pop_front();
        ++running_;
        lock.unlock();
        try {
            operation();
        } catch (const std::exception &error) {
            std::fprintf(stderr, "nuvaro: uncaught exception in an operation: %s\n", error.what());
        } catch (...) {
            std::fprintf(stderr, "nuvaro: uncaught exception in an operation\n");
        }
        // Captures are destroyed while unlocked and before the operation stops counting as
        // running.
        operation = nullptr;
        // Counted before running_ drops, so whoever waits for idle finds the operation already in
        // the total.
        finishedOperations.fetch_add(1);
        lock.lock();
        --running_;
        idle_.notify_all();
        wake_.notify_all();
    }
}

void OperationQueue::cancelAllOperations() {
    std::deque<std::function<void()>> cancelled;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cancelled.swap(waiting_);
    }
    idle_.notify_all();
    // The cancelled operations, and whatever they hold, are released here, outside the lock.
}

std::size_t OperationQueue::operationCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_ + waiting_.size();
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Waiting operations of a suspended queue do not count, as they would otherwise block this
    // until someone resumed it.
    idle_.wait(lock, [this] { return running_ == 0 && (waiting_.empty() || suspended_); });
}

void OperationQueue::setMaxConcurrentOperationCount(int count) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        maxConcurrent_ = count;
        startWorkersLocked();
    }
    wake_.notify_all();
}

int OperationQueue::maxConcurrentOperationCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return maxConcurrent_;
}

void OperationQueue::setSuspended(bool suspended) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        suspended_ = suspended;
        if (!suspended) startWorkersLocked();
    }
    wake_.notify_all();
    // Suspending can itself satisfy a waiter: with none running and three waiting, the queue now
    // counts as finished.
    idle_.notify_all();
}

bool OperationQueue::isSuspended() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return suspended_;
}

std::uint64_t OperationQueue::finishedOperationCount() {
    return finishedOperations.load();
}

// Must not be called from an operation, which would wait for its own end.
void OperationQueue::waitForAllQueues() {
    Registry &r = registry();
    std::vector<OperationQueue *> queues;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        queues = r.queues;
    }
    // One queue at a time, marked as in use only while it is waited for: an operation of one queue may
    // destroy another queue meanwhile (which then leaves the list) or make a new one.
    for (OperationQueue *queue : queues) {
        {
            std::lock_guard<std::mutex> lock(r.mutex);
            if (std::find(r.queues.begin(), r.queues.end(), queue) == r.queues.end()) continue;
            ++queue->registryUsers_;
        }
        queue->waitUntilAllOperationsAreFinished();
        {
            std::lock_guard<std::mutex> lock(r.mutex);
            --queue->registryUsers_;
        }
        r.released.notify_all();
    }
}

}  // namespace ns
