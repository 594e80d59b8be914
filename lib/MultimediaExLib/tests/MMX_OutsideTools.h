#pragma once
// ffprobe, ffmpeg, soxi and sox run on files the tests write: what a file
// says it holds, and the samples each decoder reads from it.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// The key=value lines of ffprobe about the file's first audio stream and
// its container.
inline std::map<std::string, std::string> MMX_Probe(const std::string& path)
{
    QProcess process;
    process.start(
        QStringLiteral(MMX_FFPROBE),
        {"-v", "error", "-select_streams", "a:0", "-count_packets", "-show_entries",
         "stream=codec_name,sample_rate,channels,bits_per_sample,duration_ts,nb_read_packets:format="
         "format_name,size,duration",
         "-of", "default=noprint_wrappers=1", QString::fromStdString(path)});
    process.waitForFinished(60000);
    std::map<std::string, std::string> values;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        const auto equals = line.indexOf('=');
        if (equals > 0)
            values[line.left(equals).toStdString()] = line.mid(equals + 1).trimmed().toStdString();
    }
    values["exit"] = std::to_string(process.exitCode());
    return values;
}

// The file decoded by ffmpeg to 16-bit signed host-order samples at the
// rate and channel count asked for (0: the file's own).
inline std::vector<std::int16_t> MMX_DecodeWithFFmpeg(const std::string& path, int rate = 0, int channels = 0)
{
    QStringList arguments{"-nostdin", "-v", "error", "-i", QString::fromStdString(path)};
    if (rate)
        arguments << "-ar" << QString::number(rate);
    if (channels)
        arguments << "-ac" << QString::number(channels);
    arguments << "-f"
              << "s16le"
              << "-";
    QProcess process;
    process.start(QStringLiteral(MMX_FFMPEG), arguments);
    process.waitForFinished(120000);
    const QByteArray bytes = process.readAllStandardOutput();
    std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// What soxi reads of the file: its type ("-t"), rate ("-r"), channels
// ("-c"), bits ("-b"), samples a channel ("-s") and encoding ("-e"); empty
// for a file it cannot read.
inline std::map<std::string, std::string> MMX_Soxi(const std::string& path)
{
    std::map<std::string, std::string> values;
    for (const char* option : {"-t", "-r", "-c", "-b", "-s", "-e"}) {
        QProcess process;
        process.start(QStringLiteral(MMX_SOXI), {QString::fromLatin1(option), QString::fromStdString(path)});
        process.waitForFinished(60000);
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return {};
        values[option] = QString::fromUtf8(process.readAllStandardOutput()).trimmed().toStdString();
    }
    return values;
}

// The file decoded by sox to 16-bit signed little-endian samples, its
// channels interleaved.
inline std::vector<std::int16_t> MMX_DecodeWithSox(const std::string& path)
{
    QProcess process;
    process.start(QStringLiteral(MMX_SOX),
                  {QString::fromStdString(path), "-t", "raw", "-e", "signed-integer", "-b", "16", "-L", "-"});
    process.waitForFinished(120000);
    const QByteArray bytes = process.readAllStandardOutput();
    std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes.size()) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<std::int16_t>(static_cast<unsigned char>(bytes[qsizetype(2 * i)]) |
                                      (static_cast<unsigned char>(bytes[qsizetype(2 * i + 1)]) << 8));
    return samples;
}
