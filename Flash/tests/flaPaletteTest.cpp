/*
 * Checks the palette that flaQZData stores in a tag of its own, in both directions. The writing
 * cases fill a palette through AddColourIndex, dump it with TagBytes and compare bytes by
 * position. The reading cases give such bytes, or ones assembled by Tag and blockOf, to ReadTag
 * and then question the new flaQZData. The palette tags share one frame: a 6-byte header, a
 * 12-byte signature, then a block made of a four-letter mark, a length and its content. The later
 * cases bend counts, offsets, lengths and single bytes, and expect the tag to be refused or the
 * entry to be skipped.
 */
#include "flaPalette.h"
#include "flaDump.h"
#include "flaQZData.h"
#include "flaRead.h"
#include "flaTestTags.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes TagBytes(flaQZData const& data)
{
    flaDump writer(640, nullptr);
    data.Dump(writer);
    return writer.GetBytes();
}

// Reads the whole tag (header included) into a new private data.
bool ReadTag(Bytes const& tag, flaQZData& data)
{
    // GetTag has to run first: it moves past the header and sets the tag end that Read is held to.
    // With another tag code the data stays untouched.
    flaRead reader(static_cast<int>(tag.size()), tag.data());
    if (reader.GetTag() != flaQZData::kTagCode)
        return false;
    return data.Read(reader);
}

// A tag of the signature and one block as given.
Bytes Tag(Bytes const& afterSignature, char const* signature = "QUORRELCORP")
{
    // The signature literal has 11 characters, so the 12 bytes taken here include its NUL. A
    // replacement passed in must be at least that long.
    Bytes body(signature, signature + 12);
    body.insert(body.end(), afterSignature.begin(), afterSignature.end());
    flaDump writer(640, nullptr);
    // 0xB6FF is 731 * 64 + 63: the tag code sits above the low six bits, and 63 in those bits says
    // that a 32-bit length follows.
    writer.DataU16(0xB6FF);
    writer.DataU32(static_cast<unsigned long>(body.size()));
    writer.ChunkDump(body.data(), static_cast<unsigned int>(body.size()));
    return writer.GetBytes();
}

// Lowest byte first, whatever the byte order of the machine: 0x01020304 is appended as 04 03 02
// 01.
void AppendU32(Bytes& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

TEST(flaPalette, keys_pack_character_line_flag_and_index)
{
    // The character takes the low 16 bits, the line flag bit 16 and the index the bits from 17 up,
    // so this key is 393216 + 65536 + 5 = 458757.
    EXPECT_EQ(flaPalette::CreateFlashKey(5, 3, true), 3u * 131072u + 65536u + 5u);
    // A character wider than 16 bits is cut to its low half; otherwise the 1 in 0x12345 would land
    // in the line flag.
    EXPECT_EQ(flaPalette::CreateFlashKey(0x12345, 0, false), 0x2345u);
}

TEST(flaPalette, styles_of_one_palette_colour_share_it)
{
    flaQZData data;
    flaPalette* palette = data.GetPaletteInformation();
    // Id 9 creates the colour. The second call brings a new key with the same id, so it joins that
    // colour and its names are dropped. The third repeats the first key with id 10 and changes
    // nothing: a key stays with its first colour. That leaves one colour and two keys.
    palette->AddColourIndex(flaPalette::CreateFlashKey(1, 0, false), 9, UT_String("Red"), UT_String("Main"));
    palette->AddColourIndex(flaPalette::CreateFlashKey(1, 1, false), 9, UT_String("Other"),
                            UT_String("Else"));
    palette->AddColourIndex(flaPalette::CreateFlashKey(1, 0, false), 10, UT_String("Blue"),
                            UT_String("Main"));
    EXPECT_EQ(palette->GetColourCount(), 1u);
    EXPECT_EQ(palette->GetPaletteCount(), 2u);
    EXPECT_EQ(palette->GetColourInformation(flaPalette::CreateFlashKey(1, 1, false))->colourName,
              UT_String("Red"));
    const Bytes tag = TagBytes(data);
    // After the header, signature and "PAL1": length, P = 2, N = 1, pairs with index 0.
    const std::size_t block = 6 + 12 + 4;
    Bytes expected;
    AppendU32(expected, 2);
    AppendU32(expected, 1);
    AppendU32(expected, flaPalette::CreateFlashKey(1, 0, false));
    AppendU32(expected, 0);
    AppendU32(expected, flaPalette::CreateFlashKey(1, 1, false));
    AppendU32(expected, 0);
    // The last zero is no part of a pair: it is the offset of the only colour record, counted from
    // the start of the records.
    AppendU32(expected, 0);
    EXPECT_EQ(Bytes(tag.begin() + block + 4, tag.begin() + block + 4 + static_cast<long>(expected.size())),
              expected);
}

TEST(flaPalette, a_colour_record_is_its_id_and_two_utf16_names)
{
    flaQZData data;
    data.GetPaletteInformation()->AddColourIndex(1, 1, UT_String("Red"), UT_String("Main"));
    const Bytes tag = TagBytes(data);
    // The id fills eight bytes, lowest first. Each name ends with a two-byte NUL, and the colour's
    // name comes before the palette's. That makes 8 + 8 + 10 = 26 bytes, the last ones of the tag.
    const Bytes record = {1, 0, 0, 0,   0, 0,   0, 0,   'R', 0,   'e', 0, 'd',
                          0, 0, 0, 'M', 0, 'a', 0, 'i', 0,   'n', 0,   0, 0};
    // Without this check a shorter tag would make the subtraction below step in front of its first
    // byte.
    ASSERT_GE(tag.size(), record.size());
    EXPECT_EQ(Bytes(tag.end() - static_cast<long>(record.size()), tag.end()), record);
    EXPECT_EQ(Bytes(tag.begin(), tag.begin() + 2), (Bytes{0xFF, 0xB6}));
    // Two of the four length bytes are enough for a tag this small. The length leaves out the 6
    // header bytes.
    EXPECT_EQ(tag[2] | (tag[3] << 8), static_cast<int>(tag.size()) - 6);
    EXPECT_EQ(Bytes(tag.begin() + 18, tag.begin() + 22), (Bytes{'P', 'A', 'L', '1'}));
}

TEST(flaPalette, texts_end_at_their_nul_and_never_pass_the_tag)
{
    // A tag of 'H' 'i' in UTF-16, "ab" in 8 bits, then "cd" cut by the tag's
    // end; the bytes after the tag hold the NUL a careless reader would find.
    const Bytes file = {0x0B, 0x00, 'H', 0, 'i', 0, 0, 0, 'a', 'b', 0, 'c', 'd', 0, 0};
    flaRead reader(static_cast<int>(file.size()), file.data());
    ASSERT_EQ(reader.GetTag(), 0);
    UT_String text;
    ASSERT_TRUE(flaPalette::ReadStringUnicode(reader, text));
    EXPECT_EQ(text, UT_String("Hi"));
    ASSERT_TRUE(flaPalette::ReadStringASCII(reader, text));
    EXPECT_EQ(text, UT_String("ab"));
    const std::uint32_t cut = reader.GetPosition();
    EXPECT_FALSE(flaPalette::ReadStringASCII(reader, text));
    EXPECT_LE(reader.GetPosition(), reader.GetTagEnd());
    // The failed read may have moved on, so the position goes back to "cd". As UTF-16 these two
    // bytes form one character, after which the tag has no room for a NUL.
    reader.SetPosition(cut);
    EXPECT_FALSE(flaPalette::ReadStringUnicode(reader, text));
    EXPECT_LE(reader.GetPosition(), reader.GetTagEnd());
}

TEST(flaPalette, every_key_id_name_and_palette_reads_back)
{
    std::mt19937_64 random(23);
    flaQZData data;
    flaPalette* palette = data.GetPaletteInformation();
    const UT_String names[] = {UT_String("Skin"), UT_String(u"\u00c9t\u00e9 \u2603"), UT_String("")};
    for (int i = 0; i < 200; ++i) {
        // Only 40 different ids for 200 entries, so many keys share a colour. The factor fills all
        // eight bytes of an id, the -5 makes the smallest one negative, and 39 times the factor
        // still fits a signed 64-bit value.
        const long long id = static_cast<long long>(random() % 40) * 0x0102030405060708ll - 5;
        // The index i differs on each pass, so no two keys collide. The names cover plain,
        // accented and non-Latin characters, and every third palette name is empty.
        palette->AddColourIndex(flaPalette::CreateFlashKey(static_cast<int>(random() % 50), i, i % 3 == 0),
                                id, names[i % 3] + UT_String(std::to_string(i)), names[(i + 1) % 3]);
    }
    flaQZData back;
    ASSERT_TRUE(ReadTag(TagBytes(data), back));
    flaPalette const* read = back.GetExistingPaletteInformation();
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->IsOlderForm());
    // Equal sizes matter because the loop below walks only the written keys; an extra key in the
    // data read back would go unseen there.
    ASSERT_EQ(read->GetKeys().size(), palette->GetKeys().size());
    ASSERT_EQ(read->GetColourCount(), palette->GetColourCount());
    for (auto const& [key, colour] : palette->GetKeys()) {
        flaPalette::ColourInfo const* info = read->GetColourInformation(key);
        ASSERT_NE(info, nullptr) << key;
        EXPECT_EQ(info->colourId, colour->colourId);
        EXPECT_EQ(info->colourName, colour->colourName);
        EXPECT_EQ(info->GetPaletteName(), colour->GetPaletteName());
        // The order of the colours has to survive too, not just their content.
        EXPECT_EQ(read->GetKeys().at(key)->index, colour->index);
    }
}

TEST(flaPalette, a_tag_without_the_signature_or_too_short_is_ignored)
{
    flaQZData data;
    data.GetPaletteInformation()->AddColourIndex(1, 1, UT_String("Red"), UT_String("Main"));
    Bytes wrong = TagBytes(data);
    // Offset 9 is the fourth byte of the signature, just behind the 6-byte header.
    wrong[6 + 3] = 'X';
    // The second tag is consistent in itself, five bytes declared and five present, but it ends
    // inside the signature. Neither case may leave a palette behind.
    const Bytes cases[] = {wrong, Bytes{0xFF, 0xB6, 5, 0, 0, 0, 'Q', 'U', 'O', 'R', 'R'}};
    for (Bytes const& tag : cases) {
        flaQZData back;
        EXPECT_FALSE(ReadTag(tag, back));
        EXPECT_EQ(back.GetExistingPaletteInformation(), nullptr);
    }
}

TEST(flaPalette, the_older_form_converts_its_keys_and_derives_ids_from_text)
{
    Bytes block = {'P', 'A', 'L', 'T'};
    Bytes content;
    AppendU32(content, 1);
    AppendU32(content, 1);
    // The old key has a 1 in its upper half, while the key it must become, CreateFlashKey(7, 0,
    // false), is plain 7. Finding the colour under the new key below proves the conversion.
    AppendU32(content, (1u << 16) | 7u); // index 0, character 7
    AppendU32(content, 0);
    AppendU32(content, 0);
    // Here the names are 8-bit texts with the palette's first, and the id follows them as text;
    // the + 1 copies each NUL along.
    for (char const* text : {"Pal", "Col"})
        content.insert(content.end(), text, text + std::strlen(text) + 1);
    // Nine characters: the ninth is XORed into the first byte.
    const std::string idText = "ABCDEFGHI";
    content.insert(content.end(), idText.begin(), idText.end());
    content.push_back(0);
    AppendU32(block, static_cast<std::uint32_t>(content.size()));
    block.insert(block.end(), content.begin(), content.end());
    flaQZData back;
    ASSERT_TRUE(ReadTag(Tag(block), back));
    flaPalette const* palette = back.GetExistingPaletteInformation();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->IsOlderForm());
    flaPalette::ColourInfo const* info =
        palette->GetColourInformation(flaPalette::CreateFlashKey(7, 0, false));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->colourName, UT_String("Col"));
    EXPECT_EQ(info->GetPaletteName(), UT_String("Pal"));
    // The first eight characters, lowest byte first, give 0x4847464544434241. XORing 'I' (0x49)
    // into the low byte 0x41 leaves 0x08, so the id is 0x4847464544434208.
    unsigned long long expected = 0;
    for (int k = 0; k < 8; ++k)
        expected |= static_cast<unsigned long long>(static_cast<unsigned char>(idText[k])) << (8 * k);
    expected ^= static_cast<unsigned char>('I');
    EXPECT_EQ(static_cast<unsigned long long>(info->colourId), expected);
}

// A block whose counts, offsets or indexes do not fit is refused or
// skipped, and never read past.
TEST(flaPalette, counts_and_indexes_that_leave_the_block_are_refused_or_skipped)
{
    // The length is a parameter and not computed, so that a case can declare a wrong one. A true
    // length is 8 for the two counts plus the size of the rest.
    auto blockOf = [](std::uint32_t pairs, std::uint32_t colours, Bytes const& rest, std::uint32_t length) {
        Bytes block = {'P', 'A', 'L', '1'};
        AppendU32(block, length);
        AppendU32(block, pairs);
        AppendU32(block, colours);
        block.insert(block.end(), rest.begin(), rest.end());
        return block;
    };
    const Bytes oneRecord = {9, 0, 0, 0, 0, 0, 0, 0, 'A', 0, 0, 0, 'P', 0, 0, 0};
    Bytes pairs;
    AppendU32(pairs, 100); // key 100 to colour 5: no such colour
    AppendU32(pairs, 5);
    AppendU32(pairs, 200); // key 200 to colour 0
    AppendU32(pairs, 0);
    Bytes offsets;
    AppendU32(offsets, 0);
    Bytes good = pairs;
    good.insert(good.end(), offsets.begin(), offsets.end());
    good.insert(good.end(), oneRecord.begin(), oneRecord.end());
    {
        flaQZData back;
        // One bad pair does not cost the tag: key 100 is dropped and key 200 still finds its
        // colour.
        EXPECT_TRUE(ReadTag(Tag(blockOf(2, 1, good, static_cast<std::uint32_t>(8 + good.size()))), back));
        flaPalette const* palette = back.GetExistingPaletteInformation();
        ASSERT_NE(palette, nullptr);
        EXPECT_FALSE(palette->IsColourPresent(100));
        ASSERT_TRUE(palette->IsColourPresent(200));
        EXPECT_EQ(palette->GetColourInformation(200)->colourId, 9);
    }
    // An offset that names no record leaves its place empty: closed up.
    Bytes misplaced = pairs;
    // The only record starts at 0, so offset 4 points into the middle of its id. The tag is
    // accepted, but key 200 loses its colour and must be absent.
    AppendU32(misplaced, 4);
    misplaced.insert(misplaced.end(), oneRecord.begin(), oneRecord.end());
    // 0x40000000 pairs of 8 bytes, or as many offsets of 4, come to 0 when multiplied in 32 bits,
    // so the counts must be tested without wrapping. The length 0xFFFFFFF0 tries the same with an
    // addition. A length 3 bytes short cuts off the NUL of the last name.
    const std::pair<Bytes, bool> cases[] = {
        {blockOf(0x40000000, 1, good, static_cast<std::uint32_t>(8 + good.size())), false},
        {blockOf(2, 0x40000000, good, static_cast<std::uint32_t>(8 + good.size())), false},
        {blockOf(2, 1, good, 0xFFFFFFF0u), false},
        {blockOf(2, 1, good, static_cast<std::uint32_t>(8 + good.size() - 3)), false},
        {blockOf(2, 1, misplaced, static_cast<std::uint32_t>(8 + misplaced.size())), true},
    };
    for (auto const& [block, accepted] : cases) {
        flaQZData back;
        EXPECT_EQ(ReadTag(Tag(block), back), accepted);
        // A refused block may leave a palette object or none; if there is one, it must hold
        // nothing.
        if (flaPalette const* palette = back.GetExistingPaletteInformation()) {
            EXPECT_EQ(palette->GetColourCount(), 0u);
            EXPECT_FALSE(palette->IsColourPresent(200));
        }
    }
    // A second block is refused; the first stays.
    Bytes twice = blockOf(2, 1, good, static_cast<std::uint32_t>(8 + good.size()));
    const Bytes again = twice;
    twice.insert(twice.end(), again.begin(), again.end());
    flaQZData back;
    // A false result does not mean that nothing was read: the palette of the first block remains
    // usable.
    EXPECT_FALSE(ReadTag(Tag(twice), back));
    ASSERT_NE(back.GetExistingPaletteInformation(), nullptr);
    EXPECT_TRUE(back.GetExistingPaletteInformation()->IsColourPresent(200));
}

TEST(flaPalette, damaged_tags_never_read_past_their_bytes)
{
    std::mt19937 random(29);
    flaQZData data;
    for (int i = 0; i < 10; ++i)
        data.GetPaletteInformation()->AddColourIndex(flaPalette::CreateFlashKey(i, i, false), i,
                                                     UT_String("Colour"), UT_String("Palette"));
    const Bytes tag = TagBytes(data);
    for (int i = 0; i < 4000; ++i) {
        Bytes damaged = tag;
        // Damage starts behind the header, so Read is reached each time. The result is not
        // compared, since a changed letter in a name still makes a valid tag; an exception that
        // escapes would fail the case.
        damaged[6 + random() % (damaged.size() - 6)] = static_cast<unsigned char>(random());
        flaQZData back;
        ReadTag(damaged, back);
    }
    for (std::size_t size = 6; size < tag.size(); ++size) {
        Bytes cut(tag.begin(), tag.begin() + static_cast<long>(size));
        const std::uint32_t length = static_cast<std::uint32_t>(size - 6);
        // The header's length is rewritten to match the cut. Left as it was, it would run past the
        // data and GetTag would throw before Read saw the shortened body.
        for (int k = 0; k < 4; ++k)
            cut[2 + k] = static_cast<unsigned char>(length >> (8 * k));
        flaQZData back;
        // The signature alone is a well-formed tag without a block.
        EXPECT_EQ(ReadTag(cut, back), size == 6 + 12) << size;
    }
}

} // namespace
