// Movies the library writes, read by other programs: swfparser must parse
// every tag it knows of each movie, and Ruffle must load each one with the
// size, rate, frame count and version written, without a console error, and
// draw the hand-built square where it was placed. One browser run serves all
// movies (starting one costs about 20 s).

#include "PL_FileSpec.h"
#include "UT_String.h"
#include "flaDump.h"
#include "flaMovie.h"
#include "flaRead.h"
#include "flaSampleMovies.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct OutsideMovie
{
    const char* name;
    std::function<std::unique_ptr<flaMovie>()> make;
    bool compress;
};

const std::vector<OutsideMovie>& OutsideMovies()
{
    static const std::vector<OutsideMovie> movies = {
        {"sprites_plain", [] { return flaSpritesMovie(); }, false},
        {"sprites_compressed", [] { return flaSpritesMovie(40); }, true},
        {"drawn_square", flaDrawnSquareMovie, false},
        {"records", flaRecordsMovie, true},
        {"background", flaBackgroundMovie, false},
    };
    return movies;
}

struct WrittenMovie
{
    QString path;
    QString relative;
    int width = 0;
    int height = 0;
    int rate = 0;
    int frames = 0;
    std::uint32_t uncompressedLength = 0;
    bool compressed = false;
};

// Writes every sample movie once into the served folder.
const std::vector<WrittenMovie>& WrittenMovies()
{
    static const std::vector<WrittenMovie> written = [] {
        std::vector<WrittenMovie> result;
        const QString folder = QStringLiteral(CELVANE_SWF_CHECK "/movies");
        QDir().mkpath(folder);
        for (OutsideMovie const& sample : OutsideMovies()) {
            std::unique_ptr<flaMovie> movie = sample.make();
            WrittenMovie entry;
            entry.relative = QStringLiteral("movies/%1.swf").arg(sample.name);
            entry.path = folder + "/" + sample.name + ".swf";
            movie->GetFrameSize(entry.width, entry.height);
            entry.rate = movie->GetFrameRate();
            entry.frames = movie->GetFrameCount();
            flaDump writer(entry.width, nullptr);
            bool compress = sample.compress;
            EXPECT_TRUE(movie->DumpMovieToFile(PL_FileSpec(UT_String(entry.path)), writer, compress))
                << sample.name;
            EXPECT_EQ(compress, sample.compress) << sample.name << ": compression should shrink this movie";
            entry.compressed = compress;
            entry.uncompressedLength = static_cast<std::uint32_t>(writer.GetBytes().size());
            result.push_back(entry);
        }
        return result;
    }();
    return written;
}

QString RunTool(QString const& program, QStringList const& arguments, int& exitCode, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        exitCode = -1;
    } else {
        exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    return QString::fromUtf8(process.readAll());
}

TEST(flaOutsideCheck, swfparser_reads_every_movie_with_full_coverage_of_the_tags_it_knows)
{
    ASSERT_STRNE(CELVANE_SWFPARSER, "") << "swfparser (python3-yaswfp) is not installed";
    // Tags swfparser has no parser for; anything else unknown is a fault.
    const QStringList unknownToParser = {QStringLiteral("Protect"),
                                         QStringLiteral("UnspecifiedObject(tag=731)")};
    for (WrittenMovie const& movie : WrittenMovies()) {
        SCOPED_TRACE(movie.relative.toStdString());
        int exitCode = 0;
        const QString output =
            RunTool(QStringLiteral(CELVANE_SWFPARSER), {"-t", "-c", movie.path}, exitCode, 120000);
        ASSERT_EQ(exitCode, 0) << output.toStdString();
        const QString header =
            QStringLiteral("Header(Signature='%1', Version=6, FileLength=%2, FrameSize=(...), "
                           "FrameRate=%3, FrameCount=%4)")
                .arg(movie.compressed ? "CWS" : "FWS")
                .arg(movie.uncompressedLength)
                .arg(movie.rate * 256)
                .arg(movie.frames);
        EXPECT_TRUE(output.startsWith(header)) << output.toStdString();
        EXPECT_EQ(output.count(QRegularExpression(QStringLiteral("^ShowFrame\\(\\)$"),
                                                  QRegularExpression::MultilineOption)),
                  movie.frames)
            << output.toStdString();
        const qsizetype unknown = output.indexOf(QStringLiteral("Most common Unknown objects"));
        if (unknown >= 0) {
            const QStringList lines = output.mid(unknown).split('\n');
            for (QString const& line : lines.mid(1)) {
                const QRegularExpressionMatch count =
                    QRegularExpression(QStringLiteral("^\\s+\\d+ (.+)$")).match(line);
                if (!count.hasMatch())
                    break;
                EXPECT_TRUE(unknownToParser.contains(count.captured(1))) << line.toStdString();
            }
        }
        EXPECT_FALSE(output.contains(QStringLiteral("Traceback"))) << output.toStdString();
    }
}

TEST(flaOutsideCheck, ruffle_loads_every_movie_with_its_header_and_draws_the_square)
{
    ASSERT_STRNE(CELVANE_NODE, "") << "node is not installed";
    ASSERT_STRNE(CELVANE_CHROMIUM, "") << "chromium is not installed";
    QJsonArray requests;
    for (WrittenMovie const& movie : WrittenMovies()) {
        QJsonObject request{{"movie", movie.relative}, {"width", movie.width}, {"height", movie.height}};
        if (movie.relative.contains(QStringLiteral("drawn_square")))
            request["pixels"] = QJsonArray{QJsonArray{100, 100}, QJsonArray{10, 10}, QJsonArray{190, 190},
                                           QJsonArray{60, 140}};
        requests.append(request);
    }
    const QString folder = QStringLiteral(CELVANE_SWF_CHECK);
    const QString requestsPath = folder + "/requests.json";
    const QString resultsPath = folder + "/results.json";
    QFile::remove(resultsPath);
    {
        QFile file(requestsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(requests).toJson());
    }
    int exitCode = 0;
    const QString output =
        RunTool(QStringLiteral(CELVANE_NODE),
                {folder + "/check.mjs", QStringLiteral(CELVANE_CHROMIUM), folder, requestsPath, resultsPath},
                exitCode, 480000);
    ASSERT_EQ(exitCode, 0) << output.toStdString();
    QFile file(resultsPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray results = QJsonDocument::fromJson(file.readAll()).array();
    ASSERT_EQ(results.size(), static_cast<qsizetype>(WrittenMovies().size()));
    for (qsizetype i = 0; i < results.size(); ++i) {
        WrittenMovie const& movie = WrittenMovies()[static_cast<std::size_t>(i)];
        const QJsonObject result = results[i].toObject();
        SCOPED_TRACE(movie.relative.toStdString());
        EXPECT_TRUE(result["errors"].toArray().isEmpty())
            << QJsonDocument(result["errors"].toArray()).toJson().toStdString();
        const QJsonObject metadata = result["metadata"].toObject();
        EXPECT_EQ(metadata["width"].toInt(), movie.width);
        EXPECT_EQ(metadata["height"].toInt(), movie.height);
        EXPECT_EQ(metadata["frameRate"].toDouble(), movie.rate);
        EXPECT_EQ(metadata["numFrames"].toInt(), movie.frames);
        EXPECT_EQ(metadata["swfVersion"].toInt(), 6);
        EXPECT_EQ(static_cast<std::uint32_t>(metadata["uncompressedLength"].toDouble()),
                  movie.uncompressedLength);
        if (!movie.relative.contains(QStringLiteral("drawn_square")))
            continue;
        // Inside the square red, outside it the blue background.
        const int expected[4][3] = {{255, 0, 0}, {0, 0, 255}, {0, 0, 255}, {255, 0, 0}};
        const QJsonArray pixels = result["pixels"].toArray();
        ASSERT_EQ(pixels.size(), 4);
        for (int p = 0; p < 4; ++p) {
            const QJsonArray rgba = pixels[p].toArray();
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(rgba[c].toInt(), expected[p][c], 8) << "pixel " << p << " channel " << c;
        }
    }
}

} // namespace
