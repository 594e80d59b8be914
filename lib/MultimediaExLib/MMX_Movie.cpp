/*
 * Turns a movie file into a sorted table of frame start times that the clock, the stepping and the
 * picture lookup share. The constructor sends Flash files to a header-only path and reads other
 * files once through, so that entry i of m_frameTimes matches entry i of the decoder's pts. Start,
 * SetTimeValue and Task move m_time against the host clock; CurrentFrame turns that time into an
 * index for Frame. Frame keeps the decoder's position between calls, so playing forward decodes on
 * while jumps seek.
 */
#include "MMX_Movie.h"

#include "PL_RegularFile.h"
#include "QT_Exception.h"

#include <QDateTime>
#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <utility>

namespace {

constexpr long kMovieNotFound = -2048;
// A Flash movie is read whole: far past any real one.
constexpr qint64 kMaxFlashBytes = qint64(256) << 20;
// A decoder further behind than this seeks instead of decoding on.
constexpr int kMovieDecodeAhead = 16;

std::function<long long()>& MovieHostClock()
{
    static std::function<long long()> clock;
    return clock;
}

long long MovieHostMs()
{
    if (const auto& clock = MovieHostClock())
        return clock();
    return QDateTime::currentMSecsSinceEpoch();
}

void MovieCheck(int code)
{
    if (code < 0)
        throw QT_Exception(code);
}

// Reads bits of a Flash header's frame rectangle, most significant first.
class MovieFlashBits
{
public:
    explicit MovieFlashBits(const QByteArray& data) : m_data(data) {}
    unsigned Read(int count)
    {
        unsigned value = 0;
        for (int i = 0; i < count; ++i, ++m_bit) {
            // Bits past the end read as 0, so a header cut short never reads outside the array.
            const int byte = m_bit / 8;
            const int bit =
                byte < m_data.size() ? (static_cast<unsigned char>(m_data[byte]) >> (7 - m_bit % 8)) & 1 : 0;
            value = (value << 1) | unsigned(bit);
        }
        return value;
    }
    // Two's complement in count bits: 110 in 3 bits reads as 6, its top bit is set, and 6 - 8
    // gives -2. A count of 0 gives 0.
    int ReadSigned(int count)
    {
        const unsigned value = Read(count);
        if (count > 0 && (value & (1u << (count - 1))))
            return int(value) - int(1u << count);
        return int(value);
    }
    // Rounds up to the whole byte where the fields after the rectangle start: 5 + 4 × 15 = 65 bits
    // give 9.
    int BytePosition() const { return (m_bit + 7) / 8; }

private:
    const QByteArray& m_data;
    int m_bit = 0;
};

} // namespace

struct MMX_Movie::Decoder
{
    // A movie constructor that throws half way still ends here, because m_decoder already owns the
    // struct. The pointers start null, which these FFmpeg calls accept.
    ~Decoder()
    {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    AVRational timeBase{1, 1};
    // Frame starts in the stream's own time base, in time order.
    std::vector<long long> pts;
    // The index of the last frame the decoder gave; -1 after a seek.
    int decoded = -1;
    bool ended = false;
};

MMX_Movie::MMX_Movie(const QString& path) : m_path(path)
{
    // A FIFO would block the open for ever, a device never end.
    if (PL_RegularFile::Check(QFile::encodeName(path).toStdString(), PL_RegularFile::kAnySize) !=
        PL_RegularFile::Refusal::kNone)
        throw QT_Exception(AVERROR(ENXIO));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QT_Exception(AVERROR(ENOENT));
    const QByteArray head = file.read(8);
    file.close();
    if (head.size() == 8 && (head.startsWith("FWS") || head.startsWith("CWS") || head.startsWith("ZWS"))) {
        OpenFlash(head, path);
        return;
    }

    m_decoder = std::make_unique<Decoder>();
    Decoder& d = *m_decoder;
    const QByteArray name = QFile::encodeName(path);
    MovieCheck(avformat_open_input(&d.format, name.constData(), nullptr, nullptr));
    MovieCheck(avformat_find_stream_info(d.format, nullptr));
    d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (d.stream < 0)
        throw QT_Exception(kMovieNotFound);
    m_sound = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    AVStream* stream = d.format->streams[d.stream];
    d.timeBase = stream->time_base;
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        throw QT_Exception(AVERROR_DECODER_NOT_FOUND);
    d.codec = avcodec_alloc_context3(codec);
    d.packet = av_packet_alloc();
    d.frame = av_frame_alloc();
    if (!d.codec || !d.packet || !d.frame)
        throw QT_Exception(AVERROR(ENOMEM));
    MovieCheck(avcodec_parameters_to_context(d.codec, stream->codecpar));
    MovieCheck(avcodec_open2(d.codec, codec, nullptr));
    m_size = QSize(stream->codecpar->width, stream->codecpar->height);
    if (m_size.isEmpty())
        throw QT_Exception(kMovieNotFound);
    // Whole-second time bases keep exact frame times; others are rescaled.
    m_timeScale =
        d.timeBase.num == 1 && d.timeBase.den > 0 && d.timeBase.den <= 1000000 ? d.timeBase.den : 90000;

    // The index: every packet's time, read without decoding.
    long long end = 0;
    for (;;) {
        const int read = av_read_frame(d.format, d.packet);
        if (read == AVERROR_EOF)
            break;
        MovieCheck(read);
        if (d.packet->stream_index == d.stream) {
            const long long pts = d.packet->pts != AV_NOPTS_VALUE ? d.packet->pts : d.packet->dts;
            if (pts != AV_NOPTS_VALUE) {
                d.pts.push_back(pts);
                end = std::max(end, pts + std::max<long long>(d.packet->duration, 0));
            }
        }
        av_packet_unref(d.packet);
    }
    if (d.pts.empty())
        throw QT_Exception(kMovieNotFound);
    // Packets come in decode order, which differs from display order when frames refer to later
    // ones. Sorting and dropping doubles makes the position in this table the index that FrameAt
    // and Frame use.
    std::sort(d.pts.begin(), d.pts.end());
    d.pts.erase(std::unique(d.pts.begin(), d.pts.end()), d.pts.end());
    const long long first = d.pts.front();
    const AVRational scale{1, int(m_timeScale)};
    // Times count from the first frame, so a stream starting at 5000 still begins at 0. With a
    // time base of 1/25 the scale is 25 and ticks stay as they are; with 1001/30000 the scale is
    // 90000 and tick 1 becomes 3003.
    for (const long long pts : d.pts)
        m_frameTimes.push_back(long(av_rescale_q(pts - first, d.timeBase, scale)));
    // Starts 0, 1, 2 without durations give an end of 2 + 1 = 3; a lone frame lasts one tick.
    if (end <= d.pts.back()) {
        // No packet duration: one more frame like the one before.
        end = d.pts.back() + (d.pts.size() > 1 ? d.pts.back() - d.pts[d.pts.size() - 2] : 1);
    }
    // At least 1, so that IsDone is not already true at time 0.
    m_duration = std::max(1L, long(av_rescale_q(end - first, d.timeBase, scale)));
    MovieCheck(av_seek_frame(d.format, d.stream, d.pts.front(), AVSEEK_FLAG_BACKWARD));
    d.decoded = -1;
}

MMX_Movie::~MMX_Movie() = default;

void MMX_Movie::OpenFlash(const QByteArray& head, const QString& path)
{
    m_flash = true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QT_Exception(AVERROR(ENOENT));
    // The whole movie is held in memory.
    if (file.size() > kMaxFlashBytes)
        throw QT_Exception(AVERROR(EFBIG));
    QByteArray body = file.readAll().mid(8);
    if (head.startsWith("CWS")) {
        // qUncompress wants the size first, big-endian.
        const quint32 length = quint32(static_cast<unsigned char>(head[4])) |
                               (quint32(static_cast<unsigned char>(head[5])) << 8) |
                               (quint32(static_cast<unsigned char>(head[6])) << 16) |
                               (quint32(static_cast<unsigned char>(head[7])) << 24);
        // The stored length is little-endian and counts the 8 header bytes too: 08 01 00 00 is
        // 264, leaving 256, which goes in front as 00 00 01 00. If unpacking fails the body is
        // empty and the defaults below stay.
        const quint32 size = length > 8 ? length - 8 : 0;
        QByteArray sized(4, '\0');
        sized[0] = char(size >> 24);
        sized[1] = char(size >> 16);
        sized[2] = char(size >> 8);
        sized[3] = char(size);
        body = qUncompress(sized + body);
    } else if (head.startsWith("ZWS")) {
        body.clear();
    }
    int frames = 1;
    double rate = 12.0;
    m_size = QSize(550, 400);
    if (body.size() >= 5) {
        MovieFlashBits bits(body);
        // Five bits give the width of the four signed numbers that follow. They are in twentieths
        // of a pixel, so 0 to 11000 is 550 pixels.
        const int count = int(bits.Read(5));
        const int xMin = bits.ReadSigned(count);
        const int xMax = bits.ReadSigned(count);
        const int yMin = bits.ReadSigned(count);
        const int yMax = bits.ReadSigned(count);
        const int at = bits.BytePosition();
        if (xMax > xMin && yMax > yMin)
            m_size = QSize((xMax - xMin) / 20, (yMax - yMin) / 20);
        if (body.size() >= at + 4) {
            const auto byte = [&body](int i) { return static_cast<unsigned char>(body[i]); };
            // The rate is 8.8 fixed point, low byte first: 80 0C is 12 + 128/256 = 12.5. A rate of
            // 0 keeps the default, since it is a divisor below.
            const double r = byte(at + 1) + byte(at) / 256.0;
            if (r > 0)
                rate = r;
            frames = std::max(1, byte(at + 2) | (byte(at + 3) << 8));
        }
    }
    m_timeScale = 600;
    for (int i = 0; i < frames; ++i)
        m_frameTimes.push_back(long(i * 600.0 / rate));
    m_duration = std::max(1L, long(frames * 600.0 / rate));
}

// Takes the last start at or before the time: with starts 0, 50, 100, times 50 and 75 both give 1.
// A time before the first start gives 0, one past the end the last frame.
int MMX_Movie::FrameAt(long time) const
{
    const auto after = std::upper_bound(m_frameTimes.begin(), m_frameTimes.end(), time);
    return std::max(0, int(after - m_frameTimes.begin()) - 1);
}

void MMX_Movie::SetTimeValue(long time)
{
    m_time = std::clamp(time, 0L, m_duration);
    // The start stamps move too, or the next Task would count from the old ones and undo the jump.
    m_clockStartTime = m_time;
    m_clockStartMs = MovieHostMs();
}

// Both searches are strict, so a call from a frame's own start moves on: with starts 0, 50, 100,
// from 50 gives 100 or 0.
long MMX_Movie::GetNextInterestingTime(long from, bool forward) const
{
    if (forward) {
        const auto next = std::upper_bound(m_frameTimes.begin(), m_frameTimes.end(), from);
        return next == m_frameTimes.end() ? -1 : *next;
    }
    const auto at = std::lower_bound(m_frameTimes.begin(), m_frameTimes.end(), from);
    return at == m_frameTimes.begin() ? -1 : *(at - 1);
}

void MMX_Movie::SetHostClock(std::function<long long()> clock)
{
    MovieHostClock() = std::move(clock);
}

void MMX_Movie::Start()
{
    m_running = true;
    m_clockStartTime = m_time;
    m_clockStartMs = MovieHostMs();
}

void MMX_Movie::Stop()
{
    // Must come before the flag is cleared: Task does nothing once stopped, and the time since the
    // last Task would be lost.
    Task();
    m_running = false;
}

void MMX_Movie::Task()
{
    if (!m_running)
        return;
    // Counted from the start stamps rather than from the last Task, so rounding does not add up.
    // At scale 600, 1500 ms put the time 900 past the start.
    const long long elapsed = MovieHostMs() - m_clockStartMs;
    m_time = long(std::min<long long>(m_duration, m_clockStartTime + elapsed * m_timeScale / 1000));
    if (m_time >= m_duration)
        m_running = false;
}

const QImage& MMX_Movie::CurrentFrame()
{
    if (m_flash || m_frameTimes.empty()) {
        static const QImage none;
        return none;
    }
    return Frame(FrameAt(m_time));
}

const QImage& MMX_Movie::Frame(int index)
{
    if (!m_decoder || index < 0 || index >= GetFrameCount())
        throw QT_Exception(AVERROR(EINVAL));
    if (index == m_frameIndex)
        return m_frame;
    Decoder& d = *m_decoder;
    const long long target = d.pts[std::size_t(index)];
    // With frame 10 decoded last, 20 is reached by decoding on, while 27 (17 ahead) or 9 needs a
    // seek. A drained decoder needs one too before it takes packets again.
    if (d.decoded < 0 || index <= d.decoded || index - d.decoded > kMovieDecodeAhead || d.ended) {
        // Aims for a key frame at or before the target. The flush has to follow, or frames held
        // from the old position would mix with the new ones.
        MovieCheck(av_seek_frame(d.format, d.stream, target, AVSEEK_FLAG_BACKWARD));
        avcodec_flush_buffers(d.codec);
        d.decoded = -1;
        d.ended = false;
    }
    for (;;) {
        const int received = avcodec_receive_frame(d.codec, d.frame);
        if (received == 0) {
            long long pts = d.frame->best_effort_timestamp;
            if (pts == AV_NOPTS_VALUE)
                pts = d.frame->pts;
            const auto at = std::lower_bound(d.pts.begin(), d.pts.end(), pts);
            d.decoded = int(at - d.pts.begin());
            // Frames between the key frame and the target had to be decoded as references but are
            // not shown. A later frame is accepted, so one that fails to appear is replaced by the
            // next.
            if (pts < target) {
                av_frame_unref(d.frame);
                continue;
            }
            break;
        }
        if (received == AVERROR_EOF) {
            d.ended = true;
            throw QT_Exception(AVERROR_EOF);
        }
        if (received != AVERROR(EAGAIN))
            MovieCheck(received);
        const int read = av_read_frame(d.format, d.packet);
        if (read == AVERROR_EOF) {
            // A null packet starts draining: the frames still held inside come out, then
            // AVERROR_EOF.
            MovieCheck(avcodec_send_packet(d.codec, nullptr));
            continue;
        }
        MovieCheck(read);
        if (d.packet->stream_index == d.stream) {
            const int sent = avcodec_send_packet(d.codec, d.packet);
            // Released before the check, so a throw leaves no packet data behind.
            av_packet_unref(d.packet);
            MovieCheck(sent);
        } else {
            av_packet_unref(d.packet);
        }
    }
    const int width = d.frame->width;
    const int height = d.frame->height;
    d.scaler = sws_getCachedContext(d.scaler, width, height, AVPixelFormat(d.frame->format), width, height,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.scaler) {
        av_frame_unref(d.frame);
        throw QT_Exception(AVERROR(EINVAL));
    }
    QImage picture(width, height, QImage::Format_RGBA8888);
    uint8_t* planes[4] = {picture.bits(), nullptr, nullptr, nullptr};
    int strides[4] = {int(picture.bytesPerLine()), 0, 0, 0};
    sws_scale(d.scaler, d.frame->data, d.frame->linesize, 0, height, planes, strides);
    av_frame_unref(d.frame);
    // Picture and index change together and only after success, so an earlier throw leaves the
    // cached pair matching.
    m_frame = std::move(picture);
    m_frameIndex = index;
    return m_frame;
}
