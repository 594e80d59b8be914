#include "flaActionDeclareDictionary.h"

#include "flaDump.h"

void flaActionDeclareDictionary::DumpActionRecordInFile(flaDump& writer)
{
    if (m_entries.empty())
        return;
    flaActionRecord::DumpActionRecordInFile(writer);
}

void flaActionDeclareDictionary::DumpExtraActionInfoInFile(flaDump& writer)
{
    writer.DataU16(static_cast<unsigned short>(m_entries.size()));
    for (std::string const& entry : m_entries)
        writer.StringPrint(entry);
}
