#include "flaAction.h"

#include "flaDump.h"

void flaAction::AddActionRecord(flaActionRecord* record)
{
    if (record)
        m_records.emplace_back(record);
}

void flaDumpDoActionTag(flaDump& writer, flaActionRecordList const& records, bool withEnd)
{
    if (records.empty())
        return;
    const int start = writer.GetCurrentPosition();
    writer.DataU16(831);
    writer.DataU32(0);
    for (auto const& record : records)
        record->DumpActionRecordInFile(writer);
    if (withEnd)
        writer.DataU8(0);
    writer.WriteZeroToAlignBlock();
    writer.FixU32(start + 2, static_cast<unsigned long>(writer.GetCurrentPosition() - start - 6));
}

void flaAction::DumpDoActionTag(flaDump& writer)
{
    flaDumpDoActionTag(writer, m_records, true);
}
