// Decoding an MP3 of 1 or 60 minutes (6 seconds for the quick check; 44100
// Hz stereo, 128 kbit/s, made by ffmpeg) to the players' format (22050 Hz,
// 16 bits, stereo) through the decoder, beside a bare libavcodec and
// libswresample loop on the same file; measuring the frame count of the
// compressed source, which is decoded whole; and a seek to the middle with
// its pre-roll of 7 packets.

#include "MMX_SoundDecoder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// One generated file in two forms: the path, which the bare loop opens itself, and the bytes,
// which SoundOf imports.
struct Mp3
{
    std::string path;
    std::string bytes;
};

// One file per length for the whole run.
const Mp3& Mp3Of(int seconds)
{
    // Static like the map, so the files stay on disk until the process ends and the bare loop can
    // reopen them by path.
    static QTemporaryDir folder;
    static std::map<int, Mp3> files;
    Mp3& mp3 = files[seconds];
    // Empty bytes mean not made yet or failed, so a failed length is tried again by the next
    // caller. References into a std::map stay valid while other lengths are added.
    if (!mp3.bytes.empty())
        return mp3;
    mp3.path = folder.filePath(QString("tone-%1.mp3").arg(seconds)).toStdString();
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
                 {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                  QString("aevalsrc=0.5*sin(2*PI*440*t)|0.3*sin(2*PI*150*t):s=44100:d=%1").arg(seconds),
                  "-c:a", "libmp3lame", "-b:a", "128k", QString::fromStdString(mp3.path)});
    // Waits without a limit, since encoding an hour of sound may outlast Qt's default of 30
    // seconds.
    ffmpeg.waitForFinished(-1);
    std::ifstream file(mp3.path, std::ios::binary);
    // If ffmpeg wrote no file, the stream does not open and bytes stays empty, which Ready turns
    // into a skipped run.
    mp3.bytes.assign(std::istreambuf_iterator<char>(file), {});
    return mp3;
}

UT_SharedPtr<MMX_SoundData> SoundOf(const Mp3& mp3)
{
    UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
    // Imports from memory before the callers' timed loops, so reading the file is not part of
    // their figures.
    sound->ImportFile_priv(mp3.bytes.data(), static_cast<unsigned long>(mp3.bytes.size()),
                           UT_String("tone.mp3"));
    return sound;
}

bool Ready(benchmark::State& state, const Mp3& mp3)
{
    if (mp3.bytes.empty())
        state.SkipWithError("ffmpeg made no MP3");
    return !mp3.bytes.empty();
}

void BM_DecodeToPlayersFormat(benchmark::State& state)
{
    const Mp3& mp3 = Mp3Of(static_cast<int>(state.range(0)));
    if (!Ready(state, mp3))
        return;
    // Built before the loop because construction decodes a compressed source whole, which
    // BM_CompressedSampleCount measures separately.
    MMX_QTSoundDataIterator decoder(SoundOf(mp3));
    std::vector<std::int16_t> buffer(2 * 8192);
    std::int64_t frames = 0;
    for (auto _ : state) {
        decoder.Begin(22050, 16, 2);
        unsigned long got = 8192;
        // The variable carries the request in and the delivered frames out, so it is set back to
        // 8192 for each call; otherwise one short fill would shrink the requests after it.
        while (decoder.FillNextBuffer(buffer.data(), got = 8192))
            frames += static_cast<std::int64_t>(got);
    }
    // The total is divided by the iterations, giving the frames of one pass to compare with the
    // bare loop. Six seconds at 22050 Hz are 132300 frames, before any padding by the encoder.
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DecodeToPlayersFormat)
    ->Arg(6)
    ->Arg(60)
    ->Arg(3600)
    ->ArgName("seconds")
    ->Unit(benchmark::kMillisecond);

// The same work with nothing around FFmpeg: the file, its decoder, one
// converter.
void BM_BareFFmpegLoop(benchmark::State& state)
{
    const Mp3& mp3 = Mp3Of(static_cast<int>(state.range(0)));
    if (!Ready(state, mp3))
        return;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Opening, probing and closing the file are inside the timed loop here, while
        // BM_DecodeToPlayersFormat sets up its decoder before its loop.
        AVFormatContext* format = nullptr;
        avformat_open_input(&format, mp3.path.c_str(), nullptr, nullptr);
        avformat_find_stream_info(format, nullptr);
        const AVCodec* codec = nullptr;
        const int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        AVCodecContext* context = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(context, format->streams[stream]->codecpar);
        // Gives the decoder the unit of the packets' timestamps, which it needs to adjust them
        // when it skips samples.
        context->pkt_timebase = format->streams[stream]->time_base;
        avcodec_open2(context, codec, nullptr);
        SwrContext* converter = nullptr;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        swr_alloc_set_opts2(&converter, &stereo, AV_SAMPLE_FMT_S16, 22050, &context->ch_layout,
                            context->sample_fmt, context->sample_rate, 0, nullptr);
        swr_init(converter);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        std::vector<std::uint8_t> out;
        const auto drain = [&] {
            while (avcodec_receive_frame(context, frame) == 0) {
                // This is an upper bound that includes samples the converter still holds; the true
                // number is what swr_convert returns, and only that is counted.
                const int room = swr_get_out_samples(converter, frame->nb_samples);
                // Four bytes a frame, two channels of 16 bits. An MP3 frame of 1152 samples at
                // 44100 Hz becomes about 576 frames here, or 2304 bytes.
                out.resize(static_cast<std::size_t>(room) * 4);
                std::uint8_t* target = out.data();
                frames +=
                    swr_convert(converter, &target, room,
                                const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            }
        };
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream)
                avcodec_send_packet(context, packet);
            // The packet is reused, so its data is released after each read, including packets of
            // other streams that were never sent to the decoder.
            av_packet_unref(packet);
            drain();
        }
        // A null packet marks the end of input, so the decoder hands out the frames it still holds
        // in the last drain.
        avcodec_send_packet(context, nullptr);
        drain();
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&converter);
        avcodec_free_context(&context);
        avformat_close_input(&format);
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BareFFmpegLoop)->Arg(6)->Arg(60)->Arg(3600)->ArgName("seconds")->Unit(benchmark::kMillisecond);

// A compressed source is as long as it decodes: the decoder's construction
// decodes it whole at its own format.
void BM_CompressedSampleCount(benchmark::State& state)
{
    const Mp3& mp3 = Mp3Of(static_cast<int>(state.range(0)));
    if (!Ready(state, mp3))
        return;
    auto sound = SoundOf(mp3);
    unsigned long count = 0;
    for (auto _ : state) {
        // Made anew in each iteration because the construction is the work being timed; the
        // imported sound is shared between them.
        MMX_QTSoundDataIterator decoder(sound);
        count = decoder.GetSourceSampleCount();
        benchmark::DoNotOptimize(count);
    }
    state.counters["source frames"] = double(count);
}
BENCHMARK(BM_CompressedSampleCount)
    ->Arg(6)
    ->Arg(60)
    ->Arg(3600)
    ->ArgName("seconds")
    ->Unit(benchmark::kMillisecond);

// A seek to the middle, 7 packets early, and the first 4096 frames after it.
void BM_SeekWithPreroll(benchmark::State& state)
{
    const Mp3& mp3 = Mp3Of(static_cast<int>(state.range(0)));
    if (!Ready(state, mp3))
        return;
    MMX_QTSoundDataIterator decoder(SoundOf(mp3));
    decoder.Begin(22050, 16, 2);
    const unsigned long middle = decoder.GetSampleCount() / 2;
    std::vector<std::int16_t> buffer(2 * 4096);
    for (auto _ : state) {
        // Seeking first brings each iteration to the same place, however far the previous fill
        // moved on.
        decoder.Seek(middle);
        unsigned long got = 4096;
        benchmark::DoNotOptimize(decoder.FillNextBuffer(buffer.data(), got));
    }
}
// The three lengths show whether the cost of a seek grows with the length of the file.
BENCHMARK(BM_SeekWithPreroll)->Arg(6)->Arg(60)->Arg(3600)->ArgName("seconds")->Unit(benchmark::kMicrosecond);

} // namespace
