/*
 * Checks that bitmap tags keep their bytes when read and written, and that the JPEG classes
 * present their data as one usable stream. Inputs are built by hand as raw tag bytes or counting
 * patterns, so a shifted, lost or swapped byte shows up in the comparisons.
 */
#include "flaBits.h"
#include "flaDump.h"
#include "flaMovie.h"
#include "flaRead.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<unsigned char>;

// Returns a fresh new[] array, which the tests hand to a bitmap and do not free themselves.
char* BitsCopy(Bytes const& bytes)
{
    char* data = new char[bytes.size()];
    std::memcpy(data, bytes.data(), bytes.size());
    return data;
}

// Values count up from first and wrap after 255: starting at 200, index 55 holds 255 and index 56
// holds 0.
Bytes BitsFilled(std::size_t size, unsigned char first)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(first + i);
    return bytes;
}

// The movie's bitmaps written and read back into a new movie.
std::unique_ptr<flaMovie> BitsReadBack(flaMovie& movie)
{
    flaDump writer(100, nullptr);
    movie.DumpHeaderToBuffer(writer);
    movie.DumpMovieToBuffer(writer);
    auto read = std::make_unique<flaMovie>();
    // An ASSERT cannot be used in a function that returns a value, so a failed read is recorded
    // and the movie still returned; callers should check its contents before indexing.
    EXPECT_TRUE(read->ReadMovieFromBuffer(writer.GetBytes().data(),
                                          static_cast<int>(writer.GetBytes().size()), nullptr));
    return read;
}

TEST(flaBits, jpeg_views_give_one_complete_stream)
{
    // JPEG2 with the FF D9 FF D8 pair in front: 4 bytes shorter; with FF D8: whole.
    Bytes prefixed = {0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD8, 1, 2, 0xFF, 0xD9};
    // Ten bytes go in; the view must start at offset 4 and cover the remaining 6 without copying
    // them.
    flaBitsJpeg2 withPair(1, BitsCopy(prefixed), static_cast<unsigned>(prefixed.size()));
    flaBitsJpegBase::JPEGData view;
    ASSERT_TRUE(withPair.InitJpegData(view));
    EXPECT_EQ(view.jpegSize, 6u);
    EXPECT_FALSE(view.owned);
    EXPECT_EQ(view.jpeg, withPair.GetData() + 4);
    Bytes plain(prefixed.begin() + 4, prefixed.end());
    flaBitsJpeg2 whole(2, BitsCopy(plain), static_cast<unsigned>(plain.size()));
    view = {};
    ASSERT_TRUE(whole.InitJpegData(view));
    EXPECT_EQ(view.jpegSize, 6u);
    EXPECT_EQ(view.jpeg, whole.GetData());

    // JPEG3 of 1000 bytes with alpha offset 600: 600 of JPEG, 396 of alpha.
    Bytes body = BitsFilled(1000, 0);
    // The offset is little-endian, 600 being 0x58 0x02, and counts from the end of its own four
    // bytes: 4 + 600 + 396 = 1000.
    body[0] = 600 & 0xFF, body[1] = 600 >> 8, body[2] = body[3] = 0;
    flaBitsJpeg3 alpha(3, BitsCopy(body), 1000);
    view = {};
    ASSERT_TRUE(alpha.InitJpegData(view));
    EXPECT_EQ(view.jpegSize, 600u);
    EXPECT_EQ(view.alphaSize, 396u);
    EXPECT_EQ(view.jpeg, alpha.GetData() + 4);
    EXPECT_EQ(view.alpha, alpha.GetData() + 604);
    // An offset past the data is refused before any view is formed.
    for (unsigned offset : {997u, 5000u, 0xFFFFFFFFu}) {
        body[0] = offset & 0xFF, body[1] = (offset >> 8) & 0xFF, body[2] = (offset >> 16) & 0xFF,
        body[3] = offset >> 24;
        flaBitsJpeg3 damaged(4, BitsCopy(body), 1000);
        view = {};
        EXPECT_FALSE(damaged.InitJpegData(view)) << offset;
        EXPECT_EQ(view.jpeg, nullptr);
    }
    // The largest offset that fits, 4 + 996 = 1000: the JPEG takes everything and the alpha part
    // is empty but accepted.
    body[0] = 996 & 0xFF, body[1] = 996 >> 8, body[2] = body[3] = 0;
    flaBitsJpeg3 noAlpha(5, BitsCopy(body), 1000);
    ASSERT_TRUE(noAlpha.InitJpegData(view));
    EXPECT_EQ(view.alphaSize, 0u);

    // DefineBits: 70 bytes of tables and 100 of data make 68 + 98, owned by the caller.
    flaMovie movie;
    Bytes tables = BitsFilled(70, 10);
    movie.SetJPEGTables(tables);
    // A long header for tag 6 (6 * 64 + 63 = 0x01BF), length 102 for the id and 100 data bytes,
    // then id 9.
    Bytes tag = {0xBF, 0x01, 102, 0, 0, 0, 9, 0};
    Bytes data = BitsFilled(100, 200);
    tag.insert(tag.end(), data.begin(), data.end());
    flaRead reader(static_cast<int>(tag.size()), tag.data());
    // Consumes the tag header, so that ReadFromFile starts at the id.
    reader.GetTag();
    flaBitsJpeg bits(movie);
    bits.ReadFromFile(reader);
    EXPECT_EQ(bits.GetId(), 9);
    view = {};
    ASSERT_TRUE(bits.InitJpegData(view));
    ASSERT_TRUE(view.owned);
    // This view is a newly joined stream, unlike the earlier ones that point into the bitmap, so
    // the test has to free it.
    std::unique_ptr<unsigned char[]> stream(view.jpeg);
    ASSERT_EQ(view.jpegSize, 68u + 98u);
    // The join drops the last two table bytes and the first two data bytes, where a JPEG's end and
    // start markers would sit.
    EXPECT_EQ(Bytes(stream.get(), stream.get() + 68), Bytes(tables.begin(), tables.begin() + 68));
    EXPECT_EQ(Bytes(stream.get() + 68, stream.get() + 166), Bytes(data.begin() + 2, data.end()));
}

TEST(flaBits, bitmaps_keep_their_bytes_through_a_movie_in_their_order)
{
    flaMovie movie;
    movie.SetFrameSize(100, 100);
    movie.CreateFrames(1);
    movie.SetJPEGTables(BitsFilled(20, 1));
    const Bytes jpeg2 = BitsFilled(50, 3);
    // The first four bytes, 0 1 2 3, read as an alpha offset would lie far past 80 bytes, so the
    // round trip must carry the data without splitting it.
    const Bytes jpeg3 = BitsFilled(80, 0);
    movie.AddJPEG(new flaBitsJpeg2(4, BitsCopy(jpeg2), 50));
    movie.AddJPEG(new flaBitsJpeg3(5, BitsCopy(jpeg3), 80));
    EXPECT_EQ(movie.GetJPEGs().Find(5), movie.GetJPEGs()[1]);
    EXPECT_EQ(movie.GetJPEGs().Find(6), nullptr);

    std::unique_ptr<flaMovie> read = BitsReadBack(movie);
    ASSERT_EQ(read->GetJPEGs().size(), 2u);
    EXPECT_NE(dynamic_cast<flaBitsJpeg2*>(read->GetJPEGs().Find(4)), nullptr);
    EXPECT_NE(dynamic_cast<flaBitsJpeg3*>(read->GetJPEGs().Find(5)), nullptr);
    EXPECT_EQ(Bytes(read->GetJPEGs()[0]->GetData(), read->GetJPEGs()[0]->GetData() + 50), jpeg2);
    EXPECT_EQ(Bytes(read->GetJPEGs()[1]->GetData(), read->GetJPEGs()[1]->GetData() + 80), jpeg3);
    EXPECT_EQ(read->GetJPEGTables(), BitsFilled(20, 1));
}

TEST(flaBits, lossless_bitmaps_are_written_with_their_lengths_and_colour_table)
{
    struct Case
    {
        int code;
        unsigned char format;
        unsigned long length;
    };
    // Id, format, width and height take 7 bytes, so 500 data bytes give 507; format 3 adds a
    // colour count byte and gives 508.
    for (Case const c : {Case{20, 5, 507}, Case{20, 3, 508}, Case{36, 5, 507}, Case{36, 3, 508}}) {
        SCOPED_TRACE(testing::Message() << c.code << " format " << int(c.format));
        const Bytes data = BitsFilled(500, 7);
        // The tag code word is split by hand: code 20 gives 0x053F, stored as 0x3F and 20 >> 2 =
        // 5.
        Bytes tag = {static_cast<unsigned char>(c.code << 6 | 63),
                     static_cast<unsigned char>(c.code >> 2),
                     0,
                     0,
                     0,
                     0,
                     8,
                     0,
                     c.format,
                     30,
                     0,
                     20,
                     0};
        if (c.format == 3)
            tag.push_back(15);
        tag.insert(tag.end(), data.begin(), data.end());
        // The six header bytes do not count. The length is patched in before the reader is made,
        // once the vector has stopped growing and its data can no longer move.
        const unsigned long length = tag.size() - 6;
        tag[2] = length & 0xFF, tag[3] = length >> 8;
        flaRead reader(static_cast<int>(tag.size()), tag.data());
        ASSERT_EQ(reader.GetTag(), c.code);
        std::unique_ptr<flaBitsLossless> bitmap =
            c.code == 20 ? std::make_unique<flaBitsLossless>() : std::make_unique<flaBitsLossless2>();
        bitmap->ReadFromFile(reader);
        EXPECT_EQ(bitmap->GetWidth(), 30);
        EXPECT_EQ(bitmap->GetHeight(), 20);
        EXPECT_EQ(bitmap->GetColorTableCount(), c.format == 3 ? 16 : 1);
        EXPECT_EQ(bitmap->GetDataSize(), 500u);
        flaDump writer(100, nullptr);
        bitmap->DumpInFile(writer);
        EXPECT_EQ(length, c.length);
        // The rewritten tag must match the input byte for byte, header included.
        EXPECT_EQ(writer.GetBytes(), tag);
    }
}

} // namespace
