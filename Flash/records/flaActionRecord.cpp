#include "flaActionRecord.h"

#include "flaDump.h"

flaActionRecord::~flaActionRecord() = default;

void flaActionRecord::DumpActionRecordInFile(flaDump& writer)
{
    writer.DataU8(static_cast<unsigned char>(m_code));
    if (m_code < 0x80)
        return;
    const int lengthPosition = writer.GetCurrentPosition();
    writer.DataU16(0);
    DumpExtraActionInfoInFile(writer);
    writer.WriteZeroToAlignBlock();
    writer.FixU16(lengthPosition,
                  static_cast<unsigned long>(writer.GetCurrentPosition() - lengthPosition - 2));
}
