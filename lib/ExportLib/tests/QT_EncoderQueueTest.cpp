// The queue of an export's encoding: jobs in order on one worker, at most
// the capacity waiting, the first failure thrown back and the rest dropped.

#include "QT_EncoderQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

TEST(QT_EncoderQueue, one_worker_runs_the_jobs_in_the_order_given_and_none_runs_the_caller_s)
{
    for (unsigned workers : {0u, 1u}) {
        SCOPED_TRACE(workers);
        std::vector<int> order;
        std::vector<std::thread::id> threads;
        {
            QT_EncoderQueue queue(workers, 2);
            for (int i = 0; i < 50; ++i)
                queue.Submit([&order, &threads, i] {
                    order.push_back(i);
                    threads.push_back(std::this_thread::get_id());
                });
            queue.Finish();
        }
        ASSERT_EQ(order.size(), 50u);
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
        EXPECT_EQ(threads.front() == std::this_thread::get_id(), workers == 0);
    }
}

TEST(QT_EncoderQueue, submitting_waits_while_the_capacity_is_taken)
{
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    std::atomic<int> submitted{0};
    QT_EncoderQueue queue(1, 2);
    std::thread feeder([&] {
        for (int i = 0; i < 5; ++i) {
            queue.Submit([&] {
                std::unique_lock<std::mutex> lock(mutex);
                released.wait(lock, [&] { return open; });
            });
            ++submitted;
        }
    });
    // One job held by the worker and two waiting: the fourth cannot go in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (submitted < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(submitted.load(), 3);
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
    }
    released.notify_all();
    feeder.join();
    queue.Finish();
    EXPECT_EQ(submitted.load(), 5);
}

TEST(QT_EncoderQueue, the_first_failure_is_thrown_back_and_later_jobs_are_dropped)
{
    for (unsigned workers : {0u, 1u, 3u}) {
        SCOPED_TRACE(workers);
        std::atomic<int> ran{0};
        QT_EncoderQueue queue(workers, 1);
        bool thrown = false;
        try {
            queue.Submit([] { throw std::runtime_error("disk full"); });
            for (int i = 0; i < 20; ++i)
                queue.Submit([&ran] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    ++ran;
                });
            queue.Finish();
        } catch (const std::runtime_error& failure) {
            thrown = std::string(failure.what()) == "disk full";
        }
        EXPECT_TRUE(thrown);
        // Jobs given after the failure was seen never run.
        EXPECT_LT(ran.load(), 20);
        // Run on the caller, a failure is the job's own; a worker's stays.
        if (workers > 0)
            EXPECT_THROW(queue.Finish(), std::runtime_error);
    }
}

TEST(QT_EncoderQueue, a_queue_left_early_drops_what_waits_and_keeps_its_workers_to_itself)
{
    std::atomic<int> ran{0};
    {
        QT_EncoderQueue queue(2, 8);
        for (int i = 0; i < 8; ++i)
            queue.Submit([&ran] {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                ++ran;
            });
    }
    // The workers are joined: nothing runs after the queue is gone.
    const int after = ran.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(ran.load(), after);
    EXPECT_LE(after, 8);
    EXPECT_GE(QT_EncoderQueue::ParallelWorkers(3), 1u);
    EXPECT_LE(QT_EncoderQueue::ParallelWorkers(3), 3u);
}
