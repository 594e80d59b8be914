#pragma once
// Where a player's buffers go: they play in order, each finished one is
// reported, and everything queued can be dropped at once. Without a sound
// device the default output plays silently on the host clock, so playback
// runs its course and never fails.

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

class MMX_SoundOutput
{
public:
    // The computer's sound device through Qt Multimedia, or without one the
    // silent clock output. Made on the GUI thread.
    static MMX_SoundOutput* CreateDefault();

    virtual ~MMX_SoundOutput() = default;
    // count stereo 16-bit frames at 22050 Hz, played after those queued.
    virtual void Queue(int buffer, const std::int16_t* frames, unsigned long count) = 0;
    // Drops what is queued.
    virtual void Silence() = 0;
    // The buffers finished since the last call, in order.
    virtual void TakeFinished(std::vector<int>& buffers) = 0;
    // When the last buffer the last TakeFinished gave finished, on the
    // output's clock; now for outputs that cannot tell.
    virtual std::uint64_t LastFinishedAt() const { return Now(); }
    // Nanoseconds on the output's clock.
    virtual std::uint64_t Now() const = 0;
};

// Plays queued buffers for their duration on a clock, silently.
class MMX_ClockSoundOutput : public MMX_SoundOutput
{
public:
    void Queue(int buffer, const std::int16_t* frames, unsigned long count) override;
    void Silence() override;
    void TakeFinished(std::vector<int>& buffers) override;
    // The end it was played to.
    std::uint64_t LastFinishedAt() const override;
    // steady_clock.
    std::uint64_t Now() const override;

protected:
    // What the output is handed, for outputs that keep it.
    virtual void Played(const std::int16_t* frames, unsigned long count);

private:
    struct Scheduled
    {
        int buffer;
        std::uint64_t end;
    };
    mutable std::mutex m_lock;
    std::deque<Scheduled> m_queue;
    std::uint64_t m_end = 0;
    std::uint64_t m_lastFinished = 0;
};
