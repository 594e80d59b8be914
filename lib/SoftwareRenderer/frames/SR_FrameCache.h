#pragma once
// Pictures of numbered frames, each kept with the recording it shows and
// drawn from it by a pool of workers. Frames whose recordings are equal (a
// drawing held, a cycle) share one picture, or one job while it is drawn.
// The pictures keep within a budget in bytes: room is made by dropping those
// a run of frames played in order needs last. GUI thread only; the workers
// see nothing but the recordings given them.

#include "SR_FrameRecording.h"
#include "SR_FrameRenderPool.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

class SR_FrameCache
{
public:
    // Frames played from start to end, round again from the start when
    // looping.
    struct Order
    {
        int start = 0;
        int end = 0;
        bool loop = false;
    };

    explicit SR_FrameCache(std::size_t budget, int workers = SR_FrameRenderPool::DefaultWorkerCount());
    ~SR_FrameCache();
    SR_FrameCache(SR_FrameCache const&) = delete;
    SR_FrameCache& operator=(SR_FrameCache const&) = delete;

    // The frame shows the recording from now on: it shares the picture or
    // the job of a frame that looks the same, is left to the caller (the
    // recording reads the model) or is queued to be drawn, which a recording
    // without its geometry cannot be (the frame is then forgotten). Whether
    // it can be shown now: its picture is there, or the caller draws it.
    bool Assign(int frame, std::shared_ptr<SR_FrameRecording const> recording);
    // Whether the frame is kept, drawn or being drawn, as the recording.
    bool Shows(int frame, SR_FrameRecording const& recording) const;
    bool Has(int frame) const { return m_frames.count(frame) != 0; }
    bool IsPending(int frame) const;
    // The frame's picture; none while it is drawn or when left to the caller.
    QImage const* GetPicture(int frame) const;
    void Forget(int frame);
    // Takes the pictures the workers finished.
    void Collect();
    // Room for one more picture of the bytes, for the frame: drops the kept
    // pictures needed after it, counted from the play head; false when each
    // one is needed sooner.
    bool MakeRoom(int frame, std::size_t bytes, int playHead, Order const& order);
    // Frames until a run from the play head shows the frame again; beyond
    // every frame of the run for frames outside it.
    static int Distance(int frame, int playHead, Order const& order);
    // Drops the frames whose jobs no worker has started.
    void CancelWaiting();
    void Clear();

    void SetBudget(std::size_t bytes) { m_budget = bytes; }
    std::size_t GetBudget() const { return m_budget; }
    // The pictures kept (each shared one once), those being drawn and the
    // recordings.
    std::size_t GetBytes() const;
    // Workers drawing; frames being drawn are dropped when the count
    // changes.
    void SetWorkerCount(int workers);
    int GetWorkerCount() const { return m_workers; }
    // Jobs queued or being drawn.
    int GetJobs() const { return m_pool ? m_pool->GetPending() : 0; }
    int GetPictureCount() const;
    // Frames waiting for their picture.
    int GetPendingCount() const { return static_cast<int>(m_framesOfTicket.size()); }
    long GetPicturesDrawn() const { return m_drawn; }
    // Counts the changes of what is kept or queued.
    std::uint64_t GetChanges() const { return m_changes; }
    // Until a worker finishes a picture or ms pass; false when none is
    // being drawn.
    bool WaitForPicture(int ms);

private:
    struct Entry
    {
        std::shared_ptr<SR_FrameRecording const> recording;
        std::size_t hash = 0;
        QImage picture;
        std::uint64_t ticket = 0;
    };

    Entry const* FindAlike(SR_FrameRecording const& recording, std::size_t hash) const;
    SR_FrameRenderPool& Pool();

    std::map<int, Entry> m_frames;
    std::unordered_multimap<std::size_t, int> m_framesOfHash;     // lookup only, never ordered
    std::unordered_multimap<std::uint64_t, int> m_framesOfTicket; // lookup only, never ordered
    std::unique_ptr<SR_FrameRenderPool> m_pool;
    int m_workers;
    std::size_t m_budget;
    long m_drawn = 0;
    std::uint64_t m_changes = 0;
    // GetBytes's count, as of a change count.
    mutable std::size_t m_bytes = 0;
    mutable std::uint64_t m_bytesCounted = UINT64_MAX;
};
