/*
 * Checks how BM_ZQVBitmap stores, loads and owns its image, and how run-length grey rows are
 * coded. Records are spelled out byte by byte with RecordBytes and compared with what Written
 * produces or fed to ReadInto, so that a change of the stored layout shows even when saving and
 * loading still agree with each other. A record holds the byte count, width, height and bits per
 * pixel, for 8 bits also a flag, then the pixel data and a closing zero byte. The last tests call
 * the row coder directly, including on data that ends early.
 */
#include "BM_ZQVBitmap.h"
#include "BM_PixelValueAnnotation.h"
#include "BM_RLECompressedGray8Bitmap.h"
#include "BM_TestImages.h"
#include "BM_Util.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "PL_FileSpec.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace {

// Counts notifications in a variable of the test, which stays readable after the bitmap has taken
// over the hook or released it.
class CountingHook : public BM_ZQVBitmapHook
{
public:
    explicit CountingHook(int& count) : m_count(count) {}
    void NotifyChange() override { ++m_count; }

private:
    int& m_count;
};

// Bytes of a record: little-endian 32-bit integers and raw bytes.
class RecordBytes
{
public:
    // Takes 64 bits so that both negative values and unsigned ones such as 0xFFFFFFF0 can be
    // passed, and writes the low 32 bits, lowest byte first: 24 becomes 18 00 00 00 in hex, -2
    // becomes FE FF FF FF.
    RecordBytes& Int(std::int64_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
        return *this;
    }
    RecordBytes& Raw(std::initializer_list<unsigned char> raw)
    {
        bytes.insert(bytes.end(), raw);
        return *this;
    }
    RecordBytes& Raw(const unsigned char* raw, std::size_t count)
    {
        bytes.insert(bytes.end(), raw, raw + count);
        return *this;
    }
    // Read at the end of a chain of calls. The calls return a reference, so initialising an auto
    // variable from it copies the bytes before the temporary object goes.
    std::vector<unsigned char> bytes;
};

std::vector<unsigned char> Written(const BM_ZQVBitmap& bitmap)
{
    DB_MemFile file;
    CPersistentStore store(file, false);
    bitmap.Store(store);
    // The bytes are copied out because the file and its buffer end with this function.
    return std::vector<unsigned char>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// The version decides how the colour bytes are understood: the tests below expect BGR at 31 and
// ARGB at 30, but RGB or RGBA at the default.
void ReadInto(BM_ZQVBitmap& bitmap, const std::vector<unsigned char>& bytes, int version = 57)
{
    DB_MemFile file;
    file.Write(bytes.data(), static_cast<unsigned long>(bytes.size()));
    CPersistentStore store(file, false);
    store.SetFileVersion(version);
    bitmap.Load(store);
}

// Null when the bitmap is empty or holds another pixel layout, so one check covers both. The image
// still belongs to the bitmap, and the pointer must not be used after another load.
template <class T> const BM_PixelMap<T>* As(const BM_ZQVBitmap& bitmap)
{
    return dynamic_cast<const BM_PixelMap<T>*>(bitmap.GetBitmap());
}

// Lets run data stand inside the test macros, where the commas of a bare braced list would split
// the arguments.
std::vector<unsigned char> Runs(std::initializer_list<unsigned char> bytes)
{
    return std::vector<unsigned char>(bytes);
}

} // namespace

TEST(BM_ZQVBitmap, an_empty_bitmap_writes_a_single_zero_and_reads_back_empty)
{
    BM_ZQVBitmap empty;
    EXPECT_EQ(Written(empty), RecordBytes().Int(0).bytes);
    BM_ZQVBitmap full(new BM_PixelMap<BM_PixelRgb24>(2, 2));
    int notified = 0;
    // The bitmap takes ownership of the hook, so the test never deletes it.
    full.SetHook(new CountingHook(notified));
    ReadInto(full, Written(empty));
    EXPECT_EQ(full.GetBitmap(), nullptr); // a record of 0 restores the empty state
    EXPECT_EQ(full.GetSize(), 0u);
    EXPECT_EQ(notified, 1);
}

TEST(BM_ZQVBitmap, a_24_bit_image_is_written_as_padded_rgb_rows)
{
    // The bitmap owns the image; the plain pointer is kept for the comparisons and is valid while
    // the bitmap holds it.
    auto* image = new BM_PixelMap<BM_PixelRgb24>(MakePattern<BM_PixelRgb24>(3, 2));
    const BM_ZQVBitmap bitmap(image);
    // The first 24 is the byte count, the second the bits per pixel. Three pixels take 9 bytes,
    // padded to 12, and two rows make 24.
    const auto expected =
        RecordBytes().Int(24).Int(3).Int(2).Int(24).Raw(image->GetBuffer(), 24).Raw({0}).bytes;
    EXPECT_EQ(Written(bitmap), expected);

    BM_ZQVBitmap back;
    ReadInto(back, expected);
    ASSERT_NE(As<BM_PixelRgb24>(back), nullptr);
    EXPECT_EQ(std::memcmp(back.GetBitmap()->GetBuffer(), image->GetBuffer(), 24), 0);
    EXPECT_EQ(back.GetWidth(), 3u);
    EXPECT_EQ(back.GetHeight(), 2u);
}

TEST(BM_ZQVBitmap, other_colour_layouts_are_written_as_rgb_or_rgba)
{
    BM_PixelMap<BM_PixelBgr24> bgr(3, 2);
    bgr.GetPixelAt(2u, 1u) = BM_PixelBgr24{1, 2, 3};
    const auto bgrBytes = Written(BM_ZQVBitmap(new BM_PixelMap<BM_PixelBgr24>(bgr)));
    // Bytes 12..15 are the fourth integer, the bits per pixel.
    EXPECT_EQ(std::vector<unsigned char>(bgrBytes.begin() + 12, bgrBytes.begin() + 16),
              RecordBytes().Int(24).bytes);
    // Past the 16-byte header and the first 12-byte row, the third pixel starts 6 bytes in. It was
    // set as blue 1, green 2, red 3, so 3 has to come first.
    EXPECT_EQ(bgrBytes[16 + 12 + 6], 3); // red first
    EXPECT_EQ(bgrBytes[16 + 12 + 8], 1);

    BM_PixelMap<BM_PixelArgb32> argb(2, 1);
    // Alpha stands first in this layout and must come back last.
    argb.GetPixelAt(1u, 0u) = BM_PixelArgb32{4, 1, 2, 3};
    BM_ZQVBitmap back;
    ReadInto(back, Written(BM_ZQVBitmap(new BM_PixelMap<BM_PixelArgb32>(argb))));
    ASSERT_NE(As<BM_PixelRgba32>(back), nullptr);
    const BM_PixelRgba32 p = As<BM_PixelRgba32>(back)->GetPixelAt(1u, 0u);
    EXPECT_EQ((std::array<int, 4>{p.red, p.green, p.blue, p.alpha}), (std::array<int, 4>{1, 2, 3, 4}));

    // 16-bit colour keeps its alpha as 32-bit; a map with wider rows is written packed.
    ReadInto(back, Written(BM_ZQVBitmap(new BM_PixelMap<BM_PixelArgb16>(MakePattern<BM_PixelArgb16>(3, 3)))));
    EXPECT_NE(As<BM_PixelRgba32>(back), nullptr);
    // Two rows of 20 bytes for pixels that need 9. The record holds rows padded to 12 instead,
    // hence the size of 24 below.
    std::vector<unsigned char> wide(2 * 20, 5);
    ReadInto(back, Written(BM_ZQVBitmap(new BM_PixelMap<BM_PixelRgb24>(wide.data(), 3, 2, 20, false))));
    ASSERT_NE(As<BM_PixelRgb24>(back), nullptr);
    EXPECT_EQ(back.GetSize(), 24u);
    EXPECT_EQ(As<BM_PixelRgb24>(back)->GetPixelAt(2u, 1u).blue, 5);
}

TEST(BM_ZQVBitmap, old_streams_hold_bgr_and_argb_rows)
{
    // The same four bytes serve both records. As BGR the red is the third byte, 30, and 40 is row
    // padding; as ARGB the alpha is the first, 10.
    const unsigned char pixel[] = {10, 20, 30, 40};
    const auto rgbRecord = RecordBytes().Int(4).Int(1).Int(1).Int(24).Raw(pixel, 4).Raw({0}).bytes;
    const auto rgbaRecord = RecordBytes().Int(4).Int(1).Int(1).Int(32).Raw(pixel, 4).Raw({0}).bytes;
    BM_ZQVBitmap bitmap;
    ReadInto(bitmap, rgbRecord, 31);
    ASSERT_NE(As<BM_PixelBgr24>(bitmap), nullptr);
    EXPECT_EQ(As<BM_PixelBgr24>(bitmap)->GetPixelAt(0u, 0u).red, 30);
    ReadInto(bitmap, rgbaRecord, 30);
    ASSERT_NE(As<BM_PixelArgb32>(bitmap), nullptr);
    EXPECT_EQ(As<BM_PixelArgb32>(bitmap)->GetPixelAt(0u, 0u).alpha, 10);
    ReadInto(bitmap, rgbaRecord, 32);
    EXPECT_NE(As<BM_PixelRgba32>(bitmap), nullptr);
}

TEST(BM_ZQVBitmap, a_record_that_does_not_match_its_size_is_refused_and_the_image_kept)
{
    const unsigned char bytes[64] = {};
    // Several records agree with themselves on purpose, so that a check of the size alone would
    // accept them: -2 x -1 pixels of 4 bytes are 8 bytes, 0x3FFFFFFC pixels of 4 bytes are
    // 0xFFFFFFF0, and 0x40000000 x 3 is 0xC0000000. These must fail because of the negative sides
    // or the absent data.
    std::vector<std::vector<unsigned char>> records = {
        RecordBytes().Int(20).Int(3).Int(2).Int(24).Raw(bytes, 20).Raw({0}).bytes, // 24 needed
        RecordBytes().Int(28).Int(3).Int(2).Int(24).Raw(bytes, 28).Raw({0}).bytes,
        RecordBytes().Int(8).Int(2).Int(1).Int(16).Raw(bytes, 8).Raw({0}).bytes, // no 16-bit records
        RecordBytes().Int(8).Int(-2).Int(-1).Int(32).Raw(bytes, 8).Raw({0}).bytes,
        RecordBytes().Int(4).Int(1).Int(1).Int(8).Int(2).Raw(bytes, 4).Raw({0}).bytes, // unknown flag
        RecordBytes().Int(24).Int(3).Int(2).Int(24).Raw(bytes, 10).bytes,              // cut short
        RecordBytes().Int(0xFFFFFFF0).Int(0x3FFFFFFC).Int(1).Int(32).bytes,            // no such bytes
        RecordBytes().Int(0xC0000000).Int(0x40000000).Int(3).Int(8).Int(0).bytes,
        RecordBytes().Int(3).Int(4).Int(1).Int(8).Int(1).Raw({4, 1, 2}).Raw({0}).bytes, // runs cut short
    };
    // Runs whose rows would expand past 8192 x 8192 pixels.
    const std::vector<unsigned char> rows(8193, 0);
    // Only 8193 bytes of data, yet they claim 8193 x 8193 = 67125249 pixels, just over the
    // 67108864 of the limit.
    records.push_back(RecordBytes()
                          .Int(8193)
                          .Int(8193)
                          .Int(8193)
                          .Int(8)
                          .Int(1)
                          .Raw(rows.data(), rows.size())
                          .Raw({0})
                          .bytes);
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto* kept = new BM_PixelMap<BM_PixelRgb24>(1, 1);
        BM_ZQVBitmap bitmap(kept);
        EXPECT_THROW(ReadInto(bitmap, records[i]), DB_Exception) << "record " << i;
        // The same pointer, not merely an equal image: a failed load must leave the old one in
        // place.
        EXPECT_EQ(bitmap.GetBitmap(), kept) << "record " << i;
    }
}

// Images that fit in memory but whose record would pass 4 GB: a 1-bit image
// written as grey, a 16-bit one written with 32 bits a pixel. The pixels are
// never read (the wrapped buffer is far smaller than the sizes claim).
TEST(BM_ZQVBitmap, an_image_too_large_for_its_record_fails_the_save_with_a_message)
{
    std::vector<unsigned char> few(64, 0);
    std::vector<std::unique_ptr<BM_Bitmap>> images;
    // In memory 72000 rows of 9000 bytes are 648 million bytes; at one byte a pixel the record
    // would need 5184 million, more than 32 bits can count.
    images.emplace_back(new BM_PixelMap<BM_Pixel1>(few.data(), 72000, 72000, 9000, false));
    // 3200 million bytes in memory, but 6400 million at four bytes a pixel.
    images.emplace_back(new BM_PixelMap<BM_PixelArgb16>(few.data(), 40000, 40000, 80000, false));
    for (auto& image : images) {
        // The bitmap takes the image over, so the list has to let go of it first.
        BM_ZQVBitmap bitmap(image.release());
        try {
            Written(bitmap);
            ADD_FAILURE() << "written";
        } catch (const DB_Exception& e) {
            EXPECT_TRUE(e.GetMessage().ToQString().contains("too large"))
                << e.GetMessage().ToQString().toStdString();
        }
    }
}

TEST(BM_ZQVBitmap, grey_and_run_length_images_round_trip_with_their_blocks)
{
    auto grey = MakePattern<BM_PixelGray8>(9, 4);
    // Zeros at every other pixel make the runs in this row as short as they can be.
    for (std::uint32_t x = 0; x < 9; x += 2)
        grey.GetPixelAt(x, 1u).value = 0;
    BM_ZQVBitmap back;
    ReadInto(back, Written(BM_ZQVBitmap(new BM_PixelMap<BM_PixelGray8>(grey))));
    ASSERT_NE(As<BM_PixelGray8>(back), nullptr);
    EXPECT_EQ(std::memcmp(back.GetBitmap()->GetBuffer(), grey.GetBuffer(), grey.GetSize()), 0);

    grey.AppendAnnotation(BM_MinGrayAnnotation(12).GetBlock());
    // The size counts the 8-byte header, so 14 leaves the 6 bytes of content that the search
    // reports below.
    grey.AppendAnnotation(MakeBlock(BM_Bitmap::kTileList, 14, 6).data());
    BM_ZQVBitmap runs(BM_RLECompressedGray8Bitmap::Encode(grey));
    ReadInto(back, Written(runs));
    const auto* rle = dynamic_cast<const BM_RLECompressedGray8Bitmap*>(back.GetBitmap());
    ASSERT_NE(rle, nullptr);
    BM_PixelMap<BM_PixelGray8> expanded;
    BM_Util::Convert(expanded, *rle);
    // Only the image bytes are compared here; the annotation blocks behind them are checked one by
    // one.
    EXPECT_EQ(std::memcmp(expanded.GetBuffer(), grey.GetBuffer(), grey.GetImageSize()), 0);
    EXPECT_EQ(CountAnnotations(expanded), 2);
    EXPECT_EQ(BM_MinGrayAnnotation(expanded, 0).GetValue(), 12);
    std::uint32_t tileBytes = 0;
    EXPECT_NE(expanded.FindAnnotation(BM_Bitmap::kTileList, tileBytes), nullptr);
    EXPECT_EQ(tileBytes, 6u);
}

TEST(BM_ZQVBitmap, assigning_the_held_image_only_notifies)
{
    int notified = 0;
    auto* image = new BM_PixelMap<BM_PixelRgb24>(1, 1);
    BM_ZQVBitmap bitmap(image);
    bitmap.SetHook(new CountingHook(notified));
    // Replacing the image normally frees the old one, which here would free the new one too; the
    // pointer has to stay valid while the hook is still told.
    bitmap.Assign(image);
    EXPECT_EQ(bitmap.GetBitmap(), image);
    EXPECT_EQ(notified, 1);
    bitmap.Assign(new BM_PixelMap<BM_PixelRgb24>(4, 2));
    EXPECT_EQ(bitmap.GetWidth(), 4u);
    EXPECT_EQ(notified, 2);
    bitmap.SetHook(new CountingHook(notified)); // the first hook is released
    bitmap.NotifyChange();
    EXPECT_EQ(notified, 3);
}

TEST(BM_ZQVBitmap, bitmaps_are_saved_as_tga_files_and_read_back)
{
    QTemporaryDir folder;
    const PL_FileSpec file(UT_String(folder.filePath(QStringLiteral("cell.tga"))));
    const auto rgba = MakePattern<BM_PixelRgba32>(5, 4);
    const BM_ZQVBitmap bitmap(new BM_PixelMap<BM_PixelRgba32>(rgba));
    ASSERT_TRUE(bitmap.Save(file));
    // An empty bitmap has nothing to save. The file written just before must survive the refusal,
    // since it is loaded next.
    EXPECT_FALSE(BM_ZQVBitmap().Save(file));

    int notified = 0;
    BM_ZQVBitmap loaded;
    loaded.SetHook(new CountingHook(notified));
    ASSERT_TRUE(loaded.Load(file));
    EXPECT_EQ(notified, 1);
    ASSERT_NE(As<BM_PixelRgba32>(loaded), nullptr);
    EXPECT_EQ(std::memcmp(loaded.GetBitmap()->GetBuffer(), rgba.GetBuffer(), rgba.GetSize()), 0);

    BM_Bitmap* kept = loaded.GetBitmap();
    // A missing file changes nothing: the image stays and the hook hears nothing.
    EXPECT_FALSE(loaded.Load(PL_FileSpec(UT_String(folder.filePath(QStringLiteral("missing.tga"))))));
    EXPECT_EQ(loaded.GetBitmap(), kept);
    EXPECT_EQ(notified, 1);
}

TEST(BM_ZQVBitmap, the_stream_creates_persistent_bitmaps_by_their_type)
{
    DB_MemFile file;
    CPersistentStore store(file, false);
    const BM_ZQVBitmap bitmap(new BM_PixelMap<BM_PixelRgb24>(MakePattern<BM_PixelRgb24>(2, 3)));
    // Unlike Written, which calls Store directly, this also records the object's type, from which
    // LoadDynamic chooses the class to create.
    ASSERT_TRUE(store.StoreObject(&bitmap));
    // Back to the start of the file, so that the load reads what was just stored.
    file.Reset();
    const std::unique_ptr<CPersistentObjBase> object(store.LoadDynamic());
    const auto* back = dynamic_cast<const BM_ZQVBitmap*>(object.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetHeight(), 3u);
}

TEST(BM_RLECompressedGray8Bitmap, runs_alternate_starting_with_zeros)
{
    // Two zeros, three literal bytes 10, 20 and 30, then one zero fill the six pixels. The output
    // starts as nines so that the zeros are seen to be written.
    const auto row = Runs({2, 3, 10, 20, 30, 1});
    unsigned char out[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(Sg_RleDecode(6, out, row.data(), row.data() + row.size()), row.data() + row.size());
    EXPECT_EQ(std::vector<int>(out, out + 6), (std::vector<int>{0, 0, 10, 20, 30, 0}));

    // Zero-length runs only switch the kind of run.
    const auto literalFirst = Runs({0, 2, 7, 8});
    unsigned char two[2] = {};
    Sg_RleDecode(2, two, literalFirst.data(), literalFirst.data() + literalFirst.size());
    EXPECT_EQ(two[0], 7);
    EXPECT_EQ(two[1], 8);
}

TEST(BM_RLECompressedGray8Bitmap, long_runs_take_prefix_bytes)
{
    std::vector<unsigned char> zeros(500, 0), out;
    Sg_RleEncode(zeros.data(), 500, out);
    // The run is split into a prefix and a remainder: (242 - 240) * 240 + 20 = 500.
    EXPECT_EQ(out, Runs({242, 20}));
    // One prefix and one count reach at most 15 * 240 + 239 = 3839, so this run of 7440 zeros
    // needs more. Only the round trip is checked, not the bytes chosen.
    std::vector<unsigned char> big(3839 + 3601, 0), bigOut;
    Sg_RleEncode(big.data(), static_cast<std::uint32_t>(big.size()), bigOut);
    std::vector<unsigned char> decoded(big.size(), 1);
    EXPECT_EQ(Sg_RleDecode(static_cast<std::uint32_t>(big.size()), decoded.data(), bigOut.data(),
                           bigOut.data() + bigOut.size()),
              bigOut.data() + bigOut.size());
    EXPECT_EQ(decoded, big);
}

TEST(BM_RLECompressedGray8Bitmap, decoding_stays_inside_the_row_and_the_data)
{
    // Runs adding up to more than the row are cut at the row length.
    const auto longRuns = Runs({1, 5, 1, 2, 3, 4, 5});
    std::vector<unsigned char> out(3, 9);
    Sg_RleDecode(3, out.data(), longRuns.data(), longRuns.data() + longRuns.size());
    EXPECT_EQ(out, Runs({0, 1, 2}));

    // Data that ends early: exactly sized buffers, so any read past them shows.
    for (const auto& bytes : {Runs({}), Runs({250}), Runs({0, 9, 1})}) {
        auto in = std::make_unique<unsigned char[]>(bytes.size() + 1);
        std::copy(bytes.begin(), bytes.end(), in.get());
        std::vector<unsigned char> row(8, 7);
        // The data is empty, stops after a prefix without its count, or promises nine literals and
        // holds one. Each time the decoder must stop at the end of the data and return that
        // position.
        EXPECT_EQ(Sg_RleDecode(8, row.data(), in.get(), in.get() + bytes.size()), in.get() + bytes.size());
    }
}

TEST(BM_RLECompressedGray8Bitmap, expansion_copies_rows_and_annotation_blocks)
{
    auto grey = MakePattern<BM_PixelGray8>(13, 5);
    grey.GetPixelAt(3u, 2u).value = 0;
    grey.AppendAnnotation(BM_MinGrayAnnotation(3).GetBlock());
    grey.AppendAnnotation(MakeBlock(BM_Bitmap::kTileList, 20, 6).data());
    const std::unique_ptr<BM_RLECompressedGray8Bitmap> runs(BM_RLECompressedGray8Bitmap::Encode(grey));
    // Expanding the duplicate instead of the original also proves that copying keeps the runs and
    // the annotation blocks.
    const std::unique_ptr<BM_Bitmap> copy(runs->Duplicate());
    // Starts at another size, so the conversion has to resize it.
    BM_PixelMap<BM_PixelGray8> expanded(2, 2);
    BM_Util::Convert(expanded, static_cast<const BM_RLECompressedGray8Bitmap&>(*copy));
    EXPECT_EQ(expanded.GetWidth(), 13u);
    for (std::uint32_t y = 0; y < 5; ++y)
        EXPECT_EQ(std::memcmp(expanded.GetRow(y), grey.GetRow(y), 13), 0);
    EXPECT_EQ(CountAnnotations(expanded), 2);
    // The blocks take 12 and 20 bytes and follow the image without a gap.
    EXPECT_EQ(expanded.GetSize() - expanded.GetImageSize(), 32u);
}
