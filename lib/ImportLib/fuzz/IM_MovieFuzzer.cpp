// Feeds arbitrary bytes to the movie clip reader: the container, the
// picture decoder and the conversion to RGBA. A damaged movie ends with
// QT_Exception; none may crash, hang, leak or hand out a picture larger than
// the reader's limits.

#include "IM_MovieReader.h"
#include "QT_Exception.h"

extern "C" {
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    av_log_set_level(AV_LOG_QUIET);
    // A damaged header can ask FFmpeg for gigabytes at once; below the
    // fuzzer's own allocation limit such a request fails as out of memory.
    av_max_alloc(64 * 1024 * 1024);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        IM_MovieReader movie(bytes);
        if (movie.GetDuration() < 0 || movie.GetDuration() > IM_MovieReader::kMaxDuration)
            std::abort();
        long long time = 0;
        long long last = 0;
        QImage picture;
        // A damaged file may claim any number of pictures; a few show the paths.
        for (int k = 0; k < 16 && movie.NextFrame(time, picture); ++k) {
            if (time < last || picture.width() > IM_MovieReader::kMaxSide ||
                picture.height() > IM_MovieReader::kMaxSide || picture.format() != QImage::Format_RGBA8888)
                std::abort();
            last = time;
        }
    } catch (const QT_Exception&) {
    }
    return 0;
}
