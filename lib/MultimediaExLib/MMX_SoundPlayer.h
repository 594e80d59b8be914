#pragma once
// Plays one sample iterator on the sound output, 22050 Hz 16-bit stereo,
// refilled by a streaming thread of its own. Players started for single clips
// live in a table until stopped or until they end by themselves.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class MMX_SoundBuffer;
class MMX_SoundDataIteratorInterface;
class MMX_SoundOutput;

class MMX_SoundPlayer
{
public:
    static constexpr unsigned long kRate = 22050;

    // Begins the iterator at the player's format; the player owns it (and
    // the output), also when this throws.
    static MMX_SoundPlayer* CreateSoundPlayer(MMX_SoundDataIteratorInterface* iterator);
    // With the output given (owned), for outputs other than the default.
    static MMX_SoundPlayer* CreateSoundPlayer(MMX_SoundDataIteratorInterface* iterator,
                                              MMX_SoundOutput* output);

    virtual ~MMX_SoundPlayer();
    MMX_SoundPlayer(const MMX_SoundPlayer&) = delete;
    MMX_SoundPlayer& operator=(const MMX_SoundPlayer&) = delete;

    // Plays one pass of a scrub loop: from the target for at most end
    // frames, faded in and out over 400 frames so that loops do not click.
    class LoopFiller
    {
    public:
        static constexpr unsigned long kFadeFrames = 400;
        LoopFiller(MMX_SoundDataIteratorInterface* iterator, unsigned long end)
            : m_iterator(iterator), m_end(end)
        {
        }
        // Stereo 16-bit frames written: none once the pass is over.
        unsigned long FillBuffer(void* buffer, unsigned long frames);
        // The target moved: the pass ends soon, at once when it has played a
        // while (so a drag answers quickly), else after a fifth of a second.
        void Abort();
        // A new pass from the iterator's position.
        void Restart(unsigned long end);

        unsigned long GetEnd() const { return m_end; }
        unsigned long GetPosition() const { return m_position; }
        unsigned long GetPlayed() const { return m_played; }
        bool IsAborted() const { return m_aborted; }

    private:
        MMX_SoundDataIteratorInterface* m_iterator;
        unsigned long m_end;
        unsigned long m_position = 0;
        unsigned long m_played = 0;
        bool m_aborted = false;
    };

    // Play and Stop do nothing and IsPlaying is false while scrubbing.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Ignored while playing or scrubbing.
    void Seek(float seconds);
    // Seconds into the iterator, -1 when not playing; the scrub target while
    // scrubbing.
    float GetCurrentPlayTime() const;

    // Loops a stretch of loopLength seconds (at most 3) from seconds while
    // the user drags; DoScrubbing moves the target, cutting the current pass
    // short; StopScrubbing ends it. Ignored while playing.
    void StartScrubbing(float seconds, float loopLength);
    void DoScrubbing(float seconds);
    void StopScrubbing();
    bool IsScrubbing() const;

    // Frame by frame, while the user drags the current frame: each frame
    // shown plays one frame's worth of sound; a frame that does not follow
    // the last one drops what is still queued.
    void StartFrameMode();
    void StopFrameMode() { StopFrameMode_impl(); }
    void DoFrameMode(int frame, float frameRate);

    // Frames for the output; frames = 0 at the end.
    void FillNextPlayerBuffer(void* buffer, unsigned long& frames);

    // The table of players of single clips. PlayerStart plays the clip (for
    // frames scene frames unless -1) from seconds, once per clip; failures
    // only leave it silent.
    static void PlayerStart(MMX_SoundBuffer* clip, int frames, int frameRate, float seconds);
    static void PlayerStop(MMX_SoundBuffer* clip);
    static bool PlayerIsPlaying(MMX_SoundBuffer* clip);
    static void PlayerStopAll();

protected:
    explicit MMX_SoundPlayer(MMX_SoundDataIteratorInterface* iterator);

    virtual void Init_impl() = 0;
    virtual void Play_impl() = 0;
    virtual void Stop_impl() = 0;
    virtual bool IsPlaying_impl() const = 0;
    // Frames played since playing started.
    virtual unsigned long GetCurrentSample_impl() const = 0;
    virtual void StartFrameMode_impl() = 0;
    virtual void StopFrameMode_impl() = 0;
    virtual void DoFrameMode_impl(int frame, const void* frames, unsigned long count) = 0;

    // Called on the streaming thread when playing ended by itself or was
    // stopped: a player of the table is removed and deleted on the GUI thread.
    void NotifSoundStopped();

    MMX_SoundDataIteratorInterface* m_iterator;
    float m_startTime = 0.0f;
    // The scrub lock: the loop filler, the scrub fields and every fill from
    // the iterator.
    mutable std::mutex m_fillLock;
    std::unique_ptr<LoopFiller> m_loopFiller;
    unsigned long m_scrubTarget = 0;
    unsigned long m_loopLength = 0;
    bool m_targetChanged = false;
    std::vector<std::int16_t> m_frameBuffer;
    int m_lastFrame = 0;

private:
    // Under the scrub lock: always the whole buffer.
    void FillNextPlayerBufferForScrubbing(void* buffer, unsigned long& frames);

    struct Entry
    {
        MMX_SoundPlayer* player;
        std::uint64_t generation;
    };
    static std::map<MMX_SoundBuffer*, Entry> s_freePlayerList;
    static std::mutex s_freePlayerListMutex;
    static std::uint64_t s_nextGeneration;
    std::uint64_t m_generation = 0;
};
