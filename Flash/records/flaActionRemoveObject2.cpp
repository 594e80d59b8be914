#include "flaActionRemoveObject2.h"

#include "flaDump.h"

void flaActionRemoveObject2::DumpActionRecordInFile(flaDump& writer)
{
    writer.DataU16(28 * 64 + 2);
    writer.DataU16(static_cast<unsigned short>(m_depth));
}
