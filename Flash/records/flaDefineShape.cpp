/*
 * Builds a simple shape from styles and edges that the caller fills in through returned pointers,
 * then writes it as one tag. Styles, edges and flags have to be complete before
 * DumpActionRecordInFile, which reads them in a single pass. Pixel values turn into twips only at
 * that point.
 */
#include "flaDefineShape.h"

#include "flaDump.h"
#include "flaRecordFields.h"

#include <algorithm>
#include <cstdlib>

void flaFillStyle::SetColor(unsigned char red, unsigned char green, unsigned char blue)
{
    r = red;
    g = green;
    b = blue;
}

void flaLineStyle::SetColor(unsigned char red, unsigned char green, unsigned char blue)
{
    r = red;
    g = green;
    b = blue;
}

void flaLine::SetPoint(float dx, float dy)
{
    x = dx;
    y = dy;
}

void flaDefineShape::SetMovePoint(float x, float y)
{
    m_moveX = x;
    m_moveY = y;
}

flaFillStyle* flaDefineShape::AddFillStyle(int type)
{
    m_fills.push_back(std::make_unique<flaFillStyle>(type));
    return m_fills.back().get();
}

flaLineStyle* flaDefineShape::AddLineStyle()
{
    m_lines.push_back(std::make_unique<flaLineStyle>());
    return m_lines.back().get();
}

flaLine* flaDefineShape::AddLine()
{
    m_edges.push_back(std::make_unique<flaLine>());
    return m_edges.back().get();
}

namespace {

// Converts at 20 twips per pixel and drops the fraction: 10.03 gives 200. The clamp to 30 bits is
// applied to the double, as casting an out-of-range value to long is undefined.
long ShapeTwips(float pixels)
{
    return static_cast<long>(std::clamp(double(pixels) * 20.0, -1073741823.0, 1073741823.0));
}

// One width serves both coordinates, so the larger magnitude decides it; the extra 1 is the sign
// bit.
int PairBits(long x, long y)
{
    return 1 + std::max(flaDump::GetBitNumber(static_cast<int>(std::labs(x))),
                        flaDump::GetBitNumber(static_cast<int>(std::labs(y))));
}

} // namespace

void flaDefineShape::DumpActionRecordInFile(flaDump& writer)
{
    const int start = writer.GetCurrentPosition();
    // Tag code 2 with 63 in the low six bits, which announces a 32-bit length: 2 * 64 + 63 = 191.
    // The length is patched in at the end.
    writer.DataU16(191);
    writer.DataU32(0);
    writer.DataU16(static_cast<unsigned short>(m_id));
    flaWritePixelRect(writer, m_bounds);
    writer.DataU8(static_cast<unsigned char>(m_fills.size()));
    for (auto const& fill : m_fills) {
        writer.DataU8(static_cast<unsigned char>(fill->type));
        writer.DataU8(fill->r);
        writer.DataU8(fill->g);
        writer.DataU8(fill->b);
    }
    writer.DataU8(static_cast<unsigned char>(m_lines.size()));
    for (auto const& line : m_lines) {
        writer.DataU16(static_cast<unsigned short>(line->width * 20));
        writer.DataU8(line->r);
        writer.DataU8(line->g);
        writer.DataU8(line->b);
    }
    const int fillBits = m_fills.empty() ? 0 : flaDump::GetBitNumber(static_cast<int>(m_fills.size()));
    const int lineBits = m_lines.empty() ? 0 : flaDump::GetBitNumber(static_cast<int>(m_lines.size()));
    writer.UBits(static_cast<unsigned long>(fillBits), 4);
    writer.UBits(static_cast<unsigned long>(lineBits), 4);

    writer.Bit(false);
    // Flags go from new styles down to move; the fields below follow in the opposite order, move
    // first.
    const bool flags[5] = {m_newStyles, m_lineStyle, m_fillStyle1, m_fillStyle0, m_move};
    for (bool flag : flags)
        writer.Bit(flag);
    if (m_move) {
        const long x = ShapeTwips(m_moveX);
        const long y = ShapeTwips(m_moveY);
        const int bits = PairBits(x, y);
        writer.UBits(static_cast<unsigned long>(bits), 5);
        writer.SBits(x, bits);
        writer.SBits(y, bits);
    }
    // Style indices count from 1, so the list size selects the style added last.
    if (m_fillStyle1)
        writer.UBits(m_fills.size(), fillBits);
    if (m_lineStyle)
        writer.UBits(m_lines.size(), lineBits);
    for (auto const& edge : m_edges)
        flaWriteStraightEdge(writer, ShapeTwips(edge->x), ShapeTwips(edge->y), edge->general, edge->vertical);
    // Six zero bits form the end record.
    writer.UBits(0, 6);
    writer.WriteZeroToAlignBlock();
    writer.FixU32(start + 2, static_cast<unsigned long>(writer.GetCurrentPosition() - start - 6));
}
