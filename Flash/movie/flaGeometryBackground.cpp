/*
 * Writes one square, reaching a unit each way from the origin, as a DefineShape3 tag. The length
 * is written as zero and patched at the end, because the size of the bit-packed body is known only
 * then.
 */
#include "flaGeometryBackground.h"

#include "flaDump.h"
#include "flaRecordFields.h"

#include <algorithm>
#include <cstdlib>

void flaGeometryBackground::DumpCharacterInFile(flaDump& writer) const
{
    // One movie unit in twips; the square spans two of them each way.
    const long unit = static_cast<long>(std::min(20.0 * writer.GetScale(), 1073741823.0 / 2));
    const int start = writer.GetCurrentPosition();
    // The low six bits, 63, announce a 32-bit length after the tag word.
    writer.DataU16(32 * 64 + 63);
    writer.DataU32(0);
    writer.DataU16(static_cast<unsigned short>(GetId()));
    // The extra bit holds the sign, so -unit and unit fit the same width.
    const int boundBits = flaDump::GetBitNumber(static_cast<int>(unit)) + 1;
    writer.UBits(static_cast<unsigned long>(boundBits), 5);
    writer.SBits(-unit, boundBits);
    writer.SBits(unit, boundBits);
    writer.SBits(-unit, boundBits);
    writer.SBits(unit, boundBits);
    // Fills: one transparent black; lines: none.
    writer.DataU8(1);
    writer.DataU8(0x00);
    for (int i = 0; i < 4; ++i)
        writer.DataU8(0);
    writer.DataU8(0);
    writer.UBits(1, 4);
    writer.UBits(1, 4);
    // Move to (-1, 1) with the fill as fill style 0, then the outline.
    writer.UBits(0, 2);
    writer.Bit(false);
    writer.Bit(false);
    writer.Bit(true);
    writer.Bit(true);
    writer.UBits(static_cast<unsigned long>(boundBits), 5);
    writer.SBits(-unit, boundBits);
    writer.SBits(unit, boundBits);
    writer.UBits(1, 1);
    flaWriteStraightEdge(writer, 0, -2 * unit, false, true);
    flaWriteStraightEdge(writer, 2 * unit, 0, false, false);
    flaWriteStraightEdge(writer, 0, 2 * unit, false, true);
    writer.UBits(0, 6);
    writer.WriteZeroToAlignBlock();
    // The length leaves out the six header bytes, two of tag word and four of length: an end 46
    // bytes past start gives 40.
    writer.FixU32(start + 2, static_cast<unsigned long>(writer.GetCurrentPosition() - start - 6));
}
