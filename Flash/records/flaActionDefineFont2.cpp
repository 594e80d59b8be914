#include "flaActionDefineFont2.h"

#include "flaDump.h"

void flaActionDefineFont2::SetName(char const* name)
{
    if (name)
        m_name = name;
}

void flaActionDefineFont2::DumpActionRecordInFile(flaDump& writer)
{
    const int start = writer.GetCurrentPosition();
    writer.DataU16(3135);
    writer.DataU32(0);
    writer.DataU16(m_id);
    const bool flags[8] = {m_hasLayout,   m_shiftJIS,  m_smallText, m_ansi,
                           m_wideOffsets, m_wideCodes, m_italic,    m_bold};
    for (bool flag : flags)
        writer.Bit(flag);
    writer.DataU8(m_language);
    // The length byte counts the NUL; a longer name is cut to fit it.
    const std::string name = m_name.substr(0, 254);
    writer.DataU8(static_cast<unsigned char>(name.size() + 1));
    writer.StringPrint(name);
    writer.DataU16(m_glyphCount);
    writer.DataU16(m_codeOffset);
    writer.FixU32(start + 2, static_cast<unsigned long>(writer.GetCurrentPosition() - start - 6));
}
