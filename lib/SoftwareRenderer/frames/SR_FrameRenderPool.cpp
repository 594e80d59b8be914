/*
 * Hands jobs from a queue to worker threads and gathers their pictures, all under one mutex that
 * is released only while a picture is drawn. Submit queues a job and wakes a worker, Work draws
 * it, and TakeFinished empties the results. Tickets tie a result to its Submit call.
 */
#include "SR_FrameRenderPool.h"

#include "SR_BitMapRenderer.h"

#include <algorithm>
#include <chrono>

SR_FrameRenderPool::SR_FrameRenderPool(int workers) : m_workerCount(std::max(1, workers)) {}

SR_FrameRenderPool::~SR_FrameRenderPool()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Set under the lock, so a worker about to sleep cannot miss it. Workers in the middle of
        // a drawing see it when they come back to wait.
        m_stopping = true;
        m_waiting.clear();
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

int SR_FrameRenderPool::DefaultWorkerCount()
{
    int const processors = static_cast<int>(std::thread::hardware_concurrency());
    // The processor count may be reported as 0, which gives 1 worker; 8 gives 7.
    return std::max(1, processors - 1);
}

std::uint64_t SR_FrameRenderPool::Submit(std::shared_ptr<SR_FrameRecording const> recording)
{
    std::uint64_t ticket = 0;
    // Real tickets start at 1, so 0 can stand for nothing queued.
    if (!recording || recording->readsModel)
        return ticket;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        ticket = m_nextTicket++;
        m_waiting.push_back({ticket, std::move(recording)});
        // The new threads block on the lock held here until the job is in place and Submit lets
        // go.
        if (m_threads.empty())
            for (int i = 0; i < m_workerCount; ++i)
                m_threads.emplace_back([this] { Work(); });
    }
    m_wake.notify_one();
    return ticket;
}

std::vector<std::uint64_t> SR_FrameRenderPool::CancelWaiting()
{
    std::vector<std::uint64_t> tickets;
    std::lock_guard<std::mutex> guard(m_lock);
    for (Job const& job : m_waiting)
        tickets.push_back(job.ticket);
    m_waiting.clear();
    return tickets;
}

void SR_FrameRenderPool::TakeFinished(std::vector<Result>& out)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (Result& result : m_finished)
        out.push_back(std::move(result));
    m_finished.clear();
}

bool SR_FrameRenderPool::WaitForFinished(int ms)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // The condition is tested before sleeping and after each wake, so an earlier finish or a stray
    // wake does no harm. The result stays in the list.
    return m_finishedSignal.wait_for(lock, std::chrono::milliseconds(ms),
                                     [this] { return !m_finished.empty(); });
}

int SR_FrameRenderPool::GetPending() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Finished pictures not yet taken are not counted.
    return static_cast<int>(m_waiting.size()) + m_running;
}

void SR_FrameRenderPool::Work()
{
    std::unique_ptr<SR_BitMapRenderer> renderer;
    SR_FrameRecording::Settings made;
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        if (m_stopping)
            return;
        Job job = std::move(m_waiting.front());
        m_waiting.pop_front();
        ++m_running;
        lock.unlock();
        SR_FrameRecording::Settings switches = job.recording->settings;
        // Size and background do not affect how a renderer is made, so they are blanked and a mere
        // change of size keeps the renderer and its buffers.
        switches.width = switches.height = 0;
        switches.background = VS_RGBA(0, 0, 0, 0);
        // The null test matters for the first job, whose switches may equal the defaults in made.
        if (!renderer || !(switches == made)) {
            renderer = job.recording->MakeRenderer();
            made = switches;
        }
        QImage image = job.recording->Render(*renderer);
        lock.lock();
        // Done under the same lock as adding the result, so no other thread sees the job as
        // neither pending nor finished.
        --m_running;
        m_finished.push_back({job.ticket, std::move(job.recording), std::move(image)});
        m_finishedSignal.notify_all();
    }
}
