#pragma once
// A movie written to a file and its sound stream decoded by the ffmpeg
// program (its swf demuxer and adpcm_swf decoder) as interleaved stereo.

#include "PL_FileSpec.h"
#include "UT_String.h"
#include "flaDump.h"
#include "flaMovie.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

// The movie is written at path. Fails the test when it cannot be written
// or ffmpeg refuses it.
inline void FL_FfmpegDecodeStream(flaMovie& movie, const QString& path, std::vector<short>& decoded)
{
    decoded.clear();
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    ASSERT_FALSE(ffmpeg.isEmpty()) << "ffmpeg is not installed";
    flaDump writer(100, nullptr);
    bool compress = false;
    ASSERT_TRUE(movie.DumpMovieToFile(PL_FileSpec(UT_String(path)), writer, compress));
    QProcess process;
    process.start(ffmpeg,
                  {"-v", "error", "-i", path, "-f", "s16le", "-acodec", "pcm_s16le", "-ac", "2", "-"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QByteArray pcm = process.readAllStandardOutput();
    decoded.resize(static_cast<std::size_t>(pcm.size()) / 2);
    std::memcpy(decoded.data(), pcm.constData(), decoded.size() * 2);
}

// The root mean square of the differences over count samples.
inline double FL_RmsError(std::vector<short> const& a, std::vector<short> const& b, std::size_t count)
{
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    return std::sqrt(sum / static_cast<double>(count));
}
