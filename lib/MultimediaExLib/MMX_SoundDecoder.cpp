/*
 * Turns the bytes of a sound into PCM frames at a rate, sample size and channel count the consumer
 * asks for. BlockReader feeds FFmpeg's demuxer from memory, the codec makes frames, and the
 * converter's output gathers in pending, from which FillNextBuffer copies. Begin and Seek both go
 * through Reset, which empties converter and pending, and then Restart, which moves the source;
 * the converter itself is opened at the next fill. A scratch file, when the sound has one, is read
 * raw instead. MMX_SoundDecoder::Decode uses the same decoder to measure a sound and draw its
 * waveform.
 */
#include "MMX_SoundDecoder.h"

#include "MMX_Util.h"
#include "QT_Exception.h"
#include "QT_Init.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr long kFileNotFound = -43;
constexpr long kNoCodec = -8961;
constexpr int kIoBufferSize = 1 << 15;
// Frames a packet of a compressed source holds when its codec does not say.
constexpr int kDefaultPacketFrames = 1152;
// Frames asked for per fill while measuring or skipping.
constexpr unsigned long kMeasureFrames = 32768;
// The largest block FFmpeg may allocate at once. A damaged or hostile header
// (a giant block or frame size) would otherwise have it allocate hundreds of
// megabytes; it fails with ENOMEM instead. Sound packets and the frames of
// the movies this program reads stay far below it.
constexpr std::size_t kMaxMediaAllocation = std::size_t(64) << 20;
// The smallest probe size FFmpeg takes.
constexpr std::int64_t kLeastProbeSize = 32;

// The sound's bytes as FFmpeg's custom input reads them; the block is taken
// afresh at each read, so it may move between reads.
struct BlockReader
{
    UT_SharedPtr<MMX_SoundData> sound;
    std::size_t position = 0;

    const MMX_SoundData::DataBlock* Block() const
    {
        unsigned long count = 0;
        return sound->GetSoundDataHandle(count);
    }

    // FFmpeg expects AVERROR_EOF at the end, not 0. With 100000 bytes and the position at 98304, a
    // request for 32768 returns 1696 and the next one the end. A position beyond a block that has
    // become shorter also counts as the end.
    static int Read(void* opaque, std::uint8_t* buffer, int size)
    {
        auto* self = static_cast<BlockReader*>(opaque);
        const MMX_SoundData::DataBlock* block = self->Block();
        const std::size_t count = block ? block->size() : 0;
        const std::size_t left = self->position < count ? count - self->position : 0;
        const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(std::max(size, 0)));
        if (n == 0)
            return AVERROR_EOF;
        std::memcpy(buffer, block->data() + self->position, n);
        self->position += n;
        return static_cast<int>(n);
    }
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence)
    {
        auto* self = static_cast<BlockReader*>(opaque);
        const MMX_SoundData::DataBlock* block = self->Block();
        const auto count = static_cast<std::int64_t>(block ? block->size() : 0);
        // FFmpeg asks for the total size this way, and the position must not move.
        if (whence & AVSEEK_SIZE)
            return count;
        std::int64_t target = offset;
        // The mask takes off flag bits such as AVSEEK_FORCE, which may come along with the origin.
        if ((whence & 3) == SEEK_CUR)
            target += static_cast<std::int64_t>(self->position);
        else if ((whence & 3) == SEEK_END)
            target += count;
        // The position just after the last byte is allowed. A refused seek leaves the position as
        // it was.
        if (target < 0 || target > count)
            return AVERROR(EINVAL);
        self->position = static_cast<std::size_t>(target);
        return target;
    }
};

// FFmpeg numbers its PCM codecs in one run ahead of the ADPCM ones, so a range test finds them,
// mu-law and A-law included. Their samples do not depend on earlier packets, which spares them the
// early start Seek gives other codecs.
bool IsStoredPcm(AVCodecID id)
{
    return id >= AV_CODEC_ID_FIRST_AUDIO && id < AV_CODEC_ID_ADPCM_IMA_QT;
}

// Both formats are the interleaved ones, so a single output pointer is enough in Append.
AVSampleFormat OutputFormatOf(unsigned long bits)
{
    return bits == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16;
}

} // namespace

// Owns the FFmpeg objects of one open sound, apart from stream, which belongs to format and goes
// when that is closed. The I/O context holds the address of reader, so a Decoder must not be moved
// or copied once opened.
struct MMX_QTSoundDataIterator::Decoder
{
    BlockReader reader;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* converter = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    AVStream* stream = nullptr;
    int streamIndex = -1;
    // 0 marks stored PCM; for other codecs it is the number of packets a seek starts early.
    int packetCount = 0;
    int packetFrames = kDefaultPacketFrames;
    // The time stamp, in source frames, of the first frame decoded from the
    // start: frame numbers count from there.
    std::int64_t origin = 0;
    bool originKnown = false;
    bool fromStart = true;

    UT_String name;
    bool touched = false; // packets were read since the bytes were opened
    bool conversionBegun = false;
    bool sourceEnded = false; // no more packets: the decoder is draining
    bool finished = false;    // decoder and converter drained
    // The source frame after the last one decoded, which runs ahead of what was delivered.
    std::int64_t mediaCursor = 0;
    // Source frames before this one are decoded and dropped (a seek).
    std::int64_t discardBefore = std::numeric_limits<std::int64_t>::min();
    std::int64_t nextFrame = 0;
    // Converted bytes in the output format; those before pendingStart are already delivered.
    std::vector<std::uint8_t> pending;
    std::size_t pendingStart = 0;

    ~Decoder()
    {
        // The demuxer is closed before its I/O context, which it may still use while closing.
        // FFmpeg may have replaced the buffer it was given, so the one to free is taken from the
        // context.
        swr_free(&converter);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    // Also serves to open again from Rewind: codec, demuxer and I/O context are rebuilt, while
    // frame, packet, converter and a known origin are kept.
    void Open(const UT_String& name)
    {
        this->name = name;
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        // The buffer must come from FFmpeg's own allocator, because FFmpeg may free or replace it.
        auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
        if (!buffer)
            throw QT_Exception(-108);
        reader.position = 0;
        io = avio_alloc_context(buffer, kIoBufferSize, 0, &reader, &BlockReader::Read, nullptr,
                                &BlockReader::Seek);
        if (!io) {
            av_free(buffer);
            throw QT_Exception(-108);
        }
        const std::string url = name.utf8();
        int status = OpenInput(url, nullptr);
        if (status < 0) {
            // The name's MIME type may name a demuxer probing missed.
            const AVInputFormat* hinted = HintedFormat(name);
            // When the second attempt fails as well, the error of the first one is reported.
            if (!hinted || OpenInput(url, hinted) < 0)
                throw QT_Exception(status);
        }
        // FFmpeg reads up to 32 packets of a PCM WAV's samples, probing all
        // its demuxers at each doubling, for frames of another codec; bytes
        // known to be plain PCM end that look at the first packet.
        if (reader.sound->IsPlainPcmWave() && format->nb_streams == 1 &&
            format->streams[0]->codecpar->codec_id == AV_CODEC_ID_PCM_S16LE)
            format->probesize = kLeastProbeSize;
        if ((status = avformat_find_stream_info(format, nullptr)) < 0)
            throw QT_Exception(status);
        const AVCodec* decoder = nullptr;
        streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        // A file without any audio stream is told apart from audio that no decoder can read.
        if (streamIndex == AVERROR_STREAM_NOT_FOUND)
            throw QT_Exception(QT_Exception::kNullPointer);
        if (streamIndex < 0 || !decoder)
            throw QT_Exception(kNoCodec);
        stream = format->streams[streamIndex];
        // Lets the demuxer skip the packets of other streams, such as pictures. DecodeMore still
        // checks the index of each packet.
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            if (static_cast<int>(i) != streamIndex)
                format->streams[i]->discard = AVDISCARD_ALL;
        }
        codec = avcodec_alloc_context3(decoder);
        if (!codec)
            throw QT_Exception(-108);
        if ((status = avcodec_parameters_to_context(codec, stream->codecpar)) < 0)
            throw QT_Exception(status);
        // Frames dropped for the encoder's delay then move the time stamps.
        codec->pkt_timebase = stream->time_base;
        if ((status = avcodec_open2(codec, decoder, nullptr)) < 0)
            throw QT_Exception(status);
        // The rate is a divisor in all the conversions from time stamps to frames.
        if (codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0)
            throw QT_Exception(kNoCodec);
        if (!frame)
            frame = av_frame_alloc();
        if (!packet)
            packet = av_packet_alloc();
        if (!frame || !packet)
            throw QT_Exception(-108);
        packetCount = IsStoredPcm(codec->codec_id) ? 0 : kPrerollPackets;
        if (stream->codecpar->frame_size > 0)
            packetFrames = stream->codecpar->frame_size;
        // A provisional origin, which TakeFrame replaces by the stamp of the first decoded frame.
        // A start time of 50 in units of 1/1000 second at rate 44100 gives frame 2205.
        if (!originKnown && stream->start_time != AV_NOPTS_VALUE)
            origin = av_rescale_q(stream->start_time, stream->time_base, AVRational{1, codec->sample_rate});
        AtStart();
    }

    // Nothing read yet: the next read starts at the first frame.
    void AtStart()
    {
        fromStart = true;
        touched = false;
        sourceEnded = false;
        finished = false;
        nextFrame = 0;
        mediaCursor = 0;
    }

    int OpenInput(const std::string& url, const AVInputFormat* forced)
    {
        // The limit holds for the whole process, so it is set once, at the first open.
        static const bool limited = (av_max_alloc(kMaxMediaAllocation), true);
        (void)limited;
        avformat_close_input(&format);
        // A failed attempt leaves the reader part way through the bytes, and the next demuxer must
        // probe from the first.
        reader.position = 0;
        avio_seek(io, 0, SEEK_SET);
        format = avformat_alloc_context();
        if (!format)
            return AVERROR(ENOMEM);
        format->pb = io;
        // Tells FFmpeg that the I/O context is the caller's, so that closing the input leaves it
        // for this struct to free.
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Frees the context on failure.
        return avformat_open_input(&format, url.c_str(), forced, nullptr);
    }

    static const AVInputFormat* HintedFormat(const UT_String& name)
    {
        std::string mime;
        if (!MMX_Util::GetMimeTypeFromName(name, mime))
            return nullptr;
        void* state = nullptr;
        while (const AVInputFormat* candidate = av_demuxer_iterate(&state)) {
            if (!candidate->mime_type)
                continue;
            // Commas around both sides make whole entries match: "audio/mp" is not found in
            // "audio/mpeg". The first demuxer with the type wins.
            const std::string types = std::string(",") + candidate->mime_type + ",";
            if (types.find("," + mime + ",") != std::string::npos)
                return candidate;
        }
        return nullptr;
    }

    std::int64_t SourceRate() const { return codec->sample_rate; }

    // The frames the stream says it holds, when that is exact.
    std::int64_t StreamFrames() const
    {
        // A length worked out from the bit rate is an estimate. The -1 makes the constructor
        // measure by decoding.
        if (stream->duration == AV_NOPTS_VALUE || stream->duration <= 0 ||
            format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
            return -1;
        return av_rescale_q(stream->duration, stream->time_base, AVRational{1, codec->sample_rate});
    }

    void EndConversion()
    {
        // Without this, sound from before a seek would come out ahead of the new position. A
        // converter that has had no input holds nothing and is left alone.
        if (converter && conversionBegun)
            swr_init(converter); // drops what the converter holds
        conversionBegun = false;
        pending.clear();
        pendingStart = 0;
    }

    // From the first frame, as when the bytes were opened: a compressed
    // source keeps the state its first packets set up (encoder delay).
    void Rewind(std::int64_t discard)
    {
        // A source from which nothing was read since opening is still at its start, so a Begin
        // right after Open costs nothing. Otherwise stored PCM seeks back, and anything else, or a
        // failed seek, opens again.
        if (touched && !SeekStoredPcmToStart())
            Open(name);
        discardBefore = discard;
    }

    // Stored samples decode alike from any packet: a seek to the first one
    // stands for opening again, which would probe the stream once more.
    bool SeekStoredPcmToStart()
    {
        if (!IsStoredPcm(codec->codec_id))
            return false;
        const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        if (av_seek_frame(format, streamIndex, start, AVSEEK_FLAG_BACKWARD) < 0)
            return false;
        // The codec may hold data from the old position.
        avcodec_flush_buffers(codec);
        AtStart();
        return true;
    }

    // Decoding starts at or before from, and frames ahead of discard are decoded but not
    // delivered. Converter and pending must be empty already, which Reset sees to.
    void Restart(std::int64_t from, std::int64_t discard)
    {
        if (from <= 0) {
            Rewind(discard);
            return;
        }
        touched = true;
        // The seek may land on an earlier packet than asked for, so TakeFrame must now place
        // frames by their time stamps instead of counting.
        fromStart = false;
        const std::int64_t timestamp =
            av_rescale_q(from + origin, AVRational{1, codec->sample_rate}, stream->time_base);
        if (av_seek_frame(format, streamIndex, timestamp, AVSEEK_FLAG_BACKWARD) < 0)
            av_seek_frame(format, streamIndex, timestamp, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
        avcodec_flush_buffers(codec);
        sourceEnded = false;
        finished = false;
        mediaCursor = from;
        // An assumed place, used until a frame with a time stamp arrives.
        nextFrame = from;
        discardBefore = discard;
    }

    void OpenConverter(unsigned long rate, unsigned long bits, unsigned long channels)
    {
        // Reset allows one or two output channels, so a source with more is mixed down here. The
        // converter is kept until the output format changes.
        AVChannelLayout layout;
        av_channel_layout_default(&layout, static_cast<int>(channels));
        const int status =
            swr_alloc_set_opts2(&converter, &layout, OutputFormatOf(bits), static_cast<int>(rate),
                                &codec->ch_layout, codec->sample_fmt, codec->sample_rate, 0, nullptr);
        if (status < 0 || !converter)
            throw QT_Exception(status < 0 ? status : -108);
        if (const int init = swr_init(converter); init < 0)
            throw QT_Exception(init);
    }

    void Append(const std::uint8_t** input, int count, int frameBytes)
    {
        // An upper bound, so pending is grown to it and then cut to what was really made. With 4
        // bytes a frame, room for 1200 frames and 1152 produced, it grows by 4800 bytes and keeps
        // 4608. A null input makes the converter give out what it holds back.
        const int room = swr_get_out_samples(converter, count);
        if (room <= 0)
            return;
        const std::size_t old = pending.size();
        pending.resize(old + static_cast<std::size_t>(room) * static_cast<std::size_t>(frameBytes));
        std::uint8_t* out = pending.data() + old;
        const int produced = swr_convert(converter, &out, room, input, count);
        if (produced < 0)
            throw QT_Exception(produced);
        pending.resize(old + static_cast<std::size_t>(produced) * static_cast<std::size_t>(frameBytes));
    }

    // Converts the decoded frame, less the part before a sought frame.
    void TakeFrame(int frameBytes)
    {
        // The running count places frames that carry no time stamp.
        std::int64_t first = nextFrame;
        if (frame->pts != AV_NOPTS_VALUE) {
            const std::int64_t stamp =
                av_rescale_q(frame->pts, stream->time_base, AVRational{1, codec->sample_rate});
            // The first frame decoded from the start fixes the origin for good; later seeks add it
            // back to find their time stamp.
            if (fromStart && !originKnown) {
                origin = stamp;
                originKnown = true;
            }
            first = stamp - origin;
            // From the start, frames are counted as decoded.
            if (fromStart)
                first = nextFrame;
        }
        const int count = frame->nb_samples;
        // Counted before the skip is worked out, so that dropped frames move the position as well.
        nextFrame = first + count;
        mediaCursor = nextFrame;
        // For a seek to 2000, a frame block covering 1152 to 2303 gives skip 848 and passes on 304
        // frames. The comparison comes first because discardBefore may be the smallest 64-bit
        // number, and subtracting from that would overflow.
        const std::int64_t skip =
            discardBefore <= first ? 0 : std::min<std::int64_t>(discardBefore - first, count);
        if (skip >= count)
            return;
        const int bytesPerSample = av_get_bytes_per_sample(static_cast<AVSampleFormat>(frame->format));
        const bool planar = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(frame->format));
        const int channels = frame->ch_layout.nb_channels;
        // Planar sound has one plane for each channel, interleaved sound a single one. Skipping
        // 100 frames of 16-bit stereo moves 200 bytes in each plane or 400 in the shared one.
        // extended_data is used because it lists all planes even with many channels.
        std::vector<const std::uint8_t*> planes(static_cast<std::size_t>(planar ? channels : 1));
        for (std::size_t p = 0; p < planes.size(); ++p)
            planes[p] = frame->extended_data[p] + skip * bytesPerSample * (planar ? 1 : channels);
        Append(planes.data(), count - static_cast<int>(skip), frameBytes);
    }

    // Decodes until more output is pending or everything is out.
    void DecodeMore(int frameBytes)
    {
        // The codec is asked for frames before it gets another packet, and a packet is read when
        // it answers EAGAIN. A frame dropped by a seek adds nothing to pending, so the loop simply
        // goes on.
        const std::size_t before = pending.size();
        while (!finished && pending.size() == before) {
            const int received = avcodec_receive_frame(codec, frame);
            if (received == 0) {
                TakeFrame(frameBytes);
                av_frame_unref(frame);
                continue;
            }
            if (received == AVERROR_EOF) {
                Append(nullptr, 0, frameBytes); // what the converter still holds
                finished = true;
                break;
            }
            if (received != AVERROR(EAGAIN))
                throw QT_Exception(received);
            // The source has ended and the codec wants more input, which there is not; reading on
            // would never finish.
            if (sourceEnded) {
                finished = true;
                break;
            }
            touched = true;
            const int read = av_read_frame(format, packet);
            // Any failed read counts as the end. The null packet puts the codec into draining, so
            // that the frames it still holds come out before AVERROR_EOF.
            if (read < 0) {
                sourceEnded = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == streamIndex) {
                const int sent = avcodec_send_packet(codec, packet);
                // A damaged packet is skipped; the rest still plays.
                if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR(EAGAIN)) {
                    // The packet's data has to be released on this way out too.
                    av_packet_unref(packet);
                    throw QT_Exception(sent);
                }
            }
            av_packet_unref(packet);
        }
    }
};

// Leaves the decoder at frame 0 in the sound's own format, cut to at most 16 bits and two
// channels. The format and length fields depend on Open having found the stream, and the final
// Begin undoes the reading that measuring may have done.
MMX_QTSoundDataIterator::MMX_QTSoundDataIterator(UT_SharedPtr<MMX_SoundData> sound)
    : m_decoder(std::make_unique<Decoder>())
{
    unsigned long count = 0;
    if (!sound || !sound->GetSoundDataHandle(count) || count == 0)
        throw QT_Exception(kFileNotFound);
    m_name = sound->GetName();
    m_decoder->reader.sound = sound;
    m_decoder->Open(m_name);
    Decoder& d = *m_decoder;
    const AVCodecParameters* parameters = d.stream->codecpar;
    m_sourceRate = static_cast<unsigned long>(d.codec->sample_rate);
    const bool law =
        parameters->codec_id == AV_CODEC_ID_PCM_MULAW || parameters->codec_id == AV_CODEC_ID_PCM_ALAW;
    // Compressed, mu-law and A-law sources count as 16-bit, since their coded size says nothing
    // about the decoded samples. A 24-bit WAV reports 24 source bits and is delivered as 16, an
    // 8-bit one stays 8.
    m_sourceBits = d.packetCount == 0 && !law && parameters->bits_per_coded_sample > 0
                       ? static_cast<unsigned long>(parameters->bits_per_coded_sample)
                       : 16;
    m_sourceChannels = static_cast<unsigned long>(d.codec->ch_layout.nb_channels);
    m_outputRate = m_sourceRate;
    m_outputBits = std::min<unsigned long>(m_sourceBits, 16) == 8 ? 8 : 16;
    m_outputChannels = std::min<unsigned long>(m_sourceChannels, 2);

    // A compressed source is as long as it decodes: its stream's length may
    // leave out the encoder's delay and padding, or be estimated.
    std::int64_t frames = d.packetCount ? -1 : d.StreamFrames();
    // A length measured earlier and stored with the sound spares decoding all of it again.
    MMX_SoundData::SoundFormat known;
    if (d.packetCount && sound->GetSoundFormat(known))
        frames = known.sampleCount;
    if (frames < 0) {
        // Measured by decoding the whole source at its own format.
        Reset(m_outputRate, static_cast<int>(m_outputBits), static_cast<int>(m_outputChannels));
        Seek(0ul);
        // Output and source rate are equal here, so the frames delivered are source frames.
        std::vector<std::uint8_t> buffer(kMeasureFrames * m_outputChannels * (m_outputBits / 8));
        frames = 0;
        unsigned long delivered = kMeasureFrames;
        // The room has to be set anew on each turn, because the call overwrites it with the number
        // delivered. A decoding error ends the loop, so a damaged sound is as long as what could
        // be decoded.
        while (FillNextBuffer(buffer.data(), delivered = kMeasureFrames))
            frames += static_cast<std::int64_t>(delivered);
    }
    m_sourceSampleCount = static_cast<unsigned long>(std::clamp<std::int64_t>(frames, 0, 0xFFFFFFFF));
    Begin(m_outputRate, static_cast<int>(m_outputBits), static_cast<int>(m_outputChannels));
}

MMX_QTSoundDataIterator::~MMX_QTSoundDataIterator() = default;

// Empties the output side and settles the format: a rate of 0 means the source's own, and bits
// other than 8 become 16. It does not move the source, so Restart has to follow.
void MMX_QTSoundDataIterator::Reset(unsigned long rate, int bits, int channels)
{
    Decoder& d = *m_decoder;
    d.EndConversion();
    d.mediaCursor = 0;
    m_position = 0;
    const unsigned long wantedBits = bits == 8 ? 8 : 16;
    const unsigned long wantedChannels = std::clamp(channels, 1, 2);
    const unsigned long wantedRate = rate > 0 ? rate : m_sourceRate;
    // The converter is tied to one output format and is thrown away just when that changes;
    // otherwise it is used again.
    if (wantedRate != m_outputRate || wantedBits != m_outputBits || wantedChannels != m_outputChannels) {
        m_outputRate = wantedRate;
        m_outputBits = wantedBits;
        m_outputChannels = wantedChannels;
        swr_free(&d.converter);
    }
}

void MMX_QTSoundDataIterator::Begin(unsigned long rate, int bits, int channels)
{
    Reset(rate, bits, channels);
    // The smallest number as discard means that nothing is dropped.
    m_decoder->Restart(0, std::numeric_limits<std::int64_t>::min());
    m_position = 0;
}

void MMX_QTSoundDataIterator::Seek(unsigned long frame)
{
    Decoder& d = *m_decoder;
    Reset(m_outputRate, static_cast<int>(m_outputBits), static_cast<int>(m_outputChannels));
    // From output to source frames: frame 1000 at 22050 is source frame 2000 at 44100. The product
    // needs 64 bits, as at 44100 it passes 32 bits after about 97000 frames.
    const std::int64_t target = static_cast<std::int64_t>(frame) * static_cast<std::int64_t>(m_sourceRate) /
                                static_cast<std::int64_t>(m_outputRate);
    // A compressed source starts some packets early: its frames depend on
    // the ones before.
    const std::int64_t preroll =
        d.packetCount ? static_cast<std::int64_t>(d.packetCount) * d.packetFrames : 0;
    d.Restart(std::max<std::int64_t>(0, target - preroll), target);
    // Reset has set the position to 0, so it is set after that, in output frames.
    m_position = frame;
}

bool MMX_QTSoundDataIterator::FillNextBuffer(void* buffer, unsigned long& frames)
{
    // No room asked for is not the end of the sound.
    if (frames == 0)
        return true;
    Decoder& d = *m_decoder;
    const int frameBytes = static_cast<int>(m_outputChannels * (m_outputBits / 8));
    const std::size_t wanted = static_cast<std::size_t>(frames) * static_cast<std::size_t>(frameBytes);
    try {
        if (!d.converter)
            d.OpenConverter(m_outputRate, m_outputBits, m_outputChannels);
        // Set before decoding, so that after a fill that fails part way EndConversion still clears
        // the converter.
        d.conversionBegun = true;
        // A fill comes up short when the source has run out, not because one packet gave too
        // little.
        while (d.pending.size() - d.pendingStart < wanted && !d.finished)
            d.DecodeMore(frameBytes);
    } catch (const std::exception&) {
        // The interface has no other way to report an error, so it looks to the consumer like the
        // end of the sound.
        frames = 0;
        return false;
    }
    const std::size_t available = d.pending.size() - d.pendingStart;
    const std::size_t bytes = std::min(wanted, available - available % static_cast<std::size_t>(frameBytes));
    if (bytes > 0) // nothing decoded leaves no buffer to copy from
        std::memcpy(buffer, d.pending.data() + d.pendingStart, bytes);
    d.pendingStart += bytes;
    // Delivered bytes are removed when all are gone or more than 1 MiB has gathered, which bounds
    // the buffer without moving the remainder at every fill.
    if (d.pendingStart == d.pending.size() || d.pendingStart > (1u << 20)) {
        d.pending.erase(d.pending.begin(), d.pending.begin() + static_cast<std::ptrdiff_t>(d.pendingStart));
        d.pendingStart = 0;
    }
    frames = static_cast<unsigned long>(bytes / static_cast<std::size_t>(frameBytes));
    m_position += frames;
    return frames > 0;
}

unsigned long MMX_QTSoundDataIterator::GetSampleCount() const
{
    // The source length scaled to the output rate and rounded down: 1001 frames at 44100 are 500
    // at 22050.
    if (m_sourceRate == 0)
        return 0;
    // In double precision: single precision is off by frames within an hour.
    const double count = static_cast<double>(m_sourceSampleCount) * static_cast<double>(m_outputRate) /
                         static_cast<double>(m_sourceRate);
    return count > 0.0 ? static_cast<unsigned long>(count) : 0;
}

int MMX_QTSoundDataIterator::GetCompressedPacketCount() const
{
    return m_decoder->packetCount;
}

long long MMX_QTSoundDataIterator::GetMediaCursor() const
{
    return m_decoder->mediaCursor;
}

MMX_ScratchSoundDataIterator::MMX_ScratchSoundDataIterator(UT_SharedPtr<MMX_SoundData> sound)
{
    // The file has no header, so its form is fixed: 22050 frames a second of 16-bit stereo, 4
    // bytes a frame. 88200 bytes are 22050 frames, one second. The exception lets
    // CreateSoundIterator fall back to the sound's bytes.
    const PL_FileSpec& file = sound->GetScratchFile();
    m_file = file.IsFile() ? file.get_fs("rb") : nullptr;
    if (!m_file)
        throw QT_Exception(QT_Exception::kNullPointer);
    m_name = sound->GetName();
    m_sourceRate = m_outputRate = 22050;
    m_sourceBits = m_outputBits = 16;
    m_sourceChannels = m_outputChannels = 2;
    m_sourceSampleCount = static_cast<unsigned long>(std::max<std::int64_t>(file.GetFileLength(), 0) / 4);
}

MMX_ScratchSoundDataIterator::~MMX_ScratchSoundDataIterator()
{
    std::fclose(m_file);
}

// The format asked for is ignored. A consumer has to look at GetOutputRate, GetOutputBits and
// GetOutputChannels for what it will get.
void MMX_ScratchSoundDataIterator::Begin(unsigned long, int, int)
{
    std::fseek(m_file, 0, SEEK_SET);
}

void MMX_ScratchSoundDataIterator::Seek(unsigned long frame)
{
    // A frame past the last goes to the end of the file, so the next fill returns false.
    if (frame < m_sourceSampleCount)
        std::fseek(m_file, static_cast<long>(frame) * 4, SEEK_SET);
    else
        std::fseek(m_file, 0, SEEK_END);
}

bool MMX_ScratchSoundDataIterator::FillNextBuffer(void* buffer, unsigned long& frames)
{
    if (frames == 0)
        return true;
    // Read in units of whole frames, so a broken one at the end of the file is not counted.
    frames = static_cast<unsigned long>(std::fread(buffer, 4, frames, m_file));
    return frames != 0;
}

MMX_SoundDataIterator* MMX_SoundDataIterator::CreateSoundIterator(UT_SharedPtr<MMX_SoundData> sound)
{
    if (!sound)
        return nullptr;
    const UT_String& name = sound->GetName();
    const std::size_t dot = name.rfind(u'.');
    // A name such as ".wav" counts as having no extension here, unlike in
    // MMX_SoundData::GetExtension.
    const UT_String extension =
        dot == UT_String::npos || dot == 0 ? UT_String() : UT_String(name.substr(dot + 1));
    if (!MMX_Util::IsFormatSupported(extension))
        return nullptr;
    // A scratch file goes before the bytes and needs no media libraries, which are therefore
    // started after it.
    if (sound->GetScratchFile().IsValid()) {
        try {
            return new MMX_ScratchSoundDataIterator(sound);
        } catch (const QT_Exception&) {
            // The bytes themselves are decoded then.
        }
    }
    if (const long error = QT_Init::InitQTML())
        throw QT_Exception(error);
    return new MMX_QTSoundDataIterator(std::move(sound));
}

float MMX_SoundDataIteratorInterface::GetPlayTime() const
{
    return m_outputRate ? static_cast<float>(GetSampleCount()) / static_cast<float>(m_outputRate) : 0.0f;
}

void MMX_SoundDataIteratorInterface::Seek(float seconds)
{
    const float frame = seconds * static_cast<float>(m_outputRate);
    // Written as a negation so that NaN goes to frame 0 too. The literals carry a suffix because a
    // plain 0 would fit both overloads of Seek equally well.
    if (!(frame > 0.0f))
        Seek(0ul);
    else if (frame >= 4294967296.0f)
        Seek(4294967295ul);
    else
        Seek(static_cast<unsigned long>(frame));
}

bool MMX_SoundDecoder::Decode(const unsigned char* bytes, std::size_t count,
                              MMX_SoundData::SoundFormat& format, MMX_SoundData::WaveForm& waveform)
{
    // The waveform is emptied even on failure, while the format is written only once the bytes
    // have proved to hold frames.
    waveform.clear();
    if (!bytes || count == 0 || count > 0xFFFFFFFFu)
        return false;
    UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
    if (!sound->ImportFile_priv(reinterpret_cast<const char*>(bytes), static_cast<unsigned long>(count),
                                UT_String("sound")))
        return false;
    try {
        MMX_QTSoundDataIterator decoder(sound);
        if (decoder.GetSourceSampleCount() == 0)
            return false;
        format.sampleRate = static_cast<unsigned int>(decoder.GetSourceRate());
        format.sampleSize = static_cast<short>(decoder.GetSourceBits());
        format.channels = static_cast<short>(decoder.GetSourceChannels());
        format.sampleCount = static_cast<unsigned int>(decoder.GetSourceSampleCount());
        // Taken before Begin lowers the output rate, after which the length would be rounded down
        // to whole waveform steps.
        format.duration = decoder.GetPlayTime();
        // At this output rate each stereo frame is one pair of the waveform, so the converter does
        // the thinning out.
        decoder.Begin(kWaveformPairsPerSecond, 16, 2);
        std::vector<std::int16_t> samples(kMeasureFrames * 2);
        unsigned long frames = kMeasureFrames;
        while (decoder.FillNextBuffer(samples.data(), frames = kMeasureFrames)) {
            // The shift keeps the top byte with its sign: 12800 becomes 50 and -300 becomes -2.
            for (unsigned long i = 0; i < frames; ++i)
                waveform.emplace_back(static_cast<char>(samples[2 * i] >> 8),
                                      static_cast<char>(samples[2 * i + 1] >> 8));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
