// Movie export of a scene at 640 × 480 and 1920 × 1080 in QuickTime
// Animation (qtrle), Cinepak, DV and as a PNG sequence: the whole export
// (render, data source, encoder, files) beside libavcodec alone encoding the
// very frames the export renders, on one thread, to the same codec and
// files (the peer: what an encoder needs, frames given in its own pixel
// format); and one frame's render through the frame renderer beside QPainter
// filling the same square. The first size (4 frames at 640 × 480) is the
// quick check, the figures are about 100 frames (10 for Cinepak and DV).

#include "AS_SceneExportIterator.h"
#include "EX_ExportBenchmarkMain.h"
#include "EX_QuickTimeExporter.h"
#include "EX_TestProject.h"
#include "MMX_FrameRenderer.h"
#include "MMX_QuickTimeCanvas.h"
#include "SR_BitMapRenderer.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct BenchSize
{
    int width;
    int height;
};
const BenchSize kBenchSizes[] = {{640, 480}, {1920, 1080}};
// QuickTime Animation, Cinepak, DV and the PNG sequence.
const unsigned long kBenchFormats[] = {QT_FourCC("MooV"), QT_FourCC("VfW "), QT_FourCC("dvc!"),
                                       QT_FourCC("grex")};
const char* const kBenchFileNames[] = {"bench.mov", "bench.avi", "bench.dv", "bench.png"};

// The settings the exports store go to a folder of the run's own.
QTemporaryDir& BenchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The tests' project with a scene of three squares of its own, each going
// right and coming back, over the frames asked: every frame differs.
struct ExportScene
{
    ExportScene(int frames, BenchSize size) : test(12, size.width, size.height)
    {
        CDopeSheetObj& scene = *test.project.GetCurrentDopeSheet();
        const CM_ColorId_t colours[] = {extest::kFrameRed, extest::kFrameBlue, extest::kFrameRed};
        for (int e = 0; e < 3; ++e) {
            auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Moving"), scene.GetNextLevelId());
            scene.AddLevel(level);
            for (int f = 0; f < frames; ++f) {
                const DopeSheetDrawingId id = level->CreateDrawing();
                level->SetCellDrawingId(id, static_cast<unsigned>(f));
                const double x = 40.0 * ((f + 7 * e) % 40) - 800.0 + 300.0 * e;
                level->GetDrawing(id)->SetDrawingObj(extest::SquareDrawing(x, colours[e], 400.0 + 200.0 * e));
            }
        }
        scenes.InitIterator(&test.project, true, 1, frames);
    }
    extest::TestProject test;
    AS_SceneExportIterator scenes;
};

// QuickTime Animation and PNG over 100 frames at both sizes; Cinepak, whose
// encoder takes half a second a frame, and DV over 10.
void ExportArgs(benchmark::internal::Benchmark* b)
{
    b->Args({4, 0, 0});
    for (int size : {0, 1})
        for (int codec : {0, 3})
            b->Args({100, size, codec});
    b->Args({10, 0, 1})->Args({10, 0, 2})->Args({10, 1, 2});
    b->ArgNames({"frames", "size", "codec"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_MovieExport(benchmark::State& state)
{
    const int frames = static_cast<int>(state.range(0));
    const BenchSize size = kBenchSizes[state.range(1)];
    ExportScene scene(frames, size);
    QDir folder(BenchFolder().filePath(QStringLiteral("export")));
    folder.mkpath(QStringLiteral("."));
    const QString file = folder.filePath(QString::fromLatin1(kBenchFileNames[state.range(2)]));
    for (auto _ : state) {
        EX_QuickTimeExporter exporter;
        if (!exporter.PrepareExport(kBenchFormats[state.range(2)], PL_FileSpec(UT_String(file)), scene.scenes,
                                    nullptr, 0, nullptr) ||
            !exporter.DoExport(nullptr, nullptr)) {
            state.SkipWithError("the export failed");
            return;
        }
    }
    state.counters["fps"] =
        benchmark::Counter(double(frames) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MovieExport)->Apply(ExportArgs);

// The same export encoding each frame after rendering it, on one thread:
// what the encoding beside the rendering saves.
void BM_MovieExportSerial(benchmark::State& state)
{
    MovieExportSetSerial(true);
    BM_MovieExport(state);
    MovieExportSetSerial(false);
}
BENCHMARK(BM_MovieExportSerial)->Apply(ExportArgs);

// The export's own frames, rendered once, in the encoder's pixel format.
std::vector<std::vector<std::uint8_t>> RenderedFrames(int frames, BenchSize size, AVPixelFormat format)
{
    ExportScene scene(frames, size);
    MMX_QuickTimeCanvas canvas;
    canvas.Create(static_cast<unsigned>(size.width), static_cast<unsigned>(size.height), 32);
    SR_BitMapRenderer renderer(true, true, true, true, true, true, true);
    MMX_BitmapExporter exporter(&renderer, &canvas, scene.scenes, nullptr);
    std::vector<std::vector<std::uint8_t>> out;
    for (int f = 0; f < frames; ++f) {
        exporter.RenderFrame(f);
        const QImage image = canvas.GetPixMap()->image.convertToFormat(QImage::Format_ARGB32);
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < size.height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < size.width; ++x) {
                const QRgb p = line[x];
                const auto alpha = static_cast<std::uint8_t>(qAlpha(p));
                if (format == AV_PIX_FMT_ARGB)
                    pixels.push_back(alpha);
                pixels.insert(pixels.end(),
                              {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                               static_cast<std::uint8_t>(qBlue(p))});
                if (format == AV_PIX_FMT_RGBA)
                    pixels.push_back(alpha);
            }
        }
        out.push_back(std::move(pixels));
    }
    return out;
}

// The peer of each export format: its codec, the pixel format it is given
// and the container (none: one file a frame).
struct PeerCodec
{
    AVCodecID codec;
    AVPixelFormat pixels;
    const char* container;
};
const PeerCodec kPeerCodecs[] = {{AV_CODEC_ID_QTRLE, AV_PIX_FMT_RGB24, "mov"},
                                 {AV_CODEC_ID_CINEPAK, AV_PIX_FMT_RGB24, "avi"},
                                 {AV_CODEC_ID_DVVIDEO, AV_PIX_FMT_YUV420P, "dv"},
                                 {AV_CODEC_ID_PNG, AV_PIX_FMT_RGBA, nullptr}};

// The export's frames in the peer's picture: the rendered pixels as they
// are, padded to Cinepak's blocks of 4; DV's frames, which the export first
// fits into the PAL picture, a pattern of the same sort.
void FillPeerFrame(AVFrame& frame, const std::vector<std::uint8_t>* pixels, BenchSize size, int index)
{
    av_frame_make_writable(&frame);
    if (!pixels) {
        for (int plane = 0; plane < 3; ++plane)
            for (int y = 0; y < frame.height / (plane ? 2 : 1); ++y) {
                std::uint8_t* row = frame.data[plane] + y * frame.linesize[plane];
                for (int x = 0; x < frame.linesize[plane]; ++x)
                    row[x] = static_cast<std::uint8_t>((x + index) % 97 < 40 ? 16 : 235);
            }
        return;
    }
    const std::size_t bytes = pixels->size() / std::size_t(size.width * size.height);
    for (int y = 0; y < frame.height; ++y) {
        std::uint8_t* row = frame.data[0] + y * frame.linesize[0];
        std::memset(row, 0, std::size_t(frame.linesize[0]));
        if (y < size.height)
            std::memcpy(row, pixels->data() + std::size_t(y) * size.width * bytes,
                        std::size_t(size.width) * bytes);
    }
}

// libavcodec on one thread encoding the frames into the same container (a
// file a frame for PNG).
void BM_EncoderOnly(benchmark::State& state)
{
    const int frames = static_cast<int>(state.range(0));
    const BenchSize size = kBenchSizes[state.range(1)];
    const PeerCodec peer = kPeerCodecs[state.range(2)];
    const bool dv = peer.codec == AV_CODEC_ID_DVVIDEO;
    std::vector<std::vector<std::uint8_t>> pixels;
    if (!dv)
        pixels = RenderedFrames(frames, size, peer.pixels);
    const AVCodec* encoder = avcodec_find_encoder(peer.codec);
    QDir folder(BenchFolder().filePath(QStringLiteral("encoder")));
    folder.mkpath(QStringLiteral("."));
    const QByteArray movie = folder.filePath(QStringLiteral("peer.movie")).toLocal8Bit();
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    frame->format = peer.pixels;
    frame->width = dv ? 720 : peer.codec == AV_CODEC_ID_CINEPAK ? (size.width + 3) / 4 * 4 : size.width;
    frame->height = dv ? 576 : peer.codec == AV_CODEC_ID_CINEPAK ? (size.height + 3) / 4 * 4 : size.height;
    av_frame_get_buffer(frame, 0);
    for (auto _ : state) {
        AVCodecContext* context = avcodec_alloc_context3(encoder);
        context->width = frame->width;
        context->height = frame->height;
        context->time_base = dv ? AVRational{1, 25} : AVRational{1, 12};
        context->framerate = dv ? AVRational{25, 1} : AVRational{12, 1};
        context->pix_fmt = peer.pixels;
        context->thread_count = 1;
        AVFormatContext* output = nullptr;
        AVStream* stream = nullptr;
        if (peer.container) {
            avformat_alloc_output_context2(&output, nullptr, peer.container, movie.constData());
            if (output->oformat->flags & AVFMT_GLOBALHEADER)
                context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        if (avcodec_open2(context, encoder, nullptr) < 0) {
            avcodec_free_context(&context);
            avformat_free_context(output);
            state.SkipWithError("no encoder");
            break;
        }
        if (output) {
            stream = avformat_new_stream(output, nullptr);
            avcodec_parameters_from_context(stream->codecpar, context);
            stream->time_base = context->time_base;
            avio_open(&output->pb, movie.constData(), AVIO_FLAG_WRITE);
            avformat_write_header(output, nullptr);
        }
        int written = 0;
        auto drain = [&] {
            while (avcodec_receive_packet(context, packet) == 0) {
                if (output) {
                    av_packet_rescale_ts(packet, context->time_base, stream->time_base);
                    packet->stream_index = stream->index;
                    av_interleaved_write_frame(output, packet);
                } else {
                    QFile image(
                        folder.filePath(QStringLiteral("peer%1.png").arg(written++, 4, 10, QChar('0'))));
                    if (image.open(QIODevice::WriteOnly))
                        image.write(reinterpret_cast<const char*>(packet->data), packet->size);
                }
                av_packet_unref(packet);
            }
        };
        for (int f = 0; f < frames; ++f) {
            FillPeerFrame(*frame, dv ? nullptr : &pixels[static_cast<std::size_t>(f)], size, f);
            frame->pts = f;
            avcodec_send_frame(context, frame);
            drain();
        }
        avcodec_send_frame(context, nullptr);
        drain();
        if (output) {
            av_write_trailer(output);
            avio_closep(&output->pb);
            avformat_free_context(output);
        }
        avcodec_free_context(&context);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    state.counters["fps"] =
        benchmark::Counter(double(frames) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncoderOnly)->Apply(ExportArgs);

void BM_RenderFrame(benchmark::State& state)
{
    const BenchSize size = kBenchSizes[state.range(0)];
    ExportScene scene(10, size);
    MMX_QuickTimeCanvas canvas;
    canvas.Create(static_cast<unsigned>(size.width), static_cast<unsigned>(size.height), 32);
    SR_BitMapRenderer renderer(true, true, true, true, true, true, true);
    MMX_BitmapExporter frames(&renderer, &canvas, scene.scenes, nullptr);
    int index = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(frames.RenderFrame(index++ % 10));
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// QPainter filling the square the frame renderer draws, antialiased.
void BM_QPainterFrame(benchmark::State& state)
{
    const BenchSize size = kBenchSizes[state.range(0)];
    QImage image(size.width, size.height, QImage::Format_ARGB32);
    const double side = size.height * 1000.0 / 5000.0;
    int index = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath square;
        square.addRect(QRectF(size.width / 2.0 - side / 2 + (index++ % 10) * side / 20,
                              size.height / 2.0 - side / 2, side, side));
        painter.fillPath(square, Qt::red);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QPainterFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return EX_RunExportBenchmarks(argc, argv);
}
