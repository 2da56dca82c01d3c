/*
 * Work is handed either to the main run loop or to a pool of worker threads that take blocks from
 * one deque. The pool starts its threads with the first block that needs them, and in
 * deterministic mode they leave the deque alone so that the caller of drain() runs it. One mutex
 * guards the deque, the counters and the mode flags, and is released while a block runs, so blocks
 * may queue more work. drainAll() goes round the main loop, the pool and the operation queues
 * until a round runs nothing.
 */
#include "Platform/Dispatch/Dispatch.h"

#include <cstdio>
#include <exception>

#include "Platform/Foundation/OperationQueue.h"
#include "Platform/Foundation/RunLoop.h"

namespace dispatch {

namespace {
void runGuarded(const std::function<void()> &block) {
    try {
        block();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "nuvaro: uncaught exception in queued work: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "nuvaro: uncaught exception in queued work\n");
    }
}
}  // namespace

void MainQueue::async(std::function<void()> block) {
    ns::RunLoop::main().perform(std::move(block));
}

ConcurrentQueue::ConcurrentQueue(std::size_t threads) : threadCount_(threads == 0 ? 1 : threads) {}

ConcurrentQueue::~ConcurrentQueue() {
    std::vector<std::thread> workers;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Held blocks of a deterministic queue still run: dropping queued work would lose it silently.
        if (deterministic_) {
            deterministic_ = false;
            if (!blocks_.empty()) startWorkersLocked();
        }
        // Set under mutex_, so a worker between testing its condition and going to sleep cannot
        // miss the change.
        stopping_ = true;
        workers.swap(workers_);
    }
    wake_.notify_all();
    // Joined with mutex_ released, since each worker needs it to take blocks and to leave work().
    for (auto &worker : workers) worker.join();
}

// The caller must hold mutex_; new threads block on it at the top of work() until the caller lets
// go.
void ConcurrentQueue::startWorkersLocked() {
    while (workers_.size() < threadCount_) workers_.emplace_back([this] { work(); });
}

void ConcurrentQueue::async(std::function<void()> block) {
    if (!block) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        blocks_.push_back(std::move(block));
        if (!deterministic_) startWorkersLocked();
    }
    wake_.notify_one();
}

void ConcurrentQueue::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] {
            return (!deterministic_ && !blocks_.empty()) || (stopping_ && blocks_.empty());
        });
        if (blocks_.empty()) return;  // stopping, nothing left
        auto block = std::move(blocks_.front());
        blocks_.pop_front();
        ++running_;
        lock.unlock();
        runGuarded(block);
        // Destroys the captures while unlocked, so a destructor that queues work here does not
        // deadlock, and before the block counts as finished.
        block = nullptr;
        lock.lock();
        ++completed_;
        --running_;
        if (running_ == 0) idle_.notify_all();
    }
}

void ConcurrentQueue::setDeterministic(bool deterministic) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        deterministic_ = deterministic;
        if (deterministic) {
            // Held blocks are not waited for: with two running and five queued, this returns once
            // the two end and leaves five for drain().
            idle_.wait(lock, [this] { return running_ == 0; });
        } else if (!blocks_.empty()) {
            startWorkersLocked();
        }
    }
    wake_.notify_all();
}

bool ConcurrentQueue::isDeterministic() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return deterministic_;
}

std::size_t ConcurrentQueue::drain() {
    std::size_t count = 0;
    for (;;) {
        std::function<void()> block;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Rechecked before each block, so one block that queues another makes the count 2 in
            // the same call.
            if (!deterministic_ || blocks_.empty()) return count;
            block = std::move(blocks_.front());
            blocks_.pop_front();
        }
        runGuarded(block);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++completed_;
        }
        ++count;
    }
}

std::uint64_t ConcurrentQueue::completedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return completed_;
}

void ConcurrentQueue::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0 && (deterministic_ || blocks_.empty()); });
}

int drainAll() {
    ConcurrentQueue &pool = global();
    for (int round = 0; round < kDrainRoundLimit; ++round) {
        // Counted from the start of the round: work that finished while the main queue ran still counts,
        // so that what it queued on the main queue is seen by the next round.
        const std::uint64_t poolBefore = pool.completedCount();
        const std::uint64_t operationsBefore = ns::OperationQueue::finishedOperationCount();
        bool ran = ns::RunLoop::main().runPending() > 0;
        if (pool.isDeterministic()) {
            pool.drain();
        } else {
            pool.waitUntilIdle();
        }
        ns::OperationQueue::waitForAllQueues();
        ran = ran || pool.completedCount() != poolBefore ||
              ns::OperationQueue::finishedOperationCount() != operationsBefore;
        if (!ran) {
            // If round 0 runs a block and round 1 finds nothing, the result is 1; with nothing
            // queued at all it is 0.
            return round;
        }
    }
    std::fprintf(stderr, "nuvaro: queued work kept queuing more; the drain stopped after %d rounds\n",
                 kDrainRoundLimit);
    return kDrainRoundLimit;
}

MainQueue &main() {
    static MainQueue queue;
    return queue;
}

ConcurrentQueue &global(QoS) {
    static ConcurrentQueue queue;
    return queue;
}

}  // namespace dispatch
