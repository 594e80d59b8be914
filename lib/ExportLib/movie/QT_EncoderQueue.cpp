/*
 * Producers, workers and Finish share one mutex-guarded state and a single condition variable, so
 * state changes wake all waiters and each tests its own condition again. Work takes a job under
 * the lock, runs it unlocked and counts it in m_running, by which Finish knows that an empty deque
 * is not yet the end. The first exception is kept in m_failure and rethrown on the submitting
 * thread.
 */
#include "QT_EncoderQueue.h"

#include <QThread>

#include <algorithm>

QT_EncoderQueue::QT_EncoderQueue(unsigned workers, std::size_t capacity)
    : m_capacity(std::max<std::size_t>(capacity, 1))
{
    m_workers.reserve(workers);
    // A worker may start before the constructor returns; the members it uses are declared before
    // m_workers and so exist already.
    for (unsigned i = 0; i < workers; ++i)
        m_workers.emplace_back([this] { Work(); });
}

QT_EncoderQueue::~QT_EncoderQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void QT_EncoderQueue::Submit(std::function<void()> job)
{
    if (m_workers.empty()) {
        job();
        return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_failure || m_jobs.size() < m_capacity; });
    RethrowFailure();
    m_jobs.push_back(std::move(job));
    lock.unlock();
    m_changed.notify_all();
}

void QT_EncoderQueue::Finish()
{
    if (m_workers.empty())
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_failure || (m_jobs.empty() && m_running == 0); });
    RethrowFailure();
}

unsigned QT_EncoderQueue::ParallelWorkers(unsigned most)
{
    // The processors this process may run on, not all the machine's.
    const auto cores = static_cast<unsigned>(std::max(QThread::idealThreadCount(), 1));
    // With 8 cores and most = 3, 7 is clamped to 3; one core still gives 1.
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, std::max(most, 1u));
}

// Call with m_mutex held. The failure is not cleared, so each later call throws it again.
void QT_EncoderQueue::RethrowFailure()
{
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void QT_EncoderQueue::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping)
            return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        ++m_running;
        lock.unlock();
        m_changed.notify_all();
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        job = nullptr; // what the job holds goes before the queue says it is done
        lock.lock();
        --m_running;
        if (failure && !m_failure) {
            m_failure = failure;
            m_jobs.clear();
        }
        m_changed.notify_all();
    }
}
