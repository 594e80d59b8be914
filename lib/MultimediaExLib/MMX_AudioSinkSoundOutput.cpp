/*
 * Plays queued 16-bit stereo buffers by letting a QAudioSink pull them from a QIODevice, with a
 * clock as the silent fallback. Queue copies frames into the device, readData hands them to the
 * sink and marks used-up buffers finished, and TakeFinished reports their numbers. The sink lives
 * on the application's thread while other calls may come from elsewhere, so the device's lists and
 * the failure flag each have a mutex. The sink must be gone before the device it reads.
 */
#include "MMX_AudioSinkSoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <limits>

MMX_SoundOutputDevice::MMX_SoundOutputDevice()
{
    // Unbuffered: a buffer counts as taken only once the sink has it.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void MMX_SoundOutputDevice::Queue(int buffer, const std::int16_t* frames, unsigned long count)
{
    const auto* bytes = reinterpret_cast<const char*>(frames);
    // A frame is 4 bytes, two channels of 16 bits. Copying before the lock is taken keeps the
    // sink's reads from waiting on it, and the caller may reuse frames afterwards.
    Pending pending{buffer, std::vector<char>(bytes, bytes + count * 4)};
    std::lock_guard<std::mutex> guard(m_lock);
    m_pending.push_back(std::move(pending));
}

void MMX_SoundOutputDevice::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (const Pending& pending : m_pending)
        m_finished.push_back(pending.buffer);
    m_pending.clear();
}

void MMX_SoundOutputDevice::TakeFinished(std::vector<int>& buffers)
{
    buffers.clear();
    std::lock_guard<std::mutex> guard(m_lock);
    // The swap leaves m_finished empty, so an entry is reported only once.
    buffers.swap(m_finished);
}

bool MMX_SoundOutputDevice::IsEmpty() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_pending.empty();
}

qint64 MMX_SoundOutputDevice::bytesAvailable() const
{
    // Silence follows whatever is queued: there is always something to read.
    return std::numeric_limits<int>::max() + QIODevice::bytesAvailable();
}

qint64 MMX_SoundOutputDevice::readData(char* data, qint64 size)
{
    // Whole frames only, so that the channels never swap.
    size -= size % 4;
    qint64 written = 0;
    std::lock_guard<std::mutex> guard(m_lock);
    // A buffer may be spread over several reads; taken remembers how far it got. With 1000 bytes
    // left in the only buffer and 4096 asked for, 1000 are copied, the buffer is finished and the
    // other 3096 become zeros, which is silence in this format.
    while (written < size && !m_pending.empty()) {
        Pending& front = m_pending.front();
        const auto n =
            std::min<std::size_t>(front.bytes.size() - front.taken, static_cast<std::size_t>(size - written));
        std::memcpy(data + written, front.bytes.data() + front.taken, n);
        front.taken += n;
        written += static_cast<qint64>(n);
        if (front.taken == front.bytes.size()) {
            m_finished.push_back(front.buffer);
            m_pending.pop_front();
        }
    }
    std::memset(data + written, 0, static_cast<std::size_t>(size - written));
    return size;
}

MMX_AudioSinkSoundOutput* MMX_AudioSinkSoundOutput::Create(const QAudioDevice& device)
{
    QCoreApplication* application = QCoreApplication::instance();
    // The sink is driven by the event loop of the thread that makes it.
    if (device.isNull() || !application || QThread::currentThread() != application->thread())
        return nullptr;
    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return nullptr;
    std::unique_ptr<MMX_AudioSinkSoundOutput> output(new MMX_AudioSinkSoundOutput);
    output->m_device = std::make_unique<MMX_SoundOutputDevice>();
    // The application is the parent and may delete the sink before this object goes; m_sink then
    // turns null, which the destructor and Silence check for.
    auto* sink = new QAudioSink(device, format, application);
    // About a fifth of a second ahead of the speaker.
    sink->setBufferSize(4096 * 4);
    output->m_sink = sink;
    sink->start(output->m_device.get());
    if (sink->error() != QAudio::NoError) {
        // Deleted while output still holds the device. m_sink turns null, so the destructor finds
        // nothing to stop.
        delete sink;
        return nullptr;
    }
    MMX_AudioSinkSoundOutput* raw = output.get();
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [raw, sink](QAudio::State) {
        // An underrun is a passing shortage of data, so it does not switch playback to the clock.
        if (sink->error() != QAudio::NoError && sink->error() != QAudio::UnderrunError)
            raw->Fail();
    });
    return output.release();
}

MMX_AudioSinkSoundOutput::~MMX_AudioSinkSoundOutput()
{
    if (!m_sink)
        return;
    QAudioSink* sink = m_sink.data();
    // Cuts the link to Fail first, so that no state change during stop() reaches an object being
    // destroyed.
    QObject::disconnect(sink, nullptr, nullptr, nullptr);
    if (QThread::currentThread() == sink->thread()) {
        sink->stop();
        delete sink;
    } else {
        // The device goes with this object: the sink must stop reading it
        // first. Players are deleted on the GUI thread, so this is rare.
        QMetaObject::invokeMethod(
            sink,
            [sink] {
                sink->stop();
                delete sink;
            },
            Qt::BlockingQueuedConnection);
    }
}

void MMX_AudioSinkSoundOutput::Fail()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_failed = true;
    }
    // What the sink had not taken yet counts as played.
    m_device->Clear();
}

bool MMX_AudioSinkSoundOutput::HasFailed() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_failed;
}

void MMX_AudioSinkSoundOutput::Queue(int buffer, const std::int16_t* frames, unsigned long count)
{
    if (HasFailed())
        m_clock.Queue(buffer, frames, count);
    else
        m_device->Queue(buffer, frames, count);
}

void MMX_AudioSinkSoundOutput::Silence()
{
    // After a failure buffers may sit in the clock as well as in the device, so both are emptied
    // before the early return.
    m_clock.Silence();
    m_device->Clear();
    QAudioSink* sink = m_sink.data();
    if (!sink || HasFailed())
        return;
    // Drops what the sink holds and pulls again from the emptied device.
    MMX_SoundOutputDevice* device = m_device.get();
    // The sink is restarted on its own thread. A caller elsewhere posts this and returns before it
    // has run; Qt drops the posted call if the sink is deleted first.
    const auto restart = [sink, device] {
        sink->reset();
        sink->start(device);
    };
    if (QThread::currentThread() == sink->thread())
        restart();
    else
        QMetaObject::invokeMethod(sink, restart, Qt::QueuedConnection);
}

void MMX_AudioSinkSoundOutput::TakeFinished(std::vector<int>& buffers)
{
    // Comes first because it clears buffers; the clock's numbers are gathered apart and appended.
    m_device->TakeFinished(buffers);
    std::vector<int> clocked;
    m_clock.TakeFinished(clocked);
    buffers.insert(buffers.end(), clocked.begin(), clocked.end());
}

std::uint64_t MMX_AudioSinkSoundOutput::Now() const
{
    return m_clock.Now();
}

MMX_SoundOutput* MMX_SoundOutput::CreateDefault()
{
    // Create also returns null off the application's thread, so a call from there gets the silent
    // clock even when a sound device exists. Either way the new object passes to the caller.
    if (MMX_SoundOutput* output = MMX_AudioSinkSoundOutput::Create(QMediaDevices::defaultAudioOutput()))
        return output;
    return new MMX_ClockSoundOutput;
}
