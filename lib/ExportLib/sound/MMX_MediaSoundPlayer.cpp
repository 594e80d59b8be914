/*
 * Plays the sound of a linked media for the selected cells. PlayMedia goes from the cell position
 * to the media link, its sequence and the media's own cells, mixes the sounds found there and
 * starts a player. A timer then polls the play time and calls StopMedia at the stop time. A
 * non-null m_player is what marks playback as running.
 */
#include "MMX_MediaSoundPlayer.h"

#include "AS_CollectSound.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_MediaObj.h"
#include "AS_MediaSequence.h"
#include "MMX_SoundMixer.h"
#include "MMX_SoundPlayer.h"

// The timer is a child of this object, so Qt deletes it.
MMX_MediaSoundPlayer::MMX_MediaSoundPlayer(AS_CellIterator position)
    : m_timer(new QTimer(this)), m_position(std::move(position))
{
    connect(m_timer, &QTimer::timeout, this, &MMX_MediaSoundPlayer::OnTimeout);
}

MMX_MediaSoundPlayer::~MMX_MediaSoundPlayer() = default;

float MMX_MediaSoundPlayer::GetCurrentPlayTime() const
{
    return m_player ? m_player->GetCurrentPlayTime() : -1.0f;
}

void MMX_MediaSoundPlayer::PlayMedia(int frameRate)
{
    // The rate is a divisor further down, so values below 1 are refused.
    if (m_player || frameRate < 1)
        return;
    const AS_MediaLinkLevelObj* link = m_position.GetCurrentMediaLinkLevelPtr();
    if (!link)
        return;
    const AS_MediaSequence* sequence = link->GetMediaSequenceUnderSeq(m_position.GetCurrentFrame(), 1);
    if (!sequence || !sequence->GetMediaObj())
        return;
    try {
        AS_CellIterator cells;
        if (!sequence->GetMediaObj()->GetCellIterator(cells))
            return;
        cells.BeginVisibleFullIteration(true);
        m_sounds.clear();
        AS_CollectSound(cells, false, true, m_sounds, 0);
        if (m_sounds.empty())
            return;
        // Frames of the media's own scene, where its sound plays: the
        // sequence may show the media from a later frame on. One cell plays
        // to the sequence's end, a range to the end of its last frame.
        const int top = sequence->GetFrameInMediaObj(m_position.GetTopFrame());
        const int bottom = m_position.IsOneCellSelection()
                               ? sequence->GetFrameInMediaObj(static_cast<int>(sequence->GetStop()))
                               : sequence->GetFrameInMediaObj(m_position.GetBottomFrame() + 1);
        auto mixer =
            std::make_unique<MMX_SoundTrackDataIterator>(true, MMX_SoundPlayer::kRate, 16, 2, frameRate);
        mixer->AddBuffers(m_sounds);
        // After release() nothing here deletes the mixer; that is up to the player.
        std::unique_ptr<MMX_SoundPlayer> player(MMX_SoundPlayer::CreateSoundPlayer(mixer.release()));
        // At 24 frames a second, media frames 12 to 36 play from 0.5 to 1.5 seconds.
        m_stopTime = static_cast<float>(bottom) / static_cast<float>(frameRate);
        player->Seek(static_cast<float>(top) / static_cast<float>(frameRate));
        player->Play();
        // Stored once playback has started, so a failure before this point leaves IsPlaying false
        // and the local pointer cleans up.
        m_player = std::move(player);
        m_timer->start(50);
    } catch (...) {
        m_player.reset();
    }
}

// A negative time counts as the end too. As the time is polled every 50 ms, the sound can run
// slightly past the stop time.
void MMX_MediaSoundPlayer::OnTimeout()
{
    if (!m_player)
        return;
    const float time = m_player->GetCurrentPlayTime();
    if (time < 0.0f || time >= m_stopTime)
        StopMedia();
}

// Can be called when nothing plays; both steps then have no effect.
void MMX_MediaSoundPlayer::StopMedia()
{
    m_timer->stop();
    // Deleting the player stops it and joins its thread.
    m_player.reset();
}
