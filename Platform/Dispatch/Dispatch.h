#pragma once

// The main queue and the global concurrent queue.
//
// The main queue is run by the main run loop: its blocks run in the order queued, on the thread that runs the
// loop. Whatever the interface does "on the main thread" is queued here.
//
// The global concurrent queue is a small pool of worker threads; blocks start in the order queued and may
// run side by side. For tests it can be made deterministic: blocks are then held until `drain()` runs them,
// one after the other on the calling thread, in the order queued (blocks queued meanwhile included).
// The quality-of-service classes are accepted and all served by the same pool.
//
// An exception that escapes a block is reported on standard error and does not end the process.
//
// The one drain of tests and hosts, `drainAll()`, runs work until none is left anywhere: the main queue's
// blocks (with the main run loop's sources due now and its turn observers, so the windows' passes run), the
// global queue (run on the calling thread when it is deterministic, waited for otherwise) and every live
// operation queue (waited for), round after round until a round in which nothing ran. The keyboard's
// suggestion path hops serial queue, main, global, main: one call sees it through.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace dispatch {

enum class QoS { Background, Utility, Default, UserInitiated, UserInteractive };

class Queue {
  public:
    virtual ~Queue() = default;
    virtual void async(std::function<void()> block) = 0;
};

class MainQueue final : public Queue {
  public:
    void async(std::function<void()> block) override;
};

class ConcurrentQueue final : public Queue {
  public:
    explicit ConcurrentQueue(std::size_t threads = 4);
    // Runs what is queued, then joins the workers.
    ~ConcurrentQueue() override;
    ConcurrentQueue(const ConcurrentQueue &) = delete;
    ConcurrentQueue &operator=(const ConcurrentQueue &) = delete;

    void async(std::function<void()> block) override;

    // Deterministic mode: nothing runs until `drain()`. Switching waits for the blocks already running, so
    // it must not be called from one of this queue's own blocks.
    void setDeterministic(bool deterministic);
    bool isDeterministic() const;
    // Deterministic mode: runs every held block on this thread, in order; returns how many ran.
    std::size_t drain();
    // Waits until no block is queued or running (in deterministic mode, until none is running).
    void waitUntilIdle();
    // How many blocks have finished since the queue was made.
    std::uint64_t completedCount() const;

  private:
    void work();
    void startWorkersLocked();

    const std::size_t threadCount_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> blocks_;
    std::vector<std::thread> workers_;
    std::size_t running_ = 0;
    std::uint64_t completed_ = 0;
    bool deterministic_ = false;
    bool stopping_ = false;
};

MainQueue &main();
// The process-wide concurrent queue; the class is accepted for every quality of service.
ConcurrentQueue &global(QoS qos = QoS::Default);

// A round that keeps finding work stops the drain after this many rounds (work that queues itself again
// without end), with a message on standard error.
inline constexpr int kDrainRoundLimit = 10000;

// Runs main-queue blocks, the global queue and the operation queues until a whole round runs nothing (see
// above); returns the number of rounds in which something ran. Call it on the thread that runs the main
// run loop, never from queued work.
int drainAll();

}  // namespace dispatch
