#include "flaActionPlaceObject2.h"

#include "flaDump.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

int flaActionPlaceObject2::TranslateBits() const
{
    return 1 + std::max(flaDump::GetBitNumber(std::abs(m_transform.x * 20)),
                        flaDump::GetBitNumber(std::abs(m_transform.y * 20)));
}

int flaActionPlaceObject2::CalculateSize() const
{
    int bits = 24;
    if (m_hasCharacter)
        bits += 16;
    if (m_hasMatrix)
        bits += 7 + (m_transform.hasTranslate ? 2 * TranslateBits() : 1);
    if (m_hasName && m_name)
        bits += 8 * (static_cast<int>(std::strlen(m_name)) + 1);
    return bits / 8 + (bits % 8 ? 1 : 0);
}

void flaActionPlaceObject2::DumpActionRecordInFile(flaDump& writer)
{
    const int length = CalculateSize();
    if (length >= 63) {
        writer.DataU16(26 * 64 + 63);
        writer.DataU32(static_cast<unsigned long>(length));
    } else {
        writer.DataU16(static_cast<unsigned short>(26 * 64 + length));
    }
    const bool hasName = m_hasName && m_name;
    const bool flags[8] = {m_hasClipActions,    m_hasClipDepth, hasName,        m_hasRatio,
                           m_hasColorTransform, m_hasMatrix,    m_hasCharacter, m_move};
    for (bool flag : flags)
        writer.Bit(flag);
    writer.DataU16(m_depth);
    if (m_hasCharacter)
        writer.DataU16(m_id);
    if (m_hasMatrix) {
        writer.Bit(false);
        writer.Bit(false);
        if (m_transform.hasTranslate) {
            const int bits = TranslateBits();
            writer.UBits(static_cast<unsigned long>(bits), 5);
            writer.SBits(m_transform.x * 20, bits);
            writer.SBits(m_transform.y * 20, bits);
        } else {
            writer.UBits(0, 5);
            writer.Bit(false);
        }
    }
    if (hasName)
        writer.StringPrint(m_name);
    writer.WriteZeroToAlignBlock();
}
