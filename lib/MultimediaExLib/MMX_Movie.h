#pragma once
// A movie file opened for the preview player, read through FFmpeg: its
// times in its own time scale, its natural size, which kinds of tracks it
// holds, a play clock driven by the caller's task calls, and the picture at
// the current time as RGBA (converted by libswscale). A Flash file is
// recognised by its header and holds a Flash track: its size and frames come
// from the header, and it has no picture here. GUI thread only.

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class MMX_Movie
{
public:
    // Opens and indexes the file. Throws QT_Exception: FFmpeg's code for a
    // file that cannot be opened or read, -2048 (no movie found) for a file
    // without a picture track.
    explicit MMX_Movie(const QString& path);
    ~MMX_Movie();
    MMX_Movie(const MMX_Movie&) = delete;
    MMX_Movie& operator=(const MMX_Movie&) = delete;

    const QString& GetPath() const { return m_path; }
    long GetTimeScale() const { return m_timeScale; }
    long GetDuration() const { return m_duration; }
    long GetTime() const { return m_time; }
    // Clamped to the movie; a playing clock continues from there.
    void SetTimeValue(long time);
    void GoToBeginning() { SetTimeValue(0); }
    void GoToEnd() { SetTimeValue(m_duration); }

    QSize GetNaturalSize() const { return m_size; }
    bool HasFlashTrack() const { return m_flash; }
    bool HasSound() const { return m_sound; }
    int GetFrameCount() const { return int(m_frameTimes.size()); }
    // The start of frame i in movie time.
    long GetFrameTime(int i) const { return m_frameTimes[std::size_t(i)]; }
    // The index of the frame shown at the time.
    int FrameAt(long time) const;

    // The next frame start after `from` (forward) or the last one before it
    // (backward); -1 when there is none.
    long GetNextInterestingTime(long from, bool forward) const;

    // The play clock: started, the time follows the host clock at rate 1 on
    // each Task until the end, where it stops.
    void Start();
    void Stop();
    bool IsActive() const { return m_running; }
    bool IsDone() const { return m_time >= m_duration; }
    void Task();
    // The host clock, in milliseconds, that playing clocks follow; empty for
    // the real one. Tests step it rather than wait for the time to pass.
    static void SetHostClock(std::function<long long()> clock);

    // 8.8 fixed point, 256 full; negative for a muted movie. No picture
    // depends on it; the preview is silent.
    short GetVolume() const { return m_volume; }
    void SetVolume(short volume) { m_volume = volume; }

    // The picture at the current time; null for a Flash movie. Throws
    // QT_Exception with FFmpeg's code when the frame cannot be decoded.
    const QImage& CurrentFrame();
    // Decodes the frame of that index (for tests and the benchmark).
    const QImage& Frame(int index);

    struct Decoder;

private:
    void OpenFlash(const QByteArray& head, const QString& path);

    std::unique_ptr<Decoder> m_decoder;
    QString m_path;
    long m_timeScale = 600;
    long m_duration = 0;
    long m_time = 0;
    QSize m_size;
    bool m_flash = false;
    bool m_sound = false;
    std::vector<long> m_frameTimes;
    bool m_running = false;
    long m_clockStartTime = 0;
    long long m_clockStartMs = 0;
    short m_volume = 256;
    QImage m_frame;
    int m_frameIndex = -1;
};
