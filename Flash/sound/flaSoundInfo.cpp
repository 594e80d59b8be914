/*
 * Holds the optional parts of a StartSound and converts them to and from the tag body. Each part
 * has a presence flag that its setter or Read turns on, and DumpSoundStartInFile uses the flags
 * for the length, the flag byte and the fields, so these three must agree.
 */
#include "flaSoundInfo.h"

#include "flaDump.h"
#include "flaRead.h"

void flaSoundInfo::SetInPoint(unsigned int samples)
{
    m_inPoint = samples;
    m_hasInPoint = true;
}

void flaSoundInfo::SetOutPoint(unsigned int samples)
{
    m_outPoint = samples;
    m_hasOutPoint = true;
}

void flaSoundInfo::SetLoopCount(unsigned int count)
{
    // The tag field is 16 bits wide, so only the low 16 bits are kept.
    m_loopCount = static_cast<unsigned short>(count);
    m_hasLoops = true;
}

void flaSoundInfo::SetEnvelope(EnvelopePoint const* begin, EnvelopePoint const* end)
{
    m_hasEnvelope = true;
    // Replaces any earlier envelope; an empty range still counts as present and is written as a
    // zero point count.
    m_envelopeCount = 0;
    for (EnvelopePoint const* p = begin; p != end && m_envelopeCount < kMaxEnvelopePoints; ++p)
        m_envelope[m_envelopeCount++] = *p;
}

void flaSoundInfo::DumpSoundStartInFile(flaDump& writer) const
{
    // Sound id and flag byte take 3 bytes. In, out and loops raise that to 13, still a short
    // header; eight envelope points alone give 3 + 1 + 64 = 68 and need the long one.
    unsigned long length = 3;
    if (m_hasInPoint)
        length += 4;
    if (m_hasOutPoint)
        length += 4;
    if (m_hasLoops)
        length += 2;
    if (m_hasEnvelope)
        length += 1 + 8ul * m_envelopeCount;
    // A length field of 63 announces a 32-bit length, so 62 is the most a short header can state.
    if (length <= 62) {
        writer.DataU16(static_cast<unsigned short>(960 + length));
    } else {
        writer.DataU16(1023);
        writer.DataU32(length);
    }
    writer.DataU16(static_cast<unsigned short>(m_soundId));
    writer.UBits(m_syncFlags, 4);
    writer.Bit(m_hasEnvelope);
    writer.Bit(m_hasLoops);
    writer.Bit(m_hasOutPoint);
    writer.Bit(m_hasInPoint);
    if (m_hasInPoint)
        writer.DataU32(m_inPoint);
    if (m_hasOutPoint)
        writer.DataU32(m_outPoint);
    if (m_hasLoops)
        writer.DataU16(m_loopCount);
    if (m_hasEnvelope) {
        writer.DataU8(m_envelopeCount);
        for (unsigned int i = 0; i < m_envelopeCount; ++i) {
            writer.DataU32(m_envelope[i].position);
            writer.DataU16(m_envelope[i].left);
            writer.DataU16(m_envelope[i].right);
        }
    }
}

void flaSoundInfo::Read(flaRead& reader)
{
    m_soundId = reader.GetWord();
    const unsigned char flags = reader.GetByte();
    // Mirrors the bit order of the writer: 0x25 means sync flags 2, with loops and an in point.
    m_syncFlags = flags >> 4;
    m_hasEnvelope = (flags & 8) != 0;
    m_hasLoops = (flags & 4) != 0;
    m_hasOutPoint = (flags & 2) != 0;
    m_hasInPoint = (flags & 1) != 0;
    if (m_hasInPoint)
        m_inPoint = reader.GetDWord();
    if (m_hasOutPoint)
        m_outPoint = reader.GetDWord();
    if (m_hasLoops)
        m_loopCount = reader.GetWord();
    m_envelopeCount = 0;
    if (m_hasEnvelope) {
        const unsigned count = reader.GetByte();
        for (unsigned i = 0; i < count; ++i) {
            EnvelopePoint point;
            point.position = reader.GetDWord();
            point.left = reader.GetWord();
            point.right = reader.GetWord();
            // Points past the eighth are read and dropped.
            if (m_envelopeCount < kMaxEnvelopePoints)
                m_envelope[m_envelopeCount++] = point;
        }
    }
}
