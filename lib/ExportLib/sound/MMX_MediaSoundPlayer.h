#pragma once
// Plays the sound of the media link under the current cell for the dope
// sheet: from the top of the selection to its bottom, or to the end of the
// media's sequence when one cell is selected, then stops by itself.

#include "AS_CellIterator.h"
#include "AS_SoundCol.h"

#include <QObject>
#include <QTimer>

#include <memory>

class MMX_SoundPlayer;

class MMX_MediaSoundPlayer : public QObject
{
    Q_OBJECT
public:
    explicit MMX_MediaSoundPlayer(AS_CellIterator position);
    ~MMX_MediaSoundPlayer() override;

    // Nothing while playing, without a media link and sequence at the
    // position, or when the media has no sound; failures leave it silent.
    void PlayMedia(int frameRate);
    void StopMedia();

    bool IsPlaying() const { return m_player != nullptr; }
    // Seconds into the media's sound, -1 when not playing.
    float GetCurrentPlayTime() const;
    float GetStopTime() const { return m_stopTime; }

private Q_SLOTS:
    void OnTimeout();

private:
    AS_SoundCol m_sounds;
    std::unique_ptr<MMX_SoundPlayer> m_player;
    float m_stopTime = 0.0f;
    QTimer* m_timer;
    AS_CellIterator m_position;
};
