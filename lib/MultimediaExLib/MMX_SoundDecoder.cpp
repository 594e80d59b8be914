#include "MMX_SoundDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The bytes FFmpeg reads through its custom I/O.
struct MemoryReader
{
    const unsigned char* bytes;
    std::size_t count;
    std::size_t position = 0;

    static int Read(void* opaque, std::uint8_t* buffer, int size)
    {
        auto* self = static_cast<MemoryReader*>(opaque);
        const std::size_t left = self->count - self->position;
        const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(size));
        if (n == 0)
            return AVERROR_EOF;
        std::memcpy(buffer, self->bytes + self->position, n);
        self->position += n;
        return static_cast<int>(n);
    }
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence)
    {
        auto* self = static_cast<MemoryReader*>(opaque);
        if (whence == AVSEEK_SIZE)
            return static_cast<std::int64_t>(self->count);
        std::int64_t target = offset;
        if ((whence & 3) == SEEK_CUR)
            target += static_cast<std::int64_t>(self->position);
        else if ((whence & 3) == SEEK_END)
            target += static_cast<std::int64_t>(self->count);
        if (target < 0 || target > static_cast<std::int64_t>(self->count))
            return -1;
        self->position = static_cast<std::size_t>(target);
        return target;
    }
};

struct FormatCloser
{
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct IoCloser
{
    void operator()(AVIOContext* io) const
    {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};
struct CodecCloser
{
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct ResamplerCloser
{
    void operator()(SwrContext* context) const { swr_free(&context); }
};
struct FrameCloser
{
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketCloser
{
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// Gathers decoded samples into (minimum, maximum) pairs of fixed spans.
class WaveformBuilder
{
public:
    WaveformBuilder(int sampleRate, std::vector<std::pair<char, char>>& pairs)
        : m_rate(sampleRate), m_pairs(pairs)
    {
    }

    void Add(const float* samples, int frames, int channels)
    {
        for (int i = 0; i < frames; ++i) {
            for (int c = 0; c < channels; ++c) {
                const float value = samples[i * channels + c];
                m_min = std::min(m_min, value);
                m_max = std::max(m_max, value);
            }
            ++m_frames;
            // Exact fraction: the pair index of a sample is frames * 1500 / rate.
            if (m_frames * MMX_SoundDecoder::kWaveformPairsPerSecond / m_rate > std::int64_t(m_pairs.size()))
                Flush();
        }
    }
    void Finish()
    {
        if (m_min <= m_max)
            Flush();
    }

private:
    static char ToByte(float value)
    {
        return static_cast<char>(std::lround(std::clamp(value, -1.0f, 1.0f) * 127.0f));
    }
    void Flush()
    {
        m_pairs.emplace_back(ToByte(m_min), ToByte(m_max));
        m_min = 1.0f;
        m_max = -1.0f;
    }

    std::int64_t m_rate;
    std::vector<std::pair<char, char>>& m_pairs;
    std::int64_t m_frames = 0;
    float m_min = 1.0f;
    float m_max = -1.0f;
};

constexpr int kIoBufferSize = 1 << 15;

} // namespace

bool MMX_SoundDecoder::Decode(const unsigned char* bytes, std::size_t count, MMX_SoundFormat& format,
                              std::vector<std::pair<char, char>>& waveform)
{
    waveform.clear();
    if (!bytes || count == 0)
        return false;
    MemoryReader reader{bytes, count};
    auto* ioBuffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!ioBuffer)
        return false;
    std::unique_ptr<AVIOContext, IoCloser> io(avio_alloc_context(
        ioBuffer, kIoBufferSize, 0, &reader, &MemoryReader::Read, nullptr, &MemoryReader::Seek));
    if (!io) {
        av_free(ioBuffer);
        return false;
    }
    AVFormatContext* rawFormat = avformat_alloc_context();
    if (!rawFormat)
        return false;
    rawFormat->pb = io.get();
    rawFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (avformat_open_input(&rawFormat, nullptr, nullptr, nullptr) < 0)
        return false; // the context is freed on failure
    std::unique_ptr<AVFormatContext, FormatCloser> input(rawFormat);
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return false;
    const AVCodec* codec = nullptr;
    const int streamIndex = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (streamIndex < 0 || !codec)
        return false;
    std::unique_ptr<AVCodecContext, CodecCloser> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), input->streams[streamIndex]->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return false;
    const int rate = decoder->sample_rate;
    const int channels = std::min(decoder->ch_layout.nb_channels, 2);
    if (rate <= 0 || channels <= 0)
        return false;

    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    SwrContext* rawResampler = nullptr;
    if (swr_alloc_set_opts2(&rawResampler, &outLayout, AV_SAMPLE_FMT_FLT, rate, &decoder->ch_layout,
                            decoder->sample_fmt, rate, 0, nullptr) < 0)
        return false;
    std::unique_ptr<SwrContext, ResamplerCloser> resampler(rawResampler);
    if (swr_init(resampler.get()) < 0)
        return false;

    std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    if (!frame || !packet)
        return false;
    WaveformBuilder builder(rate, waveform);
    std::vector<float> converted;
    std::int64_t totalFrames = 0;
    auto drain = [&]() -> bool {
        for (;;) {
            const int status = avcodec_receive_frame(decoder.get(), frame.get());
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
                return true;
            if (status < 0)
                return false;
            const int capacity = swr_get_out_samples(resampler.get(), frame->nb_samples);
            converted.resize(static_cast<std::size_t>(std::max(capacity, 0)) * channels);
            auto* out = reinterpret_cast<std::uint8_t*>(converted.data());
            const int produced =
                swr_convert(resampler.get(), &out, capacity,
                            const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            if (produced < 0)
                return false;
            builder.Add(converted.data(), produced, channels);
            totalFrames += produced;
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        bool ok = true;
        if (packet->stream_index == streamIndex)
            ok = avcodec_send_packet(decoder.get(), packet.get()) >= 0 && drain();
        av_packet_unref(packet.get());
        if (!ok)
            return false;
    }
    avcodec_send_packet(decoder.get(), nullptr);
    if (!drain())
        return false;
    builder.Finish();
    if (totalFrames == 0)
        return false;
    format.sampleRate = rate;
    format.channels = channels;
    format.duration = static_cast<double>(totalFrames) / rate;
    return true;
}
