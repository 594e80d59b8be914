/*
 * Decodes one movie from front to back through FFmpeg, either from a file or from the caller's
 * bytes by way of a read and a seek callback. Both constructors end in Open, which picks the
 * streams, checks picture size and length against the limits and readies the decoder. NextFrame
 * then feeds packets to the decoder and hands out one converted picture per call. The FFmpeg
 * objects and the progress of the reading live in State, which frees them even when a constructor
 * throws. FFmpeg's negative codes leave as QT_Exception.
 */
#include "IM_MovieReader.h"

#include "PL_RegularFile.h"
#include "QT_Exception.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace {

// Reads the caller's bytes as FFmpeg's input.
struct IM_MovieBytes
{
    const QByteArray* bytes = nullptr;
    qint64 position = 0;
};

// FFmpeg expects AVERROR_EOF at the end, not a count of 0. With 100 bytes, position 90 and size
// 32, this copies and returns 10, and the next call returns AVERROR_EOF.
int IM_MovieBytesRead(void* opaque, uint8_t* buffer, int size)
{
    auto* input = static_cast<IM_MovieBytes*>(opaque);
    const qint64 left = input->bytes->size() - input->position;
    if (left <= 0)
        return AVERROR_EOF;
    const int count = int(std::min<qint64>(left, size));
    std::memcpy(buffer, input->bytes->constData() + input->position, std::size_t(count));
    input->position += count;
    return count;
}

int64_t IM_MovieBytesSeek(void* opaque, int64_t offset, int whence)
{
    auto* input = static_cast<IM_MovieBytes*>(opaque);
    const qint64 size = input->bytes->size();
    // A size query is answered without moving the position.
    if (whence & AVSEEK_SIZE)
        return size;
    qint64 target = offset;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        break;
    case SEEK_CUR:
        target = input->position + offset;
        break;
    case SEEK_END:
        target = size + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    // The end itself is a valid target; a read from there reports the end of the data.
    if (target < 0 || target > size)
        return AVERROR(EINVAL);
    input->position = target;
    return target;
}

void IM_MovieCheck(int code)
{
    if (code < 0)
        throw QT_Exception(code);
}

} // namespace

struct IM_MovieReader::State
{
    IM_MovieBytes bytes;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    // Stays -1 until decoder, packet and frame exist, so 0 or more tells NextFrame that it can
    // decode.
    int video = -1;
    bool sound = false;
    bool alpha = false;
    long long duration = 0;
    // The first stamp met, in microseconds. It is subtracted from the later ones, so that showing
    // begins at 0.
    long long start = AV_NOPTS_VALUE;
    long long lastTime = 0;
    // Set once the file is read out, while the decoder may still hold pictures to give back.
    bool draining = false;
    bool ended = false;

    ~State()
    {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        // avformat_close_input leaves a caller's I/O context alone, so it is freed here, after the
        // format that reads through it. The buffer is taken from the context because FFmpeg may
        // have replaced the one first allocated.
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
};

IM_MovieReader::IM_MovieReader(const QString& path) : m_state(std::make_unique<State>())
{
    Open(path);
}

IM_MovieReader::IM_MovieReader(const QByteArray& bytes) : m_state(std::make_unique<State>())
{
    State& s = *m_state;
    s.bytes.bytes = &bytes;
    constexpr int kBufferSize = 32768;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (!buffer)
        throw QT_Exception(AVERROR(ENOMEM));
    s.io =
        avio_alloc_context(buffer, kBufferSize, 0, &s.bytes, IM_MovieBytesRead, nullptr, IM_MovieBytesSeek);
    if (!s.io) {
        // Without a context nothing owns the buffer yet, so ~State would not free it.
        av_free(buffer);
        throw QT_Exception(AVERROR(ENOMEM));
    }
    s.format = avformat_alloc_context();
    if (!s.format)
        throw QT_Exception(AVERROR(ENOMEM));
    s.format->pb = s.io;
    s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    Open(QString());
}

// Defined here because deleting State needs its complete type.
IM_MovieReader::~IM_MovieReader() = default;

void IM_MovieReader::Open(const QString& path)
{
    State& s = *m_state;
    const QByteArray name = path.toLocal8Bit();
    // A FIFO would block the open for ever, a device never end.
    if (!s.io &&
        PL_RegularFile::Check(name.toStdString(), PL_RegularFile::kAnySize) != PL_RegularFile::Refusal::kNone)
        throw QT_Exception(AVERROR(ENXIO));
    if (const int code = avformat_open_input(&s.format, s.io ? nullptr : name.constData(), nullptr, nullptr);
        code < 0) {
        // A failed open frees the context.
        s.format = nullptr;
        throw QT_Exception(code);
    }
    IM_MovieCheck(avformat_find_stream_info(s.format, nullptr));
    // Looked up before the picture track, so that a file with sound alone still reports it after
    // an early return below.
    s.sound = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    const AVCodec* decoder = nullptr;
    const int video = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (video < 0 || !decoder)
        return;
    AVStream* stream = s.format->streams[video];
    // Cover art is one still picture, not a picture track.
    if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC)
        return;
    const AVCodecParameters* parameters = stream->codecpar;
    // The sides and the area are limited separately: 16384 by 4096 is exactly kMaxPixels and
    // passes, 16384 by 4097 is refused.
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kMaxSide ||
        parameters->height > kMaxSide || (long long)parameters->width * parameters->height > kMaxPixels)
        throw QT_Exception(AVERROR_INVALIDDATA);
    s.codec = avcodec_alloc_context3(decoder);
    if (!s.codec)
        throw QT_Exception(AVERROR(ENOMEM));
    IM_MovieCheck(avcodec_parameters_to_context(s.codec, parameters));
    // As many decoding threads as FFmpeg finds useful.
    s.codec->thread_count = 0;
    IM_MovieCheck(avcodec_open2(s.codec, decoder, nullptr));
    const AVPixFmtDescriptor* pixels = av_pix_fmt_desc_get(s.codec->pix_fmt);
    s.alpha = pixels && (pixels->flags & AV_PIX_FMT_FLAG_ALPHA);
    s.packet = av_packet_alloc();
    s.frame = av_frame_alloc();
    if (!s.packet || !s.frame)
        throw QT_Exception(AVERROR(ENOMEM));
    s.video = video;

    long long duration = 0;
    // The track's own length goes first, then the container's; with neither it stays 0. A length
    // of 90000 in a time base of 1/30000 becomes 3000000.
    if (stream->duration > 0)
        duration = av_rescale_q(stream->duration, stream->time_base, AVRational{1, int(kTimeScale)});
    else if (s.format->duration > 0)
        duration = av_rescale(s.format->duration, kTimeScale, AV_TIME_BASE);
    if (duration < 0 || duration > kMaxDuration)
        throw QT_Exception(AVERROR_INVALIDDATA);
    s.duration = duration;
}

bool IM_MovieReader::HasVideo() const
{
    return m_state->video >= 0;
}

bool IM_MovieReader::HasSound() const
{
    return m_state->sound;
}

bool IM_MovieReader::HasAlpha() const
{
    return m_state->alpha;
}

int IM_MovieReader::GetWidth() const
{
    return m_state->codec ? m_state->codec->width : 0;
}

int IM_MovieReader::GetHeight() const
{
    return m_state->codec ? m_state->codec->height : 0;
}

long long IM_MovieReader::GetDuration() const
{
    return m_state->duration;
}

// Asks the decoder first and feeds it only when it wants more, since one packet may yield no
// picture or several. At the end of the file a null packet starts the draining, which brings out
// the pictures held back for reordering. Once ended is set, further calls return false without
// touching the decoder.
bool IM_MovieReader::NextFrame(long long& time, QImage& picture)
{
    State& s = *m_state;
    if (s.video < 0 || s.ended)
        return false;
    for (;;) {
        const int received = avcodec_receive_frame(s.codec, s.frame);
        if (received == 0)
            break;
        if (received == AVERROR_EOF) {
            s.ended = true;
            return false;
        }
        if (received != AVERROR(EAGAIN))
            throw QT_Exception(received);
        if (s.draining) {
            s.ended = true;
            return false;
        }
        const int read = av_read_frame(s.format, s.packet);
        if (read == AVERROR_EOF) {
            s.draining = true;
            IM_MovieCheck(avcodec_send_packet(s.codec, nullptr));
            continue;
        }
        IM_MovieCheck(read);
        if (s.packet->stream_index == s.video) {
            const int sent = avcodec_send_packet(s.codec, s.packet);
            av_packet_unref(s.packet);
            // A damaged packet is passed over, as players do; the next key
            // frame brings the picture back.
            if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR(EAGAIN))
                throw QT_Exception(sent);
        } else {
            av_packet_unref(s.packet);
        }
    }

    AVFrame* frame = s.frame;
    const int width = frame->width;
    const int height = frame->height;
    // The size can change in mid-stream, so the check of the header in Open does not cover this
    // frame.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        (long long)width * height > kMaxPixels) {
        av_frame_unref(frame);
        throw QT_Exception(AVERROR_INVALIDDATA);
    }
    const AVStream* stream = s.format->streams[s.video];
    long long stamp = frame->best_effort_timestamp;
    // A picture without a stamp repeats the last time. Otherwise, in a time base of 1/25, first
    // stamps of 50 and 51 become 2000000 and 2040000, and are handed out as 0 and 40000.
    if (stamp == AV_NOPTS_VALUE) {
        stamp = s.lastTime;
    } else {
        stamp = av_rescale_q(stamp, stream->time_base, AVRational{1, int(kTimeScale)});
        if (s.start == AV_NOPTS_VALUE)
            s.start = stamp;
        stamp -= s.start;
    }
    // Pictures come in showing order; a damaged stamp never goes back.
    stamp = std::max(stamp, s.lastTime);
    s.lastTime = stamp;
    time = stamp;

    // The scaler is reused while size and pixel format stay the same and rebuilt when they change.
    s.scaler = sws_getCachedContext(s.scaler, width, height, AVPixelFormat(frame->format), width, height,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) {
        av_frame_unref(frame);
        throw QT_Exception(AVERROR(EINVAL));
    }
    // A new image for each call, so that a picture the caller kept is not overwritten by the next
    // one.
    QImage image(width, height, QImage::Format_RGBA8888);
    if (image.isNull()) {
        av_frame_unref(frame);
        throw QT_Exception(AVERROR(ENOMEM));
    }
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(s.scaler, frame->data, frame->linesize, 0, height, planes, strides);
    av_frame_unref(frame);
    picture = std::move(image);
    return true;
}
