#include "flaActionShowFrame.h"

#include "flaDump.h"

void flaActionShowFrame::DumpActionRecordInFile(flaDump& writer)
{
    writer.DataU16(64);
}
