/*
 * Checks a queue that takes callbacks from one thread and runs them on the thread that calls
 * deliver(). The cases post before delivering, post during delivery and post from inside a
 * callback. deliver() returns how many it ran, which is compared with pending() and with counters
 * that the callbacks raise themselves.
 */
#include "ads/NotificationQueue.h"

#include <gtest/gtest.h>

#include "AllocationCounter.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(NotificationQueue, PostedFromAnotherThreadRunsOnlyInDeliverOnTheCallingThread)
{
    ads::NotificationQueue queue;
    std::vector<std::thread::id> ranOn;
    std::vector<int> order;
    std::thread poster([&] {
        for (int i = 0; i < 50; ++i) {
            queue.post([&, i] {
                ranOn.push_back(std::this_thread::get_id());
                order.push_back(i);
            });
        }
    });
    // Joining first means all 50 callbacks are waiting, and ranOn and order are read with no other
    // thread running.
    poster.join();

    EXPECT_TRUE(ranOn.empty());
    EXPECT_EQ(queue.pending(), 50u);

    EXPECT_EQ(queue.deliver(), 50u);
    ASSERT_EQ(ranOn.size(), 50u);
    for (std::size_t i = 0; i < ranOn.size(); ++i) {
        EXPECT_EQ(ranOn[i], std::this_thread::get_id());
        EXPECT_EQ(order[i], static_cast<int>(i));
    }
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(NotificationQueue, AFrameThatPostsAndDeliversAllocatesNothingOnceTheListsHaveGrown)
{
    // The ads' timers post a few notifications and the host delivers them every frame.
    ads::NotificationQueue queue;
    int ran = 0;
    const auto frame = [&] {
        for (int i = 0; i < 4; ++i) queue.post([&ran] { ++ran; });
        return queue.deliver();
    };
    // Two frames go uncounted so that storage can grow; they give 8 of the 20 runs expected below,
    // the three counted frames 12.
    frame();
    frame();
    AllocationCounter::start();
    std::size_t delivered = 0;
    for (int i = 0; i < 3; ++i) delivered += frame();
    const long allocations = AllocationCounter::stop();
    EXPECT_EQ(delivered, 12u);
    EXPECT_EQ(ran, 20);
    EXPECT_EQ(allocations, 0);
}

TEST(NotificationQueue, NothingIsLostWhilePostingAndDeliveringOverlap)
{
    ads::NotificationQueue queue;
    const int count = 5000;
    int ran = 0;
    std::atomic<bool> offMainThread{false};
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread poster([&] {
        for (int i = 0; i < count; ++i) {
            queue.post([&] {
                ++ran;
                if (std::this_thread::get_id() != mainThread) {
                    offMainThread = true;
                }
            });
        }
    });
    while (ran < count) {
        queue.deliver();
    }
    poster.join();
    // Ran has already reached count here, so anything queued twice would still run now and push it
    // past 5000.
    queue.deliver();

    EXPECT_EQ(ran, count);
    EXPECT_FALSE(offMainThread);
}

TEST(NotificationQueue, WhatANotificationPostsWaitsForTheNextDelivery)
{
    ads::NotificationQueue queue;
    int second = 0;
    // The outer callback posts while deliver() is running, and that call must still report 1.
    queue.post([&] { queue.post([&] { ++second; }); });

    EXPECT_EQ(queue.deliver(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(queue.deliver(), 1u);
    EXPECT_EQ(second, 1);
}

} // namespace
