/*
 * Runs queued blocks, timed sources and turn observers one after another on the calling thread.
 * `runPending()`, `advance()` and the waiting `run()` share the same steps: `runBlocks()` empties
 * the block queue, `fireOne()` picks and fires a single due source, and `notifyTurnObservers()`
 * follows. The loop's state is guarded by `mutex_`, which is released before a block, action or
 * observer runs, so these may call back into the loop. A source keeps its validity under its own
 * lock, taken while `mutex_` is held, so the reverse order would risk a deadlock. Invalidating a
 * source only marks it; `fireOne()` later removes its entry.
 */
#include "Platform/Foundation/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>

namespace ns {

namespace {
// One counter for all sources, so `fireOne()` can order two that are due at the same microsecond
// by creation, whatever order they were added in.
std::atomic<std::uint64_t> nextSequence{0};

// The platform's floor for timer intervals: a repeating timer of 0 s would otherwise fire without end.
constexpr Microseconds kMinimumTimerInterval = 100;

std::int64_t steadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
}

// Queued work must not take the whole loop down with it.
void runGuarded(const std::function<void()> &block) {
    // An exception ends only this callback. For a source, `fireOne()` then keeps its initial
    // `alive = true`, so a repeating timer whose action throws stays scheduled.
    try {
        block();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "nuvaro: uncaught exception in run-loop work: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "nuvaro: uncaught exception in run-loop work\n");
    }
}
}  // namespace

RunLoopSource::RunLoopSource() : sequence_(nextSequence.fetch_add(1)) {}

void RunLoopSource::invalidate() {
    {
        std::lock_guard<std::mutex> lock(sourceMutex_);
        if (!valid_) return;
        valid_ = false;
    }
    // Outside `sourceMutex_`: releasing the action can run destructors that ask this source
    // `isValid()`, which would lock the same mutex again. The flag cleared above lets only the
    // first call get here.
    dropAction();
}

bool RunLoopSource::isValid() const {
    std::lock_guard<std::mutex> lock(sourceMutex_);
    return valid_;
}

RunLoop::RunLoop() : realOrigin_(steadyMicros()) {}

RunLoop::~RunLoop() = default;

RunLoop &RunLoop::main() {
    // Never destroyed: work still running on other threads at exit may queue blocks or read the clock.
    static RunLoop *loop = new RunLoop();
    return *loop;
}

Microseconds RunLoop::realNow() const {
    return steadyMicros() - realOrigin_;
}

Microseconds RunLoop::now() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return manual_ ? manualNow_ : realNow();
}

Date RunLoop::currentDate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (manual_) return Date::fromMicrosecondsSince1970(manualDateBase_.microsecondsSince1970() + manualNow_);
    return Date::fromMicrosecondsSince1970(std::chrono::duration_cast<std::chrono::microseconds>(
                                                   std::chrono::system_clock::now().time_since_epoch())
                                                   .count());
}

void RunLoop::useManualClock(Date start) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Microseconds before = manual_ ? manualNow_ : realNow();
    // Keeps the time each source has left: one due at 5,000,000 when the old clock reads 3,000,000
    // becomes due at 2,000,000 on the new clock, and an overdue one at 0.
    for (auto &entry : entries_) entry.nextFire = std::max<Microseconds>(0, entry.nextFire - before);
    manual_ = true;
    manualNow_ = 0;
    manualDateBase_ = start;
}

bool RunLoop::usesManualClock() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return manual_;
}

void RunLoop::add(const std::shared_ptr<RunLoopSource> &source, Mode mode) {
    if (!source || !source->isValid()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto &entry : entries_) {
            if (entry.source == source) return;
        }
        const Microseconds now = manual_ ? manualNow_ : realNow();
        // `firstFireTime()` runs with `mutex_` held, so an override must not call the loop's
        // locking methods.
        entries_.push_back(Entry{source, mode, source->firstFireTime(now)});
    }
    wake_.notify_all();
}

void RunLoop::perform(std::function<void()> block) {
    if (!block) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        blocks_.push_back(std::move(block));
    }
    wake_.notify_all();
}

bool RunLoop::modeMatchesLocked(Mode sourceMode) const {
    return sourceMode == Mode::Common || sourceMode == mode_;
}

bool RunLoop::runOneBlock() {
    std::function<void()> block;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (blocks_.empty()) return false;
        block = std::move(blocks_.front());
        blocks_.pop_front();
    }
    runGuarded(block);
    return true;
}

std::size_t RunLoop::runBlocks() {
    std::size_t count = 0;
    while (runOneBlock()) ++count;
    return count;
}

std::uint64_t RunLoop::addTurnObserver(std::function<void()> observer) {
    if (!observer) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    const std::uint64_t identity = nextObserver_++;
    observers_.emplace_back(identity, std::make_shared<std::function<void()>>(std::move(observer)));
    return identity;
}

void RunLoop::removeTurnObserver(std::uint64_t identity) {
    std::shared_ptr<std::function<void()>> removed;  // released outside the lock
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = observers_.begin(); it != observers_.end(); ++it) {
        if (it->first == identity) {
            removed = std::move(it->second);
            observers_.erase(it);
            return;
        }
    }
}

void RunLoop::notifyTurnObservers() {
    std::vector<std::pair<std::uint64_t, std::shared_ptr<std::function<void()>>>> observers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The copy shares ownership, so an observer removed during this round stays alive and is
        // still called in it.
        observers = observers_;
    }
    for (const auto &entry : observers) runGuarded(*entry.second);
}

bool RunLoop::fireOne(Microseconds limit) {
    std::shared_ptr<RunLoopSource> source;
    bool oneShot = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](const Entry &entry) { return !entry.source->isValid(); }),
                       entries_.end());
        Entry *best = nullptr;
        for (auto &entry : entries_) {
            if (!modeMatchesLocked(entry.mode) || entry.nextFire > limit) continue;
            if (best == nullptr || entry.nextFire < best->nextFire ||
                (entry.nextFire == best->nextFire && entry.source->sequence_ < best->source->sequence_)) {
                best = &entry;
            }
        }
        if (best == nullptr) return false;
        // The manual clock only moves forward: a source that is already late fires at the present
        // time.
        if (manual_ && best->nextFire > manualNow_) manualNow_ = best->nextFire;
        const Microseconds now = manual_ ? manualNow_ : realNow();
        // The copy keeps the source alive once its entry is gone. The next firing is set before
        // the action runs, because `best` points into `entries_` and cannot be relied on once the
        // lock is released.
        source = best->source;
        const auto next = source->nextFireTime(best->nextFire, now);
        if (next) {
            // At least one microsecond ahead, so a source cannot come due again at the same
            // instant and hold a caller with a fixed limit.
            best->nextFire = std::max(*next, now + 1);
        } else {
            oneShot = true;
            entries_.erase(entries_.begin() + (best - entries_.data()));
        }
    }
    bool alive = true;
    runGuarded([&] { alive = source->perform(); });
    // After the action, so a one-shot source still reads as valid inside its own callback.
    if (!alive || oneShot) source->invalidate();
    return true;
}

// Invalid sources are not skipped here: at worst `run()` wakes early, and the next `fireOne()`
// removes them.
std::optional<Microseconds> RunLoop::nextFireTimeLocked() const {
    std::optional<Microseconds> earliest;
    for (const auto &entry : entries_) {
        if (!modeMatchesLocked(entry.mode)) continue;
        if (!earliest || entry.nextFire < *earliest) earliest = entry.nextFire;
    }
    return earliest;
}

std::optional<Microseconds> RunLoop::nextFireTime() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<Microseconds> earliest;
    for (const auto &entry : entries_) {
        if (!entry.source->isValid() || !modeMatchesLocked(entry.mode)) continue;
        if (!earliest || entry.nextFire < *earliest) earliest = entry.nextFire;
    }
    return earliest;
}

// Example: two queued blocks and one due timer that queues a block give 2 + 1 + 1 = 4.
std::size_t RunLoop::runPending() {
    std::size_t count = runBlocks();
    if (count > 0) notifyTurnObservers();
    // A fixed limit: a source whose callback outlasts its interval cannot keep this call going.
    const Microseconds limit = now();
    while (fireOne(limit)) {
        count += 1 + runBlocks();
        notifyTurnObservers();
    }
    notifyTurnObservers();
    // What the observers queued, so that the call leaves nothing behind that it could have run.
    if (const std::size_t late = runBlocks(); late > 0) {
        count += late;
        // Blocks queued by this last round wait for the next call, so observers and blocks cannot
        // feed each other without end.
        notifyTurnObservers();
    }
    return count;
}

void RunLoop::advance(TimeInterval seconds) {
    Microseconds target;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!manual_) return;
        target = manualNow_ + std::max<Microseconds>(0, microsecondsFromSeconds(seconds));
    }
    if (runBlocks() > 0) notifyTurnObservers();
    while (fireOne(target)) {
        runBlocks();
        notifyTurnObservers();
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The larger value, because a callback may itself have called `advance()` and moved the
        // clock past this target.
        manualNow_ = std::max(manualNow_, target);
    }
    runBlocks();
    notifyTurnObservers();
    if (runBlocks() > 0) notifyTurnObservers();
}

bool RunLoop::run(TimeInterval seconds, const std::function<bool()> &done) {
    if (usesManualClock()) {
        advance(seconds);
        return done ? done() : false;
    }
    const Microseconds deadline = realNow() + std::max<Microseconds>(0, microsecondsFromSeconds(seconds));
    for (;;) {
        runPending();
        if (done && done()) return true;
        // Held from the check of `blocks_` until the wait begins. `perform()` adds under the same
        // lock, so a block is either seen here or its notification ends the wait.
        std::unique_lock<std::mutex> lock(mutex_);
        if (!blocks_.empty()) continue;
        const Microseconds now = realNow();
        // Tested after a round of work, so `run(0)` still runs what is due now.
        if (now >= deadline) return false;
        Microseconds until = deadline;
        if (auto next = nextFireTimeLocked()) until = std::min(until, *next);
        if (until > now) wake_.wait_for(lock, std::chrono::microseconds(until - now));
    }
}

RunLoop::Mode RunLoop::currentMode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return mode_;
}

void RunLoop::setCurrentMode(Mode mode) {
    if (mode == Mode::Common) return;  // a loop runs in one mode at a time
    {
        std::lock_guard<std::mutex> lock(mutex_);
        mode_ = mode;
    }
    wake_.notify_all();
}

void RunLoop::reset() {
    std::vector<Entry> entries;
    std::deque<std::function<void()>> blocks;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries.swap(entries_);
        blocks.swap(blocks_);
        mode_ = Mode::Default;
    }
    // Invalidated without the lock, since dropping actions may run code that calls the loop. The
    // clock is left as it stands.
    for (auto &entry : entries) entry.source->invalidate();
}

std::size_t RunLoop::sourceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t count = 0;
    for (const auto &entry : entries_) {
        if (entry.source->isValid()) ++count;
    }
    return count;
}

// --- Timer ---

Timer::Timer(Key, Microseconds interval, bool repeats, Action action, WeakRef target, std::string selector)
    : interval_(std::max(interval, kMinimumTimerInterval)),
      repeats_(repeats),
      action_(std::move(action), std::move(target)),
      selector_(std::move(selector)) {}

std::shared_ptr<Timer> Timer::make(TimeInterval interval, bool repeats, Action action, WeakRef target,
                                   std::string selector) {
    return std::make_shared<Timer>(Key(), microsecondsFromSeconds(interval), repeats, std::move(action),
                                   std::move(target), std::move(selector));
}

std::shared_ptr<Timer> Timer::scheduled(TimeInterval interval, bool repeats, Action action, WeakRef target,
                                        std::string selector) {
    auto timer = make(interval, repeats, std::move(action), std::move(target), std::move(selector));
    // The loop's entry shares ownership, so the timer fires even when the caller discards the
    // result.
    RunLoop::current().add(timer, RunLoop::Mode::Default);
    return timer;
}

Microseconds Timer::firstFireTime(Microseconds now) const {
    return now + interval_;
}

std::optional<Microseconds> Timer::nextFireTime(Microseconds scheduled, Microseconds now) const {
    if (!repeats_) return std::nullopt;
    Microseconds next = scheduled + interval_;
    // Skips missed firings but stays on the grid: interval 100, scheduled 1,000, now 1,350 gives
    // 1,000 + (3 + 1) * 100 = 1,400. When now is exactly 1,400 the result is 1,500, strictly
    // later. The minimum interval rules out a division by zero.
    if (next <= now) next = scheduled + ((now - scheduled) / interval_ + 1) * interval_;
    return next;
}

bool Timer::perform() {
    return action_.run(*this);
}

void Timer::dropAction() {
    action_.drop();
}

}  // namespace ns
