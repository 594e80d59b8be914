#pragma once
// Draws recorded frames on worker threads. Jobs are started in the order
// they came, each worker drawing with a renderer of its own whose buffers it
// reuses; finished pictures wait until their owner takes them. A picture
// depends on its recording alone, never on which worker drew it or when.
// The workers start with the first job; the destructor drops the jobs not
// started and waits for the others.

#include "SR_FrameRecording.h"

#include <QImage>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SR_FrameRenderPool
{
public:
    struct Result
    {
        std::uint64_t ticket = 0;
        std::shared_ptr<SR_FrameRecording const> recording;
        QImage image;
    };

    // At least one worker.
    explicit SR_FrameRenderPool(int workers = DefaultWorkerCount());
    ~SR_FrameRenderPool();
    SR_FrameRenderPool(SR_FrameRenderPool const&) = delete;
    SR_FrameRenderPool& operator=(SR_FrameRenderPool const&) = delete;

    // The machine's processors but the one of the GUI thread.
    static int DefaultWorkerCount();

    // Queues a recording; its ticket, or 0 (nothing queued) for none or one
    // that reads the model.
    std::uint64_t Submit(std::shared_ptr<SR_FrameRecording const> recording);
    // Drops the jobs no worker has started, which give no result; their
    // tickets.
    std::vector<std::uint64_t> CancelWaiting();
    // The pictures finished since the last call, in the order they finished.
    void TakeFinished(std::vector<Result>& out);
    // Until a picture is finished or ms have passed; whether one is.
    bool WaitForFinished(int ms);

    int GetWorkerCount() const { return m_workerCount; }
    // Jobs queued or being drawn.
    int GetPending() const;

private:
    struct Job
    {
        std::uint64_t ticket;
        std::shared_ptr<SR_FrameRecording const> recording;
    };
    void Work();

    int const m_workerCount;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_finishedSignal;
    std::deque<Job> m_waiting;
    std::vector<Result> m_finished;
    int m_running = 0;
    bool m_stopping = false;
    std::uint64_t m_nextTicket = 1;
    std::vector<std::thread> m_threads;
};
