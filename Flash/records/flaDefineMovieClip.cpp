/*
 * Collects owned tag records and writes them, in the order added, as one sprite tag.
 */
#include "flaDefineMovieClip.h"

#include "flaDump.h"

void flaDefineMovieClip::AddActionRecord(flaActionRecord* record)
{
    if (record)
        m_records.emplace_back(record);
}

void flaDefineMovieClip::DumpActionRecordInFile(flaDump& writer)
{
    if (m_records.empty())
        return;
    const int start = writer.GetCurrentPosition();
    writer.DataU16(2559);
    writer.DataU32(0);
    writer.DataU16(m_id);
    writer.DataU16(m_frameCount);
    for (auto const& record : m_records)
        record->DumpActionRecordInFile(writer);
    writer.DataU16(0);
    // The length field sits after the 2-byte header; those 2 bytes and its own 4 are not counted.
    writer.FixU32(start + 2, static_cast<unsigned long>(writer.GetCurrentPosition() - start - 6));
}
