/*
 * Feeds small byte arrays to flaRead and checks what its readers return, where they leave the
 * position and when they throw. The cases go from tag headers, bit fields, matrices and colours to
 * limits and strings, and end with whole files, where a compressed body is inflated as the reader
 * is constructed. ReaderOver builds the reader, while Compressed and PlainFile make matching file
 * images whose declared length can be falsified. One case writes matrices and colour transforms
 * with flaDump and reads them back.
 */
#include "flaRead.h"
#include "flaColorXForm.h"
#include "flaDump.h"
#include "flaMatrix.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <random>

namespace {

using Bytes = std::vector<unsigned char>;

// The bytes are often a temporary that is gone before the reader is used, so these cases depend on
// the reader keeping its own copy.
flaRead ReaderOver(Bytes const& bytes)
{
    return flaRead(static_cast<int>(bytes.size()), bytes.data());
}

TEST(flaRead, tag_headers_in_short_and_long_form)
{
    // 0x033F is 12 * 64 + 63, where 63 announces a 32-bit length. The header takes 6 bytes and the
    // body 5, so the tag ends at 11. The short form below, 0x0243, is 9 * 64 + 3 and carries its
    // length in the low six bits.
    flaRead longForm = ReaderOver({0x3F, 0x03, 0x05, 0, 0, 0, 1, 2, 3, 4, 5});
    EXPECT_EQ(longForm.GetTag(), 12);
    EXPECT_EQ(longForm.GetTagLength(), 5u);
    EXPECT_EQ(longForm.GetTagEnd(), 11u);
    flaRead shortForm = ReaderOver({0x43, 0x02, 10, 20, 30});
    EXPECT_EQ(shortForm.GetTag(), 9);
    EXPECT_EQ(shortForm.GetTagLength(), 3u);
    EXPECT_EQ(shortForm.GetColor(false), 0xFF1E140Au);
}

TEST(flaRead, signed_and_unsigned_bit_fields)
{
    // The top five bits are 11101: 29 unsigned, and 29 - 32 = -3 with the first bit as sign.
    flaRead reader = ReaderOver({0b11101000});
    EXPECT_EQ(reader.GetSBits(5), -3);
    flaRead again = ReaderOver({0b11101000});
    EXPECT_EQ(again.GetBits(5), 29u);
    // A byte read empties the bit buffer: reading resumes on a byte boundary.
    flaRead mixed = ReaderOver({0b10100000, 0x34, 0x12});
    EXPECT_EQ(mixed.GetBits(3), 5u);
    EXPECT_EQ(mixed.GetWord(), 0x1234);
}

TEST(flaRead, a_matrix_without_scale_or_rotation_keeps_the_identity_terms)
{
    // The bits are 0 for no scale, 0 for no rotation, 00010 for two bits per translation, then two
    // zero translations.
    flaRead reader = ReaderOver({0x04, 0x00});
    MATRIX matrix;
    // The 7 must not survive: an absent scale is set to 65536, which is 1.0 in 16.16 fixed point,
    // and not left as it was.
    matrix.scaleX = 7;
    reader.GetMatrix(&matrix);
    EXPECT_EQ(matrix.scaleX, 65536);
    EXPECT_EQ(matrix.scaleY, 65536);
    EXPECT_EQ(matrix.rotateSkew0, 0);
    EXPECT_EQ(matrix.rotateSkew1, 0);
    EXPECT_EQ(matrix.translateX, 0);
    EXPECT_EQ(matrix.translateY, 0);
}

TEST(flaRead, colours_pack_alpha_blue_green_red)
{
    // The first colour takes three bytes and gets 0xFF as alpha; the second takes four. A wrong
    // step in the first would shift the second.
    flaRead reader = ReaderOver({0x10, 0x20, 0x30, 0x10, 0x20, 0x30, 0x40});
    EXPECT_EQ(reader.GetColor(false), 0xFF302010u);
    EXPECT_EQ(reader.GetColor(true), 0x40302010u);
}

// Written values come back: matrices within a twip and 2^-16, colour
// transforms exactly, for random values.
TEST(flaRead, matrices_and_colour_transforms_read_back_what_was_written)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> term(-4.0f, 4.0f);
    std::uniform_real_distribution<float> place(-2.0f, 2.0f);
    std::uniform_int_distribution<int> colour(-512, 512);
    for (int i = 0; i < 300; ++i) {
        // Every third matrix has no rotation and every fifth a scale of 1, so that matrices with
        // these plain terms are tried beside full ones.
        flaMatrix matrix(term(random), i % 3 ? term(random) : 0.0f, i % 3 ? term(random) : 0.0f, term(random),
                         place(random), place(random));
        if (i % 5 == 0)
            matrix.sx = matrix.sy = 1.0f;
        auto c = [&] { return static_cast<short>(colour(random)); };
        flaColorXForm transform(c(), c(), c(), c(), c(), c(), c(), c());
        transform.hasAdd = i % 2 == 0;
        flaDump writer(550, nullptr);
        matrix.DumpInFile(writer);
        transform.DumpInFile(writer);
        // Both records are packed in bits, so the last byte may be only partly filled and has to
        // be completed before the bytes are taken.
        writer.PadLastByte();
        flaRead reader(static_cast<int>(writer.GetBytes().size()), writer.GetBytes().data());
        // The inverse of what a writer 550 pixels wide does: a translation of 1.0 is 550 pixels,
        // or 11000 twips, and this factor turns 11000 back into 1.0.
        reader.SetUnitFactor(1.0f / (20.0f * 550.0f));
        flaMatrix back;
        back.ReadFromFile(reader);
        flaColorXForm backTransform;
        backTransform.ReadFromFile(reader, true);
        EXPECT_NEAR(back.sx, matrix.sx, 1.0 / 65536);
        EXPECT_NEAR(back.r0, matrix.r0, 1.0 / 65536);
        EXPECT_NEAR(back.r1, matrix.r1, 1.0 / 65536);
        EXPECT_NEAR(back.sy, matrix.sy, 1.0 / 65536);
        EXPECT_NEAR(back.tx, matrix.tx, 1.0 / (20 * 550));
        EXPECT_NEAR(back.ty, matrix.ty, 1.0 / (20 * 550));
        EXPECT_TRUE(backTransform.Equal(transform)) << i;
    }
}

TEST(flaRead, reading_past_the_data_or_the_tag_throws)
{
    flaRead shortData = ReaderOver({1, 2, 3});
    EXPECT_EQ(shortData.GetWord(), 0x0201);
    EXPECT_THROW(shortData.GetWord(), flaRead::readError);
    flaRead bits = ReaderOver({0xFF});
    EXPECT_THROW(bits.GetBits(9), flaRead::readError);
    flaRead noNul = ReaderOver({'a', 'b'});
    EXPECT_THROW(noNul.GetString(), flaRead::readError);
    // A tag whose length runs past the data.
    flaRead cut = ReaderOver({0x3F, 0x03, 0xFF, 0, 0, 0, 1});
    EXPECT_THROW(cut.GetTag(), flaRead::readError);
    // Inside a tag, reads stop at its end even with data after it.
    flaRead tagged = ReaderOver({0x42, 0x02, 'x', 'y', 0x40, 0x00, 0});
    EXPECT_EQ(tagged.GetTag(), 9);
    EXPECT_THROW(tagged.GetString(), flaRead::readError);
    // After a failed read the reader can go on: moving to the tag's end lets GetTag take the next
    // header and set a new limit.
    tagged.SetPosition(tagged.GetTagEnd());
    EXPECT_EQ(tagged.GetTag(), 1);
    EXPECT_THROW(tagged.SetPosition(99), flaRead::readError);
}

TEST(flaRead, strings_are_read_in_place_and_moved_past)
{
    flaRead reader = ReaderOver({'a', 'b', 0, 'c', 0});
    EXPECT_STREQ(reader.GetString(), "ab");
    EXPECT_STREQ(reader.GetString(), "c");
    // The second string's NUL is the last byte of the data; stopping exactly at the end is no
    // error.
    EXPECT_EQ(reader.GetPosition(), 5u);
}

// Keeps the 8 header bytes uncompressed and deflates the rest. The plain file must have at least 8
// bytes, or the subtraction wraps. The declared length is written unchecked, which lets a case
// give a false one.
Bytes Compressed(Bytes const& plain, std::uint32_t declared)
{
    uLongf size = compressBound(static_cast<uLong>(plain.size() - 8));
    Bytes out(8 + size);
    compress(out.data() + 8, &size, plain.data() + 8, static_cast<uLong>(plain.size() - 8));
    // compressBound gave the worst case; compress has since put the true size into size, and the
    // unused tail is cut off.
    out.resize(8 + size);
    out[0] = 'C';
    out[1] = 'W';
    out[2] = 'S';
    out[3] = plain[3];
    for (int i = 0; i < 4; ++i)
        out[4 + i] = static_cast<unsigned char>(declared >> (8 * i));
    return out;
}

Bytes PlainFile(std::size_t size)
{
    Bytes plain(size);
    plain[0] = 'F';
    plain[1] = 'W';
    plain[2] = 'S';
    plain[3] = 6;
    // The pattern differs from byte to byte and repeats after 256, for example 700 & 255 = 188 at
    // offset 100, so misplaced output shows up when compared.
    for (std::size_t i = 8; i < size; ++i)
        plain[i] = static_cast<unsigned char>(i * 7);
    for (int i = 0; i < 4; ++i)
        plain[4 + i] = static_cast<unsigned char>(size >> (8 * i));
    return plain;
}

TEST(flaRead, a_compressed_file_inflates_to_the_plain_file)
{
    const Bytes plain = PlainFile(300000);
    flaRead reader = ReaderOver(Compressed(plain, 300000));
    ASSERT_EQ(reader.GetSize(), plain.size());
    // The comparison includes the signature, so the reader must also turn the leading 'C' into
    // 'F'.
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), reader.GetData()));
}

TEST(flaRead, a_compressed_file_of_another_length_than_declared_is_refused)
{
    const Bytes plain = PlainFile(1000);
    // In turn: more than the body yields, less than the 8 header bytes, nothing, one above the
    // limit, and the largest 32-bit value.
    const std::uint32_t declared[] = {2000, 7, 0, flaRead::kMaxFileSize + 1, 0xFFFFFFFFu};
    for (std::uint32_t length : declared)
        EXPECT_THROW(ReaderOver(Compressed(plain, length)), flaRead::dekompressError) << length;
    Bytes damaged = Compressed(plain, 1000);
    damaged.resize(damaged.size() / 2);
    EXPECT_THROW(ReaderOver(damaged), flaRead::dekompressError);
    // A body longer than declared gives the declared length.
    flaRead shorter = ReaderOver(Compressed(plain, 500));
    EXPECT_EQ(shorter.GetSize(), 500u);
}

TEST(flaRead, short_files_and_other_signatures_are_left_as_they_are)
{
    // The first case has the compressed signature but ends with its header, so there is nothing to
    // inflate. It is passed through unchanged and does not throw.
    const Bytes cases[] = {{'C', 'W', 'S', 6, 9, 0, 0, 0}, {'F', 'W', 'S', 6, 9, 0, 0, 0, 0xAA}, {'C'}};
    for (Bytes const& bytes : cases) {
        flaRead reader = ReaderOver(bytes);
        ASSERT_EQ(reader.GetSize(), bytes.size());
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), reader.GetData()));
    }
}

} // namespace
