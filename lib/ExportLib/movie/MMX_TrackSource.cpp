/*
 * Answers an export component's questions about a picture track and a sound track. GetProperty
 * works out durations and sizes from the source's own fields and reads the compression settings
 * from a fresh copy of the component's container, turning the listed numbers to the machine's byte
 * order. GetData runs Answer inside Guarded, so that a throw comes back as a short code. The
 * pointers Answer hands out stay owned by the source, and its one canvas or buffer is used again
 * for the next request, so the data must be consumed before GetData is called again.
 */
#include "MMX_TrackSource.h"

#include "AS_SceneExportIterator.h"
#include "CAnimationSetObj.h"
#include "MMX_FrameRenderer.h"
#include "MMX_QuickTimeCanvas.h"
#include "MMX_SoundMixer.h"
#include "QT_AtomContainer.h"
#include "QT_Exception.h"
#include "SR_BitMapRenderer.h"
#include "VL_DrawingView.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// A sound frame is two 16-bit channels, 4 bytes, so 256 frames fill a buffer of 1024 bytes.
constexpr unsigned long kAudioChunkFrames = 256;
constexpr unsigned long kAudioBufferBytes = kAudioChunkFrames * 4;
constexpr unsigned long kSoundDescriptionBytes = 36;

// Disposes the settings container the component handed out.
struct SettingsCopy
{
    // A component error is thrown, so callers need not test the handle; each of them catches the
    // QT_Exception and answers its code.
    explicit SettingsCopy(ComponentInstance exporter)
    {
        QT_Handle settings = nullptr;
        if (const long error = MovieExportGetSettingsAsAtomContainer(exporter, &settings); error != 0)
            throw QT_Exception(error);
        handle.reset(settings);
    }
    auto_handle handle;
};

// Bytes 00 00 00 64 become the native number 100; on a big-endian machine nothing changes. Copying
// with memcpy allows offsets that are not multiples of four, such as the 10 used for "sptl". The
// caller must keep offset + 4 within the buffer.
void ConvertBig32(unsigned char* bytes, int offset)
{
    std::uint32_t v = qFromBigEndian<std::uint32_t>(bytes + offset);
    std::memcpy(bytes + offset, &v, 4);
}

void ConvertBig16(unsigned char* bytes, int offset)
{
    std::uint16_t v = qFromBigEndian<std::uint16_t>(bytes + offset);
    std::memcpy(bytes + offset, &v, 2);
}

} // namespace

// Keeps the low 16 bits and reads them as signed: -50 ends in 0xFFCE, which is -50 again. A code
// outside the range of a short comes out as another number.
short MMX_ShortErrorCode(long code)
{
    return static_cast<short>(static_cast<std::uint16_t>(static_cast<unsigned long>(code) & 0xFFFF));
}

short MMX_TrackSource::Guarded(const std::function<short()>& answer)
{
    try {
        return answer();
    } catch (const QT_Exception& failure) {
        return MMX_ShortErrorCode(failure.GetCode());
    } catch (...) {
        return kQTMemFull;
    }
}

// value must have room for size bytes, and each offset must leave room for its number. The work is
// done in a scratch buffer and copied out last, so on any error value is left untouched.
short MMX_TrackSource::SettingsParameter(unsigned long parent, unsigned long type, unsigned long size,
                                         void* value, std::initializer_list<int> offsets32,
                                         std::initializer_list<int> offsets16) const
{
    try {
        SettingsCopy settings(m_exporter);
        // Zeroed, so that bytes the lookup does not fill reach the caller as 0.
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]());
        if (!QT_AtomContainerGetParameter(settings.handle.get(), parent, type, size, bytes.get()))
            return kQTParamErr;
        for (int offset : offsets32)
            ConvertBig32(bytes.get(), offset);
        for (int offset : offsets16)
            ConvertBig16(bytes.get(), offset);
        std::memcpy(value, bytes.get(), size);
        return 0;
    } catch (const QT_Exception& failure) {
        return MMX_ShortErrorCode(failure.GetCode());
    } catch (const std::exception&) {
        return kQTMemFull;
    }
}

// Unlike SettingsParameter this converts no numbers: the bytes stay in the order the container has
// them. On success release() makes the caller the owner of the handle; on failure auto_handle
// disposes of it and value is not written.
short MMX_TrackSource::SettingsParameterHandle(unsigned long parent, unsigned long type, void* value) const
{
    try {
        SettingsCopy settings(m_exporter);
        auto_handle out(4);
        std::memset(*out.get(), 0, 4);
        if (!QT_AtomContainerGetParameter(settings.handle.get(), parent, type, out.get()))
            return kQTParamErr;
        *static_cast<QT_Handle*>(value) = out.release();
        return 0;
    } catch (const QT_Exception& failure) {
        return MMX_ShortErrorCode(failure.GetCode());
    } catch (const std::exception&) {
        return kQTMemFull;
    }
}

// Only keeps its arguments; scenes is held by reference and view as a plain pointer, so both must
// outlive the source.
MMX_VideoTrackSource::MMX_VideoTrackSource(ComponentInstance exporter, int width, int height, int depth,
                                           AS_SceneExportIterator& scenes, VL_DrawingView* view)
    : MMX_TrackSource(exporter), m_scenes(scenes), m_view(view), m_width(width), m_height(height),
      m_depth(depth)
{
}

MMX_VideoTrackSource::~MMX_VideoTrackSource()
{
    // The frame exporter was given plain pointers to the renderer and the canvas, so it goes
    // before them.
    m_frameExporter.reset();
    m_renderer.reset();
    m_canvas.reset();
}

short MMX_VideoTrackSource::GetProperty(unsigned long propertyType, void* value) const
{
    const unsigned long vide = QT_FourCC("vide");
    switch (propertyType) {
    case QT_FourCC("dura"): {
        auto* time = static_cast<TimeRecord*>(value);
        const CAnimationSetObj* project = m_scenes.GetAnimationSet();
        // A frame lasts 100 ticks. 24 frames at 24 per second give value 2399 on a scale of 2400;
        // the last tick, 2399 / 100, still falls in frame 23, while 2400 would ask for a frame
        // past the end.
        time->value = static_cast<std::int64_t>(m_scenes.GetTotalNbOfFrames()) * 100 - 1;
        time->scale = (project ? project->GetFrameRate() : 0) * 100;
        time->base = nullptr;
        return 0;
    }
    case QT_FourCC("ucfg"):
        *static_cast<unsigned char*>(value) = 1;
        return 0;
    default:
        break;
    }
    // The settings are fetched for every other property, also those that
    // do not read them.
    try {
        SettingsCopy settings(m_exporter);
    } catch (const QT_Exception& failure) {
        return MMX_ShortErrorCode(failure.GetCode());
    }
    switch (propertyType) {
    // Sizes are 16.16 fixed-point numbers: a width of 640 is answered as 640 * 65536 = 41943040.
    // The result fits 32 signed bits up to a width of 32767.
    case QT_FourCC("wdth"):
        *static_cast<std::int32_t*>(value) = static_cast<std::int32_t>(m_width * 65536);
        return 0;
    case QT_FourCC("hegt"):
        *static_cast<std::int32_t*>(value) = static_cast<std::int32_t>(m_height * 65536);
        return 0;
    // The 32-bit numbers at 0 and 10 and the 16-bit one at 8 are converted; bytes 4 to 7 pass
    // through as they came.
    case QT_FourCC("sptl"):
        return SettingsParameter(vide, propertyType, 14, value, {0, 10}, {8});
    case QT_FourCC("tprl"):
        return SettingsParameter(vide, propertyType, 12, value, {0, 4, 8}, {});
    case QT_FourCC("drat"):
        return SettingsParameter(vide, propertyType, 16, value, {0, 4, 8, 12}, {});
    case QT_FourCC("xprc"):
        return SettingsParameter(vide, propertyType, 44, value, {8}, {});
    case QT_FourCC("sequ"):
    case QT_FourCC("cmfr"):
    case QT_FourCC("ksim"):
    case QT_FourCC("pref"):
        return SettingsParameter(vide, propertyType, 4, value, {0}, {});
    case QT_FourCC("wndw"):
        return SettingsParameter(vide, propertyType, 4, value, {}, {0, 2});
    case QT_FourCC("cflg"):
        return SettingsParameter(vide, propertyType, 2, value, {}, {0});
    // These are answered with a new handle that the caller then owns, so value must point to a
    // handle, not to a number.
    case QT_FourCC("clut"):
    case QT_FourCC("cdec"):
    case QT_FourCC("ctyl"):
    case QT_FourCC("iflt"):
    case QT_FourCC("ssta"):
        return SettingsParameterHandle(vide, propertyType, value);
    default:
        return kQTParamErr;
    }
}

short MMX_VideoTrackSource::GetData(MovieExportGetDataParams* params)
{
    return Guarded([&] { return Answer(params); });
}

short MMX_VideoTrackSource::Answer(MovieExportGetDataParams* params)
{
    params->trackID = m_trackId;
    // Set up on the first request for data and kept for the next ones, so a source asked only for
    // properties allocates no canvas.
    if (!m_frameExporter) {
        auto canvas = std::make_unique<MMX_QuickTimeCanvas>();
        // The sign is tested before the casts, which would turn a negative size into a huge one.
        if (m_width <= 0 || m_height <= 0 ||
            !canvas->Create(static_cast<unsigned>(m_width), static_cast<unsigned>(m_height), 32))
            return kQTMemFull;
        m_canvas = std::move(canvas);
        // The canvas has 32 bits per pixel whatever m_depth is; the depth asked for only decides
        // the renderer's last flag.
        m_renderer = std::make_unique<SR_BitMapRenderer>(true, true, true, true, true, true, m_depth == 32);
        m_frameExporter =
            std::make_unique<MMX_BitmapExporter>(m_renderer.get(), m_canvas.get(), m_scenes, m_view);
        const QT_PixMap* pixels = m_canvas->GetPixMap();
        if (!pixels)
            return kQTMemFull;
        auto_handle description(sizeof(ImageDescription));
        ImageDescription desc;
        desc.width = static_cast<short>(m_width);
        desc.height = static_cast<short>(m_height);
        desc.depth = 32;
        desc.pixelFormat = pixels->pixelFormat;
        // The top two bits of a pixel map's rowBytes are flags, not length. A row of 2560 bytes
        // with the highest bit set reads 0x8A00, and the mask brings back 0x0A00, 2560. Left in,
        // the flags would also spoil dataSize, which for 480 such rows is 1228800.
        desc.rowBytes = pixels->rowBytes & 0x3FFF;
        desc.dataSize = desc.rowBytes * m_height;
        std::memcpy(*description.get(), &desc, sizeof desc);
        m_imageDescription = std::move(description);
    }
    // Any time within a frame gives that frame: 250 / 100 is frame 2, and actualTime then reports
    // its start, 200.
    const long frame = params->requestedTime / 100;
    if (!m_frameExporter->RenderFrame(static_cast<int>(frame)))
        return kQTEndOfData;
    const QT_PixMap* pixels = m_canvas->GetPixMap();
    const auto* desc = reinterpret_cast<const ImageDescription*>(*m_imageDescription.get());
    params->actualTime = frame * 100;
    // The pixels are not copied: this points into the canvas, which the next RenderFrame draws
    // over.
    params->dataPtr = pixels->image.constBits();
    params->dataSize = desc->dataSize;
    params->desc = m_imageDescription.get();
    params->descType = QT_FourCC("vide");
    params->descSeed = 1;
    params->actualSampleCount = 1;
    params->durationPerSample = 100;
    params->sampleFlags = 0;
    return 0;
}

MMX_AudioTrackSource::MMX_AudioTrackSource(ComponentInstance exporter, AS_SoundCol& sounds, int lastFrame,
                                           int frameRate)
    : MMX_TrackSource(exporter), m_buffer(new unsigned char[kAudioBufferBytes]()), m_lastFrame(lastFrame),
      m_frameRate(frameRate)
{
    // Rate, sample size and channel count here must agree with Begin below, the description's
    // fields and the 4 bytes per frame used in Answer.
    m_mixer = std::make_unique<MMX_SoundTrackDataIterator>(true, 44100, 16, 2, frameRate);
    m_mixer->AddBuffers(sounds);
    m_mixer->Begin(44100, 16, 2);
    QT_Handle description = QT_NewHandle(kSoundDescriptionBytes);
    if (!description)
        throw QT_Exception(QT_Exception::kNullPointer);
    m_soundDescription.reset(description);
    unsigned char* d = reinterpret_cast<unsigned char*>(*description);
    std::memset(d, 0, kSoundDescriptionBytes);
    const std::uint32_t size = kSoundDescriptionBytes;
    // The samples are handed over in the machine's own byte order, and the format code tells
    // which: "sowt" is little-endian, "twos" big-endian 16-bit sound.
    const std::uint32_t format =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QT_FourCC("sowt") : QT_FourCC("twos");
    const std::uint16_t channels = 2;
    const std::uint16_t bits = 16;
    // 44100 is 0xAC44 and sits in the upper half of a 16.16 fixed-point number.
    const std::uint32_t rate = 0xAC440000u;
    // Fields are placed by byte offset; those not written here stay 0 from the memset. The rate
    // ends at byte 36, the size of the whole description.
    std::memcpy(d, &size, 4);
    std::memcpy(d + 4, &format, 4);
    std::memcpy(d + 24, &channels, 2);
    std::memcpy(d + 26, &bits, 2);
    std::memcpy(d + 32, &rate, 4);
}

MMX_AudioTrackSource::~MMX_AudioTrackSource() = default;

short MMX_AudioTrackSource::GetProperty(unsigned long propertyType, void* value) const
{
    const unsigned long soun = QT_FourCC("soun");
    switch (propertyType) {
    case QT_FourCC("dura"): {
        auto* time = static_cast<TimeRecord*>(value);
        // m_lastFrame counts from 0, hence the + 1: a last frame of 23 at 24 per second gives 24 *
        // 44100 / 24 = 44100 samples, one second. A rate of zero or less answers a duration of 0
        // and avoids the division.
        const std::int32_t frames =
            m_frameRate > 0 ? static_cast<std::int32_t>((m_lastFrame + 1) * 44100 / m_frameRate) : 0;
        time->value = frames;
        time->scale = 44100;
        time->base = nullptr;
        return 0;
    }
    case QT_FourCC("ucfg"):
        *static_cast<unsigned char*>(value) = 1;
        return 0;
    case QT_FourCC("ssct"):
    case QT_FourCC("ssrt"):
        return SettingsParameter(soun, propertyType, 4, value, {0}, {});
    case QT_FourCC("sscc"):
    case QT_FourCC("ssss"):
        return SettingsParameter(soun, propertyType, 2, value, {}, {0});
    case QT_FourCC("cdec"):
        return SettingsParameterHandle(soun, propertyType, value);
    default:
        return kQTParamErr;
    }
}

short MMX_AudioTrackSource::GetData(MovieExportGetDataParams* params)
{
    return Guarded([&] { return Answer(params); });
}

short MMX_AudioTrackSource::Answer(MovieExportGetDataParams* params)
{
    const auto requested = static_cast<std::uint32_t>(params->requestedTime);
    // Two limits end the track, whichever comes first: the samples the mixer has and, below, the
    // end of the last picture.
    if (requested >= m_mixer->GetSampleCount())
        return kQTEndOfData;
    // The sound lasts as long as the pictures: to the end of the last frame
    // (it stopped at the start of it, a frame short of the movie, and an
    // export of one frame had none).
    if (m_frameRate <= 0)
        return kQTEndOfData;
    // Multiplying before dividing keeps the fractions of a frame until the end: at 44100 and 24
    // per second a frame is 1837.5 samples, so one frame ends at 1837 and two at 3675. The 64-bit
    // product does not overflow in long exports.
    const std::int64_t end = static_cast<std::int64_t>(params->sourceTimeScale) *
                             (static_cast<std::int64_t>(m_lastFrame) + 1) / m_frameRate;
    if (static_cast<std::int64_t>(static_cast<std::int32_t>(requested)) >= end)
        return kQTEndOfData;
    params->trackID = m_trackId;
    // Requests that follow on, such as 0, 256, 512, find the mixer already in place and do not
    // seek; only a jump or a repeated request does.
    if (m_position != requested) {
        m_position = requested;
        m_mixer->Seek(static_cast<unsigned long>(requested));
        ++m_seeks;
    }
    // The last chunk is cut at the end: with end 44100 and a request at 44032, 68 frames are left
    // instead of 256.
    unsigned long frames = static_cast<unsigned long>(
        std::min<std::int64_t>(kAudioChunkFrames, end - static_cast<std::int32_t>(requested)));
    if (!m_mixer->FillNextBuffer(m_buffer.get(), frames) || frames == 0)
        return kQTEndOfData;
    // Moves to the sample the mixer delivers next; without this the following chunk would seek for
    // nothing.
    m_position += static_cast<std::uint32_t>(frames);
    params->actualTime = static_cast<long>(requested);
    params->dataPtr = m_buffer.get();
    params->dataSize = static_cast<long>(frames * 4);
    params->desc = m_soundDescription.get();
    params->descType = QT_FourCC("soun");
    params->descSeed = 1;
    // Each sound frame counts as a sample lasting one tick, where the video source hands over one
    // sample of 100 ticks.
    params->actualSampleCount = static_cast<long>(frames);
    params->durationPerSample = 1;
    params->sampleFlags = 0;
    return 0;
}
