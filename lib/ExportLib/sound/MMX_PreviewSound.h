#pragma once
// The sound track of a movie in the preview player, played through a sound
// player at the movie's volume (8.8 fixed point, 256 full, negative muted).
// Without a sound device the player's silent clock runs in its place.

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class MMX_SoundOutput;
class MMX_SoundPlayer;

class MMX_PreviewSound
{
public:
    // Null when the file's sound cannot be read or decoded; the preview then
    // stays silent.
    static std::unique_ptr<MMX_PreviewSound> Open(const QString& path);
    ~MMX_PreviewSound();
    MMX_PreviewSound(const MMX_PreviewSound&) = delete;
    MMX_PreviewSound& operator=(const MMX_PreviewSound&) = delete;

    // Plays from that point of the sound, restarting when already playing.
    void Play(float seconds);
    void Stop();
    bool IsPlaying() const;
    // Where the last Play started, in seconds.
    float GetStartTime() const { return m_startTime; }
    // Seconds into the sound while playing, -1 otherwise.
    float GetCurrentPlayTime() const;

    void SetVolume(short volume);
    short GetVolume() const { return m_volume->load(); }

    // The output of the players opened from here on; the default output
    // when empty. For tests.
    static void SetOutputFactory(std::function<MMX_SoundOutput*()> factory);

private:
    MMX_PreviewSound() = default;

    std::unique_ptr<MMX_SoundPlayer> m_player;
    // Shared with the iterator, which scales on the player's thread.
    std::shared_ptr<std::atomic<short>> m_volume = std::make_shared<std::atomic<short>>(short(256));
    float m_startTime = 0.0f;
};
