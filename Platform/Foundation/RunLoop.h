#pragma once

// The main run loop: the one place where timers, the display link and the main queue's blocks run.
//
// Clock. Integer microseconds. Real by default (a monotonic clock for timers, the system clock for dates);
// `useManualClock()` switches a loop to a clock that only `advance()` moves, for tests.
//
// `advance(seconds)` fires every due source in time order, ties in creation order, with the clock set to each
// firing time, and runs the main queue's blocks after each firing; sources created by a callback fire in the
// same advance when they fall due within it. At the end the clock stands at the target time.
//
// Modes. A source is added for the default mode, the tracking mode or both (`Mode::Common`); it fires only
// while the loop's current mode is one of its modes. Main-queue blocks run in every mode.
//
// Late firings. A repeating source that falls behind (a busy or paused loop) fires once and then keeps to its
// original grid, skipping the missed firings, as the platform does.
//
// Steps and turn observers. A step is one source firing with the blocks it queued, or one batch of queued
// blocks. After every step that ran something, and once at the end of each `runPending()` and `advance()`
// (the point where the loop would wait), the loop calls its turn observers in the order they were added.
// The view layer's windows run their pending layout and display passes there (Platform/UI/Window.h); blocks
// that an observer queues run in the next step, or at once when the observers were the last step of the
// call. Observers are not sources: `reset()` keeps them.
//
// Threads. Sources are added, fired and invalidated on the thread that runs the loop (the main thread);
// blocks may be queued from any thread. There is one run loop per process for the interface (`main()`);
// `current()` is the same loop. Separate loops may be made for tests.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Object.h"

namespace ns {

class RunLoop;

// Something the run loop fires at given times: a timer or a display link.
class RunLoopSource : public std::enable_shared_from_this<RunLoopSource> {
  public:
    virtual ~RunLoopSource() = default;
    RunLoopSource(const RunLoopSource &) = delete;
    RunLoopSource &operator=(const RunLoopSource &) = delete;

    // Stops the source for good and drops its action (and so what the action holds). Safe inside the
    // source's own callback and from any other callback.
    void invalidate();
    bool isValid() const;

  protected:
    RunLoopSource();

    // The first firing time for a source added at `now`.
    virtual Microseconds firstFireTime(Microseconds now) const = 0;
    // The firing after the one scheduled at `scheduled` (fired at `now`); none for a one-shot source.
    virtual std::optional<Microseconds> nextFireTime(Microseconds scheduled, Microseconds now) const = 0;
    // Runs the action; false when the target's lifetime has ended (the source is then invalidated).
    virtual bool perform() = 0;
    virtual void dropAction() = 0;

    mutable std::mutex sourceMutex_;

  private:
    friend class RunLoop;
    std::uint64_t sequence_;
    bool valid_ = true;
};

class RunLoop {
  public:
    enum class Mode { Default, Tracking, Common };

    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop &) = delete;
    RunLoop &operator=(const RunLoop &) = delete;

    static RunLoop &main();
    static RunLoop &current() { return main(); }

    // Adds a source; its first firing is computed from the loop's clock now. Adding an invalid source, or one
    // already added to this loop, does nothing.
    void add(const std::shared_ptr<RunLoopSource> &source, Mode mode);

    // Queues a block; blocks run in the order queued. Any thread.
    void perform(std::function<void()> block);

    // The loop's clock: microseconds of monotonic time, and the current date.
    Microseconds now() const;
    Date currentDate() const;

    // Switches to the manual clock, standing at 0 with the date `start`.
    void useManualClock(Date start = Date());
    bool usesManualClock() const;
    // Manual clock only (does nothing otherwise): moves the clock forward by `seconds`, firing what falls
    // due.
    void advance(TimeInterval seconds);

    // When the next source falls due in the current mode (on the loop's clock); none without sources.
    std::optional<Microseconds> nextFireTime() const;

    // Runs the queued blocks (also those they queue) and the sources due now, without waiting; returns how
    // many blocks and firings ran.
    std::size_t runPending();
    // Real clock: runs the loop, waiting for work, for `seconds` of real time or until `done()` is true
    // (asked after each round of work). Returns `done()`'s last answer. With the manual clock it advances
    // instead.
    bool run(TimeInterval seconds, const std::function<bool()> &done = {});

    Mode currentMode() const;
    void setCurrentMode(Mode mode);

    // Turn observers (see above), called on the thread that runs the loop. An observer may add or remove
    // observers; the change applies from the next call. Returns an identity for `removeTurnObserver`.
    std::uint64_t addTurnObserver(std::function<void()> observer);
    void removeTurnObserver(std::uint64_t identity);

    // Drops every source and queued block (turn observers stay); a fresh start for a test.
    void reset();

    std::size_t sourceCount() const;

  private:
    struct Entry {
        std::shared_ptr<RunLoopSource> source;
        Mode mode;
        Microseconds nextFire;
    };

    bool runOneBlock();
    std::size_t runBlocks();
    void notifyTurnObservers();
    // Fires the earliest source due at or before `limit`; with the manual clock, moves the clock to it.
    bool fireOne(Microseconds limit);
    std::optional<Microseconds> nextFireTimeLocked() const;
    bool modeMatchesLocked(Mode sourceMode) const;
    Microseconds realNow() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Entry> entries_;
    std::deque<std::function<void()>> blocks_;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<std::function<void()>>>> observers_;
    std::uint64_t nextObserver_ = 1;
    bool manual_ = false;
    Microseconds manualNow_ = 0;
    Date manualDateBase_;
    Mode mode_ = Mode::Default;
    std::int64_t realOrigin_ = 0;
};

// The action of a timer or display link and the target it runs for. With a target, the action runs only
// while the target lives, and the target's lifetime cannot end during the call.
template <typename Source>
class SourceAction {
  public:
    using Action = std::function<void(Source &)>;

    SourceAction(Action action, WeakRef target)
        : action_(action ? std::make_shared<Action>(std::move(action)) : nullptr),
          target_(std::move(target)) {}

    // Runs the action for `source`; false when the target's lifetime has ended. The action is held for the
    // call, so that dropping it from inside the call is safe.
    bool run(Source &source) {
        std::shared_ptr<Action> action;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            action = action_;
        }
        if (!action) return true;
        if (target_.empty()) {
            (*action)(source);
            return true;
        }
        CallGuard guard = target_.enter();
        if (!guard) return false;
        (*action)(source);
        return true;
    }

    // Drops the action, and so what it holds; that is released outside the lock.
    void drop() {
        std::shared_ptr<Action> old;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            old.swap(action_);
        }
    }

  private:
    std::mutex mutex_;
    std::shared_ptr<Action> action_;
    WeakRef target_;
};

// A timer: fires `interval` after it is added to a run loop, once or repeatedly. Intervals are held in whole
// microseconds; an interval below 0.1 ms is taken as 0.1 ms, as on the platform, so a repeating timer can
// never spin. A timer with a target fires only while the target lives, and invalidates itself once it is
// gone. A one-shot timer is invalidated after its action returns.
class Timer : public RunLoopSource {
  public:
    using Action = std::function<void(Timer &)>;

    // A timer not yet in any run loop.
    static std::shared_ptr<Timer> make(TimeInterval interval, bool repeats, Action action,
                                       WeakRef target = {}, std::string selector = {});
    // A timer added to the current run loop in the default mode.
    static std::shared_ptr<Timer> scheduled(TimeInterval interval, bool repeats, Action action,
                                            WeakRef target = {}, std::string selector = {});

    TimeInterval timeInterval() const { return secondsFromMicroseconds(interval_); }
    bool repeats() const { return repeats_; }
    const std::string &selector() const { return selector_; }

  private:
    struct Key {
        explicit Key() = default;
    };

  public:
    // Made only through `make` and `scheduled`, so that every timer is shared.
    Timer(Key, Microseconds interval, bool repeats, Action action, WeakRef target, std::string selector);

  protected:
    Microseconds firstFireTime(Microseconds now) const override;
    std::optional<Microseconds> nextFireTime(Microseconds scheduled, Microseconds now) const override;
    bool perform() override;
    void dropAction() override;

  private:
    Microseconds interval_;
    bool repeats_;
    SourceAction<Timer> action_;
    std::string selector_;
};

}  // namespace ns
