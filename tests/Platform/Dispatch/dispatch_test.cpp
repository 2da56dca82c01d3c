/*
 * Exercises the queues that carry work between threads: a concurrent queue that can run on workers
 * or hold its blocks until drained, the main queue that feeds the main run loop, and drainAll(),
 * which empties them together. Blocks append to a log or a counter, and the order of the entries
 * shows the path the work took. The main run loop and the global queue are shared by the whole
 * process, so tests that touch them reset the loop first and put the global queue back into
 * threaded mode at the end.
 */
#include "Platform/Dispatch/Dispatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Foundation/OperationQueue.h"
#include "Platform/Foundation/RunLoop.h"

namespace {

// In deterministic mode async() just stores the block, and drain() runs the blocks on request, in
// the order they were queued. A block queued by a running block goes to the back, so "queued by
// first" comes after "second".
TEST(ConcurrentQueue, DeterministicModeHoldsBlocksUntilDrainedInOrder) {
    dispatch::ConcurrentQueue queue(3);
    queue.setDeterministic(true);
    std::vector<std::string> log;
    queue.async([&] {
        log.push_back("first");
        queue.async([&] { log.push_back("queued by first"); });
    });
    queue.async([&] { throw std::runtime_error("boom"); });
    queue.async([&] { log.push_back("second"); });
    EXPECT_TRUE(log.empty());
    // The count is 4 although the log has three entries: the block that throws counts as run, and
    // its exception neither leaves drain() nor stops the blocks after it.
    EXPECT_EQ(queue.drain(), 4u);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "queued by first"}));
    EXPECT_EQ(queue.drain(), 0u);
}

TEST(ConcurrentQueue, ThreadedModeRunsEveryBlock) {
    // Atomic because several workers add to it at once, and declared outside the scope below
    // because the queue's destructor still runs a block that refers to it.
    std::atomic<int> ran{0};
    {
        dispatch::ConcurrentQueue queue(4);
        for (int i = 0; i < 100; ++i) queue.async([&] { ++ran; });
        queue.waitUntilIdle();
        EXPECT_EQ(ran.load(), 100);
        // Switching to deterministic mode and back: held blocks run once the workers are back.
        queue.setDeterministic(true);
        queue.async([&] { ++ran; });
        // Still 100: the block queued in deterministic mode is held and runs after the switch
        // back, giving 101. The last one is run by the destructor, giving 102.
        EXPECT_EQ(ran.load(), 100);
        queue.setDeterministic(false);
        queue.waitUntilIdle();
        EXPECT_EQ(ran.load(), 101);
        queue.setDeterministic(true);
        queue.async([&] { ++ran; });
    }  // a queue going away still runs what it holds
    EXPECT_EQ(ran.load(), 102);
}

TEST(MainQueue, BlocksFromAnyThreadRunOnTheMainLoopInOrder) {
    ns::RunLoop &loop = ns::RunLoop::main();
    // The main loop is shared, so work left by an earlier test would otherwise run in runPending()
    // below.
    loop.reset();
    std::mutex mutex;
    std::vector<int> order;
    std::thread other([&] {
        for (int i = 0; i < 3; ++i) {
            // The counter i is captured by copy because the blocks run after the loop that owns it
            // has ended.
            dispatch::main().async([&, i] {
                std::lock_guard<std::mutex> lock(mutex);
                order.push_back(i);
            });
        }
    });
    // Joining before queuing 3 fixes the order; otherwise 3 could land between the other thread's
    // blocks.
    other.join();
    dispatch::main().async([&] { order.push_back(3); });
    // Even a block queued from this thread waits for the loop; async() does not run it on the
    // spot.
    EXPECT_TRUE(order.empty());
    loop.runPending();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    // The global queue hands work back to the main queue, as the keyboard's word splitting does.
    dispatch::global(dispatch::QoS::Background).setDeterministic(true);
    dispatch::global(dispatch::QoS::Background).async([&] {
        dispatch::main().async([&] { order.push_back(4); });
    });
    // Blocks went in through the Background queue but are drained through global() without an
    // argument, so the test relies on both calls reaching the same queue.
    dispatch::global().drain();
    loop.runPending();
    EXPECT_EQ(order.back(), 4);
    dispatch::global().setDeterministic(false);
    loop.reset();
}

}  // namespace

// The one drain: every hop between the queues runs before it returns, whichever queue starts.
TEST(DrainAll, FollowsWorkAcrossTheQueuesUntilNothingIsLeft) {
    ns::RunLoop &loop = ns::RunLoop::main();
    loop.reset();
    loop.useManualClock();
    struct Case {
        const char *what;
        bool deterministicGlobal;
        // Queues the first hop; every hop logs its name.
        std::function<void(ns::OperationQueue &serial, std::vector<std::string> &log)> start;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
            {"main, then main again",
             true,
             [](ns::OperationQueue &, std::vector<std::string> &log) {
                 dispatch::main().async([&log] {
                     log.push_back("main");
                     dispatch::main().async([&log] { log.push_back("main again"); });
                 });
             },
             {"main", "main again"}},
            {"the suggestion path: serial, main, global, main",
             true,
             [](ns::OperationQueue &serial, std::vector<std::string> &log) {
                 serial.addOperation([&log] {
                     log.push_back("serial");
                     dispatch::main().async([&log] {
                         log.push_back("main");
                         dispatch::global().async([&log] {
                             log.push_back("global");
                             dispatch::main().async([&log] { log.push_back("main again"); });
                         });
                     });
                 });
             },
             {"serial", "main", "global", "main again"}},
            {"a threaded global queue is waited for",
             false,
             [](ns::OperationQueue &serial, std::vector<std::string> &log) {
                 dispatch::global().async([&log, &serial] {
                     log.push_back("global");
                     serial.addOperation([&log] {
                         log.push_back("serial");
                         dispatch::main().async([&log] { log.push_back("main"); });
                     });
                 });
             },
             {"global", "serial", "main"}},
            {"a main block that starts a timer due later leaves it waiting",
             true,
             [](ns::OperationQueue &, std::vector<std::string> &log) {
                 dispatch::main().async([&log] {
                     log.push_back("main");
                     ns::Timer::scheduled(0.05, false, [&log](ns::Timer &) { log.push_back("timer"); });
                 });
             },
             {"main"}},
    };
    for (const Case &c : cases) {
        dispatch::global().setDeterministic(c.deterministicGlobal);
        std::vector<std::string> log;
        {
            // drainAll() is not told about this queue, yet the serial hops are expected in the
            // log, so it has to find operation queues by itself.
            ns::OperationQueue serial;
            serial.setMaxConcurrentOperationCount(1);
            c.start(serial, log);
            EXPECT_GT(dispatch::drainAll(), 0) << c.what;
            EXPECT_EQ(log, c.expected) << c.what;
            // A result of 0 means there was nothing left to do. The timer in the last case does
            // not count as work, since it is not due.
            EXPECT_EQ(dispatch::drainAll(), 0) << c.what;
        }
        // Done while log still exists, because the timer left by the last case holds a reference
        // to it.
        loop.reset();
    }
    dispatch::global().setDeterministic(false);
}

TEST(DrainAll, WorkThatQueuesItselfForeverStopsAtTheRoundLimit) {
    ns::RunLoop &loop = ns::RunLoop::main();
    loop.reset();
    dispatch::global().setDeterministic(true);
    int hops = 0;
    bool stop = false;
    std::function<void()> hop = [&] {
        ++hops;
        // Goes through the global queue and back to main, so one round of drainAll() performs one
        // hop and the hop count equals the round limit.
        if (!stop) dispatch::global().async([&] { dispatch::main().async(hop); });
    };
    dispatch::main().async(hop);
    testing::internal::CaptureStderr();
    EXPECT_EQ(dispatch::drainAll(), dispatch::kDrainRoundLimit);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("stopped after"), std::string::npos);
    EXPECT_EQ(hops, dispatch::kDrainRoundLimit);
    // The chain is still queued after the limit and refers to locals of this test. With stop set,
    // one more drain lets it run out before they go away.
    stop = true;
    dispatch::drainAll();
    dispatch::global().setDeterministic(false);
    loop.reset();
}
