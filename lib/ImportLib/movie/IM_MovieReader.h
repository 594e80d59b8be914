#pragma once
// A movie file read once from start to end through FFmpeg, for the movie
// clip import: which tracks it has, its length, and its pictures one after
// the other in the order they are shown, each converted to RGBA. Only the
// picture being handed out is held, so a long movie needs no more memory
// than a short one. Damaged files end with QT_Exception (FFmpeg's code, or
// AVERROR_INVALIDDATA for a picture or a length past the reader's limits).

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

class IM_MovieReader
{
public:
    // Times are in microseconds from the first picture.
    static constexpr long long kTimeScale = 1000000;
    // Larger pictures and longer movies are taken as damaged.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxPixels = 8192LL * 8192;
    static constexpr long long kMaxDuration = 10LL * 3600 * kTimeScale;

    // Opens the file and finds its first picture and sound tracks.
    explicit IM_MovieReader(const QString& path);
    // Reads the movie from the bytes, which must outlive the reader.
    explicit IM_MovieReader(const QByteArray& bytes);
    ~IM_MovieReader();
    IM_MovieReader(const IM_MovieReader&) = delete;
    IM_MovieReader& operator=(const IM_MovieReader&) = delete;

    bool HasVideo() const;
    bool HasSound() const;
    // The pictures carry their own transparency (their pixel format has alpha).
    bool HasAlpha() const;
    int GetWidth() const;
    int GetHeight() const;
    // The picture track's length; 0 without one.
    long long GetDuration() const;

    // The next picture and the time it is shown from; false after the last.
    // The image is RGBA 8888, not premultiplied.
    bool NextFrame(long long& time, QImage& picture);

    struct State;

private:
    void Open(const QString& path);
    std::unique_ptr<State> m_state;
};
