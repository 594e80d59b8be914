#include "flaActionBranchIfTrue.h"

#include "flaDump.h"

void flaActionBranchIfTrue::DumpActionRecordInFile(flaDump& writer)
{
    writer.DataU8(0x9D);
    writer.DataU16(2);
    writer.DataU16(static_cast<unsigned short>(static_cast<short>(m_offset)));
}
