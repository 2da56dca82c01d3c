/*
 * Drives ns::RunLoop, ns::Timer and ca::DisplayLink, mostly on a manual clock that advance() moves
 * by a given number of seconds. Callbacks append to a log or a list of times, often with
 * loop.now() in microseconds, so whole sequences can be compared exactly. Within a test the clock
 * keeps its position, so later steps count from where earlier ones stopped. The last two tests do
 * without the fixture: one uses real time and a second thread, the other the main loop shared by
 * the whole process.
 */
#include "Platform/Foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/QuartzCore/DisplayLink.h"

namespace {

class RunLoopTest : public ::testing::Test {
  protected:
    // The manual clock starts at 0, so the times in the log are microseconds since the start of
    // the test.
    void SetUp() override { loop.useManualClock(); }

    // Adds a timer that logs "<name>@<microseconds>" at each firing.
    std::shared_ptr<ns::Timer> timer(const std::string &name, double interval, bool repeats,
                                     std::function<void(ns::Timer &)> extra = {}) {
        // name and extra are captured by value because the parameters are gone by the time the
        // timer fires. The entry is logged before extra runs, so whatever extra causes comes after
        // it in the log.
        auto t = ns::Timer::make(interval, repeats, [this, name, extra](ns::Timer &self) {
            log.push_back(name + "@" + std::to_string(loop.now()));
            if (extra) extra(self);
        });
        loop.add(t, ns::RunLoop::Mode::Common);
        // Callers may drop the returned pointer, as several tests do: the loop keeps an added
        // timer alive until it has fired or is invalidated.
        return t;
    }

    ns::RunLoop loop;
    std::vector<std::string> log;
};

TEST(Time, SecondsBecomeWholeMicroseconds) {
    struct Case {
        double seconds;
        ns::Microseconds micros;
    };
    // 0.5 - 0.07 may differ from 0.43 in its last bits, yet both must give 430000. 0.0000004 s is
    // 0.4 microseconds and becomes 0. NaN also gives 0, and the infinities are clamped to a 1024th
    // of the type's limit, which leaves room to add the result to a clock time without overflow.
    const Case cases[] = {
            {0.43, 430000},
            {0.07, 70000},
            {0.5 - 0.07, 430000},
            {0.05, 50000},
            {-0.5, -500000},
            {0.0000004, 0},
            {std::numeric_limits<double>::quiet_NaN(), 0},
            {std::numeric_limits<double>::infinity(), std::numeric_limits<ns::Microseconds>::max() / 1024},
            {-std::numeric_limits<double>::infinity(),
             -(std::numeric_limits<ns::Microseconds>::max() / 1024)},
    };
    for (const auto &c : cases) EXPECT_EQ(ns::microsecondsFromSeconds(c.seconds), c.micros) << c.seconds;
    EXPECT_EQ(ns::microsecondsFromSeconds(0.43) + ns::microsecondsFromSeconds(0.07), 500000);
}

// The backspace scheme: a one-shot delay of 0.43 s whose firing starts a repeat every 0.07 s.
TEST_F(RunLoopTest, ADelayThenARepeatFireAtExactTimes) {
    std::shared_ptr<ns::Timer> repeat;
    // The repeat is created at 430000, so it fires at 500000 and 570000; its next turn, 640000,
    // lies beyond the 600000 where the clock stops.
    timer("delay", 0.43, false, [&](ns::Timer &) { repeat = timer("repeat", 0.07, true); });
    loop.advance(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"delay@430000", "repeat@500000", "repeat@570000"}));
    EXPECT_EQ(loop.now(), 600000);
    // The same instants when the clock moves in small steps.
    log.clear();
    repeat->invalidate();
    ns::RunLoop stepped;
    stepped.useManualClock();
    std::vector<ns::Microseconds> times;
    std::shared_ptr<ns::Timer> steppedRepeat;
    stepped.add(ns::Timer::make(0.43, false,
                                [&](ns::Timer &) {
                                    times.push_back(stepped.now());
                                    steppedRepeat = ns::Timer::make(
                                            0.07, true, [&](ns::Timer &) { times.push_back(stepped.now()); });
                                    stepped.add(steppedRepeat, ns::RunLoop::Mode::Common);
                                }),
                ns::RunLoop::Mode::Common);
    // Sixty steps of 10000 microseconds end at 600000 as well. Each firing falls exactly on the
    // end of a step, such as the 43rd for 430000, so an error built up over the steps would show.
    for (int i = 0; i < 60; ++i) stepped.advance(0.01);
    EXPECT_EQ(times, (std::vector<ns::Microseconds>{430000, 500000, 570000}));
    steppedRepeat->invalidate();
}

TEST_F(RunLoopTest, DueTimersFireInTimeOrderAndTiesInCreationOrder) {
    auto a = timer("a", 0.3, false);
    auto b = timer("b", 0.1, false);
    auto c = timer("c", 0.2, false);
    auto d = timer("d", 0.1, false);
    // Due at 150000 and 300000. At 300000 it ties with a, which was created earlier and so goes
    // first; the next turn at 450000 is past the end of the advance.
    auto e = timer("e", 0.15, true);
    loop.advance(0.31);
    EXPECT_EQ(log, (std::vector<std::string>{"b@100000", "d@100000", "e@150000", "c@200000", "a@300000",
                                             "e@300000"}));
    EXPECT_FALSE(a->isValid());
    EXPECT_TRUE(e->isValid());
}

TEST_F(RunLoopTest, InvalidatedTimersNeverFire) {
    // Each case invalidates a timer a different way before or while the clock reaches it.
    {
        auto t = timer("t", 0.1, false);
        t->invalidate();
        // This moves the clock to 1000000, so the timers of the next part are due at 1200000 and
        // the one after that at 2050000.
        loop.advance(1);
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(t->isValid());
    }
    {
        // Invalidated from inside another timer's callback at the very same instant.
        std::shared_ptr<ns::Timer> victim;
        // The lambda refers to victim by reference, because the pointer is filled in only on the
        // next line. Creating the killer first matters: ties go by creation order, so it runs
        // before the victim at 1200000.
        timer("killer", 0.2, false, [&](ns::Timer &) { victim->invalidate(); });
        victim = timer("victim", 0.2, true);
        loop.advance(1);
        EXPECT_EQ(log, (std::vector<std::string>{"killer@1200000"}));
    }
    log.clear();
    {
        // A repeating timer that invalidates itself fires once; inside its callback it is still valid.
        bool validInside = false;
        timer("self", 0.05, true, [&](ns::Timer &self) {
            validInside = self.isValid();
            self.invalidate();
        });
        loop.advance(1);
        EXPECT_EQ(log, (std::vector<std::string>{"self@2050000"}));
        EXPECT_TRUE(validInside);
    }
    // Timers that fired their one time or were invalidated must have left the loop, not merely be
    // skipped.
    EXPECT_EQ(loop.sourceCount(), 0u);
}

TEST_F(RunLoopTest, ATimerWithADestroyedTargetNeverFires) {
    auto target = std::make_unique<ns::Object>();
    int fired = 0;
    // The timer gets only a weak reference, so target.reset() really destroys the object. Validity
    // is checked after the clock has moved on, when the timer has had a firing to skip.
    auto t = ns::Timer::make(
            0.05, true, [&](ns::Timer &) { ++fired; }, target->weakRef(), "hidePopupCallback");
    loop.add(t, ns::RunLoop::Mode::Common);
    loop.advance(0.05);
    EXPECT_EQ(fired, 1);
    target.reset();
    loop.advance(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(t->isValid());
    EXPECT_EQ(t->selector(), "hidePopupCallback");
}

TEST_F(RunLoopTest, AZeroIntervalRepeatIsHeldToTheFloor) {
    auto t = timer("spin", 0, true);
    loop.advance(0.001);
    // 0.001 s is 1000 microseconds and the floor is 100, which makes 10 firings. Without a floor
    // the timer would stay due at the same instant and the advance could not get past it.
    EXPECT_EQ(log.size(), 10u);
    EXPECT_DOUBLE_EQ(t->timeInterval(), 0.0001);
    t->invalidate();
}

TEST_F(RunLoopTest, ALateRepeatFiresOnceAndKeepsItsGrid) {
    auto t = timer("r", 0.1, true);
    loop.setCurrentMode(ns::RunLoop::Mode::Tracking);
    auto onlyDefault = ns::Timer::make(
            0.1, true, [&](ns::Timer &) { log.push_back("d@" + std::to_string(loop.now())); });
    loop.add(onlyDefault, ns::RunLoop::Mode::Default);
    loop.advance(0.35);  // the default-mode timer waits while the loop tracks
    loop.setCurrentMode(ns::RunLoop::Mode::Default);
    // The default-mode timer missed 100000, 200000 and 300000. It fires once for all of them at
    // 350000, and its next turn is 400000, on the old grid, rather than 450000. At 400000 it comes
    // after r, which was created first.
    loop.advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"r@100000", "r@200000", "r@300000", "d@350000", "r@400000",
                                             "d@400000"}));
    t->invalidate();
    onlyDefault->invalidate();
}

TEST_F(RunLoopTest, TheDisplayLinkFiresOncePerRefreshInItsMode) {
    std::vector<ns::Microseconds> frames;
    auto link =
            ca::DisplayLink::make([&](ca::DisplayLink &) { frames.push_back(loop.now()); }, {}, "pollTraits");
    link->add(loop, ns::RunLoop::Mode::Default);
    loop.advance(0.1);
    // Each time is n * 1000000 / 60 cut to whole microseconds. Adding 16666 each time would drift:
    // the third frame would come at 49998 instead of 50000.
    EXPECT_EQ(frames, (std::vector<ns::Microseconds>{16666, 33333, 50000, 66666, 83333, 100000}));
    frames.clear();
    loop.setCurrentMode(ns::RunLoop::Mode::Tracking);
    loop.advance(0.1);
    EXPECT_TRUE(frames.empty());
    loop.setCurrentMode(ns::RunLoop::Mode::Default);
    loop.advance(0.02);
    // One frame comes at 200000, where the clock stands when the mode returns, and not one for
    // each refresh that passed meanwhile. The next is 13 * 1000000 / 60 = 216666.
    EXPECT_EQ(frames, (std::vector<ns::Microseconds>{200000, 216666}));
    link->invalidate();
    loop.advance(1);
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_EQ(ca::DisplayLink::nextRefreshAfter(0), 16666);
    // The result has to be later than the argument even when that is a refresh time itself. The
    // uncut time is 16666.67, so a plain comparison with it would return 16666 again and the link
    // would never move on.
    EXPECT_EQ(ca::DisplayLink::nextRefreshAfter(16666), 33333);
}

TEST_F(RunLoopTest, BlocksRunInOrderBetweenFirings) {
    loop.perform([&] { log.push_back("block1"); });
    // Both timers are due at 100000, yet the block queued by t runs before u fires: blocks are
    // emptied after each firing, not after all the timers of an instant.
    timer("t", 0.1, false, [&](ns::Timer &) { loop.perform([&] { log.push_back("from-timer"); }); });
    timer("u", 0.1, false);
    loop.perform([&] { log.push_back("block2"); });
    loop.advance(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"block1", "block2", "t@100000", "from-timer", "u@100000"}));
}

TEST_F(RunLoopTest, ResetDropsEverything) {
    auto t = timer("t", 0.1, true);
    loop.perform([&] { log.push_back("block"); });
    // The block is still waiting here, since perform() only queues it and nothing has turned the
    // loop yet.
    loop.reset();
    loop.advance(1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(t->isValid());
}

// Turn observers run after every step that ran something and once where the loop would wait; what they
// queue still runs inside the same call.
TEST_F(RunLoopTest, TurnObserversRunAfterEachStepAndWhereTheLoopWouldWait) {
    const std::uint64_t first = loop.addTurnObserver([&] { log.push_back("observed"); });
    struct Case {
        const char *what;
        std::function<void()> arrange;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    // The cases share one loop. The first two do not move the clock, so the timers of the third
    // still fire at 100000 and 200000.
    const std::vector<Case> cases = {
            {"nothing to run: once, at the end", [] {}, [&] { loop.runPending(); }, {"observed"}},
            {"a batch of blocks, then the end",
             [&] {
                 loop.perform([&] { log.push_back("a"); });
                 loop.perform([&] { log.push_back("b"); });
             },
             [&] { loop.runPending(); },
             {"a", "b", "observed", "observed"}},
            {"each firing with the blocks it queued, then the end",
             [&] {
                 timer("t", 0.1, false, [&](ns::Timer &) { loop.perform([&] { log.push_back("from-t"); }); });
                 timer("u", 0.2, false);
             },
             [&] { loop.advance(0.3); },
             {"t@100000", "from-t", "observed", "u@200000", "observed", "observed"}},
            {"advancing with only a block: after the batch, then the end",
             [&] { loop.perform([&] { log.push_back("block"); }); },
             [&] { loop.advance(0); },
             {"block", "observed", "observed"}},
    };
    for (const Case &c : cases) {
        c.arrange();
        // Cleared between the two steps, so only what act causes is compared.
        log.clear();
        c.act();
        EXPECT_EQ(log, c.expected) << c.what;
    }

    // Order of addition; an observer that queues work sees it run in the same call; reset keeps observers.
    bool queued = false;
    const std::uint64_t second = loop.addTurnObserver([&] {
        log.push_back("second");
        // The flag lets the observer queue work once. Without it every round would queue another
        // block and runPending() would not return.
        if (!queued) {
            queued = true;
            loop.perform([&] { log.push_back("late"); });
        }
    });
    loop.reset();
    log.clear();
    loop.runPending();
    // The first round finds nothing to run, and "second" queues the block during it. The loop then
    // goes on, runs "late" and ends with a single further round, whereas a batch queued beforehand
    // is followed by two.
    EXPECT_EQ(log, (std::vector<std::string>{"observed", "second", "late", "observed", "second"}));
    loop.removeTurnObserver(first);
    loop.removeTurnObserver(second);
    log.clear();
    loop.runPending();
    EXPECT_TRUE(log.empty());
}

TEST(RunLoopRealClock, RunsUntilDoneWithTimersAndBlocksFromOtherThreads) {
    ns::RunLoop loop;
    int fired = 0;
    bool block = false;
    auto t = ns::Timer::make(0.01, true, [&](ns::Timer &) { ++fired; });
    loop.add(t, ns::RunLoop::Mode::Default);
    std::thread other([&] { loop.perform([&] { block = true; }); });
    // The 30 seconds are only an upper limit; run() returns true as soon as the condition holds.
    // The queued block runs inside this call, on the test's own thread, so fired and block need no
    // lock.
    EXPECT_TRUE(loop.run(30, [&] { return fired >= 2 && block; }));
    other.join();
    t->invalidate();
}

TEST(RunLoopMain, TheCurrentDateComesFromTheMainLoopsClock) {
    ns::RunLoop &main = ns::RunLoop::main();
    // The main loop outlives this test, so it is reset both before and after use.
    main.reset();
    const ns::Date start = ns::Date::fromSecondsSince1970(1735603200);  // 2024-12-31 00:00:00 UTC
    main.useManualClock(start);
    EXPECT_EQ(ns::Date::now(), start);
    main.advance(0.43);
    main.advance(0.07);
    // Exact comparison works because the clock adds whole microseconds: 430000 + 70000 = 500000.
    EXPECT_EQ(ns::Date::now().timeIntervalSince(start), 0.5);
    EXPECT_EQ(&ns::RunLoop::current(), &main);
    main.reset();
}

}  // namespace
