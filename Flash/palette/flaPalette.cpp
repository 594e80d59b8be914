/*
 * Links keys made from a character, a fill or line flag and an index to shared colour records, and
 * stores that map as a length-prefixed block. The block holds key and index pairs, a table of
 * record offsets, then the records. m_colours and m_palettes own their objects, while m_keys and
 * each colour's palette are plain pointers to them, so a colour or palette must not be removed
 * while something still points to it. Read starts at the length, so the four letters that Dump
 * writes first must already be consumed.
 */
#include "flaPalette.h"

#include "flaDump.h"
#include "flaRead.h"

#include <algorithm>
#include <cstdint>
#include <string>

unsigned long flaPalette::CreateFlashKey(int characterId, int index, bool isLine)
{
    // Bits 0 to 15 hold the id, bit 16 the line flag and the rest the index: id 5, index 2, line
    // gives 0x50005. Fifteen bits are left for the index, so keys are distinct only for indexes
    // below 32768.
    const std::uint32_t key = (static_cast<std::uint32_t>(characterId) & 0xFFFFu) | (isLine ? 0x10000u : 0u) |
                              (static_cast<std::uint32_t>(index) << 17);
    return key;
}

flaPalette::Palette* flaPalette::GetPalette(UT_String const& name)
{
    for (auto const& palette : m_palettes)
        if (palette->name == name)
            return palette.get();
    // Each palette is its own heap object, so pointers handed out earlier stay valid when the
    // vector grows.
    m_palettes.push_back(std::make_unique<Palette>(name));
    return m_palettes.back().get();
}

void flaPalette::AddColourIndex(unsigned long key, long long colourId, UT_String const& colourName,
                                UT_String const& paletteName)
{
    // The first registration of a key wins.
    if (m_keys.count(key))
        return;
    Palette* palette = GetPalette(paletteName);
    // Colours are shared by id: a later key with a known id points to the existing record, which
    // keeps the names it was first given.
    for (auto const& colour : m_colours) {
        if (colour->colourId == colourId) {
            m_keys[key] = colour.get();
            return;
        }
    }
    auto colour = std::make_unique<Colour>();
    colour->colourName = colourName;
    colour->palette = palette;
    colour->colourId = colourId;
    // The position in m_colours, which Dump writes as the second half of each pair.
    colour->index = static_cast<int>(m_colours.size());
    m_keys[key] = colour.get();
    m_colours.push_back(std::move(colour));
}

flaPalette::ColourInfo const* flaPalette::GetColourInformation(unsigned long key) const
{
    auto const found = m_keys.find(key);
    return found == m_keys.end() ? nullptr : found->second;
}

void flaPalette::DumpStringUnicode(flaDump& writer, UT_String const& text)
{
    for (UT_Char unit : text) {
        // Zero ends a string in the block, so units after an embedded one would be read back as
        // the start of the next string.
        if (unit == 0)
            break;
        writer.DataU16(static_cast<unsigned short>(unit));
    }
    writer.DataU16(0);
}

void flaPalette::Dump(flaDump& writer) const
{
    writer.DataU8('P');
    writer.DataU8('A');
    writer.DataU8('L');
    writer.DataU8('1');
    const int blockStart = writer.GetCurrentPosition();
    writer.DataU32(0);
    writer.DataU32(static_cast<unsigned long>(m_keys.size()));
    writer.DataU32(static_cast<unsigned long>(m_colours.size()));
    for (auto const& [key, colour] : m_keys) {
        writer.DataU32(key);
        writer.DataU32(static_cast<unsigned long>(colour->index));
    }
    const int table = writer.GetCurrentPosition();
    // Reserves one offset per colour; each is filled in when its record begins.
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        writer.DataU32(0);
    const int area = writer.GetCurrentPosition();
    for (std::size_t i = 0; i < m_colours.size(); ++i) {
        Colour const& colour = *m_colours[i];
        // Offsets count from the start of the record area, so the first is 0. A record with names
        // of 3 and 1 units takes 8 + 8 + 4 bytes, which puts the next at 20.
        writer.FixU32(table + 4 * static_cast<int>(i),
                      static_cast<unsigned long>(writer.GetCurrentPosition() - area));
        const auto id = static_cast<unsigned long long>(colour.colourId);
        for (int k = 0; k < 8; ++k)
            writer.DataU8(static_cast<unsigned char>(id >> (8 * k)));
        DumpStringUnicode(writer, colour.colourName);
        DumpStringUnicode(writer, colour.GetPaletteName());
    }
    // The length doesn't count its own four bytes: a palette with no keys and no colours stores 8,
    // for the two counts.
    writer.FixU32(blockStart, static_cast<unsigned long>(writer.GetCurrentPosition() - blockStart - 4));
}

bool flaPalette::ReadStringUnicode(flaRead& reader, UT_String& text, std::uint32_t limit)
{
    text.clear();
    // Needs a whole unit before the limit; a lone last byte stays unread, and running out before
    // the zero returns false with the partial text in place.
    while (reader.GetPosition() + 2 <= limit) {
        const unsigned short unit = reader.GetWord();
        if (unit == 0)
            return true;
        text.push_back(static_cast<UT_Char>(unit));
    }
    return false;
}

namespace {

// Keeps the raw bytes, which ReadRecord needs for an older id; ReadStringASCII converts them to
// text.
bool ReadBytesToNul(flaRead& reader, std::string& bytes, std::uint32_t limit)
{
    bytes.clear();
    while (reader.GetPosition() < limit) {
        const unsigned char byte = reader.GetByte();
        if (byte == 0)
            return true;
        bytes.push_back(static_cast<char>(byte));
    }
    return false;
}

} // namespace

bool flaPalette::ReadStringASCII(flaRead& reader, UT_String& text, std::uint32_t limit)
{
    std::string bytes;
    if (!ReadBytesToNul(reader, bytes, limit))
        return false;
    text = UT_A2W(bytes.c_str());
    return true;
}

bool flaPalette::ReadStringUnicode(flaRead& reader, UT_String& text)
{
    return ReadStringUnicode(reader, text, reader.GetLimit());
}

bool flaPalette::ReadStringASCII(flaRead& reader, UT_String& text)
{
    return ReadStringASCII(reader, text, reader.GetLimit());
}

bool flaPalette::ReadRecord(flaRead& reader, std::uint32_t limit, Colour& colour)
{
    UT_String paletteName;
    // The two forms differ in order as well as encoding: id, colour, palette here, but palette,
    // colour, id text in the older one.
    if (!m_olderForm) {
        if (reader.GetPosition() + 8 > limit)
            return false;
        unsigned long long id = 0;
        for (int k = 0; k < 8; ++k)
            id |= static_cast<unsigned long long>(reader.GetByte()) << (8 * k);
        colour.colourId = static_cast<long long>(id);
        if (!ReadStringUnicode(reader, colour.colourName, limit) ||
            !ReadStringUnicode(reader, paletteName, limit))
            return false;
    } else {
        std::string idText;
        if (!ReadStringASCII(reader, paletteName, limit) ||
            !ReadStringASCII(reader, colour.colourName, limit) || !ReadBytesToNul(reader, idText, limit))
            return false;
        // Folds an id text of any length into eight bytes by XOR. The ninth character lands on
        // byte 0 again: "ABCDEFGHI" makes it 0x41 ^ 0x49 = 0x08.
        unsigned char id[8] = {};
        for (std::size_t k = 0; k < idText.size(); ++k)
            id[k % 8] ^= static_cast<unsigned char>(idText[k]);
        unsigned long long value = 0;
        for (int k = 0; k < 8; ++k)
            value |= static_cast<unsigned long long>(id[k]) << (8 * k);
        colour.colourId = static_cast<long long>(value);
    }
    // Looked up last, so a record cut short adds no palette.
    colour.palette = GetPalette(paletteName);
    return true;
}

// Returns false on a damaged block. Keys and colours are added only after all records have been
// read, though palettes of earlier records may already have been created by then.
bool flaPalette::Read(flaRead& reader)
{
    if (reader.BytesLeftInTag() < 4)
        return false;
    const std::uint32_t length = reader.GetDWord();
    if (length > reader.BytesLeftInTag())
        return false;
    const std::uint32_t end = reader.GetPosition() + length;
    // Unsigned, so it relies on the position never passing end; the checks before each group of
    // reads keep it so.
    auto left = [&] { return end - reader.GetPosition(); };
    if (left() < 8)
        return false;
    const std::uint32_t pairCount = reader.GetDWord();
    const std::uint32_t colourCount = reader.GetDWord();
    // Every count is bounded by the bytes of the block before anything is made.
    if (pairCount > left() / 8)
        return false;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs(pairCount);
    for (auto& [key, index] : pairs) {
        key = reader.GetDWord();
        index = reader.GetDWord();
        // Older keys carry a one-based index in the high half and no line flag: 0x00030005 becomes
        // 0x00040005, which is index 2 of character 5.
        if (m_olderForm)
            key = (((key >> 16) - 1u) << 17) + (key & 0xFFFFu);
    }
    // Dividing avoids overflow: 0x40000000 * 4 would wrap to 0 in 32 bits and pass.
    if (colourCount > left() / 4)
        return false;
    std::vector<std::uint32_t> offsets(colourCount);
    for (std::uint32_t& offset : offsets)
        offset = reader.GetDWord();
    // Slots follow the offset table, because the pairs name colours by their place in it.
    std::vector<std::unique_ptr<Colour>> places(colourCount);
    const std::uint32_t area = reader.GetPosition();
    for (std::uint32_t i = 0; i < colourCount; ++i) {
        const std::uint32_t offset = reader.GetPosition() - area;
        auto colour = std::make_unique<Colour>();
        if (!ReadRecord(reader, end, *colour))
            return false;
        std::uint32_t place = i;
        // Records normally come in table order. If not, the first free slot with this offset is
        // taken: with offsets 12 and 0, the record at 0 goes to slot 1 and the one at 12 to slot
        // 0.
        if (offsets[i] != offset || places[i]) {
            place = colourCount;
            for (std::uint32_t j = 0; j < colourCount; ++j) {
                if (offsets[j] == offset && !places[j]) {
                    place = j;
                    break;
                }
            }
        }
        // A record that no offset names is dropped.
        if (place < colourCount)
            places[place] = std::move(colour);
    }
    // Places that no record filled are closed up; pairs that name them, or
    // no place at all, are skipped.
    std::vector<Colour*> byPlace(colourCount, nullptr);
    for (std::uint32_t i = 0; i < colourCount; ++i) {
        if (!places[i])
            continue;
        // Numbered on from the colours already held: if slots 0 and 2 of three are filled and
        // m_colours is empty, they get 0 and 1, while byPlace still finds them by slot.
        places[i]->index = static_cast<int>(m_colours.size());
        // Taken before the move, which empties places[i] but leaves the record at the same
        // address.
        byPlace[i] = places[i].get();
        m_colours.push_back(std::move(places[i]));
    }
    // A key already present, from before or from an earlier pair, keeps its colour.
    for (auto const& [key, index] : pairs)
        if (index < colourCount && byPlace[index] && !m_keys.count(key))
            m_keys[key] = byPlace[index];
    // Skips bytes of the block that the records left unread.
    reader.SetPosition(end);
    return true;
}
