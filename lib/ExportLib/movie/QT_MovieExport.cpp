/*
 * Exports frames and sound pulled from callbacks as a QuickTime, DV or AVI file, or as numbered
 * images. A caller finds a component in a static table, opens an instance, may change its
 * settings, adds data sources and a progress callback, and starts the export. Sources and progress
 * are called on the calling thread, while a QT_EncoderQueue takes the encoding. Failures travel as
 * exceptions up to Export, which turns them into a return code and a text. Output is written to
 * temporary files and renamed over the target after the encoding has succeeded.
 */
#include "QT_MovieExport.h"

#include "PL_NewFilePermissions.h"
#include "QT_AtomContainer.h"
#include "QT_EncoderQueue.h"
#include "QT_Exception.h"

#include "BM_PixelMap.h"
#include "BM_Util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryFile>
#include <atomic>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

// One row of the table of exporters. A Component is a pointer to such a row, which lets
// FindNextComponent step from one to the next and lets an instance keep a plain reference.
struct QT_MovieExportComponentInfo
{
    unsigned long subtype;
    const char* name;
    unsigned long extension;
    unsigned long flags;
    // Decides whether an 'enso' atom is made, whether a sound source is used at all, and whether
    // 'src#' lists a second media type.
    bool sound;
    // Spatial defaults of the component's own settings.
    unsigned long codecType;
    // Stored in bytes 8 and 9 of the 'sptl' atom and read back from there by the exports, so
    // changed settings override it.
    short depth;
};

namespace {

constexpr unsigned long kExportComponentFlags = kMovieExportFromProcedures | kMovieExportHasDialog;
// Image files written side by side at most, beside the rendering.
constexpr unsigned kImageWriters = 3;

// The subtype steers the export: 'grex' goes to ExportImages, the others to ExportMovie, which
// picks container and codec from it. The codec type and depth given here are no more than the
// defaults placed in 'sptl'.
const QT_MovieExportComponentInfo kMovieExportComponents[] = {
    {QT_FourCC("MooV"), "QuickTime Movie", QT_FourCC("mov "), kExportComponentFlags, true, QT_FourCC("rle "),
     32},
    {QT_FourCC("dvc!"), "DV Stream", QT_FourCC("dv  "), kExportComponentFlags, true, QT_FourCC("dvc "), 24},
    {QT_FourCC("grex"), "Image Sequence", QT_FourCC("png "), kExportComponentFlags, false, QT_FourCC("png "),
     32},
    {QT_FourCC("VfW "), "AVI", QT_FourCC("avi "), kExportComponentFlags, true, QT_FourCC("cvid"), 24},
};

// Atom data is big-endian whatever the host: 640 << 16 is 0x02800000 and becomes the bytes 02 80
// 00 00.
void PutBig32(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// The bytes are widened before the shift, since a byte of 0x80 or more shifted by 24 as an int
// would reach the sign bit.
std::uint32_t GetBig32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

} // namespace

// One track offered by the caller. Times passed to dataProc count in units of 1/scale second; the
// video loops step by 100 units a frame.
struct QT_MovieExportDataSource
{
    unsigned long mediaType = 0;
    long scale = 0;
    // The caller's own variable, not a copy. It is read through this pointer when a property is
    // asked for, so it must live until the export is over.
    long* trackID = nullptr;
    MovieExportGetPropertyProc propertyProc = nullptr;
    MovieExportGetDataProc dataProc = nullptr;
    void* refCon = nullptr;
};

namespace {

using DataSource = QT_MovieExportDataSource;

struct AVFormatContextFree
{
    void operator()(AVFormatContext* c) const
    {
        // avformat_free_context does not close the file, so that comes first. After a complete
        // export avio_closep has already set pb to null and this is skipped.
        if (c && c->pb)
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
struct AVCodecContextFree
{
    // FFmpeg takes the address of the pointer and sets it to null; the by-value parameter serves
    // for that, here and in the deleters below.
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct AVFrameFree
{
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct AVPacketFree
{
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwrFree
{
    void operator()(SwrContext* s) const { swr_free(&s); }
};

// A failure on the way: its code and text.
struct ExportFailure
{
    // An FFmpeg error, a kQT code, a file error such as -36, or the non-zero answer of a callback.
    // Export returns it to the caller.
    long code;
    QString text;
};

[[noreturn]] void FailAV(int error, const char* what)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    throw ExportFailure{error, QString::fromLatin1(what) + ": " + QString::fromUtf8(text)};
}

// Only negative results are errors, so calls that return a count, such as swr_convert, can be
// checked in the same way.
void CheckAV(int error, const char* what)
{
    if (error < 0)
        FailAV(error, what);
}

} // namespace

// Holds what the free functions below collect between opening and export: settings, sources and
// the progress callback. The members have no lock; encoding jobs must work on the locals of the
// export functions and leave these alone.
class QT_MovieExportComponent
{
public:
    explicit QT_MovieExportComponent(const QT_MovieExportComponentInfo& info) : m_info(info)
    {
        MakeDefaultSettings();
    }

    const QT_MovieExportComponentInfo& Info() const { return m_info; }
    auto_handle& Settings() { return m_settings; }
    std::vector<QT_MovieExportDataSource>& Sources() { return m_sources; }
    void SetProgress(MovieProgressProc proc, void* refCon)
    {
        m_progress = proc;
        m_progressRefCon = refCon;
    }
    const QString& LastError() const { return m_lastError; }

    long Export(const QString& path);

private:
    void MakeDefaultSettings();
    // The 'vide' parameter, or the fallback when missing.
    std::uint32_t VideoParameter(unsigned long child, unsigned long size, int offset, std::uint32_t fallback);
    bool SoundEnabled();
    const QT_MovieExportDataSource* Source(unsigned long mediaType) const;
    void Progress(short message, long fraction);

    long ExportImages(const QString& path, const QT_MovieExportDataSource& video);
    void ExportMovie(const QString& temporary, const QT_MovieExportDataSource& video,
                     const QT_MovieExportDataSource* audio);

    const QT_MovieExportComponentInfo& m_info;
    auto_handle m_settings;
    std::vector<QT_MovieExportDataSource> m_sources;
    MovieProgressProc m_progress = nullptr;
    void* m_progressRefCon = nullptr;
    QString m_lastError;
    // Expected number of frames, used for the progress fraction and nothing else. It stays 0 when
    // the source gives no duration, and the fraction during the export is then 0 too.
    long m_frames = 0;
};

// Builds the atom tree that the settings functions hand out and replace: 'vide' with its children,
// and 'enso' beside it for components with sound. The layouts must match the sizes and offsets
// that VideoParameter is called with.
void QT_MovieExportComponent::MakeDefaultSettings()
{
    QT_Handle container = nullptr;
    if (QTNewAtomContainer(&container) != 0 || !container)
        throw QT_Exception(QT_Exception::kNullPointer);
    m_settings.reset(container);
    QT_Atom video = 0;
    QTInsertChild(container, kParentAtomIsContainer, QT_FourCC("vide"), 1, 0, nullptr, &video);
    // The codec type lies at byte 0, the depth as a 16-bit big-endian number at byte 8, and
    // another 32-bit value at byte 10.
    unsigned char spatial[14] = {};
    PutBig32(spatial, static_cast<std::uint32_t>(m_info.codecType));
    spatial[8] = static_cast<unsigned char>(m_info.depth >> 8);
    spatial[9] = static_cast<unsigned char>(m_info.depth);
    PutBig32(spatial + 10, 0x400);
    QTInsertChild(container, video, QT_FourCC("sptl"), 1, sizeof spatial, spatial, nullptr);
    unsigned char temporal[12] = {};
    // ExportMovie takes its frame rate from the scale of the video source, not from this atom.
    PutBig32(temporal + 4, 12u << 16);
    QTInsertChild(container, video, QT_FourCC("tprl"), 1, sizeof temporal, temporal, nullptr);
    unsigned char size[4] = {};
    // Sizes are 16.16 fixed point, so ExportMovie shifts them right by 16 to get pixels.
    PutBig32(size, 640u << 16);
    QTInsertChild(container, video, QT_FourCC("wdth"), 1, sizeof size, size, nullptr);
    PutBig32(size, 480u << 16);
    QTInsertChild(container, video, QT_FourCC("hegt"), 1, sizeof size, size, nullptr);
    if (m_info.sound) {
        const unsigned char on = 1;
        QTInsertChild(container, kParentAtomIsContainer, QT_FourCC("enso"), 1, 1, &on, nullptr);
    }
}

// Reads four big-endian bytes at offset from a child of 'vide'. For the depth in 'sptl' (size 14,
// offset 8) the bytes 00 20 00 00 give 0x00200000, and the caller's shift by 16 leaves 32.
// Fallbacks must therefore be given in the same shifted form, such as 32u << 16.
std::uint32_t QT_MovieExportComponent::VideoParameter(unsigned long child, unsigned long size, int offset,
                                                      std::uint32_t fallback)
{
    // The check below keeps the read inside this buffer: a size above 16, or an offset whose four
    // bytes would end past size, gives the fallback before anything is looked up.
    unsigned char bytes[16] = {};
    if (size > sizeof bytes || static_cast<unsigned long>(offset + 4) > size ||
        !QT_AtomContainerGetParameter(m_settings.get(), QT_FourCC("vide"), child, size, bytes))
        return fallback;
    return GetBig32(bytes + offset);
}

// A component without sound answers false whatever its settings say. For the others a missing
// 'enso' atom counts as on, because the byte starts at 1.
bool QT_MovieExportComponent::SoundEnabled()
{
    if (!m_info.sound)
        return false;
    QT_Atom atom = QTFindChildByID(m_settings.get(), kParentAtomIsContainer, QT_FourCC("enso"), 1, nullptr);
    unsigned char on = 1;
    if (atom)
        QTCopyAtomDataToPtr(m_settings.get(), atom, true, 1, &on, nullptr);
    return on != 0;
}

// The first source of a media type wins; a second one of the same type is not used. The pointer
// leads into m_sources, so no source may be added while an export holds it.
const DataSource* QT_MovieExportComponent::Source(unsigned long mediaType) const
{
    for (const DataSource& source : m_sources)
        if (source.mediaType == mediaType)
            return &source;
    return nullptr;
}

// Messages are 0 at the start, 1 for each frame and 2 at the end, with 65536 as the whole. A
// non-zero answer from the callback cancels: the exception unwinds the export, whose temporary
// files go with it, and the answer becomes the return code.
void QT_MovieExportComponent::Progress(short message, long fraction)
{
    if (!m_progress)
        return;
    if (const short answer = m_progress(nullptr, message, 0, fraction, m_progressRefCon); answer != 0)
        throw ExportFailure{answer, QStringLiteral("cancelled")};
}

// Index 0 of "shot.png" gives "shot0001.png", and index 11 of "a.b.png" gives "a.b0012.png".
// Numbers above 9999 just grow wider. ExportImages calls this twice for each image, for the
// temporary name and for the final one, so equal arguments must give equal names.
QString MovieExportImageFileName(const QString& target, int index)
{
    const QFileInfo info(target);
    QString suffix = info.suffix();
    if (suffix.isEmpty())
        suffix = QStringLiteral("png");
    const QString stem = info.completeBaseName();
    return info.dir().filePath(
        QStringLiteral("%1%2.%3").arg(stem).arg(index + 1, 4, 10, QChar('0')).arg(suffix));
}

namespace {

// The description of one video answer, checked against the bytes it has.
const ImageDescription& FrameImageSize(const MovieExportGetDataParams& params)
{
    if (!params.desc || !params.dataPtr)
        throw ExportFailure{kQTInvalidMedia, QStringLiteral("video sample without description")};
    const auto* desc = reinterpret_cast<const ImageDescription*>(*params.desc);
    // Pixel format 24 means three bytes a pixel; any other value is read as four.
    const int pixelBytes = desc->pixelFormat == 24 ? 3 : 4;
    // Rows may be longer than their pixels, but not shorter. For 640 by 480 at four bytes, a row
    // needs at least 2560 bytes and the data 1228800.
    if (desc->width <= 0 || desc->height <= 0 || desc->rowBytes < desc->width * pixelBytes ||
        params.dataSize < desc->rowBytes * desc->height)
        throw ExportFailure{kQTInvalidMedia, QStringLiteral("video sample of a wrong size")};
    return *desc;
}

// The pixels of one video answer as an image (a deep copy).
QImage FrameImage(const MovieExportGetDataParams& params)
{
    const ImageDescription& desc = FrameImageSize(params);
    const auto* data = static_cast<const uchar*>(params.dataPtr);
    const QImage::Format format = desc.pixelFormat == 24 ? QImage::Format_RGB888 : QImage::Format_ARGB32;
    // A QImage made over foreign memory does not own it. The copy lets the image go to a worker
    // while the source is asked for its next frame.
    return QImage(data, desc.width, desc.height, static_cast<qsizetype>(desc.rowBytes), format).copy();
}

// Rows of pixels where they lie, as bytes red, green, blue (pixel format
// 24) or as the host's ARGB words.
std::unique_ptr<BM_Bitmap> PixelRows(const void* data, unsigned long pixelFormat, std::uint32_t width,
                                     std::uint32_t height, std::uint32_t rowBytes)
{
    // The pixel maps want writable memory; the callers use the result as the source of a
    // conversion and do not write through it.
    auto* bytes = static_cast<unsigned char*>(const_cast<void*>(data));
    if (pixelFormat == 24)
        return std::make_unique<BM_PixelMap<BM_PixelRgb24>>(bytes, width, height, rowBytes, false);
    // A 32-bit ARGB word lies in memory as blue, green, red, alpha on a little-endian host, and in
    // the order of its name on a big-endian one.
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        return std::make_unique<BM_PixelMap<BM_PixelBgra32>>(bytes, width, height, rowBytes, false);
    else
        return std::make_unique<BM_PixelMap<BM_PixelArgb32>>(bytes, width, height, rowBytes, false);
}

// The frame's pixels copied into the encoder's red-green-blue picture (with
// alpha first for ARGB) a row at a time; columns and rows past the frame,
// the padding of codecs that code blocks, are transparent black.
void FillRgb(const MovieExportGetDataParams& params, AVFrame& picture)
{
    FrameImageSize(params); // the sample's size is checked before it is read
    const auto* desc = reinterpret_cast<const ImageDescription*>(*params.desc);
    // A frame larger than the picture is cut to it; a smaller one leaves the rest to the clearing
    // loop below.
    const auto width = static_cast<std::uint32_t>(std::min<int>(desc->width, picture.width));
    const auto height = static_cast<std::uint32_t>(std::min<int>(desc->height, picture.height));
    const bool argb = picture.format == AV_PIX_FMT_ARGB;
    // FFmpeg aligns its rows, so the row length comes from linesize and not from the width.
    const auto rowBytes = static_cast<std::uint32_t>(picture.linesize[0]);
    std::unique_ptr<BM_Bitmap> target;
    if (argb)
        target =
            std::make_unique<BM_PixelMap<BM_PixelArgb32>>(picture.data[0], width, height, rowBytes, false);
    else
        target =
            std::make_unique<BM_PixelMap<BM_PixelRgb24>>(picture.data[0], width, height, rowBytes, false);
    if (width > 0 && height > 0)
        BM_Util::Convert(*target, *PixelRows(params.dataPtr, desc->pixelFormat, width, height,
                                             static_cast<std::uint32_t>(desc->rowBytes)));
    const std::size_t pixelBytes = argb ? 4 : 3;
    // av_frame_get_buffer does not clear its memory, so everything outside the frame is zeroed
    // here. A frame 641 wide in a picture 644 wide, at three bytes, keeps 1923 bytes of each row
    // and clears 9; rows below the frame keep none.
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* row = picture.data[0] + static_cast<std::ptrdiff_t>(y) * picture.linesize[0];
        const std::size_t kept = static_cast<std::uint32_t>(y) < height ? width * pixelBytes : 0;
        std::memset(row + kept, 0, static_cast<std::size_t>(picture.width) * pixelBytes - kept);
    }
}

// Asks the source for its sample at time; false at the end of its data.
bool Pull(const DataSource& source, long time, MovieExportGetDataParams& params)
{
    // Starts from an empty answer, so that nothing of the previous sample is left where a source
    // fills in only some fields.
    params = MovieExportGetDataParams();
    params.sourceTimeScale = source.scale;
    params.requestedTime = time;
    const short answer = source.dataProc(source.refCon, &params);
    if (answer == kQTEndOfData)
        return false;
    if (answer != 0)
        throw ExportFailure{answer, QStringLiteral("the data source failed")};
    return true;
}

// Asks the source for a property and gives the fallback if it has no callback or the callback
// fails. A callback that reports success without storing a value yields 0, which ExportMovie
// refuses as a frame size.
std::uint32_t Fixed(const DataSource& source, unsigned long property, std::uint32_t fallback)
{
    std::uint32_t value = 0;
    if (source.propertyProc && source.propertyProc(source.refCon, *source.trackID, property, &value) == 0)
        return value;
    return fallback;
}

// Frames of a DV profile: NTSC for rates of the 30 family and film, PAL
// for the others.
struct DVProfile
{
    int width;
    int height;
    // Frames a second; the codec's time base is the inverse, so one tick is one frame.
    AVRational rate;
    AVPixelFormat pixels;
};

// Converts to studio-range YUV with integer weights. The image must be in a 32-bit QRgb format and
// at least as large as the frame, because its rows are read directly.
void FillYUV(const QImage& rgb, AVFrame& frame)
{
    const bool is411 = frame.format == AV_PIX_FMT_YUV411P;
    const int cw = is411 ? 4 : 2; // chroma subsampling across
    const int ch = is411 ? 1 : 2; // and down
    for (int y = 0; y < frame.height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uint8_t* luma = frame.data[0] + y * frame.linesize[0];
        for (int x = 0; x < frame.width; ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            // White gives (220 * 255 + 128) / 256 + 16 = 235 and black gives 16.
            luma[x] = static_cast<uint8_t>((66 * r + 129 * g + 25 * b + 128) / 256 + 16);
        }
    }
    for (int y = 0; y < frame.height / ch; ++y) {
        uint8_t* u = frame.data[1] + y * frame.linesize[1];
        uint8_t* v = frame.data[2] + y * frame.linesize[2];
        for (int x = 0; x < frame.width / cw; ++x) {
            // Colour is averaged over the block that shares one chroma sample: 4 by 1 pixels for
            // 4:1:1, 2 by 2 for 4:2:0, so four pixels either way.
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < ch; ++dy)
                for (int dx = 0; dx < cw; ++dx) {
                    const QRgb p = rgb.pixel(x * cw + dx, y * ch + dy);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
            const int n = cw * ch;
            r /= n;
            g /= n;
            b /= n;
            // Greys have weights that add up to zero and land on 128; pure blue gives (28560 +
            // 128) / 256 + 128 = 240.
            u[x] = static_cast<uint8_t>((-38 * r - 74 * g + 112 * b + 128) / 256 + 128);
            v[x] = static_cast<uint8_t>((112 * r - 94 * g - 18 * b + 128) / 256 + 128);
        }
    }
}

// One frame as a PNG file through the PNG codec of the movie encoders:
// red, green and blue, and alpha when asked. The whole file or an error.
void WritePng(const QImage& image, bool alpha, QFile& file)
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
    if (!codec)
        throw ExportFailure{kQTInvalidMedia, QStringLiteral("no encoder")};
    std::unique_ptr<AVCodecContext, AVCodecContextFree> context(avcodec_alloc_context3(codec));
    context->width = image.width();
    context->height = image.height();
    context->pix_fmt = alpha ? AV_PIX_FMT_RGBA : AV_PIX_FMT_RGB24;
    // A single picture has no rate, but avcodec_open2 refuses a video encoder without a time base.
    context->time_base = AVRational{1, 1};
    // Each call has a context, picture and packet of its own, so several workers can be in this
    // function at once; the parallel work is across files, not within one.
    context->thread_count = 1;
    CheckAV(avcodec_open2(context.get(), codec, nullptr), "image encoder");
    std::unique_ptr<AVFrame, AVFrameFree> picture(av_frame_alloc());
    picture->format = context->pix_fmt;
    picture->width = image.width();
    picture->height = image.height();
    CheckAV(av_frame_get_buffer(picture.get(), 0), "frame");
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    const auto rowBytes = static_cast<std::uint32_t>(picture->linesize[0]);
    std::unique_ptr<BM_Bitmap> target;
    if (alpha)
        target =
            std::make_unique<BM_PixelMap<BM_PixelRgba32>>(picture->data[0], width, height, rowBytes, false);
    else
        target =
            std::make_unique<BM_PixelMap<BM_PixelRgb24>>(picture->data[0], width, height, rowBytes, false);
    // For PNG the image comes as FrameImage made it, in either of two layouts. The conversion
    // brings it to the layout the encoder was opened with.
    BM_Util::Convert(*target, *PixelRows(image.constBits(), image.format() == QImage::Format_RGB888 ? 24 : 32,
                                         width, height, static_cast<std::uint32_t>(image.bytesPerLine())));
    CheckAV(avcodec_send_frame(context.get(), picture.get()), "encoding");
    // A null frame tells the encoder that no more input comes. The loop below can then run to
    // AVERROR_EOF, and any other negative result is a true error.
    CheckAV(avcodec_send_frame(context.get(), nullptr), "encoding");
    std::unique_ptr<AVPacket, AVPacketFree> packet(av_packet_alloc());
    for (;;) {
        const int got = avcodec_receive_packet(context.get(), packet.get());
        if (got == AVERROR_EOF)
            break;
        CheckAV(got, "encoding");
        // A short write counts as a failure too, so a truncated image is not taken for a finished
        // one.
        if (file.write(reinterpret_cast<const char*>(packet->data), packet->size) != packet->size)
            throw ExportFailure{-36, file.errorString()};
        av_packet_unref(packet.get());
    }
    // QFile buffers its writes, so a full disk may show only here.
    if (!file.flush())
        throw ExportFailure{-36, file.errorString()};
}

// The written file takes the target's place in one step: an earlier file
// there is replaced, never removed first, so that it stays as it was when
// the file cannot take its place.
void ReplaceWith(QTemporaryFile& written, const QString& target)
{
    // Closing writes out what Qt still buffers before the file gets its final name.
    written.close();
    std::error_code error;
    // std::filesystem::rename replaces an existing file, which QFile::rename refuses to do. Both
    // names go through encodeName, the form in which Qt itself passes file names to the system.
    std::filesystem::rename(QFile::encodeName(written.fileName()).toStdString(),
                            QFile::encodeName(target).toStdString(), error);
    if (error)
        throw ExportFailure{error == std::errc::is_a_directory ? -47 : -36,
                            QString::fromLocal8Bit(error.message().c_str())};
    // Switched off only after the rename has worked; until then the object still removes its file
    // when it is destroyed.
    written.setAutoRemove(false);
}

// Read when an export sets up its queue, so a change does not reach an export whose queue already
// exists. It applies to all instances in the process.
std::atomic<bool> s_serialExport{false};

// The encoding beside the rendering, or on the calling thread when exports
// are made serial.
unsigned EncoderWorkers(unsigned wanted)
{
    return s_serialExport ? 0u : wanted;
}

} // namespace

void MovieExportSetSerial(bool serial)
{
    s_serialExport = serial;
}

// Frames are pulled and copied on this thread and coded by the queue. The final names are taken
// only after Finish has returned without a failure; until then earlier images at the target stay
// as they were, and the temporary files go with `written` if anything throws.
long QT_MovieExportComponent::ExportImages(const QString& path, const DataSource& video)
{
    // The depth sits in the upper 16 bits. Anything but 24 keeps alpha, and so does a missing
    // atom, since the fallback is 32.
    const bool alpha = static_cast<short>(VideoParameter(QT_FourCC("sptl"), 14, 8, 32u << 16) >> 16) != 24;
    std::vector<std::unique_ptr<QTemporaryFile>> written;
    const QByteArray format = QFileInfo(path).suffix().toLatin1().toLower();
    const QByteArray writerFormat = format.isEmpty() ? QByteArray("png") : format;
    // Each image is its own file: several are written side by side while
    // the next frames are rendered. The files are made and named here, in
    // order; the queue, made after them, is gone before they are.
    // PNG files, the usual sequence, are coded by the movie encoders' PNG
    // codec, at the speed of the others; other types by Qt's writers.
    const bool png = writerFormat == "png";
    const unsigned workers = EncoderWorkers(QT_EncoderQueue::ParallelWorkers(kImageWriters));
    // With three workers, six images may wait besides the three being written; this bounds the
    // memory that a fast renderer can fill. With no workers the capacity is not used.
    QT_EncoderQueue writers(workers, 2 * std::size_t(std::max(workers, 1u)));
    MovieExportGetDataParams params;
    for (long frame = 0; Pull(video, frame * 100, params); ++frame) {
        QImage image = FrameImage(params);
        // Qt's writers get the image in its final format. For PNG this step is left out, because
        // WritePng converts into its own picture.
        if (!png)
            image = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
        auto file = std::make_unique<QTemporaryFile>(MovieExportImageFileName(path, static_cast<int>(frame)) +
                                                     QStringLiteral(".XXXXXX"));
        // QTemporaryFile creates files for the owner alone, and the rename would carry those
        // permissions over to the finished image.
        if (!file->open() || !file->setPermissions(PL_NewFilePermissions()))
            throw ExportFailure{-36, file->errorString()};
        // The job holds a plain pointer. The object stays at its address on the heap while
        // `written` grows, and `written` is destroyed after the queue.
        QTemporaryFile* target = file.get();
        written.push_back(std::move(file));
        // The pixels move into the job, so the loop can go on to its next frame. writerFormat is
        // taken by reference, which holds because it is declared before the queue and so outlives
        // the workers.
        writers.Submit([target, image = std::move(image), &writerFormat, png, alpha] {
            if (png) {
                WritePng(image, alpha, *target);
                target->close();
                return;
            }
            QImageWriter writer(target, writerFormat);
            if (!writer.write(image))
                throw ExportFailure{-36, writer.errorString()};
            target->close();
        });
        // Counts frames handed to the queue, not files finished: with four frames expected, the
        // first reports 65536 / 4 = 16384.
        Progress(1, m_frames > 0 ? static_cast<long>((frame + 1) * 65536 / m_frames) : 0);
    }
    // Waits for the last writer and brings up its failure, if any, before the first target is
    // replaced.
    writers.Finish();
    if (written.empty())
        throw ExportFailure{kQTEndOfData, QStringLiteral("no frame to export")};
    for (std::size_t i = 0; i < written.size(); ++i)
        ReplaceWith(*written[i], MovieExportImageFileName(path, static_cast<int>(i)));
    return 0;
}

// Sets up the streams, writes the header, then pulls frames and sound in step and encodes them
// through the queue. At the end the encoders are flushed, the trailer is written and the file
// closed, in that order. It writes to the temporary path; Export does the renaming. A throw at any
// point is enough to clean up, since every resource has an owner.
void QT_MovieExportComponent::ExportMovie(const QString& temporary, const DataSource& video,
                                          const DataSource* audio)
{
    const unsigned long subtype = m_info.subtype;
    const bool dv = subtype == QT_FourCC("dvc!");
    const bool avi = subtype == QT_FourCC("VfW ");
    // The source's own size comes first, then the settings, then 640 by 480. The values are 16.16,
    // and the shift drops any fraction.
    const int width = static_cast<int>(
        Fixed(video, QT_FourCC("wdth"), VideoParameter(QT_FourCC("wdth"), 4, 0, 640u << 16)) >> 16);
    const int height = static_cast<int>(
        Fixed(video, QT_FourCC("hegt"), VideoParameter(QT_FourCC("hegt"), 4, 0, 480u << 16)) >> 16);
    // A frame lasts 100 units, so a scale of 2400 means 24 frames a second. The division drops
    // remainders, and the lower limit of 1 keeps the divisions by fps below valid for scales under
    // 100.
    const int fps = std::max(1L, video.scale / 100);
    // A missing atom means 24 here, thus no alpha, whereas ExportImages falls back to 32.
    const short depth = static_cast<short>(VideoParameter(QT_FourCC("sptl"), 14, 8, 24u << 16) >> 16);
    if (width <= 0 || height <= 0)
        throw ExportFailure{kQTParamErr, QStringLiteral("no frame size")};

    AVFormatContext* rawFormat = nullptr;
    CheckAV(avformat_alloc_output_context2(&rawFormat, nullptr,
                                           dv    ? "dv"
                                           : avi ? "avi"
                                                 : "mov",
                                           temporary.toLocal8Bit().constData()),
            "output");
    std::unique_ptr<AVFormatContext, AVFormatContextFree> output(rawFormat);

    // Video.
    const DVProfile profile = fps % 30 == 0 || fps == 15 || fps == 24
                                  ? DVProfile{720, 480, {30000, 1001}, AV_PIX_FMT_YUV411P}
                                  : DVProfile{720, 576, {25, 1}, AV_PIX_FMT_YUV420P};
    // The codec follows from the component's subtype; the codec type stored in 'sptl' is not
    // consulted.
    const AVCodecID videoCodecId = dv ? AV_CODEC_ID_DVVIDEO : avi ? AV_CODEC_ID_CINEPAK : AV_CODEC_ID_QTRLE;
    const AVCodec* videoCodec = avcodec_find_encoder(videoCodecId);
    if (!videoCodec)
        throw ExportFailure{kQTInvalidMedia, QStringLiteral("no encoder")};
    std::unique_ptr<AVCodecContext, AVCodecContextFree> videoContext(avcodec_alloc_context3(videoCodec));
    AVCodecContext& vc = *videoContext;
    // Cinepak codes blocks of 4 pixels: the frame is padded.
    vc.width = dv ? profile.width : avi ? (width + 3) / 4 * 4 : width;
    // A height of 481 becomes (481 + 3) / 4 * 4 = 484; a multiple of 4 stays as it is.
    vc.height = dv ? profile.height : avi ? (height + 3) / 4 * 4 : height;
    // One tick is one output frame, so the pts of the pictures below are plain frame numbers.
    vc.time_base = dv ? AVRational{profile.rate.den, profile.rate.num} : AVRational{1, fps};
    vc.framerate = dv ? profile.rate : AVRational{fps, 1};
    // Alpha is kept for QuickTime at depth 32 alone. FillRgb looks at this format in the frame to
    // choose its layout, so a further RGB format here needs a case there.
    vc.pix_fmt = dv ? profile.pixels : (!avi && depth == 32) ? AV_PIX_FMT_ARGB : AV_PIX_FMT_RGB24;
    // Containers with this flag want the codec's header data in the file header. It has to be set
    // before the encoder is opened.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        vc.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    CheckAV(avcodec_open2(&vc, videoCodec, nullptr), "video encoder");
    AVStream* videoStream = avformat_new_stream(output.get(), nullptr);
    if (!videoStream)
        throw ExportFailure{kQTMemFull, QStringLiteral("no stream")};
    // Copied after avcodec_open2, because opening may fill in data that the stream needs.
    CheckAV(avcodec_parameters_from_context(videoStream->codecpar, &vc), "video stream");
    // The file gives the camera's own size; the codec's blocks past it are
    // the padding its decoders drop.
    if (avi) {
        videoStream->codecpar->width = width;
        videoStream->codecpar->height = height;
    }
    // A wish only: avformat_write_header may choose another time base, which is why drain rescales
    // each packet.
    videoStream->time_base = vc.time_base;
    videoStream->avg_frame_rate = vc.framerate;

    // Sound.
    std::unique_ptr<AVCodecContext, AVCodecContextFree> audioContext;
    std::unique_ptr<SwrContext, SwrFree> resampler;
    AVStream* audioStream = nullptr;
    if (audio) {
        const AVCodec* pcm = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        audioContext.reset(avcodec_alloc_context3(pcm));
        AVCodecContext& ac = *audioContext;
        // The source delivers 44100 samples a second. QuickTime and AVI take them as they are; DV
        // gets 48000 through the resampler.
        ac.sample_rate = dv ? 48000 : 44100;
        ac.sample_fmt = AV_SAMPLE_FMT_S16;
        av_channel_layout_default(&ac.ch_layout, 2);
        ac.time_base = {1, ac.sample_rate};
        CheckAV(avcodec_open2(&ac, pcm, nullptr), "sound encoder");
        audioStream = avformat_new_stream(output.get(), nullptr);
        if (!audioStream)
            throw ExportFailure{kQTMemFull, QStringLiteral("no stream")};
        CheckAV(avcodec_parameters_from_context(audioStream->codecpar, &ac), "sound stream");
        audioStream->time_base = ac.time_base;
        if (dv) {
            SwrContext* swr = nullptr;
            AVChannelLayout stereo;
            av_channel_layout_default(&stereo, 2);
            CheckAV(swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, 48000, &stereo, AV_SAMPLE_FMT_S16,
                                        44100, 0, nullptr),
                    "resampler");
            // Owned before swr_init is tried, so a failure there frees it.
            resampler.reset(swr);
            CheckAV(swr_init(swr), "resampler");
        }
    }

    CheckAV(avio_open(&output->pb, temporary.toLocal8Bit().constData(), AVIO_FLAG_WRITE), "file");
    // All streams must have been added by now, as the header describes them.
    CheckAV(avformat_write_header(output.get(), nullptr), "header");

    std::unique_ptr<AVPacket, AVPacketFree> packet(av_packet_alloc());
    // Writes out every packet the encoder has ready. EAGAIN means that it wants more input, EOF
    // that a flush is complete; both end the loop normally. Sound and video share the one packet,
    // which works because encode is called by one thread at a time: by the single worker, or by
    // this thread once Finish has returned.
    auto drain = [&](AVCodecContext& context, AVStream* stream) {
        for (;;) {
            const int got = avcodec_receive_packet(&context, packet.get());
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return;
            CheckAV(got, "encoding");
            // Encoder ticks become stream ticks. Without this, a stream whose time base the muxer
            // changed would play at the wrong speed.
            av_packet_rescale_ts(packet.get(), context.time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The call takes over the packet's data and leaves it blank, ready for the next round.
            CheckAV(av_interleaved_write_frame(output.get(), packet.get()), "writing");
        }
    };
    // Draining after each frame leaves the encoder ready to accept the next one. A null frame
    // starts the flush, and the drain then runs to the end of the stream.
    auto encode = [&](AVCodecContext& context, AVStream* stream, AVFrame* frame) {
        CheckAV(avcodec_send_frame(&context, frame), "encoding");
        drain(context, stream);
    };

    // Frames are filled here while the encoder works on the ones before on
    // a thread of its own; the encoder and the file see the same calls, in
    // the same order, as they would one frame at a time. The pool outlasts
    // the queue, which is made last and so goes first. Besides the frames
    // waiting there are the one being encoded, the one the encoder keeps to
    // compare the next with, and the one being filled: with fewer slots the
    // one to fill is still held, and making it writable copies a frame.
    constexpr std::size_t kFramesWaiting = 3;
    std::vector<std::unique_ptr<AVFrame, AVFrameFree>> pictures;
    for (std::size_t i = 0; i < kFramesWaiting + 3; ++i) {
        pictures.emplace_back(av_frame_alloc());
        AVFrame& picture = *pictures.back();
        picture.format = vc.pix_fmt;
        picture.width = vc.width;
        picture.height = vc.height;
        CheckAV(av_frame_get_buffer(&picture, 0), "frame");
    }
    // Jobs reach the contexts, streams and encode by reference. These are declared above and
    // outlive the queue, even when an exception leaves the function; nothing a job refers to may
    // be declared below this line.
    QT_EncoderQueue encoder(EncoderWorkers(1), kFramesWaiting);

    // Position in the source's samples, at 44100 a second. soundPts counts samples of the output
    // instead, so for DV the two run at different speeds.
    long soundTime = 0;
    std::int64_t soundPts = 0;
    // Without a source the sound counts as done from the start, so pullSound does not touch the
    // missing sound context.
    bool soundDone = !audio;
    // Pulls sound until it reaches the given time, which keeps both streams close together in the
    // file. At 24 frames a second the first picture asks for sound up to sample 1837 (44100 / 24,
    // cut). Source and resampler are used on this thread; just the encoding is queued.
    auto pullSound = [&](double untilSeconds) {
        MovieExportGetDataParams params;
        while (!soundDone && soundTime < static_cast<long>(untilSeconds * 44100.0)) {
            // An empty answer ends the sound like the end of data does; otherwise the loop would
            // ask for the same time for ever.
            if (!Pull(*audio, soundTime, params) || params.actualSampleCount <= 0) {
                soundDone = true;
                return;
            }
            const int count = static_cast<int>(params.actualSampleCount);
            // Goes on from where the answer really began, which need not be the time asked for.
            soundTime = params.actualTime + count;
            // Shared, because std::function needs a job that can be copied. The job's copy keeps
            // the samples alive until they are encoded.
            std::shared_ptr<AVFrame> chunk(av_frame_alloc(), AVFrameFree());
            chunk->format = AV_SAMPLE_FMT_S16;
            av_channel_layout_default(&chunk->ch_layout, 2);
            chunk->sample_rate = audioContext->sample_rate;
            // An upper bound that includes samples the resampler still holds; the true number is
            // known after the conversion and set below.
            const int outCount = resampler ? swr_get_out_samples(resampler.get(), count) : count;
            chunk->nb_samples = std::max(outCount, 1);
            CheckAV(av_frame_get_buffer(chunk.get(), 0), "sound frame");
            int made = count;
            if (resampler) {
                const uint8_t* in[] = {static_cast<const uint8_t*>(params.dataPtr)};
                made = swr_convert(resampler.get(), chunk->data, chunk->nb_samples, in, count);
                CheckAV(made, "resampling");
            } else {
                // One sample is a stereo pair of 16-bit values, hence four bytes.
                std::memcpy(chunk->data[0], params.dataPtr, static_cast<std::size_t>(count) * 4);
            }
            // The resampler may keep all of a short input for later; there is nothing to encode
            // then, and soundPts stays.
            if (made <= 0)
                continue;
            chunk->nb_samples = made;
            chunk->pts = soundPts;
            soundPts += made;
            encoder.Submit([&, chunk] { encode(*audioContext, audioStream, chunk.get()); });
        }
    };

    MovieExportGetDataParams params;
    long frame = 0;
    std::int64_t pts = 0;
    std::size_t framesEncoded = 0;
    QImage screen;
    for (; Pull(video, frame * 100, params); ++frame) {
        // How many output frames this frame of the export lasts.
        const double end = double(frame + 1) / fps;
        // DV runs at its own rate, so frames are repeated or left out. At 15 frames a second the
        // first ends at 1.998 output frames, rounds to 2 and is written twice. At 60 it ends at
        // 0.4995 and rounds to 0, so it gives none, and the second frame gives the first output
        // frame.
        std::int64_t until = static_cast<std::int64_t>(end * vc.framerate.num / vc.framerate.den + 0.5);
        // Other formats run at the export's own rate: one output frame for each frame pulled.
        if (!dv)
            until = frame + 1;
        // The encoder is done with the frame of this slot: the slots go
        // round with the frames given to it, and more were given since than
        // the queue holds; it may only keep a reference to the buffer, which
        // making the frame writable copies away. (A frame that lasts no
        // output frame gives none, and leaves its slot to the next.)
        AVFrame* picture = pictures[framesEncoded % pictures.size()].get();
        CheckAV(av_frame_make_writable(picture), "frame");
        if (dv) {
            const QImage image = FrameImage(params).convertToFormat(QImage::Format_ARGB32);
            if (screen.isNull())
                screen = QImage(vc.width, vc.height, QImage::Format_ARGB32);
            // Filled anew for each frame: the painter blends translucent pixels over what is
            // there, and the previous frame must not show through.
            screen.fill(Qt::black);
            QPainter painter(&screen);
            const QImage fitted =
                image.scaled(vc.width, vc.height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            // Centred between black bars. A frame of 640 by 360 on a 720 by 480 screen is scaled
            // to 720 by 405 and starts 37 rows down.
            painter.drawImage((vc.width - fitted.width()) / 2, (vc.height - fitted.height()) / 2, fitted);
            painter.end();
            FillYUV(screen, *picture);
        } else {
            FillRgb(params, *picture);
        }
        // Copied for the job, since pts moves on here while the job may still be waiting.
        const std::int64_t first = pts;
        if (pts < until) {
            ++framesEncoded;
            // One job writes all repeats of a picture, changing only its pts. The slot belongs to
            // the job from here on, so this thread must not touch the picture again until its turn
            // comes round.
            encoder.Submit([&, picture, first, until] {
                for (std::int64_t p = first; p < until; ++p) {
                    picture->pts = p;
                    encode(vc, videoStream, picture);
                }
            });
            pts = until;
        }
        // Follows the picture, so that its sound is queued right behind it. For a DV frame that
        // gave no output the sound is pulled all the same.
        pullSound(end);
        Progress(1, m_frames > 0 ? static_cast<long>((frame + 1) * 65536 / m_frames) : 0);
    }
    if (frame == 0)
        throw ExportFailure{kQTEndOfData, QStringLiteral("no frame to export")};
    pullSound(1e9);
    // The worker has nothing left to do after this, so the code below may call encode directly on
    // this thread. A failure of an earlier job is thrown here.
    encoder.Finish();
    if (dv && audioContext) {
        // Every DV frame carries its sound: silence after the export's sound.
        const std::int64_t needed = av_rescale_q(pts, vc.time_base, audioContext->time_base);
        // 30 NTSC frames last 1.001 seconds and need 48048 samples. With no sound pulled at all,
        // that makes 25 blocks of 1920 and a last one of 48.
        while (soundPts < needed) {
            std::unique_ptr<AVFrame, AVFrameFree> silence(av_frame_alloc());
            silence->format = AV_SAMPLE_FMT_S16;
            av_channel_layout_default(&silence->ch_layout, 2);
            silence->sample_rate = audioContext->sample_rate;
            silence->nb_samples = static_cast<int>(std::min<std::int64_t>(1920, needed - soundPts));
            CheckAV(av_frame_get_buffer(silence.get(), 0), "sound frame");
            // The buffer comes uncleared; zero is silence for signed samples.
            std::memset(silence->data[0], 0, static_cast<std::size_t>(silence->nb_samples) * 4);
            silence->pts = soundPts;
            soundPts += silence->nb_samples;
            encode(*audioContext, audioStream, silence.get());
        }
    }
    // Both encoders are flushed before the trailer, so that packets they still hold reach the
    // file.
    encode(vc, videoStream, nullptr);
    if (audioContext)
        encode(*audioContext, audioStream, nullptr);
    CheckAV(av_write_trailer(output.get()), "trailer");
    // Closed here and checked, because the deleter would drop an error from the last write.
    CheckAV(avio_closep(&output->pb), "closing");
}

// Chooses the sources, estimates the length, runs the export and turns the exceptions handled
// below into a return code with its text in m_lastError. 0 means that the target has been written.
long QT_MovieExportComponent::Export(const QString& path)
{
    m_lastError.clear();
    const DataSource* video = Source(QT_FourCC("vide"));
    if (!video || !video->dataProc)
        return kQTParamErr;
    // Sound needs a component that supports it, settings that do not switch it off, and a source;
    // if one is missing, the export goes on without sound.
    const DataSource* audio = SoundEnabled() ? Source(QT_FourCC("soun")) : nullptr;
    if (audio && !audio->dataProc)
        audio = nullptr;
    TimeRecord duration;
    m_frames = 0;
    // A duration of 299 or 300 units both give 3 frames. An error here is not fatal, as the number
    // serves the progress display alone.
    if (video->propertyProc &&
        video->propertyProc(video->refCon, *video->trackID, QT_FourCC("dura"), &duration) == 0 &&
        duration.scale > 0)
        m_frames = static_cast<long>((duration.value + 1) / 100);
    std::unique_ptr<QTemporaryFile> temporary;
    try {
        Progress(0, 0);
        if (m_info.subtype == QT_FourCC("grex")) {
            ExportImages(path, *video);
        } else {
            // Written beside the target, which stays as it was until the end.
            temporary = std::make_unique<QTemporaryFile>(path + QStringLiteral(".XXXXXX"));
            if (!temporary->open() || !temporary->setPermissions(PL_NewFilePermissions()))
                throw ExportFailure{-36, temporary->errorString()};
            // Only the name is needed, since FFmpeg opens the path itself. The object still
            // removes the file if the export fails.
            temporary->close();
            ExportMovie(temporary->fileName(), *video, audio);
            ReplaceWith(*temporary, path);
        }
        Progress(2, 65536);
    } catch (const ExportFailure& failure) {
        m_lastError = failure.text;
        // Called directly and its answer ignored: Progress could throw again from inside this
        // handler.
        if (m_progress)
            m_progress(nullptr, 2, 0, 0, m_progressRefCon);
        // A code of 0 would read as success.
        return failure.code ? failure.code : kQTParamErr;
    } catch (const QT_Exception& failure) {
        m_lastError = QString::fromUtf8(failure.what());
        return failure.GetCode();
    } catch (const std::exception& failure) {
        m_lastError = QString::fromUtf8(failure.what());
        // Other standard exceptions, such as a failed allocation, share this one code.
        return kQTMemFull;
    }
    return 0;
}

// Pass null to begin and the previous result to go on; null comes back when no row is left. A type
// or subtype of 0 matches all.
Component FindNextComponent(Component previous, const ComponentDescription& looking)
{
    const QT_MovieExportComponentInfo* begin = std::begin(kMovieExportComponents);
    const QT_MovieExportComponentInfo* end = std::end(kMovieExportComponents);
    for (const QT_MovieExportComponentInfo* it = previous ? previous + 1 : begin; it >= begin && it < end;
         ++it) {
        if (looking.componentType != 0 && looking.componentType != kMovieExportType)
            continue;
        if (looking.componentSubType != 0 && looking.componentSubType != it->subtype)
            continue;
        // Only the bits in the mask are compared, so a mask of 0 accepts any flags.
        if ((it->flags & looking.componentFlagsMask) != (looking.componentFlags & looking.componentFlagsMask))
            continue;
        return it;
    }
    return nullptr;
}

long GetComponentInfo(Component component, ComponentDescription& description, std::string& name)
{
    if (!component)
        return -2003;
    description.componentType = kMovieExportType;
    description.componentSubType = component->subtype;
    description.componentManufacturer = 0;
    description.componentFlags = component->flags;
    description.componentFlagsMask = 0;
    name = component->name;
    return 0;
}

long GetComponentPublicResource(Component component, unsigned long type, short id, auto_handle& resource)
{
    if (!component || type != QT_FourCC("src#") || id != 1)
        return -192;
    const int count = component->sound ? 2 : 1;
    // Eight bytes with the count in front, then 12 for each media type, which puts the types at
    // bytes 8 and 20. The size is 20 bytes without sound and 32 with it; bytes not set below stay
    // zero.
    std::vector<unsigned char> bytes(8 + 12 * static_cast<std::size_t>(count), 0);
    PutBig32(bytes.data(), static_cast<std::uint32_t>(count));
    PutBig32(bytes.data() + 8, QT_FourCC("vide"));
    if (component->sound)
        PutBig32(bytes.data() + 20, QT_FourCC("soun"));
    resource = auto_handle(bytes.data(), static_cast<unsigned long>(bytes.size()));
    return 0;
}

namespace {
// While set, OpenComponent gives null. Finding components and using instances already open go on
// as before.
std::atomic<bool> s_componentsUnavailable{false};
} // namespace

void SetComponentsUnavailable(bool unavailable)
{
    s_componentsUnavailable = unavailable;
}

// The caller owns the instance and gives it back through CloseComponent. Null means no component,
// components switched off, or default settings that could not be built.
ComponentInstance OpenComponent(Component component)
{
    if (!component || s_componentsUnavailable)
        return nullptr;
    try {
        return new QT_MovieExportComponent(*component);
    } catch (const std::exception&) {
        return nullptr;
    }
}

void CloseComponent(ComponentInstance instance)
{
    delete instance;
}

long MovieExportGetFileNameExtension(ComponentInstance instance, unsigned long* extension)
{
    if (!instance || !extension)
        return kQTParamErr;
    *extension = instance->Info().extension;
    return 0;
}

// Hands out a copy that the caller then owns; changes to it take effect only through
// MovieExportSetSettingsFromAtomContainer.
long MovieExportGetSettingsAsAtomContainer(ComponentInstance instance, QT_Handle* settings)
{
    if (!instance || !settings)
        return kQTParamErr;
    const auto size = instance->Settings().size();
    // Filled first, so that *settings is left untouched when copying fails.
    QT_Handle copy = nullptr;
    if (const long error = QT_PtrToHand(*instance->Settings().get(), &copy, size); error != 0)
        return error;
    *settings = copy;
    return 0;
}

long MovieExportSetSettingsFromAtomContainer(ComponentInstance instance, QT_Handle settings)
{
    if (!instance || !settings)
        return kQTParamErr;
    const unsigned long size = QT_GetHandleSize(settings);
    // Only a container of this component's own settings is taken.
    if (size < 4 || std::memcmp(*settings, "QTAC", 4) != 0 ||
        !QTFindChildByID(settings, kParentAtomIsContainer, QT_FourCC("vide"), 1, nullptr))
        return kQTParamErr;
    // The bytes are not used here; reading them shows that the container has the 'sptl' the
    // exports look for. A refused container leaves the current settings in place.
    unsigned char spatial[14] = {};
    if (!QT_AtomContainerGetParameter(settings, QT_FourCC("vide"), QT_FourCC("sptl"), sizeof spatial,
                                      spatial))
        return kQTParamErr;
    auto_handle copy(*settings, size);
    instance->Settings() = std::move(copy);
    return 0;
}

// The property callback may be null, in which case sizes come from the settings and progress has
// no length. The scale must be positive, because ExportMovie derives the frame rate from it.
long MovieExportAddDataSource(ComponentInstance instance, unsigned long mediaType, long scale, long* trackID,
                              MovieExportGetPropertyProc propertyProc, MovieExportGetDataProc dataProc,
                              void* refCon)
{
    if (!instance || !trackID || scale <= 0 || !dataProc)
        return kQTParamErr;
    if (mediaType != QT_FourCC("vide") && mediaType != QT_FourCC("soun"))
        return kQTInvalidMedia;
    *trackID = static_cast<long>(instance->Sources().size()) + 1;
    // The ID just stored is the source's position counted from 1, so the first source gets 1 and
    // the second 2. The pointer is kept as well as the value.
    instance->Sources().push_back({mediaType, scale, trackID, propertyProc, dataProc, refCon});
    return 0;
}

long MovieExportSetProgressProc(ComponentInstance instance, MovieProgressProc proc, void* refCon)
{
    if (!instance)
        return kQTParamErr;
    instance->SetProgress(proc, refCon);
    return 0;
}

// Runs the whole export and returns when it is over. The last argument is ignored.
long MovieExportFromProceduresToDataRef(ComponentInstance instance, const QString& path, unsigned long)
{
    if (!instance || path.isEmpty())
        return kQTParamErr;
    return instance->Export(path);
}

// The text belongs to the latest export, since each one clears it first. It stays empty when an
// export is refused for want of a video source.
QString MovieExportGetLastErrorText(ComponentInstance instance)
{
    return instance ? instance->LastError() : QString();
}
