#include "Platform/Dispatch/Dispatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Foundation/RunLoop.h"

namespace {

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
    EXPECT_EQ(queue.drain(), 4u);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "queued by first"}));
    EXPECT_EQ(queue.drain(), 0u);
}

TEST(ConcurrentQueue, ThreadedModeRunsEveryBlock) {
    std::atomic<int> ran{0};
    {
        dispatch::ConcurrentQueue queue(4);
        for (int i = 0; i < 100; ++i) queue.async([&] { ++ran; });
        queue.waitUntilIdle();
        EXPECT_EQ(ran.load(), 100);
        // Switching to deterministic mode and back: held blocks run once the workers are back.
        queue.setDeterministic(true);
        queue.async([&] { ++ran; });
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
    loop.reset();
    std::mutex mutex;
    std::vector<int> order;
    std::thread other([&] {
        for (int i = 0; i < 3; ++i) {
            dispatch::main().async([&, i] {
                std::lock_guard<std::mutex> lock(mutex);
                order.push_back(i);
            });
        }
    });
    other.join();
    dispatch::main().async([&] { order.push_back(3); });
    EXPECT_TRUE(order.empty());
    loop.runPending();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    // The global queue hands work back to the main queue, as the keyboard's word splitting does.
    dispatch::global(dispatch::QoS::Background).setDeterministic(true);
    dispatch::global(dispatch::QoS::Background).async([&] {
        dispatch::main().async([&] { order.push_back(4); });
    });
    dispatch::global().drain();
    loop.runPending();
    EXPECT_EQ(order.back(), 4);
    dispatch::global().setDeterministic(false);
    loop.reset();
}

}  // namespace
