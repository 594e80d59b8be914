#include "flaActionSetBackgroundColor.h"

#include "flaDump.h"

void flaActionSetBackgroundColor::SetColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    m_rgba[0] = r;
    m_rgba[1] = g;
    m_rgba[2] = b;
    m_rgba[3] = a;
}

void flaActionSetBackgroundColor::DumpActionRecordInFile(flaDump& writer)
{
    writer.DataU16(9 * 64 + 3);
    writer.DataU8(m_rgba[0]);
    writer.DataU8(m_rgba[1]);
    writer.DataU8(m_rgba[2]);
}
