#include "flaSound.h"

#include "flaDump.h"

unsigned int flaSound::RateCode(unsigned int rate)
{
    if (rate <= 8250)
        return 0;
    if (rate <= 16537)
        return 1;
    if (rate <= 33075)
        return 2;
    return 3;
}

void flaSound::DumpSoundInFile(flaDump& writer)
{
    if (m_written)
        return;
    m_written = true;
    writer.SetCostCode(m_costCode);
    const int start = writer.GetCurrentPosition();
    writer.DataU16(959);
    writer.DataU32(0);
    writer.DataU16(static_cast<unsigned short>(m_id));
    writer.UBits(static_cast<unsigned long>(m_format), 4);
    writer.UBits(RateCode(m_sampleRate), 2);
    writer.Bit(m_sampleSize != 8);
    writer.UBits(m_channels > 0 ? m_channels - 1u : 0u, 1);
    writer.DataU32(m_sampleCount);
    if (m_format == eMP3)
        writer.DataU16(0);
    writer.ChunkDump(m_data.GetData(), m_data.GetSize());
    writer.FixU32(start + 2, static_cast<unsigned long>(writer.GetCurrentPosition() - start - 6));
    writer.SetCostCode(0);
}
