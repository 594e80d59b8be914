// Movies the library writes, read by other programs: swfparser must parse
// every tag it knows of each movie, Ruffle must load each one with the size,
// rate, frame count and version written, without a console error, and draw
// what it holds (a square, shapes, a text, a JPEG) where it was placed, and
// djpeg must decode every JPEG payload read back. One browser run serves all
// movies (starting one costs about 20 s).

#include "PL_FileSpec.h"
#include "UT_String.h"
#include "flaDump.h"
#include "flaMovie.h"
#include "flaRead.h"
#include "flaRuffleInstall.h"
#include "flaSampleMovies.h"
#include "flaTextGeometry.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <vector>

namespace {

// A pixel Ruffle must draw in the colour given (within a few levels).
struct ExpectedPixel
{
    // Position on the stage in pixels from the top left, then the colour wanted as 0 to 255 per
    // channel. Only x and y are sent to the browser; r, g and b stay in the test and are compared
    // there.
    int x;
    int y;
    int r;
    int g;
    int b;
};

// One row of the table that drives the tests. The name becomes the file name, make builds a fresh
// movie, and compress is both the request given to the writer and the outcome expected of it. A
// row without pixels still has its header and its console errors checked, only no colours.
struct OutsideMovie
{
    const char* name;
    std::function<std::unique_ptr<flaMovie>()> make;
    bool compress;
    std::vector<ExpectedPixel> pixels;
    // Tags swfparser must name in its listing.
    QStringList tags;
};

// Width and height of the stage in pixels. Movie units are fractions of it, so pixel 50 is 50 /
// 200 = 0.25. In twips, 20 to the pixel, the stage is 4000 wide.
constexpr int kStage = 200;

// A polygon of pixel points as a stroke in movie units (the frame is kStage wide).
flaStroke* PixelPolygon(std::initializer_list<flaPoint> points)
{
    auto* stroke = new flaStroke;
    for (flaPoint const& p : points)
        stroke->push_back({p.x / kStage, p.y / kStage});
    // Closes the outline by repeating its first point, so four corners give five points. The list
    // must hold at least one point, since front() of an empty stroke is undefined.
    stroke->push_back(stroke->front());
    return stroke;
}

// The common base of the movies built here: one white frame of 200 × 200 at 12 frames a second.
// The white is what the checks of pixels outside a shape expect. CreateFrames has to come first,
// as GetFrame(0) needs a frame to colour.
std::unique_ptr<flaMovie> StageMovie()
{
    auto movie = std::make_unique<flaMovie>();
    movie->SetFrameSize(kStage, kStage);
    movie->SetFrameRate(12);
    movie->CreateFrames(1);
    movie->GetFrame(0)->SetBackGroundColor(255, 255, 255, 255);
    return movie;
}

// Registers the character with the movie, then places it in the first frame with a default matrix,
// so its own coordinates decide where it appears. Callers give each character of a movie its own
// depth, and none of them deletes the character afterwards.
void PlaceAt(flaMovie& movie, flaCharacter* character, int depth)
{
    movie.AddNewCharacter(character);
    movie.GetFrame(0)->PlaceNewCharacterInFrame(flaCharacterInfo(character, depth, flaMatrix(), 0));
}

// Two style groups: a red square with a black line, and a blue shape with a
// curved side; a third shape of 300 fills, too small to see.
std::unique_ptr<flaMovie> ShapesMovie()
{
    std::unique_ptr<flaMovie> movie = StageMovie();
    auto* shape = new flaGeometry(movie->GetNewCharacterId());
    flaSubGeometry* first = shape->AddChildGeometry();
    flaColor* red = first->CreateSolidColour({255, 0, 0, 255}, 0);
    // The line is 2 pixels wide and centred on the outline, so the left edge at x = 20 covers 19
    // to 21. That is why the pixel at (20, 50) is expected black, while (50, 50), well inside, is
    // red.
    flaColor* ink = first->CreateLineColour(2.0f / kStage, {0, 0, 0, 255}, 0);
    first->AddStroke(PixelPolygon({{20, 20}, {80, 20}, {80, 80}, {20, 80}}),
                     new flaStyle{1, red, nullptr, ink});
    flaSubGeometry* second = shape->AddChildGeometry();
    flaColor* blue = second->CreateSolidColour({0, 0, 255, 255}, 0);
    second->AddStroke(PixelPolygon({{120, 120}, {180, 120}, {180, 180}}),
                      new flaStyle{1, blue, nullptr, nullptr});
    // Six points make two quadratic pieces of start, control and end, so the joint (120, 180)
    // appears twice. The first piece bulges below y = 180: halfway along it y is 0.25 * 180 + 0.5
    // * 200 + 0.25 * 180 = 190. The pixel expected blue at (150, 185) lies in that bulge and would
    // stay white if the side were drawn straight.
    auto* curve = new flaStroke;
    for (flaPoint p : {flaPoint{180, 180}, flaPoint{150, 200}, flaPoint{120, 180}, flaPoint{120, 180},
                       flaPoint{120, 150}, flaPoint{120, 120}})
        curve->push_back({p.x / kStage, p.y / kStage});
    second->AddStroke(curve, new flaStyle{0, blue, nullptr, nullptr});
    PlaceAt(*movie, shape, 1);

    auto* many = new flaGeometry(movie->GetNewCharacterId());
    flaSubGeometry* group = many->AddChildGeometry();
    // More than 254 fills do not fit the one-byte count of a SWF style table, which then holds 255
    // followed by a 16-bit count; 300 calls for that longer form. The red value wraps in the cast,
    // so i = 299 asks for 43. The stroke uses the colour returned last.
    flaColor* last = nullptr;
    for (int i = 0; i < 300; ++i)
        last = group->CreateSolidColour({static_cast<unsigned char>(i), 7, 7, 255}, 0);
    group->AddStroke(PixelPolygon({{195, 2}, {196, 2}, {196, 3}}), new flaStyle{1, last, nullptr, nullptr});
    PlaceAt(*movie, many, 2);
    return movie;
}

// One glyph, a filled em square, shown 100 units high at (50, 100).
std::unique_ptr<flaMovie> TextMovie()
{
    std::unique_ptr<flaMovie> movie = StageMovie();
    flaFont* font = movie->getFont(fontInfo{UT_String(u"Block"), false, false});
    auto* glyph = new flaGlyphGeometry;
    flaSubGeometry* group = glyph->AddChildGeometry();
    flaColor* black = group->CreateSolidColour({0, 0, 0, 255}, 0);
    // 1024 font units: the em square, above the baseline.
    const float em = 1024.0f / (20.0f * kStage);
    // The outline runs from the baseline upwards, with y negative above it. One em is 1024 / 4000
    // = 0.256 movie units, and at font size 100 it becomes 100 pixels. From the offset (50, 100)
    // the glyph therefore covers x 50 to 150 and y 0 to 100, which puts the probe (75, 75) inside
    // and (150, 150) outside.
    auto* square = new flaStroke;
    square->assign({{0, 0}, {0, -em}, {em, -em}, {em, 0}, {0, 0}});
    group->AddStroke(square, new flaStyle{1, black, nullptr, nullptr});
    font->addCode(u'A', glyph, 0.3f);
    auto* text = new flaTextGeometry(movie->GetNewCharacterId());
    text->setText(UT_String(u"A"));
    text->setFontId(font->getId());
    text->setFontSize(100);
    text->setColor(0, 160, 0, 255);
    text->setRecordOffset({50.0f / kStage, 100.0f / kStage}, {0, 0});
    text->UpdateBBox(0.0f, -0.3f);
    text->UpdateBBox(0.5f, 0.0f);
    PlaceAt(*movie, text, 1);
    return movie;
}

// A JPEG of 100 × 100 pixels, red on the left and blue on the right.
QByteArray HalvesJpeg()
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is saved.
    QPainter(&image).fillRect(0, 0, 50, 100, QColor(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// Gives the bitmap classes a buffer of their own that outlives the local QByteArray. It comes from
// new[], so whoever ends up holding it must release it with delete[].
char* CopyOf(QByteArray const& bytes)
{
    char* data = new char[static_cast<std::size_t>(bytes.size())];
    std::memcpy(data, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return data;
}

// The JPEG as a DefineBitsJPEG2 filling a square at (50, 50), and as a
// DefineBitsJPEG3 with an opaque alpha channel, unused.
std::unique_ptr<flaMovie> BitmapMovie()
{
    std::unique_ptr<flaMovie> movie = StageMovie();
    const QByteArray jpeg = HalvesJpeg();
    // The id is kept because the bitmap fill further down refers to this picture by it.
    const int id = movie->GetNewCharacterId();
    movie->AddJPEG(
        new flaBitsJpeg2(static_cast<unsigned>(id), CopyOf(jpeg), static_cast<unsigned>(jpeg.size())));
    // One alpha byte for each of the 100 × 100 pixels of the JPEG, all 255 for opaque.
    std::vector<unsigned char> alpha(100 * 100, 255);
    // packedSize goes into compress as the room available and comes out as the bytes really used.
    // Only that many are appended to the body later, not the whole buffer.
    uLongf packedSize = compressBound(static_cast<uLong>(alpha.size()));
    std::vector<unsigned char> packed(packedSize);
    compress(packed.data(), &packedSize, alpha.data(), static_cast<uLong>(alpha.size()));
    // A DefineBitsJPEG3 body starts with the distance to its alpha data, which equals the JPEG's
    // length, as four bytes with the lowest first. A length of 0x1234 would be stored as 34 12 00
    // 00. The JPEG follows, then the zlib-packed alpha.
    QByteArray body(4, '\0');
    const quint32 offset = static_cast<quint32>(jpeg.size());
    for (int i = 0; i < 4; ++i)
        body[i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
    body += jpeg;
    body += QByteArray(reinterpret_cast<char const*>(packed.data()), static_cast<qsizetype>(packedSize));
    movie->AddJPEG(new flaBitsJpeg3(static_cast<unsigned>(movie->GetNewCharacterId()), CopyOf(body),
                                    static_cast<unsigned>(body.size())));
    auto* shape = new flaGeometry(movie->GetNewCharacterId());
    flaSubGeometry* group = shape->AddChildGeometry();
    // A bitmap pixel is a twip: 20 of them make a screen pixel.
    flaColor* fill =
        group->CreateBitmapColour(false, id, flaMatrix(20, 0, 0, 20, 50.0f / kStage, 50.0f / kStage), 0);
    // The square matches the bitmap exactly: 100 bitmap pixels at scale 20 are 2000 twips, or 100
    // screen pixels, starting at 50. The change from red to blue falls at x = 100, so the probes
    // at 70 and 130 keep 30 pixels away from it, where JPEG blurring does not reach.
    group->AddStroke(PixelPolygon({{50, 50}, {150, 50}, {150, 150}, {50, 150}}),
                     new flaStyle{1, fill, nullptr, nullptr});
    PlaceAt(*movie, shape, 1);
    return movie;
}

// The table of samples, built once. Its order matters: the written movies are stored in the same
// order, and a movie's pixels and tags are found here by its index.
const std::vector<OutsideMovie>& OutsideMovies()
{
    static const std::vector<OutsideMovie> movies = {
        {"sprites_plain", [] { return flaSpritesMovie(); }, false, {}, {"DefineSprite"}},
        {"sprites_compressed", [] { return flaSpritesMovie(40); }, true, {}, {"DefineSprite"}},
        // Inside the square red, outside it the blue background.
        {"drawn_square",
         flaDrawnSquareMovie,
         false,
         {{100, 100, 255, 0, 0}, {10, 10, 0, 0, 255}, {190, 190, 0, 0, 255}, {60, 140, 255, 0, 0}},
         {}},
        {"records", flaRecordsMovie, true, {}, {}},
        {"background", flaBackgroundMovie, false, {}, {}},
        {"shapes",
         ShapesMovie,
         false,
         {{50, 50, 255, 0, 0},
          {160, 140, 0, 0, 255},
          {150, 185, 0, 0, 255},
          {100, 100, 255, 255, 255},
          {20, 50, 0, 0, 0}},
         {"DefineShape3"}},
        {"text",
         TextMovie,
         false,
         {{75, 75, 0, 160, 0}, {150, 150, 255, 255, 255}},
         {"DefineFont2", "DefineText"}},
        {"bitmaps",
         BitmapMovie,
         true,
         {{70, 100, 255, 0, 0}, {130, 100, 0, 0, 255}, {20, 20, 255, 255, 255}},
         {"DefineBitsJPEG2", "DefineShape3"}},
    };
    return movies;
}

// What was written for one sample, kept for comparison with what the other programs report. The
// path is for tools that open the file directly, relative is the name below the served folder that
// the browser check is given. The length counts the movie before compression.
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
    // The first test that asks triggers the writing, and later ones in the same process reuse the
    // result. The vector is not changed afterwards, so references into it stay valid, which the
    // lookups by address rely on.
    static const std::vector<WrittenMovie> written = [] {
        std::vector<WrittenMovie> result;
        const QString folder = QStringLiteral(CELVANE_SWF_CHECK "/movies");
        QDir().mkpath(folder);
        for (OutsideMovie const& sample : OutsideMovies()) {
            std::unique_ptr<flaMovie> movie = sample.make();
            WrittenMovie entry;
            entry.relative = QStringLiteral("movies/%1.swf").arg(sample.name);
            entry.path = folder + "/" + sample.name + ".swf";
            // The expected values are taken from the movie in memory, not from the file, so a
            // wrong header on disk shows up as a difference. The width is also needed to construct
            // the writer below.
            movie->GetFrameSize(entry.width, entry.height);
            entry.rate = movie->GetFrameRate();
            entry.frames = movie->GetFrameCount();
            flaDump writer(entry.width, nullptr);
            // The writer gets a variable of its own, which is read again after the call: its value
            // then is recorded as the form of the file and must still equal the request.
            bool compress = sample.compress;
            EXPECT_TRUE(movie->DumpMovieToFile(PL_FileSpec(UT_String(entry.path)), writer, compress))
                << sample.name;
            EXPECT_EQ(compress, sample.compress) << sample.name << ": compression should shrink this movie";
            entry.compressed = compress;
            entry.uncompressedLength = static_cast<std::uint32_t>(writer.GetBytes().size());
            // An entry is added even when writing failed, since the checks above do not stop the
            // loop. This keeps the indexes in step with the table of samples.
            result.push_back(entry);
        }
        return result;
    }();
    return written;
}

// The pixels asked of a written movie.
std::vector<ExpectedPixel> Expected(WrittenMovie const& movie)
{
    // The index comes from the address, so the argument must be an element of WrittenMovies()
    // itself; a copy would give a meaningless offset. The third element, for example, gives 2 and
    // thus the pixels of drawn_square.
    return OutsideMovies()[static_cast<std::size_t>(&movie - WrittenMovies().data())].pixels;
}

// Runs a program to its end and returns its standard output and error output together, so a failed
// check can show both. The exit code is -1 if the program did not start, crashed or exceeded the
// time limit in milliseconds; in the last case it is killed, and what it had printed until then is
// still returned.
QString RunTool(QString const& program, QStringList const& arguments, int& exitCode, int timeoutMs,
                QProcessEnvironment const& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(environment);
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
    // The path is an empty string when the tool was not found, and the test then fails instead of
    // being skipped.
    ASSERT_STRNE(CELVANE_SWFPARSER, "") << "swfparser (python3-yaswfp) is not installed";
    // Tags swfparser has no parser for; anything else unknown is a fault.
    const QStringList unknownToParser = {QStringLiteral("Protect"),
                                         QStringLiteral("UnspecifiedObject(tag=731)"),
                                         QStringLiteral("DefineBitsJPEG3")};
    for (WrittenMovie const& movie : WrittenMovies()) {
        SCOPED_TRACE(movie.relative.toStdString());
        int exitCode = 0;
        const QString output =
            RunTool(QStringLiteral(CELVANE_SWFPARSER), {"-t", "-c", movie.path}, exitCode, 120000);
        ASSERT_EQ(exitCode, 0) << output.toStdString();
        // The start of the listing is compared as text. The frame rate is stored as 8.8 fixed
        // point, so 12 frames a second read as 12 * 256 = 3072. FileLength is the uncompressed
        // length even for a CWS file, whose size on disk is smaller.
        const QString header =
            QStringLiteral("Header(Signature='%1', Version=6, FileLength=%2, FrameSize=(...), "
                           "FrameRate=%3, FrameCount=%4)")
                .arg(movie.compressed ? "CWS" : "FWS")
                .arg(movie.uncompressedLength)
                .arg(movie.rate * 256)
                .arg(movie.frames);
        EXPECT_TRUE(output.startsWith(header)) << output.toStdString();
        // The pattern is anchored to whole lines, so only lines that consist of ShowFrame() alone
        // are counted against the movie's frames.
        EXPECT_EQ(output.count(QRegularExpression(QStringLiteral("^ShowFrame\\(\\)$"),
                                                  QRegularExpression::MultilineOption)),
                  movie.frames)
            << output.toStdString();
        const qsizetype unknown = output.indexOf(QStringLiteral("Most common Unknown objects"));
        if (unknown >= 0) {
            // After the heading come rows of a count and a name, such as "   2 Protect", of which
            // the name is captured. The first line of another form ends the table.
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
        // swfparser knows no language code 0 ("none"), which fonts carry:
        // their tag fails there alone, and is parsed from a copy below.
        QString failing = output;
        failing.remove(QRegularExpression(QStringLiteral("FailingObject\\(name=DefineFont2[^\n]*")));
        EXPECT_FALSE(failing.contains(QStringLiteral("FailingObject"))) << output.toStdString();
        for (QString const& tag :
             OutsideMovies()[static_cast<std::size_t>(&movie - WrittenMovies().data())].tags)
            if (tag != QStringLiteral("DefineFont2")) {
                // The bracket makes the name match in full: DefineText( is not satisfied by a
                // DefineText2 entry.
                EXPECT_TRUE(output.contains(tag + "(")) << tag.toStdString() << "\n" << output.toStdString();
            }
    }
}

// The bytes of a plain movie with every DefineFont2's language code set to 1 (Latin).
QByteArray WithLatinFonts(QByteArray bytes)
{
    flaRead header(static_cast<int>(bytes.size()), bytes.constData());
    unsigned char head[8];
    header.GetHeader(head);
    SRECT rect;
    header.GetRect(&rect);
    // Skips the frame rate and the frame count, two bytes each, which stand between the frame
    // rectangle and the first tag.
    header.GetWord();
    header.GetWord();
    std::uint32_t position = header.GetPosition();
    // A tag header takes at least two bytes, so the walk stops when fewer are left, or earlier at
    // the end tag, code 0.
    while (position + 2 <= static_cast<std::uint32_t>(bytes.size())) {
        header.SetPosition(position);
        const int code = header.GetTag();
        if (code == 0)
            break;
        // Code 48 is DefineFont2. Its body opens with a two-byte id and one byte of flags, so the
        // language code is byte 3 and exists only if the body is longer than 3 bytes.
        if (code == 48 && header.GetTagLength() > 3)
            bytes[static_cast<qsizetype>(header.GetPosition()) + 3] = 1;
        position = header.GetTagEnd();
    }
    return bytes;
}

TEST(flaOutsideCheck, swfparser_reads_every_font_written)
{
    ASSERT_STRNE(CELVANE_SWFPARSER, "") << "swfparser (python3-yaswfp) is not installed";
    int checked = 0;
    for (WrittenMovie const& movie : WrittenMovies()) {
        if (movie.compressed)
            continue;
        QFile file(movie.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        const QByteArray latin = WithLatinFonts(original);
        // Equal bytes mean that there was no language code to change, so the movie has no font to
        // test here.
        if (latin == original)
            continue;
        const QString path = movie.path + ".latin.swf";
        QFile copy(path);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
        copy.write(latin);
        copy.close();
        int exitCode = 0;
        const QString output =
            RunTool(QStringLiteral(CELVANE_SWFPARSER), {"-t", "-c", path}, exitCode, 120000);
        ASSERT_EQ(exitCode, 0) << output.toStdString();
        // The line break before the name requires a parsed entry at the start of a line; a tag
        // that failed is listed as FailingObject(name=DefineFont2 and does not match.
        EXPECT_TRUE(output.contains(QStringLiteral("\nDefineFont2(FontID="))) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("FailingObject"))) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("Coverage is 100.0%"))) << output.toStdString();
        ++checked;
    }
    // Guards against a test that passes because every movie was skipped. The plain text movie
    // carries a font and should be counted.
    EXPECT_GE(checked, 1);
}

TEST(flaOutsideCheck, djpeg_decodes_every_jpeg_payload_read_back)
{
    ASSERT_STRNE(CELVANE_DJPEG, "") << "djpeg (libjpeg-turbo-progs) is not installed";
    const QString djpeg = QStringLiteral(CELVANE_DJPEG);
    for (WrittenMovie const& written : WrittenMovies()) {
        flaMovie movie;
        ASSERT_TRUE(movie.ReadMovieFromFile(PL_FileSpec(UT_String(written.path)), nullptr));
        for (std::size_t i = 0; i < movie.GetJPEGs().size(); ++i) {
            SCOPED_TRACE(testing::Message() << written.relative.toStdString() << " bitmap " << i);
            // The view must point at the JPEG itself. For the DefineBitsJPEG3 sample that means
            // past the four-byte offset, as djpeg refuses data that does not begin with a JPEG
            // marker.
            flaBitsJpegBase::JPEGData view;
            ASSERT_TRUE(movie.GetJPEGs()[i]->InitJpegData(view));
            const QString path = QStringLiteral(CELVANE_SWF_CHECK "/payload.jpg");
            {
                // The inner block closes the file, and so flushes it, before djpeg opens it.
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(reinterpret_cast<char const*>(view.jpeg), view.jpegSize);
            }
            // The view may own its buffer or only point into other data; owned tells which, and
            // the buffer is released only after it has been written out.
            if (view.owned)
                delete[] view.jpeg;
            int exitCode = 0;
            const QString output = RunTool(djpeg, {"-pnm", "-outfile", path + ".ppm", path}, exitCode, 60000);
            EXPECT_EQ(exitCode, 0) << output.toStdString();
            EXPECT_TRUE(output.isEmpty()) << output.toStdString();
            QFile decoded(path + ".ppm");
            ASSERT_TRUE(decoded.open(QIODevice::ReadOnly));
            // P6 is the mark of a binary colour image; a grey one would start with P5. The next
            // line holds width and height, which must be those of the sample JPEG.
            EXPECT_TRUE(decoded.readLine().startsWith("P6"));
            EXPECT_EQ(decoded.readLine().trimmed(), QByteArray("100 100"));
        }
    }
}

// Whether node, Chromium and Ruffle are there for the checker; else why not.
testing::AssertionResult RuffleCanRun()
{
    if (QStringLiteral(CELVANE_NODE).isEmpty())
        return testing::AssertionFailure() << "node is not installed";
    if (QStringLiteral(CELVANE_CHROMIUM).isEmpty())
        return testing::AssertionFailure() << "chromium is not installed";
    if (!QDir(QStringLiteral(CELVANE_SWF_CHECK "/node_modules/@ruffle-rs/ruffle")).exists())
        return testing::AssertionFailure()
               << "Ruffle is not installed: " << RuffleInstallFailure(QStringLiteral(CELVANE_SWF_CHECK));
    return testing::AssertionSuccess();
}

TEST(flaOutsideCheck, ruffle_loads_every_movie_with_its_header_and_draws_what_it_holds)
{
    ASSERT_TRUE(RuffleCanRun());
    QJsonArray requests;
    for (WrittenMovie const& movie : WrittenMovies()) {
        QJsonObject request{{"movie", movie.relative}, {"width", movie.width}, {"height", movie.height}};
        QJsonArray pixels;
        for (ExpectedPixel const& pixel : Expected(movie))
            pixels.append(QJsonArray{pixel.x, pixel.y});
        request["pixels"] = pixels;
        requests.append(request);
    }
    const QString folder = QStringLiteral(CELVANE_SWF_CHECK);
    const QString requestsPath = folder + "/requests.json";
    const QString resultsPath = folder + "/results.json";
    // Results of an earlier run would otherwise be read as this run's if the checker ended without
    // writing any.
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
    // Results are matched to movies by position, so the counts must agree before any is indexed.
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
        const std::vector<ExpectedPixel> expected = Expected(movie);
        const QJsonArray pixels = result["pixels"].toArray();
        ASSERT_EQ(pixels.size(), static_cast<qsizetype>(expected.size()));
        for (std::size_t p = 0; p < expected.size(); ++p) {
            const QJsonArray rgba = pixels[static_cast<qsizetype>(p)].toArray();
            const int want[3] = {expected[p].r, expected[p].g, expected[p].b};
            // Compares red, green and blue and leaves out alpha. A channel may differ by 12, so
            // 255 accepts 243 and above; this leaves room for JPEG loss and edge smoothing.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(rgba[c].toInt(), want[c], 12) << "pixel " << p << " channel " << c;
        }
    }
}

// The checker run on the first movie, with the environment given; its exit
// code, output and results (empty when it wrote none).
struct RuffleRun
{
    int exitCode = 0;
    QString output;
    QJsonArray results;
};
// Requests and results go into the caller's folder, while the script and the movie come from the
// shared served folder, so the files of the test over all movies are not touched. The checks are
// EXPECT because ASSERT cannot be used in a function that returns a value. The request asks for no
// pixels.
RuffleRun RunRuffleOnFirstMovie(QString const& chromium, QProcessEnvironment const& environment,
                                QString const& folder)
{
    WrittenMovie const& movie = WrittenMovies().front();
    const QString requestsPath = folder + "/requests.json";
    const QString resultsPath = folder + "/results.json";
    QFile requests(requestsPath);
    EXPECT_TRUE(requests.open(QIODevice::WriteOnly));
    requests.write(
        QJsonDocument(QJsonArray{QJsonObject{
                          {"movie", movie.relative}, {"width", movie.width}, {"height", movie.height}}})
            .toJson());
    requests.close();
    const QString served = QStringLiteral(CELVANE_SWF_CHECK);
    RuffleRun run;
    run.output = RunTool(QStringLiteral(CELVANE_NODE),
                         {served + "/check.mjs", chromium, served, requestsPath, resultsPath}, run.exitCode,
                         120000, environment);
    QFile results(resultsPath);
    if (results.open(QIODevice::ReadOnly))
        run.results = QJsonDocument::fromJson(results.readAll()).array();
    return run;
}

// Chromium's socket must fit in 107 bytes: a build folder of any length
// works, its temporary and runtime folders far longer than that.
TEST(flaOutsideCheck, ruffle_runs_from_temporary_folders_too_long_for_a_socket)
{
    ASSERT_TRUE(RuffleCanRun());
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    // The last folder name alone has 120 characters, so the path passes 107 bytes wherever the
    // temporary folder lies.
    const QString deep = own.filePath(QStringLiteral("a-build-folder-of-a-developers-choosing/") +
                                      QString(120, QLatin1Char('d')));
    ASSERT_TRUE(QDir().mkpath(deep + "/runtime"));
    ASSERT_GT(deep.toUtf8().size(), 107);
    // Only the two folder variables are replaced; the rest of the environment is kept, since node
    // and Chromium may need it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), deep);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), deep + "/runtime");
    // The request and result files go into the outer folder, not the deep one, so the listing at
    // the end shows only what the browser left behind.
    const RuffleRun run = RunRuffleOnFirstMovie(QStringLiteral(CELVANE_CHROMIUM), environment, own.path());
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    ASSERT_EQ(run.results.size(), 1) << run.output.toStdString();
    const QJsonObject result = run.results[0].toObject();
    EXPECT_TRUE(result["errors"].toArray().isEmpty())
        << QJsonDocument(result["errors"].toArray()).toJson().toStdString();
    EXPECT_EQ(result["metadata"].toObject()["width"].toInt(), WrittenMovies().front().width);
    // Nothing of the browser's is left in the folders it was given.
    EXPECT_EQ(QDir(deep).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("runtime")});
}

TEST(flaOutsideCheck, ruffle_says_so_when_chromium_does_not_start)
{
    ASSERT_TRUE(RuffleCanRun());
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    // A path inside a new, empty folder, so it is certain that no program is there.
    const QString missing = own.filePath(QStringLiteral("no-chromium"));
    const RuffleRun run =
        RunRuffleOnFirstMovie(missing, QProcessEnvironment::systemEnvironment(), own.path());
    // The exit code 1 is the checker's own. A hang or a crash would give -1 from RunTool and fail
    // here.
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("Chromium (%1) did not start").arg(missing)))
        << run.output.toStdString();
    EXPECT_TRUE(run.results.isEmpty());
}

} // namespace
