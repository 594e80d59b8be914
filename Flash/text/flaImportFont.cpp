/*
 * Keeps the body of a font tag as raw bytes while the movie is read, and later parses them into a
 * new flaFont or uses them to complete one. ReadFromFile must run before buildBloated. The two
 * font tags then move their bytes into the font they return, so each can be built only once, while
 * an info tag keeps its bytes and adds name, style and codes to a font that already has its
 * glyphs.
 */
#include "flaImportFont.h"

#include "flaFont.h"
#include "flaRead.h"

ImportFont::~ImportFont() = default;

bool ImportFont::ReadFromFile(flaRead& reader)
{
    // The id is read first so that BytesLeftInTag then measures only what is to be kept.
    m_id = reader.GetWord();
    m_source = std::make_unique<flaRead>(static_cast<int>(reader.BytesLeftInTag()), nullptr);
    reader.ReadRestOfTagData(m_source->GetBuffer());
    // Values parsed later from the copy must scale as they would have from the movie's reader.
    m_source->SetUnitFactor(reader.GetUnitFactor());
    return true;
}

namespace {

// Glyphs in sequence from the reader's position; each takes at least a byte,
// so a count beyond the bytes left is damage.
void ReadGlyphs(flaFont& font, flaRead& reader, unsigned count)
{
    if (count > reader.BytesLeft())
        throw flaRead::readError();
    for (unsigned i = 0; i < count; ++i) {
        auto glyph = std::make_unique<flaGlyphGeometry>();
        glyph->buildBloated(reader);
        font.addReadGlyph(glyph.release());
    }
}

} // namespace

flaFont* ImportDefineFont::buildBloated()
{
    auto font = std::make_unique<flaFont>(m_id, fontInfo());
    flaRead& reader = *m_source;
    reader.SetPosition(0);
    if (reader.GetSize() >= 2) {
        // The first 16-bit offset equals the size of the offset table, which gives the count: an
        // offset of 6 means 3 glyphs, and the loop skips the other 2 entries.
        const unsigned count = reader.GetWord() / 2u;
        for (unsigned i = 1; i < count; ++i)
            reader.GetWord();
        ReadGlyphs(*font, reader, count);
    }
    font->setSource(std::move(m_source));
    return font.release();
}

flaFont* ImportDefineFont2::buildBloated()
{
    auto font = std::make_unique<flaFont>(m_id, fontInfo());
    flaRead& reader = *m_source;
    reader.SetPosition(0);
    const unsigned char flags = reader.GetByte();
    const bool wideOffsets = (flags & 0x08) != 0;
    const bool wideCodes = (flags & 0x04) != 0;
    font->getInfo().italic = (flags & 0x02) != 0;
    font->getInfo().bold = (flags & 0x01) != 0;
    reader.GetByte();
    const unsigned nameLength = reader.GetByte();
    for (unsigned i = 0; i < nameLength; ++i)
        font->getInfo().name.push_back(static_cast<char16_t>(reader.GetByte()));
    const unsigned count = reader.GetWord();
    // One entry more than there are glyphs, since the offset of the code table follows theirs.
    for (unsigned i = 0; i <= count; ++i) {
        if (wideOffsets)
            reader.GetDWord();
        else
            reader.GetWord();
    }
    ReadGlyphs(*font, reader, count);
    for (unsigned i = 0; i < count; ++i)
        font->getCodes().push_back(wideCodes ? reader.GetWord() : reader.GetByte());
    font->setSource(std::move(m_source));
    return font.release();
}

void ImportDefineFontInfo::buildBloated(flaFont& font)
{
    flaRead& reader = *m_source;
    reader.SetPosition(0);
    const unsigned nameLength = reader.GetByte();
    for (unsigned i = 0; i < nameLength; ++i)
        font.getInfo().name.push_back(static_cast<char16_t>(reader.GetByte()));
    const unsigned char flags = reader.GetByte();
    font.getInfo().italic = (flags & 0x04) != 0;
    font.getInfo().bold = (flags & 0x02) != 0;
    const bool wideCodes = (flags & 0x01) != 0;
    bloatLanguage();
    // One code is read for each glyph, so the font's glyphs must have been read first.
    for (std::size_t i = 0; i < font.getGlyphCount(); ++i)
        font.getCodes().push_back(wideCodes ? reader.GetWord() : reader.GetByte());
}

void ImportDefineFontInfo2::bloatLanguage()
{
    m_source->GetByte();
}
