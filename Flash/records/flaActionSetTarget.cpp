#include "flaActionSetTarget.h"

#include "flaDump.h"

void flaActionSetTarget::DumpExtraActionInfoInFile(flaDump& writer)
{
    writer.StringPrint(m_name);
}
