// Bitmaps as SWF JPEG characters: a bitmap with alpha becomes a JPEG3 whose
// stream has one start marker, premultiplied over a width rounded up to 4,
// with a zlib alpha plane that inflates to the alpha, also for a plane that
// does not shrink; others a JPEG2 of the header FF D9 FF D8 and the stream; a bitmap is
// stored once; a bitmap drawing is one shape placed in every frame. The
// written movies are read by swfparser and ffmpeg, the streams by djpeg.

#include "FL_ExportBitmap.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_ZQVBitmap.h"
#include "FL_ExportMatrix.h"
#include "FL_OutsideTool.h"
#include "FL_SizeReporter.h"
#include "GR_BitmapDrawingObj.h"
#include "GR_Box2d.h"
#include "PL_FileSpec.h"
#include "flaBits.h"
#include "flaColorXForm.h"
#include "flaDump.h"
#include "flaFrame.h"
#include "flaMovie.h"

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <vector>

namespace {

// swfparser does not know the FF D9 FF D8 header JPEG2 data carries: it
// lists such a tag as failing. Any other failing tag, or a JPEG2 that fails
// without that header, is a fault of ours.
bool OnlyTheJpeg2HeaderFails(QString const& listing)
{
    // The name and the first 40 characters of the payload are captured. The parser prints bytes as
    // escapes of four characters, so the six bytes looked for below take 24 of the 40.
    // MultilineOption lets the caret match at the start of each listing line, not only at the
    // start of the text.
    static QRegularExpression const failing("^FailingObject\\(name=(\\w+), raw_payload=b'(.{40})",
                                            QRegularExpression::MultilineOption);
    // A failing tag is excused only if it is a DefineBitsJPEG2 and its payload shows the four
    // header bytes followed by FF D8, the start of the stream itself. One tag that misses either
    // condition rejects the whole listing.
    for (QRegularExpressionMatch const& match : failing.globalMatch(listing))
        if (match.captured(1) != "DefineBitsJPEG2" ||
            !match.captured(2).contains("\\xff\\xd9\\xff\\xd8\\xff\\xd8"))
            return false;
    // A listing without failing tags also ends here, so a parser that accepts the header passes as
    // well.
    return true;
}

// The picture of the movie's JPEG2 as ffmpeg's SWF reader decodes it: its
// width and height, or "none".
QString FfmpegPictureSize(QString const& movie, QString const& picture)
{
    int exitCode = 0;
    // The -y lets ffmpeg overwrite an existing picture instead of asking, and one frame is enough
    // to learn the size.
    QString const out =
        FL_RunTool("ffmpeg", {"-v", "error", "-i", movie, "-frames:v", "1", "-y", picture}, {}, exitCode);
    QImage const image(picture);
    // A missing or unreadable picture gives a null image, so it counts as a failure even when the
    // exit code is 0. The tool's output goes into the result, where the caller's EXPECT_EQ prints
    // it.
    if (exitCode != 0 || image.isNull())
        return "none: " + out;
    return QString("%1x%2").arg(image.width()).arg(image.height());
}

// The colour is the same everywhere and only alpha varies, so differences in the decoded colour
// come from premultiplying and JPEG loss. Without noise alpha is 40 * x: columns 0 to 4 get 0, 40,
// 80, 120 and 160. From column 7 on the cast wraps, 280 becoming 24.
BM_PixelMap<BM_PixelBgra32> AlphaBitmap(std::uint32_t width, std::uint32_t height, bool noisy)
{
    BM_PixelMap<BM_PixelBgra32> map(width, height);
    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (std::uint32_t y = 0; y < height; ++y) {
        // The address is asked for again on each row, so the loop assumes nothing about padding
        // between rows.
        auto* row = reinterpret_cast<BM_PixelBgra32*>(map.GetPixelAddressAt(0, y));
        for (std::uint32_t x = 0; x < width; ++x) {
            unsigned char const a =
                noisy ? static_cast<unsigned char>(random()) : static_cast<unsigned char>(40 * x);
            row[x] = {static_cast<unsigned char>(200), static_cast<unsigned char>(100),
                      static_cast<unsigned char>(255), a};
        }
    }
    return map;
}

// The left half has 255 in byte 0 and the right half 255 in byte 2. With an odd width the middle
// column falls in the right half, since width / 2 rounds down.
BM_PixelMap<BM_PixelRgb24> OpaqueBitmap(std::uint32_t width, std::uint32_t height)
{
    BM_PixelMap<BM_PixelRgb24> map(width, height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            unsigned char* p = map.GetPixelAddressAt(x, y);
            p[0] = x < width / 2 ? 255 : 0;
            p[1] = 0;
            p[2] = x < width / 2 ? 0 : 255;
        }
    return map;
}

// Counts FF D8 pairs that lie wholly inside the half-open range from..to. The caller must keep to
// within the size of bytes; a range shorter than two bytes gives 0.
int CountStartMarkers(std::vector<unsigned char> const& bytes, std::size_t from, std::size_t to)
{
    int count = 0;
    for (std::size_t i = from; i + 1 < to; ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xD8)
            ++count;
    return count;
}

} // namespace

// Takes the JPEG3 data apart in its stored order: a four-byte length, the JPEG stream of that
// length, then the zlib alpha plane up to the end. The opaque test below covers the other format.
TEST(FL_ExportBitmap, AlphaBitmapsCarryOneStreamAndTheirPremultipliedPlane)
{
    struct Case
    {
        const char* what;
        std::uint32_t width;
        std::uint32_t height;
        bool noisy; // random alpha: zlib cannot shrink it
    };
    // Width 5 needs three columns of padding, 64 needs none, and the single pixel has alpha 0 and
    // grows to four columns.
    for (Case c :
         {Case{"width 5", 5, 3, false}, Case{"random alpha", 64, 64, true}, Case{"one pixel", 1, 1, false}}) {
        SCOPED_TRACE(c.what);
        BM_PixelMap<BM_PixelBgra32> const bitmap = AlphaBitmap(c.width, c.height, c.noisy);
        std::vector<unsigned char> data;
        bool withAlpha = false;
        ASSERT_TRUE(FL_ExportBitmap::MakeJpegData(bitmap, 90, data, withAlpha));
        ASSERT_TRUE(withAlpha) << "the alpha plane must not be dropped";
        // These two size checks are ASSERTs because the reads after them index by position and by
        // the stored length, and would otherwise leave the vector.
        ASSERT_GT(data.size(), 8u);
        // The length is little-endian: bytes 2C 01 00 00 would give 300. The top byte is made
        // unsigned before the shift, as a value of 128 or more shifted by 24 does not fit a signed
        // int.
        std::uint32_t const length = data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t(data[3]) << 24;
        ASSERT_LE(4u + length, data.size());
        EXPECT_EQ(data[4], 0xFF);
        EXPECT_EQ(data[5], 0xD8);
        EXPECT_EQ(data[4 + length - 2], 0xFF);
        EXPECT_EQ(data[4 + length - 1], 0xD9);
        // The range 4 to 8 holds the pairs at 4, 5 and 6. The stream's own marker is at 4, and a
        // doubled one would be at 6.
        EXPECT_EQ(CountStartMarkers(data, 4, 6 + 2), 1) << "no second start marker";

        QImage const decoded = QImage::fromData(data.data() + 4, static_cast<int>(length), "JPG");
        ASSERT_FALSE(decoded.isNull());
        // Adding 3 and clearing the low two bits rounds up to a multiple of 4: 5 gives 8, 64 stays
        // 64, 1 gives 4.
        std::uint32_t const rounded = (c.width + 3) & ~3u;
        EXPECT_EQ(static_cast<std::uint32_t>(decoded.width()), rounded);
        EXPECT_EQ(static_cast<std::uint32_t>(decoded.height()), c.height);

        // One alpha byte per pixel of the rounded width, without row padding: 8 * 3 = 24 bytes for
        // the first case.
        std::vector<unsigned char> plane(rounded * c.height);
        // uncompress reads this as the room available and overwrites it with the bytes produced. A
        // plane that is too long therefore fails the call, and one that is too short fails the
        // size check after it.
        uLongf planeSize = static_cast<uLongf>(plane.size());
        ASSERT_EQ(uncompress(plane.data(), &planeSize, data.data() + 4 + length,
                             static_cast<uLong>(data.size() - 4 - length)),
                  Z_OK);
        ASSERT_EQ(planeSize, plane.size());
        // Columns from c.width to rounded exist only in the exported plane and must be fully
        // transparent; for width 5 these are columns 5 to 7.
        for (std::uint32_t y = 0; y < c.height; ++y)
            for (std::uint32_t x = 0; x < rounded; ++x) {
                unsigned const want =
                    x < c.width
                        ? reinterpret_cast<BM_PixelBgra32 const*>(
                              const_cast<BM_PixelMap<BM_PixelBgra32>&>(bitmap).GetPixelAddressAt(0, y))[x]
                              .alpha
                        : 0u;
                ASSERT_EQ(plane[y * rounded + x], want) << x << "," << y;
            }
        if (!c.noisy && c.width == 5) {
            // Colour premultiplied: red 255 at alpha 80 is about 80.
            QRgb const p = decoded.pixel(2, 1);
            // With alpha 80 the formula gives 20783 >> 8 = 81 for red and 16328 >> 8 = 63 for
            // blue. The tolerance of 12 is for the loss of JPEG coding.
            EXPECT_NEAR(qRed(p), (255 * 81 + 128) >> 8, 12);
            EXPECT_NEAR(qBlue(p), (200 * 81 + 128) >> 8, 12);
        }
    }
}

// Exports one opaque and one transparent bitmap into the same movie, checks the stored characters
// in memory, then writes the movie and lets outside programs read it.
TEST(FL_ExportBitmap, OpaqueBitmapsAreJpeg2AndStoredOnceAndTheMovieReadsOutside)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    BM_PixelMap<BM_PixelRgb24> const opaque = OpaqueBitmap(40, 20);
    BM_PixelMap<BM_PixelBgra32> const alpha = AlphaBitmap(5, 3, false);

    flaMovie movie;
    movie.SetFrameSize(200, 200);
    movie.SetFrameRate(12);
    // The frames have to exist before GetFrame(0) is used on the next line.
    movie.CreateFrames(1);
    movie.GetFrame(0)->SetBackGroundColor(255, 255, 255, 255);
    FL_SizeReporter reporter(nullptr);
    unsigned const item = reporter.AddItem(UT_String("bitmap"), 0);
    FL_ExportBitmap exporter(movie, 80, VS_Matrix(), &reporter);
    int const first = exporter.AddBitmapToMovie(opaque, item);
    EXPECT_GT(first, 0);
    EXPECT_EQ(exporter.AddBitmapToMovie(opaque, item), first) << "stored once";
    int const second = exporter.AddBitmapToMovie(alpha, item);
    EXPECT_NE(second, first);
    // Three calls, but only two characters: the repeated opaque bitmap added nothing.
    ASSERT_EQ(movie.GetJPEGs().size(), 2u);

    // The cast tells which kind of character was stored; it gives null for any other kind, hence
    // the ASSERT before the data is read.
    auto const* jpeg2 =
        dynamic_cast<flaBitsJpeg2 const*>(movie.GetJPEGs().Find(static_cast<unsigned>(first)));
    ASSERT_NE(jpeg2, nullptr);
    std::vector<unsigned char> const bytes(jpeg2->GetData(), jpeg2->GetData() + jpeg2->GetDataSize());
    ASSERT_GT(bytes.size(), 12u);
    // The JPEG2 header, then the encoder's stream once: one start marker,
    // one end marker.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 7),
              (std::vector<unsigned char>{0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD8, 0xFF}));
    // Bytes 4 and 5 are the stream's start marker, so a doubled one would be at 6 and 7. Byte 6 is
    // FF in either case, as it opens the next marker, and byte 7 decides.
    EXPECT_FALSE(bytes[6] == 0xFF && bytes[7] == 0xD8) << "no second start marker";
    EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
    EXPECT_EQ(bytes[bytes.size() - 1], 0xD9);
    EXPECT_FALSE(bytes[bytes.size() - 4] == 0xFF && bytes[bytes.size() - 3] == 0xD9) << "one end marker";
    EXPECT_NE(dynamic_cast<flaBitsJpeg3 const*>(movie.GetJPEGs().Find(static_cast<unsigned>(second))),
              nullptr);

    PL_FileSpec const file(UT_String(folder.filePath("bitmaps.swf").toStdString()));
    flaDump dump(200, &reporter);
    bool compress = false;
    ASSERT_TRUE(movie.DumpMovieToFile(file, dump, compress));
    // The count is read after the dump, which was given the same reporter. Both bitmaps are booked
    // on this item, so it must exceed the bits of the JPEG2 stream alone.
    EXPECT_GT(reporter.GetItem(item).GetBitCount(), 8u * bytes.size()) << "the bitmaps count in their item";

    int exitCode = 0;
    QString const listing = FL_RunTool(FL_SWFPARSER, {"-t", folder.filePath("bitmaps.swf")}, {}, exitCode);
    EXPECT_EQ(exitCode, 0) << listing.toStdString();
    EXPECT_TRUE(listing.contains("name=DefineBitsJPEG2")) << listing.toStdString();
    EXPECT_TRUE(OnlyTheJpeg2HeaderFails(listing)) << listing.toStdString();
    EXPECT_FALSE(listing.contains("Traceback")) << listing.toStdString();
    // The size must be that of the opaque bitmap, not the 200 by 200 of the movie frame.
    EXPECT_EQ(FfmpegPictureSize(folder.filePath("bitmaps.swf"), folder.filePath("bitmaps.png")), "40x20");

    // Each stream as the reader hands it on decodes in djpeg.
    for (int id : {first, second}) {
        flaBitsJpegBase::JPEGData stream;
        ASSERT_TRUE(movie.GetJPEGs().Find(static_cast<unsigned>(id))->InitJpegData(stream));
        QByteArray const jpeg(reinterpret_cast<char const*>(stream.jpeg),
                              static_cast<qsizetype>(stream.jpegSize));
        // No input file is named, so djpeg reads the stream from its standard input.
        QString const out =
            FL_RunTool(FL_DJPEG, {"-pnm", "-outfile", folder.filePath("out.pnm")}, jpeg, exitCode);
        EXPECT_EQ(exitCode, 0) << id << ": " << out.toStdString();
        // Damage that djpeg can work around is reported as text, so the output is searched too.
        // Leaving out the first letter matches both Warning and warning.
        EXPECT_FALSE(out.contains("Corrupt") || out.contains("arning")) << out.toStdString();
    }
}

// Exports the same drawing to two frames and checks that the picture and its shape are defined
// once, while each frame gets a placement.
TEST(FL_ExportBitmap, ABitmapDrawingIsOneShapePlacedInEveryFrame)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    flaMovie movie;
    movie.SetFrameSize(200, 200);
    movie.SetFrameRate(12);
    movie.CreateFrames(2);
    for (int f = 0; f < 2; ++f)
        movie.GetFrame(f)->SetBackGroundColor(255, 255, 255, 255);
    FL_SizeReporter reporter(nullptr);
    unsigned const level = reporter.AddItem(UT_String("level"), 0);
    FL_ExportBitmap exporter(movie, 80, Get12FieldsToFlashTransformation(1.0), &reporter);

    auto* image = new BM_PixelMap<BM_PixelRgb24>(OpaqueBitmap(40, 20));
    GR_BitmapDrawingObj drawing(new BM_ZQVBitmap(image));
    // The drawing must have an extent, or the successful exports below would not differ from the
    // empty case.
    ASSERT_FALSE(drawing.GetWorldBBox().IsEmpty());
    GR_BitmapDrawingObj empty;
    flaMatrix const identity;
    flaColorXForm const plain;
    // A drawing without a bitmap is refused. The count of one JPEG further down also shows that it
    // left no character behind.
    EXPECT_FALSE(
        exporter.ExportBitmap(*movie.GetFrame(0), 1, UT_String("none"), empty, identity, level, plain, 0));
    EXPECT_TRUE(exporter.ExportBitmap(*movie.GetFrame(0), 1, UT_String("picture"), drawing, identity, level,
                                      plain, 0));
    EXPECT_TRUE(exporter.ExportBitmap(*movie.GetFrame(1), 1, UT_String("picture"), drawing, identity, level,
                                      plain, 3));
    EXPECT_EQ(movie.GetJPEGs().size(), 1u);
    EXPECT_EQ(reporter.GetItemCount(), 4u) << "one item per drawing object";

    QString const path = folder.filePath("drawing.swf");
    flaDump dump(200, &reporter);
    bool compress = false;
    ASSERT_TRUE(movie.DumpMovieToFile(PL_FileSpec(UT_String(path.toStdString())), dump, compress));
    EXPECT_GT(reporter.GetItem(3).GetBitCount(), 0u);
    // The level's count is the sum of the two items below it.
    EXPECT_EQ(reporter.GetItem(level).GetBitCount(),
              reporter.GetItem(2).GetBitCount() + reporter.GetItem(3).GetBitCount());

    int exitCode = 0;
    QString const listing = FL_RunTool(FL_SWFPARSER, {"-t", path}, {}, exitCode);
    EXPECT_EQ(exitCode, 0) << listing.toStdString();
    EXPECT_FALSE(listing.contains("Traceback")) << listing.toStdString();
    EXPECT_TRUE(OnlyTheJpeg2HeaderFails(listing)) << listing.toStdString();
    // The caret with MultilineOption counts only lines that begin with the tag name, so mentions
    // of it inside other lines do not add to the number.
    EXPECT_EQ(listing.count(QRegularExpression("^DefineShape3", QRegularExpression::MultilineOption)), 1)
        << listing.toStdString();
    EXPECT_EQ(listing.count("name=DefineBitsJPEG2"), 1) << listing.toStdString();
    EXPECT_EQ(FfmpegPictureSize(path, folder.filePath("drawing.png")), "40x20");
    EXPECT_GE(listing.count(QRegularExpression("^PlaceObject2", QRegularExpression::MultilineOption)), 2)
        << listing.toStdString();
    EXPECT_TRUE(listing.contains("FrameCount=2")) << listing.toStdString();

    // The movie must also load through the library's own reader, with both frames intact.
    flaMovie back;
    ASSERT_TRUE(back.ReadMovieFromFile(PL_FileSpec(UT_String(path.toStdString())), nullptr));
    ASSERT_EQ(back.GetFrameCount(), 2);
}
