/*
 * Writes the head and blocks of the exported sound stream, skipping whatever is inactive or empty.
 */
#include "flaStreamedSound.h"

#include "flaBuffer.h"
#include "flaDump.h"

void flaStreamedSound::DumpHeader(flaDump& writer) const
{
    if (m_samplesPerBlock == 0)
        return;
    // Head tag 45 with its fixed length of 4: two format bytes and the 16-bit sample count.
    writer.DataU16(2884);
    writer.DataU8(0);
    writer.UBits(1, 4); // ADPCM
    writer.UBits(2, 2); // 22 kHz
    writer.Bit(true);   // 16-bit
    writer.Bit(true);   // stereo
    writer.DataU16(m_samplesPerBlock);
}

void flaStreamedSound::DumpBlock(flaDump& writer, flaBuffer const& block) const
{
    if (block.GetSize() == 0)
        return;
    writer.DataU16(1279);
    writer.DataU32(block.GetSize());
    writer.ChunkDump(block.GetData(), block.GetSize());
}
