/*
 * Writes a text as a DefineText tag and, on import, turns the kept bytes of such a tag into filled
 * outlines. For export, DumpCharacterInFile fixes the bit widths of glyph indexes and advances,
 * and DumpTextRecordInFile packs the entries with them; both take the font from the current movie.
 * For import, the reading constructor stores the bytes and BuildBloated later draws one record
 * after another from readTextRecords. The movie's fonts must be built by then, as records without
 * a font draw nothing.
 */
#include "flaTextGeometry.h"

#include "flaDump.h"
#include "flaMovie.h"
#include "flaRead.h"
#include "flaRecordFields.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

flaTextGeometry::flaTextGeometry(int id) : flaCharacterBase(id) {}

flaTextGeometry::flaTextGeometry(int id, flaRead& reader) : flaCharacterBase(id)
{
    m_source = std::make_unique<flaRead>(static_cast<int>(reader.BytesLeftInTag()), nullptr);
    reader.ReadRestOfTagData(m_source->GetBuffer());
    m_source->SetUnitFactor(reader.GetUnitFactor());
}

flaTextGeometry::~flaTextGeometry() = default;

void flaTextGeometry::setFontSize(unsigned size)
{
    if (size != 0)
        m_fontSize = size;
}

void flaTextGeometry::setColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    m_color = flaRGBA{r, g, b, a};
}

void flaTextGeometry::setRecordOffset(flaPoint const& offset, flaPoint const& second)
{
    m_offset = offset;
    m_second = second;
}

void flaTextGeometry::setKerning(unsigned index, int value)
{
    // Skipped positions become 0: setting index 3 on an empty list makes four entries, the first
    // three 0.
    if (m_kerning.size() < index + 1u)
        m_kerning.resize(index + 1u, 0);
    m_kerning[index] = value;
}

int flaTextGeometry::getKerning(unsigned index) const
{
    return index < m_kerning.size() ? m_kerning[index] : 0;
}

int flaTextGeometry::getLargestKerning() const
{
    if (m_kerning.empty())
        return 0;
    const int largest = *std::max_element(m_kerning.begin(), m_kerning.end());
    const int smallest = *std::min_element(m_kerning.begin(), m_kerning.end());
    // The largest magnitude of either sign, so kernings of -7 and 3 give 7. The advance width is
    // sized from this.
    return std::max(largest, -smallest);
}

void flaTextGeometry::SetTransformation(flaMatrix const& m)
{
    m_transformation = m;
    m_transformationSet = true;
}

flaFont const* flaTextGeometry::WritingFont() const
{
    flaMovie const* movie = flaMovie::GetCurrentMovie();
    return movie ? movie->getFont(m_fontId) : nullptr;
}

namespace {

long Truncated(double value)
{
    // The limits are 2^30 - 1 either way, so the cast stays in range even for a 32-bit long.
    // Fractions drop toward zero: -2.7 gives -2.
    return static_cast<long>(std::clamp(value, -1073741823.0, 1073741823.0));
}

// The frame width in pixels over 500, of the movie being written.
double AdvanceScale()
{
    flaMovie const* movie = flaMovie::GetCurrentMovie();
    // These sizes stand when no movie is being written and give a scale of 640 / 500 = 1.28.
    int width = 640;
    int height = 480;
    if (movie)
        movie->GetFrameSize(width, height);
    return width / 500.0;
}

} // namespace

void flaTextGeometry::DumpCharacterInFile(flaDump& writer) const
{
    const int start = writer.GetCurrentPosition();
    // 767 is tag code 11 shifted left by 6, plus 63, the mark that a 32-bit length follows. That
    // length is written as 0 here and filled in at the end.
    writer.DataU16(767);
    writer.DataU32(0);
    writer.DataU16(static_cast<unsigned short>(GetId()));
    const double k = 20.0 * writer.GetScale();
    long bounds[4] = {0, 0, 0, 0};
    if (!m_box.IsEmpty()) {
        // The order is x minimum, x maximum, y minimum, y maximum. The y minimum stays 0 and only
        // the height is written, so a box from -12 to 4 becomes 0 to 16 before scaling to twips.
        // An empty box leaves all four at 0, since its own limits are placeholders.
        bounds[0] = Truncated(m_box.xMin * k);
        bounds[1] = Truncated(m_box.xMax * k);
        bounds[3] = Truncated((m_box.yMax - m_box.yMin) * k);
    }
    flaWriteTwipsRect(writer, bounds);
    writer.PadLastByte();
    flaMatrix().DumpInFile(writer);
    writer.PadLastByte();

    flaFont const* font = WritingFont();
    // Sized from the glyph count, which is above any glyph index.
    const unsigned glyphBits =
        static_cast<unsigned>(flaDump::GetBitNumber(font ? static_cast<int>(font->getGlyphCount()) : 0));
    writer.DataU8(static_cast<unsigned char>(glyphBits));
    const float size = static_cast<float>(m_fontSize);
    // Upper estimate of one advance: with size 32, a largest advance of 0.75 and a largest kerning
    // of 5 it is 29, which a 640 wide frame scales to 37.
    const double largest =
        std::max(0.0, double(size) * (font ? font->getLargestAdvance(1.0f) : 0.0f) + getLargestKerning());
    const unsigned long advance = static_cast<unsigned long>(std::min(largest, 1e9));
    // The added bit is for the sign, because advances are read back as signed values. Without it a
    // large advance would come back negative.
    const unsigned advanceBits = static_cast<unsigned>(
        flaDump::GetBitNumber(static_cast<int>(std::min(double(advance) * AdvanceScale(), 1e9))) + 1);
    writer.DataU8(static_cast<unsigned char>(advanceBits));
    DumpTextRecordInFile(writer, glyphBits, advanceBits, false);
    writer.DataU8(0);
    // The length field starts 2 bytes into the tag and does not count the 6 header bytes.
    writer.FixU32(start + 2, static_cast<unsigned long>(writer.GetCurrentPosition() - start - 6));
}

void flaTextGeometry::DumpTextRecordInFile(flaDump& writer, unsigned glyphBits, unsigned advanceBits,
                                           bool withAlpha) const
{
    const double k = 20.0 * writer.GetScale();
    const double w = AdvanceScale();
    flaFont const* font = WritingFont();
    const float size = static_cast<float>(m_fontSize);
    // The entries written: code units the font has an advance for.
    std::vector<std::pair<unsigned, unsigned long>> entries;
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        const unsigned short code = static_cast<unsigned short>(m_text[i]);
        float advance = 0.0f;
        // A character left out still uses up its position i, so the kerning of later characters
        // stays in step with the text.
        if (!font || !font->getAdvance(code, advance, size))
            continue;
        // The character at i takes the kerning stored at i + 1, so entry 0 has no effect here.
        // With kerning 3, advance 20 and scale 1.28 the value is 29.44, written as 29. Negative
        // sums become 0 because the entry is unsigned.
        const double value = std::max(0.0, (getKerning(static_cast<unsigned>(i + 1)) + double(advance)) * w);
        entries.emplace_back(static_cast<unsigned>(font->getIndex(code)),
                             static_cast<unsigned long>(std::min(value, 1e9)));
    }
    const long x = Truncated(m_offset.x * k);
    // The box's y maximum is added to the offset. An empty box must be left out, as its yMax is a
    // huge negative placeholder.
    const long y = Truncated((m_offset.y + (m_box.IsEmpty() ? 0.0 : m_box.yMax)) * k);
    long pen = x;
    std::size_t done = 0;
    // One record at least; more when the entries pass a record's 255, each
    // further one starting where the previous ended.
    do {
        const bool first = done == 0;
        // 600 entries make records of 255, 255 and 90; a text without entries still makes one
        // record with count 0.
        const std::size_t count = std::min(kMaxRecordGlyphs, entries.size() - done);
        const bool hasX = !first || x != 0;
        // The flag byte: record mark, three zero bits, then font, colour, y and x. readTextRecords
        // tests the same bits as 0x80, 0x08, 0x04, 0x02 and 0x01, and the fields below must follow
        // in the order it reads them.
        writer.Bit(true);
        writer.UBits(0, 3);
        writer.Bit(true);
        writer.Bit(true);
        writer.Bit(y != 0);
        writer.Bit(hasX);
        writer.DataU16(static_cast<unsigned short>(m_fontId));
        writer.DataU8(m_color.r);
        writer.DataU8(m_color.g);
        writer.DataU8(m_color.b);
        if (withAlpha)
            writer.DataU8(m_color.a);
        // The mask keeps the two's complement form of a negative position, so -20 is written as
        // 0xFFEC.
        if (hasX)
            writer.DataU16(static_cast<unsigned short>(pen & 0xFFFF));
        if (y != 0)
            writer.DataU16(static_cast<unsigned short>(y & 0xFFFF));
        // The text height in twips, cut to a whole number: size 32 gives 370.
        writer.DataU16(static_cast<unsigned short>(static_cast<long>(size * 0.5785f * 20.0f)));
        writer.DataU8(static_cast<unsigned char>(count));
        for (std::size_t i = done; i < done + count; ++i) {
            writer.UBits(entries[i].first, static_cast<int>(glyphBits));
            writer.UBits(entries[i].second, static_cast<int>(advanceBits));
            // Adds the advance exactly as written, already cut to a whole number, so a following
            // record starts where a player has arrived.
            pen += static_cast<long>(entries[i].second);
        }
        writer.PadLastByte();
        done += count;
    } while (done < entries.size());
}

bool flaTextGeometry::readTextRecords(TextRecord_& record, unsigned char glyphBits, unsigned char advanceBits)
{
    flaRead& reader = *m_source;
    const unsigned char flags = reader.GetByte();
    // A byte without the top bit ends the records.
    if (!(flags & 0x80))
        return false;
    // Moves the file's bits to the order used in TextRecord_: 0x8C, font and colour, becomes 3.
    record.flags = static_cast<unsigned char>((flags & 0x08 ? 1 : 0) | (flags & 0x04 ? 2 : 0) |
                                              (flags & 0x01 ? 4 : 0) | (flags & 0x02 ? 8 : 0));
    // The caller reuses the record, so old glyphs must go. Other fields keep their previous values
    // when absent, which is why flags must be tested before they are used.
    record.glyphs.clear();
    if (flags & 0x08)
        record.fontId = reader.GetWord();
    if (flags & 0x04) {
        record.color.r = reader.GetByte();
        record.color.g = reader.GetByte();
        record.color.b = reader.GetByte();
        record.color.a = 255;
    }
    if (flags & 0x01)
        record.xOffset = reader.GetSWord();
    if (flags & 0x02)
        record.yOffset = reader.GetSWord();
    // The height belongs to the font flag but is stored after the offsets, so it can't be read
    // together with the font id.
    if (flags & 0x08)
        record.height = reader.GetWord();
    const unsigned count = reader.GetByte();
    for (unsigned i = 0; i < count; ++i) {
        const unsigned index = reader.GetBits(glyphBits);
        const int advance = reader.GetSBits(advanceBits);
        record.glyphs.emplace_back(index, advance);
    }
    return true;
}

void flaTextGeometry::BuildBloated(flaMovie const& movie)
{
    // A text made for export has no kept bytes, and its drawing stays null.
    if (!m_source)
        return;
    m_drawing = std::make_unique<flaGlyphGeometry>();
    flaRead& reader = *m_source;
    reader.SetPosition(0);
    SRECT bounds;
    // The bounds are not used, but must be read to reach the matrix behind them.
    reader.GetRect(&bounds);
    flaMatrix textMatrix;
    textMatrix.ReadFromFile(reader);
    const unsigned char glyphBits = reader.GetByte();
    const unsigned char advanceBits = reader.GetByte();
    if (glyphBits > 32 || advanceBits > 32)
        throw flaRead::readError();
    const float f = reader.GetUnitFactor();
    int fontId = -1;
    int height = -1;
    flaRGBA colour{0, 0, 0, 255};
    TextRecord_ record;
    while (readTextRecords(record, glyphBits, advanceBits)) {
        // The font, height and colour carry over; the offsets do not.
        if (record.flags & 1) {
            fontId = record.fontId;
            height = record.height;
        }
        if (record.flags & 2)
            colour = record.color;
        const int x = record.flags & 4 ? record.xOffset : 0;
        const int y = record.flags & 8 ? record.yOffset : 0;
        // Looked up after font and colour were taken over, so a record skipped for want of a font
        // still passes them on to the next.
        flaFont const* font = movie.getBloatedFont(fontId);
        if (!font)
            continue;
        // Glyph outlines are laid out on a square of 1024 units, so a height of 512 scales them by
        // 0.5. The factor f brings the offsets to movie units.
        flaMatrix glyphMatrix(height / 1024.0f, 0, 0, height / 1024.0f, x * f, y * f);
        for (auto const& [index, advance] : record.glyphs) {
            // A glyph index past the font draws nothing but still advances.
            if (index < font->getGlyphCount()) {
                flaMatrix matrix;
                // The glyph is first sized and placed within the text, then the text's own matrix
                // is applied.
                matrix.Multiply(glyphMatrix, textMatrix);
                m_drawing->copyStrokeData(*font->getGlyphAt(index), &matrix, &colour);
            }
            glyphMatrix.tx += static_cast<float>(advance) * f;
        }
    }
    // Applied once to the finished drawing. A transformation set later has no effect on it until
    // the next build.
    if (m_transformationSet)
        m_drawing->Transform(m_transformation);
}
