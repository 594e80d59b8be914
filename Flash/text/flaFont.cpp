/*
 * Keeps a font's character codes, glyph outlines and advances in three lists that share one index,
 * and writes them as a DefineFont2 tag. Lookups turn a code into that index and read the matching
 * list. An outline is either parsed from font bytes or copied from another geometry. When a font
 * is written, it reserves an offset table, lets each glyph write its own shape and fills in the
 * offsets as it goes.
 */
#include "flaFont.h"

#include "flaDump.h"
#include "flaRGBA.h"
#include "flaRead.h"

#include <algorithm>

// A strict order by name, then weight, then slant, so equal keys are never less than each other.
// Within one name it gives regular, italic, bold, bold italic.
bool fontInfo::operator<(fontInfo const& other) const
{
    if (name != other.name)
        return static_cast<std::u16string const&>(name) < static_cast<std::u16string const&>(other.name);
    if (bold != other.bold)
        return !bold;
    return !italic && other.italic;
}

void flaGlyphGeometry::buildBloated(flaRead& fontBytes)
{
    // Old groups go first, so building again does not add a second outline. The black fill must
    // exist before parsing, because glyph records refer to a fill but bring no style table.
    DestroyBloated();
    flaSubGeometry* group = AddChildGeometry();
    group->CreateSolidColour(flaRGBA{0, 0, 0, 255}, 0);
    flaGeometryCurrentParserVariable state;
    state.geometry = this;
    state.group = group;
    ParseRecords(fontBytes, state, false);
    m_bloated = true;
}

void flaGlyphGeometry::copyStrokeData(flaGeometry const& source, flaMatrix const* matrix,
                                      flaRGBA const* colour)
{
    for (auto const& from : source.GetGroups()) {
        flaSubGeometry* group = AddChildGeometry();
        group->copyStrokeData(*from);
        group->resetColor(colour);
        if (matrix)
            group->Transform(*matrix);
    }
}

void flaGlyphGeometry::DumpCharacterInFile(flaDump& writer) const
{
    int fillBits = 1;
    int lineBits = 1;
    // An empty glyph still needs its two width fields. With the six zero bits that end a shape
    // this makes 14 bits, padded to the bytes 11 00 in hexadecimal.
    if (m_groups.empty()) {
        writer.UBits(1, 4);
        writer.UBits(1, 4);
    }
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        if (i == 0) {
            m_groups[0]->DumpStyleBits(writer, fillBits, lineBits, false);
            m_groups[0]->DumpStrokeList(writer, fillBits, lineBits);
        } else {
            m_groups[i]->Dump(writer, fillBits, lineBits);
        }
    }
    writer.UBits(0, 6);
    writer.PadLastByte();
}

flaFont::~flaFont()
{
    // The font owns its glyphs, so each must come from new and be added only once.
    for (flaGlyphGeometry* glyph : m_glyphs)
        delete glyph;
}

void flaFont::addCode(unsigned short code, flaGlyphGeometry* glyph, float advance)
{
    // The three lists must grow together. Duplicate codes are not refused, but getIndex finds only
    // the first.
    m_codes.push_back(code);
    m_glyphs.push_back(glyph);
    m_advances.push_back(advance);
}

int flaFont::getIndex(unsigned short code) const
{
    for (std::size_t i = 0; i < m_codes.size(); ++i)
        if (m_codes[i] == code)
            return static_cast<int>(i);
    return -1;
}

flaGlyphGeometry* flaFont::getGlyph(unsigned short code) const
{
    const int index = getIndex(code);
    return index >= 0 && static_cast<std::size_t>(index) < m_glyphs.size()
               ? m_glyphs[static_cast<std::size_t>(index)]
               : nullptr;
}

bool flaFont::getAdvance(unsigned short code, float& advance, float size) const
{
    const int index = getIndex(code);
    if (index < 0 || static_cast<std::size_t>(index) >= m_advances.size())
        return false;
    // Advances are stored for size 1: 0.3 at size 100 gives 30. On failure the caller's value is
    // left alone.
    advance = m_advances[static_cast<std::size_t>(index)] * size;
    return true;
}

float flaFont::getLargestAdvance(float size) const
{
    if (m_advances.empty())
        return 0.0f;
    return size * *std::max_element(m_advances.begin(), m_advances.end());
}

void flaFont::setSource(std::unique_ptr<flaRead> source)
{
    m_source = std::move(source);
}

void flaFont::DumpCharacterInFile(flaDump& writer) const
{
    const int start = writer.GetCurrentPosition();
    // Tag 48 with the length field at 63, 48 * 64 + 63 = 3135, which announces a 32-bit length;
    // that is filled in at the end.
    writer.DataU16(3135);
    writer.DataU32(0);
    writer.DataU16(static_cast<unsigned short>(m_id));
    // No layout, ShiftJIS, small text or ANSI; 16-bit offsets; wide codes.
    writer.Bit(false);
    writer.Bit(false);
    writer.Bit(false);
    writer.Bit(false);
    writer.Bit(false);
    writer.Bit(true);
    writer.Bit(m_info.italic);
    writer.Bit(m_info.bold);
    writer.DataU8(0);
    // A name past 255 code units is cut: the length and the bytes agree.
    const std::size_t nameLength = std::min<std::size_t>(m_info.name.size(), 255);
    writer.DataU8(static_cast<unsigned char>(nameLength));
    for (std::size_t i = 0; i < nameLength; ++i)
        writer.DataU8(static_cast<unsigned char>(m_info.name[i] & 0xFF));
    const std::size_t count = std::min<std::size_t>(m_glyphs.size(), 0xFFFF);
    writer.DataU16(static_cast<unsigned short>(count));
    const int table = writer.GetCurrentPosition();
    // One entry more than there are glyphs: the last is for the code table. Offsets count from the
    // table's start, so with two glyphs the first is 6.
    for (std::size_t i = 0; i <= count; ++i)
        writer.DataU16(0);
    for (std::size_t i = 0; i < count; ++i) {
        const int offset = writer.GetCurrentPosition() - table;
        if (offset > 0xFFFF)
            writer.SetFailed("font glyphs past 16-bit offsets");
        writer.FixU16(table + static_cast<int>(2 * i), static_cast<unsigned long>(offset & 0xFFFF));
        m_glyphs[i]->DumpCharacterInFile(writer);
    }
    const int codeOffset = writer.GetCurrentPosition() - table;
    if (codeOffset > 0xFFFF)
        writer.SetFailed("font glyphs past 16-bit offsets");
    writer.FixU16(table + static_cast<int>(2 * count), static_cast<unsigned long>(codeOffset & 0xFFFF));
    for (std::size_t i = 0; i < count; ++i)
        writer.DataU16(m_codes[i]);
    // The length leaves out the six bytes of the tag header.
    writer.FixU32(start + 2, static_cast<unsigned long>(writer.GetCurrentPosition() - start - 6));
}
