#pragma once
// The player over a sound output: two buffers of 8192 frames alternate, one
// playing while the streaming thread refills the other. The player owns its
// thread and joins it before it goes.

#include "MMX_SoundPlayer.h"

#include <array>
#include <condition_variable>
#include <memory>
#include <thread>
#include <vector>

class MMX_SoundPlayerCarbon : public MMX_SoundPlayer
{
public:
    static constexpr unsigned long kBufferFrames = 8192;

    MMX_SoundPlayerCarbon(MMX_SoundDataIteratorInterface* iterator, MMX_SoundOutput* output);
    ~MMX_SoundPlayerCarbon() override;

protected:
    void Init_impl() override;
    void Play_impl() override;
    void Stop_impl() override;
    bool IsPlaying_impl() const override;
    unsigned long GetCurrentSample_impl() const override;
    void StartFrameMode_impl() override;
    void StopFrameMode_impl() override;
    void DoFrameMode_impl(int frame, const void* frames, unsigned long count) override;

private:
    enum State { kIdle = 0, kPlaying = 1, kStopping = 2 };

    // Under the lock: false when the source gave nothing.
    bool FillAndPlaySoundBuffer(int buffer);
    void StreamingThreadFunc();
    void JoinEndedThread();

    std::unique_ptr<MMX_SoundOutput> m_output;
    mutable std::mutex m_lock;
    std::condition_variable m_condition;
    std::array<std::vector<std::int16_t>, 2> m_buffers;
    std::array<bool, 2> m_queued{};
    std::array<bool, 2> m_last{};
    std::uint64_t m_startNanos = 0;
    // When the last buffer the output reported finished.
    std::uint64_t m_lastFinishedAt = 0;
    std::uint32_t m_framesPlayed = 0;
    State m_state = kIdle;
    bool m_frameMode = false;
    std::int64_t m_lastFrameShown = -1;
    std::thread m_thread;
};
