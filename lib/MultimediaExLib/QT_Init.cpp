/*
 * Verifies once that FFmpeg answers and has the needed demuxers, and keeps the success in a static
 * flag that later starts test first. The version query goes through that same start, while the
 * encoder check, the Flash preference and the warning message do not depend on it.
 */
#include "QT_Init.h"

#include "QT_AtomContainer.h"
#include "QT_FourCC.h"
#include "QT_MovieErrors.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>

QT_Init::Init QT_Init::sInit;

namespace {

// The demuxers of the project's sounds and of imported movies.
long EnterMovies()
{
    if (avformat_version() == 0 || avcodec_version() == 0)
        return -2048;
    // FFmpeg can be built with a reduced set of demuxers, so each one is looked up by name and a
    // single missing one fails the start.
    for (const char* format : {"wav", "aiff", "mp3", "mov"}) {
        if (!av_find_input_format(format))
            return -2048;
    }
    return 0;
}

} // namespace

QT_Init::Init::~Init()
{
    // FFmpeg holds nothing global that needs leaving.
    entered = false;
}

long QT_Init::InitQTML()
{
    if (sInit.entered) {
        ClearMoviesStickyError();
        return 0;
    }
    const long error = EnterMovies();
    if (error == 0) {
        sInit.entered = true;
        // Damaged input is reported through the error codes, not the log.
        av_log_set_level(AV_LOG_ERROR);
    }
    return error;
}

long QT_Init::GetQuickTimeVersion()
{
    if (InitQTML() != 0)
        return 0;
    // In the published form of the movie services' version: major version in
    // the top byte, then minor and bug-fix versions a nibble each.
    const unsigned version = avformat_version();
    const unsigned long major = AV_VERSION_MAJOR(version);
    // A nibble holds at most 15, so larger numbers are capped and do not spill into the field
    // above: 60.16.100 becomes 0x3CFF0000.
    const unsigned long minor = std::min(AV_VERSION_MINOR(version), 15u);
    const unsigned long micro = std::min(AV_VERSION_MICRO(version), 15u);
    return static_cast<long>((major << 24) | (minor << 20) | (micro << 16));
}

bool QT_Init::CheckForImageCompresionMgr()
{
    for (AVCodecID codec : {AV_CODEC_ID_PNG, AV_CODEC_ID_MJPEG}) {
        if (!avcodec_find_encoder(codec))
            return false;
    }
    return true;
}

bool QT_Init::FlashTracksEnabled()
{
    QT_Handle container = nullptr;
    if (QT_GetQuickTimePreference(QT_FourCC("scmh"), &container) != 0 || !container)
        return false;
    bool enabled = false;
    const QT_Atom handlers =
        QTFindChildByIndex(container, kParentAtomIsContainer, QT_FourCC("scmh"), 1, nullptr);
    // Atom 0 means not found, so the inner search runs only inside an existing outer atom.
    const QT_Atom exempted =
        handlers ? QTFindChildByIndex(container, handlers, QT_FourCC("xmpt"), 1, nullptr) : QT_Atom(0);
    if (exempted) {
        // The lock keeps the container's bytes in place while they are read through data.
        QT_HLock(container);
        long size = 0;
        char* data = nullptr;
        if (QTGetAtomDataPtr(container, exempted, &size, &data) == 0 && size == 8) {
            unsigned long words[2] = {};
            for (int w = 0; w < 2; ++w) {
                // Puts the most significant byte first whatever the host's order: 'f', 'l', 's',
                // 'h' give 0x666C7368. Without the unsigned char cast, a byte above 0x7F could
                // sign-extend over the bytes already shifted in.
                for (int b = 0; b < 4; ++b)
                    words[w] = (words[w] << 8) | static_cast<unsigned char>(data[w * 4 + b]);
            }
            enabled = words[0] == QT_FourCC("flsh") && words[1] == QT_FourCC("appl");
        }
        QT_HUnlock(container);
    }
    QT_DisposeHandle(container);
    return enabled;
}

void QT_Init::QuickTimeMissingMessage(const unsigned short* detail)
{
    // A null detail becomes an empty string, so the warning still appears.
    const UT_String text = UT_FormatMessage(UT_LoadString(UT_String("IDS_QT_INIT_ERROR"), "UT_Strings"),
                                            detail ? UT_String(detail) : UT_String());
    UT_WarningMessage(text);
}
