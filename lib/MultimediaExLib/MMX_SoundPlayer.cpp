#include "MMX_SoundPlayer.h"

#include "MMX_SoundBuffer.h"
#include "MMX_SoundBufferDataIterator.h"
#include "MMX_SoundPlayerCarbon.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <limits>
#include <memory>

std::map<MMX_SoundBuffer*, MMX_SoundPlayer::Entry> MMX_SoundPlayer::s_freePlayerList;
std::mutex MMX_SoundPlayer::s_freePlayerListMutex;
std::uint64_t MMX_SoundPlayer::s_nextGeneration = 1;

MMX_SoundPlayer::MMX_SoundPlayer(MMX_SoundDataIteratorInterface* iterator) : m_iterator(iterator) {}

MMX_SoundPlayer::~MMX_SoundPlayer()
{
    delete m_iterator;
}

MMX_SoundPlayer* MMX_SoundPlayer::CreateSoundPlayer(MMX_SoundDataIteratorInterface* iterator)
{
    return CreateSoundPlayer(iterator, nullptr);
}

MMX_SoundPlayer* MMX_SoundPlayer::CreateSoundPlayer(MMX_SoundDataIteratorInterface* iterator,
                                                    MMX_SoundOutput* output)
{
    std::unique_ptr<MMX_SoundPlayer> player(new MMX_SoundPlayerCarbon(iterator, output));
    iterator->Begin(kRate, 16, 2);
    player->Init_impl();
    return player.release();
}

void MMX_SoundPlayer::Seek(float seconds)
{
    if (IsPlaying_impl())
        return;
    std::lock_guard<std::mutex> guard(m_fillLock);
    m_iterator->Seek(seconds);
    m_startTime = seconds;
}

float MMX_SoundPlayer::GetCurrentPlayTime() const
{
    if (!IsPlaying_impl())
        return -1.0f;
    const auto rate = static_cast<float>(m_iterator->GetOutputRate());
    return m_startTime + static_cast<float>(GetCurrentSample_impl()) / rate;
}

void MMX_SoundPlayer::StartFrameMode()
{
    m_lastFrame = std::numeric_limits<int>::min();
    StartFrameMode_impl();
}

void MMX_SoundPlayer::DoFrameMode(int frame, float frameRate)
{
    if (frameRate <= 0.0f)
        return;
    const auto rate = static_cast<float>(m_iterator->GetOutputRate());
    unsigned long got = 0;
    {
        // Released before the output is handed the frames: the streaming
        // thread takes the player's lock first, then this one.
        std::lock_guard<std::mutex> guard(m_fillLock);
        if (m_lastFrame == std::numeric_limits<int>::min() || frame != m_lastFrame + 1) {
            const float at = static_cast<float>(frame) / frameRate * rate;
            m_iterator->Seek(at > 0.0f ? static_cast<unsigned long>(at) : 0ul);
        }
        m_lastFrame = frame;
        const auto n = static_cast<unsigned long>(rate / frameRate);
        const unsigned long channels = m_iterator->GetOutputChannels();
        if (m_frameBuffer.size() < n * channels)
            m_frameBuffer.assign(n * channels, 0);
        got = n;
        if (!m_iterator->FillNextBuffer(m_frameBuffer.data(), got))
            got = 0;
    }
    if (got > 0)
        DoFrameMode_impl(frame, m_frameBuffer.data(), got);
}

void MMX_SoundPlayer::FillNextPlayerBuffer(void* buffer, unsigned long& frames)
{
    std::lock_guard<std::mutex> guard(m_fillLock);
    const unsigned long want = frames;
    const unsigned long frameSize = m_iterator->GetOutputChannels() * (m_iterator->GetOutputBits() / 8);
    frames = 0;
    // A source may deliver less than asked before its end.
    while (frames < want) {
        unsigned long got = want - frames;
        if (!m_iterator->FillNextBuffer(static_cast<unsigned char*>(buffer) + frames * frameSize, got) ||
            got == 0)
            break;
        frames += got;
    }
}

void MMX_SoundPlayer::NotifSoundStopped()
{
    // Called on the streaming thread: the player is deleted on the GUI thread,
    // found by its generation so that a newer player at the same address is
    // never taken for it.
    const std::uint64_t generation = m_generation;
    QCoreApplication* application = QCoreApplication::instance();
    if (generation == 0 || !application)
        return;
    QMetaObject::invokeMethod(
        application,
        [generation] {
            MMX_SoundPlayer* ended = nullptr;
            {
                std::lock_guard<std::mutex> guard(s_freePlayerListMutex);
                for (auto at = s_freePlayerList.begin(); at != s_freePlayerList.end(); ++at) {
                    if (at->second.generation == generation) {
                        ended = at->second.player;
                        s_freePlayerList.erase(at);
                        break;
                    }
                }
            }
            delete ended;
        },
        Qt::QueuedConnection);
}

void MMX_SoundPlayer::PlayerStart(MMX_SoundBuffer* clip, int frames, int frameRate, float seconds)
{
    if (!clip)
        return;
    MMX_SoundPlayer* player = nullptr;
    try {
        std::lock_guard<std::mutex> guard(s_freePlayerListMutex);
        if (s_freePlayerList.count(clip))
            return;
        MMX_SoundBufferDesc desc = clip->GetProperties();
        if (frames != -1)
            desc.stop = desc.start + static_cast<std::uint32_t>(frames);
        auto iterator = std::make_unique<MMX_SoundBufferDataIterator>(clip->GetSoundData(), desc, frameRate);
        player = CreateSoundPlayer(iterator.get());
        iterator.release();
        player->m_generation = s_nextGeneration++;
        s_freePlayerList[clip] = {player, player->m_generation};
    } catch (...) {
        return;
    }
    player->Seek(seconds);
    player->Play();
}

void MMX_SoundPlayer::PlayerStop(MMX_SoundBuffer* clip)
{
    MMX_SoundPlayer* player = nullptr;
    {
        std::lock_guard<std::mutex> guard(s_freePlayerListMutex);
        const auto at = s_freePlayerList.find(clip);
        if (at == s_freePlayerList.end())
            return;
        player = at->second.player;
        s_freePlayerList.erase(at);
    }
    delete player;
}

bool MMX_SoundPlayer::PlayerIsPlaying(MMX_SoundBuffer* clip)
{
    std::lock_guard<std::mutex> guard(s_freePlayerListMutex);
    const auto at = s_freePlayerList.find(clip);
    return at != s_freePlayerList.end() && at->second.player->IsPlaying();
}

void MMX_SoundPlayer::PlayerStopAll()
{
    for (;;) {
        MMX_SoundPlayer* player = nullptr;
        {
            std::lock_guard<std::mutex> guard(s_freePlayerListMutex);
            if (s_freePlayerList.empty())
                return;
            player = s_freePlayerList.begin()->second.player;
            s_freePlayerList.erase(s_freePlayerList.begin());
        }
        delete player;
    }
}
