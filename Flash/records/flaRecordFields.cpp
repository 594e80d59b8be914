/*
 * Writes the bit-packed rectangles and straight edges that shape records share. flaWritePixelRect
 * converts its box to twips, hands the four edges to flaWriteTwipsRect and pads the result.
 * flaWriteStraightEdge works apart from these and calls itself for the pieces of a long edge.
 */
#include "flaRecordFields.h"

#include "flaBoundingBox.h"
#include "flaDump.h"

#include <algorithm>
#include <cstdlib>

namespace {

long PixelsToTwips(double pixels)
{
    return static_cast<long>(std::clamp(pixels * 20.0, -1073741823.0, 1073741823.0));
}

} // namespace

void flaWriteTwipsRect(flaDump& writer, long const (&edges)[4])
{
    int bits = 0;
    for (long edge : edges)
        bits = std::max(bits, flaDump::GetBitNumber(static_cast<int>(std::labs(edge))));
    // Room for the sign bit. The clamp in PixelsToTwips keeps a converted box at 31 bits, which
    // the 5-bit count can hold.
    ++bits;
    writer.UBits(static_cast<unsigned long>(bits), 5);
    for (long edge : edges)
        writer.SBits(edge, bits);
}

void flaWritePixelRect(flaDump& writer, flaBoundingBox const& box)
{
    const long edges[4] = {PixelsToTwips(box.xMin), PixelsToTwips(box.xMax), PixelsToTwips(box.yMin),
                           PixelsToTwips(box.yMax)};
    flaWriteTwipsRect(writer, edges);
    writer.WriteZeroToAlignBlock();
}

void flaWriteStraightEdge(flaDump& writer, long dx, long dy, bool general, bool vertical)
{
    constexpr long kLongestEdge = 65535;
    const long longest = std::max(std::labs(dx), std::labs(dy));
    if (longest > kLongestEdge) {
        // Rounds up: dx = 100000 gives (100000 + 65534) / 65535 = 2 pieces, ending at 50000 and
        // 100000. Measuring each end from the whole edge makes the rounded pieces add up to it.
        const long pieces = (longest + kLongestEdge - 1) / kLongestEdge;
        long doneX = 0;
        long doneY = 0;
        for (long i = 1; i <= pieces; ++i) {
            const long x = dx * i / pieces;
            const long y = dy * i / pieces;
            flaWriteStraightEdge(writer, x - doneX, y - doneY, general, vertical);
            doneX = x;
            doneY = y;
        }
        return;
    }
    const int bits = 1 + std::max(flaDump::GetBitNumber(static_cast<int>(std::labs(dx))),
                                  flaDump::GetBitNumber(static_cast<int>(std::labs(dy))));
    writer.Bit(true);
    writer.Bit(true);
    // The field stores the width less 2, so 17 bits is written as 15.
    writer.UBits(static_cast<unsigned long>(bits - 2), 4);
    writer.Bit(general);
    if (general) {
        writer.SBits(dx, bits);
        writer.SBits(dy, bits);
        return;
    }
    writer.Bit(vertical);
    writer.SBits(vertical ? dy : dx, bits);
}
