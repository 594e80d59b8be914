#pragma once
// The encoding side of an export, run beside the rendering: jobs go to
// worker threads while the caller renders the next frames. With one worker
// the jobs run in the order given (an encoder and its file see the same
// calls as a serial export); with more they may run side by side (each
// writes a file of its own). At most `capacity` jobs wait: Submit blocks
// until one is taken, so the frames in flight stay bounded. The first job
// that throws stops the queue: later jobs are dropped, and the failure is
// thrown again by the next Submit or by Finish. The destructor drops what
// still waits and joins the workers; the model is never touched from them.
// With no workers, Submit runs each job at once on the calling thread.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class QT_EncoderQueue
{
public:
    QT_EncoderQueue(unsigned workers, std::size_t capacity);
    ~QT_EncoderQueue();
    QT_EncoderQueue(const QT_EncoderQueue&) = delete;
    QT_EncoderQueue& operator=(const QT_EncoderQueue&) = delete;

    void Submit(std::function<void()> job);
    // Waits for every job given so far; throws the first failure.
    void Finish();

    // The workers an export of independent files can keep busy beside the
    // rendering thread, at least one.
    static unsigned ParallelWorkers(unsigned most);

private:
    void Work();
    void RethrowFailure();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    std::size_t m_capacity;
    std::size_t m_running = 0;
    bool m_stopping = false;
    std::exception_ptr m_failure;
    std::vector<std::thread> m_workers;
};
