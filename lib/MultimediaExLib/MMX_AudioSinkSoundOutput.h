#pragma once
// A player's buffers sent to the computer's sound device through Qt
// Multimedia's QAudioSink, which pulls them from a device of our own. A
// buffer is finished once the sink has taken it. Without a sound device, or
// when the sink fails, playback goes on silently on the clock.

#include "MMX_SoundOutput.h"

#include <QIODevice>
#include <QPointer>

#include <memory>

class QAudioDevice;
class QAudioSink;

// What the sink reads: the queued buffers in order, then silence, so the
// sink never runs dry and stops.
class MMX_SoundOutputDevice : public QIODevice
{
    Q_OBJECT
public:
    MMX_SoundOutputDevice();

    void Queue(int buffer, const std::int16_t* frames, unsigned long count);
    // Drops what is queued; the buffers count as finished.
    void Clear();
    void TakeFinished(std::vector<int>& buffers);
    bool IsEmpty() const;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    struct Pending
    {
        int buffer;
        std::vector<char> bytes;
        std::size_t taken = 0;
    };
    mutable std::mutex m_lock;
    std::deque<Pending> m_pending;
    std::vector<int> m_finished;
};

class MMX_AudioSinkSoundOutput : public MMX_SoundOutput
{
public:
    // An output on the device, or null when it cannot play the player's
    // format (22050 Hz 16-bit stereo) or fails to start. On the GUI thread.
    static MMX_AudioSinkSoundOutput* Create(const QAudioDevice& device);
    ~MMX_AudioSinkSoundOutput() override;

    void Queue(int buffer, const std::int16_t* frames, unsigned long count) override;
    void Silence() override;
    void TakeFinished(std::vector<int>& buffers) override;
    std::uint64_t Now() const override;

    bool HasFailed() const;

private:
    MMX_AudioSinkSoundOutput() = default;
    // Called on the sink's thread when it stops with an error.
    void Fail();

    std::unique_ptr<MMX_SoundOutputDevice> m_device;
    QPointer<QAudioSink> m_sink;
    MMX_ClockSoundOutput m_clock;
    mutable std::mutex m_lock;
    bool m_failed = false;
};
