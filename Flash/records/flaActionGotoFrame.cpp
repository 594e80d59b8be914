#include "flaActionGotoFrame.h"

#include "flaDump.h"

void flaActionGotoFrame::DumpExtraActionInfoInFile(flaDump& writer)
{
    writer.DataU16(static_cast<unsigned short>(m_frameIndex));
}
