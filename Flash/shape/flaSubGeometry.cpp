/*
 * Holds one group's fill and line colours and its strokes, reads the style arrays from a tag, and
 * writes arrays and strokes as bit-packed shape records. Colours come first, through the Create
 * methods or ParseShapeStyle; AddStroke then turns their pointers into list positions. On writing,
 * DumpStrokeList has DumpStyleChange place the pen and select styles for a stroke, then the edge
 * writers send deltas from that pen. The Pen passed between them must match what was written,
 * since only differences from it are sent.
 */
#include "flaSubGeometry.h"

#include "flaDump.h"
#include "flaGeometry.h"
#include "flaRead.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Points and style are copied, but the style's colour pointers still lead to the original's
// colours.
flaSubGeometry::StrokeStyle::StrokeStyle(StrokeStyle const& other)
    : stroke(std::make_unique<flaStroke>(*other.stroke)), style(std::make_unique<flaStyle>(*other.style)),
      fill0Index(other.fill0Index), fill1Index(other.fill1Index), lineIndex(other.lineIndex)
{
}

flaSubGeometry::StrokeStyle& flaSubGeometry::StrokeStyle::operator=(StrokeStyle const& other)
{
    // The copy is made first and then moved in, so a failed allocation leaves the target
    // unchanged. The type needs a move assignment, or this line would call itself without end.
    if (this != &other)
        *this = StrokeStyle(other);
    return *this;
}

flaSubGeometry::flaSubGeometry(flaGeometry* owner, int fillIndexBase, int lineIndexBase)
    : m_owner(owner), m_fillIndexBase(fillIndexBase), m_lineIndexBase(lineIndexBase)
{
}

int flaSubGeometry::CharacterId() const
{
    return m_owner ? m_owner->GetId() : -1;
}

// An equal fill is reused, so equal styles share one pointer; DumpStyleChange compares pointers
// and then sees no change between them. A new colour is numbered from the group's base, and its
// pointer holds until the list is emptied.
flaColor* flaSubGeometry::CreateSolidColour(flaRGBA const& rgba, long long colorId)
{
    for (flaColor* color : m_fills)
        if (color->type == flaColor::eSolid && color->color == rgba && color->colorId == colorId)
            return color;
    auto* color = new flaColor(CharacterId(), m_fillIndexBase + static_cast<int>(m_fills.size()), colorId,
                               flaColor::eSolid, rgba);
    m_fills.push_back(color);
    return color;
}

// Reuse needs an exactly equal width besides the colour and id. Numbering runs on the line base,
// apart from the fills.
flaColor* flaSubGeometry::CreateLineColour(float width, flaRGBA const& rgba, long long colorId)
{
    for (flaColor* color : m_lines)
        if (color->color == rgba && color->width == width && color->colorId == colorId)
            return color;
    auto* color = new flaColor(CharacterId(), m_lineIndexBase + static_cast<int>(m_lines.size()), colorId,
                               flaColor::eLine, rgba, width);
    m_lines.push_back(color);
    return color;
}

flaColor* flaSubGeometry::CreateGradientColour(flaColor::ColorType type, flaMatrix const& matrix,
                                               flaGradientSteps const& steps, long long colorId)
{
    for (flaColor* color : m_fills)
        if (color->type == type && color->colorId == colorId && color->steps == steps &&
            color->matrix == matrix)
            return color;
    auto* color = new flaColor(CharacterId(), m_fillIndexBase + static_cast<int>(m_fills.size()), colorId,
                               type, steps, matrix);
    m_fills.push_back(color);
    return color;
}

flaColor* flaSubGeometry::CreateBitmapColour(bool tiled, int bitmapId, flaMatrix const& matrix,
                                             long long colorId)
{
    for (flaColor* color : m_fills)
        if (color->type == flaColor::eBitmap && color->colorId == colorId && color->bitmapId == bitmapId &&
            color->matrix == matrix)
            return color;
    auto* color = new flaColor(CharacterId(), m_fillIndexBase + static_cast<int>(m_fills.size()), colorId,
                               flaColor::eBitmap, tiled, bitmapId, matrix);
    m_fills.push_back(color);
    return color;
}

// Positions count from 1, since 0 means no style in a shape record. Pointers are compared, not
// values, so a colour from another group also gives 0.
int GetColourIndex(flaColor const* color, flaColorList const& list)
{
    if (!color)
        return 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == color)
            return static_cast<int>(i) + 1;
    return 0;
}

// Takes ownership of both pointers. The indices are fixed here, so the style's colours must
// already be in this group's lists. The points also go into the owner's bounding box, from which
// the tag's bounds are written.
void flaSubGeometry::AddStroke(flaStroke* stroke, flaStyle* style)
{
    StrokeStyle entry(stroke, style);
    entry.fill0Index = GetColourIndex(style->fill0, m_fills);
    entry.fill1Index = GetColourIndex(style->fill1, m_fills);
    entry.lineIndex = GetColourIndex(style->line, m_lines);
    if (m_owner)
        for (flaPoint const& p : *stroke)
            m_owner->GetBoundingBox().Add(p.x, p.y);
    m_strokes.push_back(std::move(entry));
}

// Gives the strokes one solid fill on side 1 and no line, opaque black when rgba is null. Emptying
// the lists first puts that colour at position 1, the index stored below; the styles are replaced
// because their old pointers no longer lead to live colours.
void flaSubGeometry::resetColor(flaRGBA const* rgba)
{
    m_fills.DeleteAllElements();
    m_lines.DeleteAllElements();
    flaColor* color = CreateSolidColour(rgba ? *rgba : flaRGBA{0, 0, 0, 255}, 0);
    for (StrokeStyle& entry : m_strokes) {
        *entry.style = flaStyle{entry.style->straight, nullptr, color, nullptr};
        entry.fill0Index = 0;
        entry.fill1Index = 1;
        entry.lineIndex = 0;
    }
}

// The copied styles still point at other's colours and carry its indices. Until resetColor
// replaces them, other's colours must stay alive.
void flaSubGeometry::copyStrokeData(flaSubGeometry const& other)
{
    for (StrokeStyle const& entry : other.m_strokes)
        m_strokes.push_back(entry);
}

void flaSubGeometry::Transform(flaMatrix const& m)
{
    for (StrokeStyle& entry : m_strokes) {
        entry.stroke->Transform(m);
        if (m_owner)
            for (flaPoint const& p : *entry.stroke)
                m_owner->GetBoundingBox().Add(p.x, p.y);
    }
    for (flaColor* color : m_fills)
        color->Transform(m);
    for (flaColor* color : m_lines)
        color->Transform(m);
}

// Takes the maximum so far and returns the new one, so calls can be chained over groups; with no
// lines the argument comes back.
float flaSubGeometry::GetMaxLineWidth(float width) const
{
    for (flaColor const* color : m_lines)
        width = std::max(width, color->width);
    return width;
}

// ---- writing ----

namespace {

// A movie-unit point in twips, rounded half away from zero.
struct IntPoint
{
    void Init(flaPoint const& p, flaDump const& writer)
    {
        const float k = 20.0f * static_cast<float>(writer.GetScale());
        x = Twips(p.x, k);
        y = Twips(p.y, k);
        writer.TransformCoordFromPegSide(x, y);
    }
    static int Twips(float value, float k)
    {
        const float scaled = value >= 0 ? value * k + 0.5f : value * k - 0.5f;
        return static_cast<int>(std::clamp(scaled, -1073741823.0f, 1073741823.0f));
    }
    int x = 0;
    int y = 0;
};

// The larger magnitude plus a sign bit. The cap relies on callers having split edges down to 65535
// or less, which 17 bits can hold.
int DeltaBits(long a, long b)
{
    return std::min(17, flaDump::GetBitNumber(static_cast<int>(std::max(std::labs(a), std::labs(b)))) + 1);
}

void WriteStraight(flaDump& writer, long dx, long dy)
{
    if (dx == 0 && dy == 0)
        return;
    // An edge past 17 signed bits is halved until its pieces fit: they end
    // where the edge ends.
    if (std::labs(dx) > flaGeometry::kLongestDelta || std::labs(dy) > flaGeometry::kLongestDelta) {
        // The second half takes the remainder, so the sum stays exact: 131071 gives 65535 and
        // 65536, and the latter is halved again into 32768 twice.
        const long hx = dx / 2;
        const long hy = dy / 2;
        WriteStraight(writer, hx, hy);
        WriteStraight(writer, dx - hx, dy - hy);
        return;
    }
    const int bits = WriteGeneralEdgeHeader(writer, static_cast<int>(dx), static_cast<int>(dy));
    if (dx != 0)
        writer.SBits(dx, bits);
    if (dy != 0)
        writer.SBits(dy, bits);
}

// A quadratic from (px, py) through (cx, cy) to (ex, ey), in twips; halved
// by de Casteljau until its deltas fit in 17 signed bits.
void WriteCurve(flaDump& writer, long px, long py, long cx, long cy, long ex, long ey)
{
    // The record stores the control relative to the start, and the end relative to the control.
    const long cdx = cx - px;
    const long cdy = cy - py;
    const long adx = ex - cx;
    const long ady = ey - cy;
    const long largest =
        std::max(std::max(std::labs(cdx), std::labs(cdy)), std::max(std::labs(adx), std::labs(ady)));
    if (largest > flaGeometry::kLongestDelta) {
        const double ax = (px + cx) / 2.0, ay = (py + cy) / 2.0;
        const double bx = (cx + ex) / 2.0, by = (cy + ey) / 2.0;
        // Both halves use this one rounded midpoint, so they join without a gap.
        const long mx = std::lround((ax + bx) / 2.0), my = std::lround((ay + by) / 2.0);
        WriteCurve(writer, px, py, std::lround(ax), std::lround(ay), mx, my);
        WriteCurve(writer, mx, my, std::lround(bx), std::lround(by), ex, ey);
        return;
    }
    const int bits =
        DeltaBits(std::max(std::labs(cdx), std::labs(cdy)), std::max(std::labs(adx), std::labs(ady)));
    writer.Bit(true);
    writer.Bit(false);
    writer.UBits(static_cast<unsigned long>(bits - 2), 4);
    writer.SBits(cdx, bits);
    writer.SBits(cdy, bits);
    writer.SBits(adx, bits);
    writer.SBits(ady, bits);
}

} // namespace

// Writes what precedes the deltas and returns their width. The caller must then write dx alone if
// dy is zero, dy alone if dx is zero, or both in that order.
int WriteGeneralEdgeHeader(flaDump& writer, int dx, int dy)
{
    const int bits = DeltaBits(dx, dy);
    writer.Bit(true);
    writer.Bit(true);
    writer.UBits(static_cast<unsigned long>(bits - 2), 4);
    if (dx != 0 && dy == 0) {
        writer.Bit(false);
        writer.Bit(false);
    } else if (dx == 0) {
        writer.Bit(false);
        writer.Bit(true);
    } else {
        writer.Bit(true);
    }
    return bits;
}

// A count below 255 takes one byte; 300 is written as 0xFF and then 300 in 16 bits, the form
// ReadCount takes. Colours past 65535 are left out. The result is the bit width for indices into
// the list.
int DumpColorList(flaColorList const& list, flaDump& writer)
{
    if (list.size() < 255) {
        writer.DataU8(static_cast<unsigned char>(list.size()));
    } else {
        writer.DataU8(0xFF);
        writer.DataU16(static_cast<unsigned short>(std::min<std::size_t>(list.size(), 0xFFFF)));
    }
    std::size_t written = 0;
    for (flaColor const* color : list) {
        if (written++ == 0xFFFF)
            break;
        color->DumpColorInFile(writer);
    }
    return flaDump::GetBitNumber(static_cast<int>(std::min<std::size_t>(list.size(), 0xFFFF)));
}

// Position in twips and selected styles, as a reader of the records would have them. The defaults
// match the start of a shape, and Dump restores that state for later groups.
struct flaSubGeometry::Pen
{
    long x = 0;
    long y = 0;
    flaColor const* fill0 = nullptr;
    flaColor const* fill1 = nullptr;
    flaColor const* line = nullptr;
};

void flaSubGeometry::DumpFillStyleArray(flaDump& writer, int& fillBits, int& lineBits) const
{
    DumpStyleBits(writer, fillBits, lineBits, true);
}

void flaSubGeometry::DumpStyleBits(flaDump& writer, int& fillBits, int& lineBits, bool withArrays) const
{
    if (withArrays) {
        fillBits = DumpColorList(m_fills, writer);
        lineBits = DumpColorList(m_lines, writer);
    } else {
        fillBits = flaDump::GetBitNumber(static_cast<int>(m_fills.size()));
        lineBits = flaDump::GetBitNumber(static_cast<int>(m_lines.size()));
    }
    writer.UBits(static_cast<unsigned long>(fillBits), 4);
    writer.UBits(static_cast<unsigned long>(lineBits), 4);
}

void flaSubGeometry::DumpStrokeList(flaDump& writer, int fillBits, int lineBits) const
{
    Pen pen;
    for (StrokeStyle const& entry : m_strokes) {
        flaStyle const& style = *entry.style;
        // With the same fill on both sides and no line, the stroke has nothing to show. Skipping
        // leaves the pen alone, so the next stroke still gets a correct move.
        if (style.fill0 == style.fill1 && !style.line)
            continue;
        if (entry.stroke->empty())
            continue;
        DumpStyleChange(writer, pen, entry, fillBits, lineBits);
        DumpStroke(writer, pen, *entry.stroke, style.straight != 0);
    }
}

void flaSubGeometry::DumpStyleChange(flaDump& writer, Pen& pen, StrokeStyle const& entry, int fillBits,
                                     int lineBits) const
{
    IntPoint start;
    start.Init(entry.stroke->front(), writer);
    flaStyle const& style = *entry.style;
    const bool move = start.x != pen.x || start.y != pen.y;
    const bool fill0 = style.fill0 != pen.fill0;
    const bool fill1 = style.fill1 != pen.fill1;
    const bool line = style.line != pen.line;
    // With nothing changed the record would be six zero bits, which a reader takes as the end of
    // the shape.
    if (!move && !fill0 && !fill1 && !line)
        return;
    // Type bit, then flags from new styles down to move. The fields below come in the opposite
    // order, as ParseShapeRecord reads them.
    writer.Bit(false);
    writer.Bit(false);
    writer.Bit(line);
    writer.Bit(fill1);
    writer.Bit(fill0);
    writer.Bit(move);
    if (move) {
        const int bits = flaDump::GetBitNumber(std::max(std::abs(start.x), std::abs(start.y))) + 1;
        writer.UBits(static_cast<unsigned long>(bits), 5);
        writer.SBits(start.x, bits);
        writer.SBits(start.y, bits);
    }
    if (fill0)
        writer.UBits(static_cast<unsigned long>(entry.fill0Index), fillBits);
    if (fill1)
        writer.UBits(static_cast<unsigned long>(entry.fill1Index), fillBits);
    if (line)
        writer.UBits(static_cast<unsigned long>(entry.lineIndex), lineBits);
    pen.x = start.x;
    pen.y = start.y;
    pen.fill0 = style.fill0;
    pen.fill1 = style.fill1;
    pen.line = style.line;
}

void flaSubGeometry::DumpStroke(flaDump& writer, Pen& pen, flaStroke const& stroke, bool straight) const
{
    if (straight)
        DumpLineEdge(writer, pen, stroke);
    else
        DumpCurveEdge(writer, pen, stroke);
}

void flaSubGeometry::DumpLineEdge(flaDump& writer, Pen& pen, flaStroke const& stroke) const
{
    // Point 0 was reached by the style change. Each delta starts from the rounded pen, so rounding
    // errors do not add up: at 20 twips per unit, x of 0.02, 0.04 and 0.06 lands on 0, 1 and 1.
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        IntPoint p;
        p.Init(stroke[i], writer);
        WriteStraight(writer, p.x - pen.x, p.y - pen.y);
        pen.x = p.x;
        pen.y = p.y;
    }
}

void flaSubGeometry::DumpCurveEdge(flaDump& writer, Pen& pen, flaStroke const& stroke) const
{
    // Expects the triples that the parser builds; leftover points short of a triple are ignored.
    // Curves start from the pen, so a triple's start has to equal the previous end.
    for (std::size_t i = 0; i + 2 < stroke.size(); i += 3) {
        flaPoint const& start = stroke[i];
        flaPoint const& control = stroke[i + 1];
        IntPoint end;
        end.Init(stroke[i + 2], writer);
        // A control lying on the start point marks a straight segment inside a curve stroke.
        if (control.x == start.x && control.y == start.y) {
            WriteStraight(writer, end.x - pen.x, end.y - pen.y);
        } else {
            IntPoint c;
            c.Init(control, writer);
            WriteCurve(writer, pen.x, pen.y, c.x, c.y, end.x, end.y);
        }
        pen.x = end.x;
        pen.y = end.y;
    }
}

// Sets all five flags of a style-change record: move to (0, 0), select no styles, then bring new
// arrays. The zero indices still use the previous group's widths, which DumpFillStyleArray
// replaces. This reset is what lets DumpStrokeList begin with a fresh Pen.
void flaSubGeometry::Dump(flaDump& writer, int& fillBits, int& lineBits) const
{
    writer.Bit(false);
    for (int i = 0; i < 5; ++i)
        writer.Bit(true);
    writer.UBits(2, 5);
    writer.SBits(0, 2);
    writer.SBits(0, 2);
    writer.UBits(0, fillBits);
    writer.UBits(0, fillBits);
    writer.UBits(0, lineBits);
    DumpFillStyleArray(writer, fillBits, lineBits);
    DumpStrokeList(writer, fillBits, lineBits);
}

// ---- reading ----

namespace {

// Data without alpha has three bytes per colour and is taken as opaque.
flaRGBA ReadRGBA(flaRead& reader, bool hasAlpha)
{
    flaRGBA c;
    c.r = reader.GetByte();
    c.g = reader.GetByte();
    c.b = reader.GetByte();
    c.a = hasAlpha ? reader.GetByte() : 255;
    return c;
}

unsigned ReadCount(flaRead& reader)
{
    unsigned count = reader.GetByte();
    if (count == 0xFF)
        count = reader.GetWord();
    return count;
}

} // namespace

void flaSubGeometry::ParseShapeStyle(bool hasAlpha, flaRead& reader, int characterId)
{
    // Each style takes at least two bytes of the data: a count beyond them is damage.
    const unsigned fills = ReadCount(reader);
    if (fills > reader.BytesLeft())
        throw flaRead::readError();
    // Colours are appended directly, not through the Create methods: stroke indices count
    // positions in the file, so merging equal colours would shift the later ones.
    for (unsigned i = 0; i < fills; ++i) {
        const int index = m_fillIndexBase + static_cast<int>(m_fills.size());
        const unsigned char type = reader.GetByte();
        if (type == 0x10 || type == 0x12) {
            flaMatrix matrix;
            matrix.ReadFromFile(reader);
            flaGradientSteps steps;
            const unsigned count = reader.GetByte();
            for (unsigned s = 0; s < count; ++s) {
                const unsigned char ratio = reader.GetByte();
                const flaRGBA color = ReadRGBA(reader, hasAlpha);
                // Steps past the limit are still read, so the reader stays in step with the next
                // style.
                if (s < flaGradientSteps::kMaxSteps) {
                    steps.ratios[s] = ratio;
                    steps.colors[s] = color;
                    steps.count = s + 1;
                }
            }
            m_fills.push_back(new flaColor(
                characterId, index, 0, type == 0x10 ? flaColor::eLinearGradient : flaColor::eRadialGradient,
                steps, matrix));
        } else if (type & 0x41) {
            // The id map is applied here, so the colour stores the mapped id.
            const int bitmapId = reader.MapBitmapId(reader.GetWord());
            flaMatrix matrix;
            matrix.ReadFromFile(reader);
            m_fills.push_back(
                new flaColor(characterId, index, 0, flaColor::eBitmap, (type & 0x40) != 0, bitmapId, matrix));
        } else {
            m_fills.push_back(
                new flaColor(characterId, index, 0, flaColor::eSolid, ReadRGBA(reader, hasAlpha)));
        }
    }
    const unsigned lines = ReadCount(reader);
    if (lines > reader.BytesLeft())
        throw flaRead::readError();
    for (unsigned i = 0; i < lines; ++i) {
        const int index = m_lineIndexBase + static_cast<int>(m_lines.size());
        const unsigned width = reader.GetWord();
        const flaRGBA color = ReadRGBA(reader, hasAlpha);
        // Widths 0 and 1 become 0.0 and others are scaled: 40 with a unit factor of 0.05 gives
        // 2.0.
        const float movieWidth = width > 1 ? static_cast<float>(width) * reader.GetUnitFactor() : 0.0f;
        m_lines.push_back(new flaColor(characterId, index, 0, flaColor::eLine, color, movieWidth));
    }
}
