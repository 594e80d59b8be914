/*
 * Checks that images survive being written and read back, and that damaged input is refused with a
 * null result. The tests on BM_SystemFiles go through Save and Load with real files in a temporary
 * folder; others keep the encoded bytes in a BM_StoredBitmap, which Store fills and Load reads.
 * The extension chooses the format in both cases. The caller owns the image that Load returns,
 * hence the unique_ptr around results. Some TGA input is built by hand from TgaHeader plus pixel
 * bytes, to reach run-length packets, colour maps and broken layouts.
 */
#include "BM_System.h"
#include "BM_PixelMap.h"
#include "BM_TestImages.h"
#include "PL_FileSpec.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// gtest builds a new fixture for each test, so each has a folder of its own, which QTemporaryDir
// removes with its contents at the end.
class BM_SystemFiles : public ::testing::Test
{
protected:
    PL_FileSpec File(const char* name) const
    {
        return PL_FileSpec(UT_String(m_folder.filePath(QString::fromUtf8(name))));
    }
    static QByteArray Read(const PL_FileSpec& file)
    {
        QFile f(file.GetFilePath().ToQString());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Write(const PL_FileSpec& file, const QByteArray& bytes)
    {
        QFile f(file.GetFilePath().ToQString());
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only Write, not
        // the test. The QFile closes when it goes out of scope, so the bytes are written out
        // before the test loads the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir m_folder;
};

BM_StoredBitmap Stored(const char* extension, const std::vector<unsigned char>& bytes)
{
    BM_StoredBitmap stored(extension);
    // The buffer has to be sized first, as CopyBuffer copies no more than fits in it.
    stored.Allocate(static_cast<std::uint32_t>(bytes.size()));
    stored.CopyBuffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return stored;
}

// The 18-byte TGA header.
std::vector<unsigned char> TgaHeader(unsigned type, unsigned width, unsigned height, unsigned depth,
                                     unsigned descriptor, unsigned mapLength = 0, unsigned mapBits = 0)
{
    // Two-byte numbers go low byte first: a width of 300 becomes 44, 1. A mapLength above 0 also
    // sets the flag in the second byte, which says that a colour map follows the header.
    return {0,
            static_cast<unsigned char>(mapLength ? 1 : 0),
            static_cast<unsigned char>(type),
            0,
            0,
            static_cast<unsigned char>(mapLength & 0xFF),
            static_cast<unsigned char>(mapLength >> 8),
            static_cast<unsigned char>(mapBits),
            0,
            0,
            0,
            0,
            static_cast<unsigned char>(width & 0xFF),
            static_cast<unsigned char>(width >> 8),
            static_cast<unsigned char>(height & 0xFF),
            static_cast<unsigned char>(height >> 8),
            static_cast<unsigned char>(depth),
            static_cast<unsigned char>(descriptor)};
}

// The pixel type is part of the match: a map of another type fails the cast and gives false. The
// sizes are compared before the rows so that memcmp stays inside both images, and only width *
// sizeof(T) bytes of a row count, which leaves out padding.
template <class T> bool SamePixels(const BM_Bitmap& image, const BM_PixelMap<T>& expected)
{
    const auto* map = dynamic_cast<const BM_PixelMap<T>*>(&image);
    if (map == nullptr || map->GetWidth() != expected.GetWidth() || map->GetHeight() != expected.GetHeight())
        return false;
    for (std::uint32_t y = 0; y < map->GetHeight(); ++y)
        if (std::memcmp(map->GetRow(y), expected.GetRow(y), std::size_t(map->GetWidth()) * sizeof(T)) != 0)
            return false;
    return true;
}

BM_PixelMap<BM_PixelRgba32> TranslucentPattern()
{
    auto map = MakePattern<BM_PixelRgba32>(5, 3);
    // One fully transparent and one half transparent pixel make sure that alpha has to be carried
    // through a file and cannot just be assumed to be 255.
    map.GetPixelAt(1u, 1u).alpha = 0;
    map.GetPixelAt(2u, 1u).alpha = 128;
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 5; ++x)
            if (map.GetPixelAt(x, y).alpha == 0)
                map.GetPixelAt(x, y) = BM_PixelRgba32{0, 0, 0, 0}; // no colour hides under full transparency
    return map;
}

} // namespace

TEST_F(BM_SystemFiles, a_missing_or_damaged_file_gives_no_image)
{
    EXPECT_EQ(BM_System::Load(File("missing.png"), 0), nullptr);
    Write(File("empty.png"), QByteArray());
    EXPECT_EQ(BM_System::Load(File("empty.png"), 0), nullptr);
    // Begins with the real PNG signature, so recognising the format is not enough; decoding has to
    // fail too.
    Write(File("noise.png"), QByteArray("\x89PNG\r\n\x1a\n garbage that is no image"));
    EXPECT_EQ(BM_System::Load(File("noise.png"), 0), nullptr);
    // Five bytes are fewer than the 18 of a TGA header.
    Write(File("noise.tga"), QByteArray("short"));
    EXPECT_EQ(BM_System::Load(File("noise.tga"), 24), nullptr);
}

TEST_F(BM_SystemFiles, lossless_files_keep_the_pixel_type_and_pixels)
{
    const auto rgb = MakePattern<BM_PixelRgb24>(7, 4);
    const auto rgba = TranslucentPattern();
    for (const char* extension : {"png", "tga", "bmp", "tif"}) {
        const std::string rgbName = std::string("rgb.") + extension,
                          rgbaName = std::string("rgba.") + extension;
        ASSERT_TRUE(BM_System::Save(File(rgbName.c_str()), rgb, extension, 0)) << extension;
        const std::unique_ptr<BM_Bitmap> rgbBack(BM_System::Load(File(rgbName.c_str()), 0));
        ASSERT_NE(rgbBack, nullptr) << extension;
        EXPECT_TRUE(SamePixels(*rgbBack, rgb)) << extension;

        if (std::string(extension) == "bmp")
            continue; // no alpha channel there
        ASSERT_TRUE(BM_System::Save(File(rgbaName.c_str()), rgba, extension, 0)) << extension;
        const std::unique_ptr<BM_Bitmap> rgbaBack(BM_System::Load(File(rgbaName.c_str()), 0));
        ASSERT_NE(rgbaBack, nullptr) << extension;
        if (std::string(extension) == "tif") // stored premultiplied: only the type is exact
            EXPECT_NE(dynamic_cast<BM_PixelMap<BM_PixelRgba32>*>(rgbaBack.get()), nullptr);
        else
            EXPECT_TRUE(SamePixels(*rgbaBack, rgba)) << extension;
    }
}

TEST_F(BM_SystemFiles, bits_choose_the_pixel_map_made)
{
    const auto rgba = TranslucentPattern();
    ASSERT_TRUE(BM_System::Save(File("a.png"), rgba, "png", 0));
    const std::unique_ptr<BM_Bitmap> as24(BM_System::Load(File("a.png"), 24));
    const std::unique_ptr<BM_Bitmap> as32(BM_System::Load(File("a.png"), 32));
    const std::unique_ptr<BM_Bitmap> as7(BM_System::Load(File("a.png"), 7));
    EXPECT_NE(dynamic_cast<BM_PixelMap<BM_PixelRgb24>*>(as24.get()), nullptr);
    EXPECT_NE(dynamic_cast<BM_PixelMap<BM_PixelRgba32>*>(as32.get()), nullptr);
    // 7 matches no pixel map; the result has the type that a file with alpha gives when the bits
    // are 0.
    EXPECT_NE(dynamic_cast<BM_PixelMap<BM_PixelRgba32>*>(as7.get()), nullptr);

    const auto rgb = MakePattern<BM_PixelRgb24>(3, 3);
    ASSERT_TRUE(BM_System::Save(File("b.jpg"), rgb, "jpg", 0));
    const std::unique_ptr<BM_Bitmap> jpeg(BM_System::Load(File("b.jpg"), 0));
    EXPECT_NE(dynamic_cast<BM_PixelMap<BM_PixelRgb24>*>(jpeg.get()), nullptr);
    ASSERT_TRUE(BM_System::Save(File("c.png"), rgb, "png", 0));
    const std::unique_ptr<BM_Bitmap> opaque32(BM_System::Load(File("c.png"), 32));
    ASSERT_NE(dynamic_cast<BM_PixelMap<BM_PixelRgba32>*>(opaque32.get()), nullptr);
    // The file holds no alpha, so asking for 32 bits has to fill the channel with 255.
    EXPECT_EQ(static_cast<BM_PixelMap<BM_PixelRgba32>*>(opaque32.get())->GetPixelAt(2u, 2u).alpha, 255);
}

TEST_F(BM_SystemFiles, a_failed_save_leaves_the_earlier_file_alone)
{
    const auto rgb = MakePattern<BM_PixelRgb24>(2, 2);
    ASSERT_TRUE(BM_System::Save(File("keep.tga"), rgb, "tga", 0));
    const QByteArray before = Read(File("keep.tga"));
    const BM_PixelMap<BM_PixelRgba64> unwritable(2, 2);
    // Neither failure may touch the file: here the pixel type cannot be written, and in the next
    // call the extension has no writer. The target must therefore not be emptied before the image
    // has been encoded.
    EXPECT_FALSE(BM_System::Save(File("keep.tga"), unwritable, "tga", 0));
    EXPECT_FALSE(BM_System::Save(File("keep.tga"), rgb, "xyz", 0));
    EXPECT_EQ(Read(File("keep.tga")), before);
    EXPECT_FALSE(BM_System::Save(File("no/such/folder.png"), rgb, "png", 0));
    EXPECT_FALSE(BM_System::Save(PL_FileSpec(), rgb, "png", 0));
}

TEST(BM_System, store_without_a_writer_leaves_the_stored_bytes)
{
    BM_StoredBitmap stored = Stored("xyz", {1, 2, 3});
    EXPECT_FALSE(BM_System::Store(MakePattern<BM_PixelRgb24>(2, 2), 100, stored));
    ASSERT_EQ(stored.GetBufferSize(), 3u);
    EXPECT_EQ(stored.GetBuffer()[2], 3);
}

TEST(BM_System, lossy_writers_take_the_callers_quality)
{
    const auto image = MakePattern<BM_PixelRgb24>(64, 64);
    // "jpeg" and "jpg" both have to find a writer. A quality above 100 is accepted as well: 1024
    // must give at least as many bytes as 95, and equal sizes pass.
    BM_StoredBitmap low("jpeg"), high("jpg"), lossless("jpg");
    ASSERT_TRUE(BM_System::Store(image, 10, low));
    ASSERT_TRUE(BM_System::Store(image, 95, high));
    ASSERT_TRUE(BM_System::Store(image, 1024, lossless));
    EXPECT_LT(low.GetBufferSize(), high.GetBufferSize());
    EXPECT_LE(high.GetBufferSize(), lossless.GetBufferSize());
    const std::unique_ptr<BM_Bitmap> back(BM_System::Load(low, 0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetWidth(), 64u);
}

TEST(BM_System, every_pixel_type_can_be_written)
{
    // Nine 1-bit pixels do not fit in one byte, so a row reaches into a second.
    BM_PixelMap<BM_Pixel1> bits(9, 2);
    SetBitInBitmap(3, 1, bits);
    const auto grey = MakePattern<BM_PixelGray8>(4, 4);
    const auto packed = MakePattern<BM_Pixel8>(4, 4);
    const auto sixteen = MakePattern<BM_PixelArgb16>(4, 4);
    const auto hsv = MakePattern<BM_PixelHsv24>(4, 4);
    const BM_Bitmap* images[] = {&bits, &grey, &packed, &sixteen, &hsv};
    for (const char* extension : {"png", "tga"}) {
        for (const BM_Bitmap* image : images) {
            BM_StoredBitmap stored(extension);
            ASSERT_TRUE(BM_System::Store(*image, 80, stored)) << extension << " " << image->GetPixelFormat();
            // Asking for 24 bits gives one result type whatever the source format was. The loop
            // checks that each type can be written and read at its width, not its colours.
            const std::unique_ptr<BM_Bitmap> back(BM_System::Load(stored, 24));
            ASSERT_NE(back, nullptr) << extension << " " << image->GetPixelFormat();
            EXPECT_EQ(back->GetWidth(), image->GetWidth());
        }
    }
    // 1-bit pixels: 0 is black, 1 is white.
    BM_StoredBitmap stored("png");
    ASSERT_TRUE(BM_System::Store(bits, 80, stored));
    const std::unique_ptr<BM_Bitmap> back(BM_System::Load(stored, 24));
    const auto* rgb = static_cast<const BM_PixelMap<BM_PixelRgb24>*>(back.get());
    // Only the bit at (3, 1) was set, so that pixel reads white and its left neighbour black.
    EXPECT_EQ(rgb->GetPixelAt(3u, 1u).red, 255);
    EXPECT_EQ(rgb->GetPixelAt(2u, 1u).red, 0);
}

TEST(BM_System, the_tga_reader_takes_run_length_colour_mapped_and_top_down_files)
{
    // 3 x 2, 24-bit, run-length, top-left origin: a run of 2 red, a raw green,
    // then a run of 3 blue.
    auto rle = TgaHeader(10, 3, 2, 24, 0x20);
    // A packet byte with its top bit set is a run of its low seven bits plus 1: 0x81 is 2 pixels
    // and 0x82 is 3, while 0x00 is one raw pixel. Colours are stored blue, green, red, so 0, 0,
    // 255 is red. The top row becomes red, red, green and the lower row blue throughout.
    for (unsigned char b : {0x81, 0, 0, 255, 0x00, 0, 255, 0, 0x82, 255, 0, 0})
        rle.push_back(b);
    const std::unique_ptr<BM_Bitmap> a(BM_System::Load(Stored("TGA", rle), 0));
    ASSERT_NE(a, nullptr);
    const auto* rgb = dynamic_cast<const BM_PixelMap<BM_PixelRgb24>*>(a.get());
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->GetPixelAt(1u, 0u).red, 255);
    EXPECT_EQ(rgb->GetPixelAt(2u, 0u).green, 255);
    EXPECT_EQ(rgb->GetPixelAt(0u, 1u).blue, 255);

    // 2 x 1, 8-bit indices into a 32-bit colour map, bottom-left origin.
    auto mapped = TgaHeader(1, 2, 1, 8, 0x08, 2, 32);
    // Two map entries of four bytes, then the indices 1 and 0. The first pixel takes entry 1,
    // stored as blue 50, green 60, red 70, alpha 80. The result is RGBA because the map entries
    // have 32 bits, though an index has only 8.
    for (unsigned char b : {10, 20, 30, 40, 50, 60, 70, 80, 1, 0})
        mapped.push_back(b);
    const std::unique_ptr<BM_Bitmap> b(BM_System::Load(Stored("tga", mapped), 0));
    const auto* rgba = dynamic_cast<const BM_PixelMap<BM_PixelRgba32>*>(b.get());
    ASSERT_NE(rgba, nullptr);
    const BM_PixelRgba32 first = rgba->GetPixelAt(0u, 0u);
    EXPECT_EQ((std::array<int, 4>{first.red, first.green, first.blue, first.alpha}),
              (std::array<int, 4>{70, 60, 50, 80}));

    // Grey, run-length.
    auto grey = TgaHeader(11, 4, 1, 8, 0);
    // 0x83 is a run of 3 + 1 = 4 pixels, which is the whole row, all of value 99.
    for (unsigned char b : {0x83, 99})
        grey.push_back(b);
    const std::unique_ptr<BM_Bitmap> c(BM_System::Load(Stored("tga", grey), 24));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(static_cast<const BM_PixelMap<BM_PixelRgb24>*>(c.get())->GetPixelAt(3u, 0u).green, 99);
}

TEST(BM_System, damaged_or_hostile_tga_data_gives_no_image)
{
    std::vector<std::vector<unsigned char>> files;
    // The header alone asks for 65535 * 65535 * 4 bytes, about 16 GiB, while the data ends right
    // after it.
    files.push_back(TgaHeader(2, 65535, 65535, 32, 8)); // huge, with no pixels
    auto huge = TgaHeader(10, 65535, 65535, 24, 0);
    // 100 bytes hold 25 packets of 4 bytes, each a run of 128 pixels: 3200 pixels out of more than
    // four billion.
    huge.insert(huge.end(), 100, 0xFF); // run packets cannot reach that many pixels
    files.push_back(huge);
    auto cut = TgaHeader(2, 4, 4, 24, 0);
    cut.insert(cut.end(), 40, 7); // 48 bytes needed
    files.push_back(cut);
    auto runPastEnd = TgaHeader(10, 4, 4, 24, 0);
    // One raw pixel, then 0x05, whose clear top bit announces 6 more raw pixels, or 18 bytes, with
    // a single byte left to read.
    for (unsigned char b : {0x00, 1, 2, 3, 0x05, 1})
        runPastEnd.push_back(b);
    files.push_back(runPastEnd);
    auto badIndex = TgaHeader(1, 1, 1, 8, 0, 1, 24);
    // The map has the single entry 0, so index 5 points outside it.
    for (unsigned char b : {1, 2, 3, 5})
        badIndex.push_back(b);
    files.push_back(badIndex);
    files.push_back(TgaHeader(7, 1, 1, 24, 0)); // unknown type
    files.push_back(TgaHeader(2, 1, 1, 12, 0)); // unknown depth
    files.push_back({0, 0, 2});                 // header cut short
    for (const auto& bytes : files)
        EXPECT_EQ(BM_System::Load(Stored("tga", bytes), 0), nullptr) << int(bytes.size());
}

TEST(BM_System, the_import_filter_lists_all_patterns_then_each_format_without_pnt)
{
    // pnt is dropped as a whole name, not as a prefix: pntg stays, both in the combined list and
    // in the line of its format.
    const BM_System::FormatMap formats = {{"A", {"tif", "tiff"}}, {"B", {"pnt", "pntg"}}};
    EXPECT_EQ(
        BM_System::BuildImportFilter(formats).utf8(),
        "All Supported Image Formats (*.tif *.tiff *.pntg);;A (*.tif *.tiff);;B (*.pntg);;All Files (*)");
}

TEST(BM_System, the_import_filter_of_the_platform_names_what_it_reads)
{
    UT_String extension, filter;
    ASSERT_TRUE(BM_System::GetExtensionAndFilterForImport(extension, filter));
    EXPECT_EQ(extension.utf8(), "bmp");
    const std::string text = filter.utf8();
    // With position 0, rfind can match only at the very start, so this is a prefix test.
    EXPECT_EQ(text.rfind("All Supported Image Formats (", 0), 0u);
    for (const char* pattern : {"*.png", "*.jpg", "*.tga", "*.bmp"})
        EXPECT_NE(text.find(pattern), std::string::npos) << pattern;
    // 13 is the length of the expected text, which has to come last.
    EXPECT_EQ(text.substr(text.size() - 13), "All Files (*)");

    BM_System::FormatMap formats;
    EXPECT_TRUE(BM_System::GetExtensionAndFilterForImport(formats));
    EXPECT_FALSE(formats.empty());
    // Upper and lower case are treated alike, and an empty extension matches no format.
    EXPECT_TRUE(BM_System::IsFormatSupported(UT_String("PNG")));
    EXPECT_TRUE(BM_System::IsFormatSupported(UT_String("tga")));
    EXPECT_FALSE(BM_System::IsFormatSupported(UT_String("xyz")));
    EXPECT_FALSE(BM_System::IsFormatSupported(UT_String("")));
}

TEST(BM_System, mime_types_come_from_the_reader_of_an_extension)
{
    std::string mime;
    EXPECT_TRUE(BM_System::GetMimeTypeFromExtension("JPG", mime));
    EXPECT_EQ(mime, "image/jpeg");
    EXPECT_TRUE(BM_System::GetMimeTypeFromExtension("png", mime));
    EXPECT_EQ(mime, "image/png");
    mime = "unchanged";
    EXPECT_FALSE(BM_System::GetMimeTypeFromExtension("", mime));
    // The mere beginning of an extension does not match, and a failed lookup leaves the output
    // string as it was.
    EXPECT_FALSE(BM_System::GetMimeTypeFromExtension("jp", mime));
    EXPECT_EQ(mime, "unchanged");
}

TEST(BM_StoredBitmap, an_extension_given_as_a_file_name_keeps_its_last_part)
{
    // Takes what follows the last dot and keeps its case; a name without a dot is taken whole.
    EXPECT_EQ(BM_StoredBitmap("a.b.PNG").GetExtension(), "PNG");
    EXPECT_EQ(BM_StoredBitmap("tga", 7).GetExtension(), "tga");
    EXPECT_EQ(BM_StoredBitmap("tga", 7).GetType(), 7u);
    BM_StoredBitmap cleared("jpg");
    cleared.SetExtension(nullptr);
    EXPECT_EQ(cleared.GetExtension(), "");
}

TEST(BM_StoredBitmap, buffers_are_replaced_released_and_copied_within_bounds)
{
    BM_StoredBitmap stored("png");
    stored.Allocate(4);
    const unsigned char bytes[] = {1, 2, 3, 4, 5, 6};
    stored.CopyBuffer(bytes, 6); // only 4 fit
    EXPECT_EQ(stored.GetBuffer()[3], 4);
    // The array is handed over to stored, so nothing here deletes it; it has to come from new[],
    // like any buffer the object releases.
    stored.SetBuffer(new unsigned char[2]{9, 8}, 2); // the old buffer is released
    EXPECT_EQ(stored.GetBufferSize(), 2u);
    BM_StoredBitmap copy(stored);
    // Construction and assignment must each make a buffer of their own: with a shared one, a
    // change or release through one object would reach the other.
    copy = stored;
    EXPECT_NE(copy.GetBuffer(), stored.GetBuffer());
    EXPECT_EQ(copy.GetBuffer()[1], 8);
    // A size of 0 drops the buffer, and GetBuffer gives null rather than an empty allocation.
    stored.Allocate(0);
    EXPECT_EQ(stored.GetBuffer(), nullptr);
}
