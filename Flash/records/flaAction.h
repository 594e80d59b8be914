#pragma once
// A frame's list of action records, written as one DoAction tag ending with
// the end-of-actions byte; nothing when empty.

#include "flaActionRecord.h"

// A DoAction tag of the records, with the end-of-actions byte when
// withEnd; nothing for no record.
void flaDumpDoActionTag(flaDump& writer, flaActionRecordList const& records, bool withEnd);

class flaAction
{
public:
    // Takes ownership.
    void AddActionRecord(flaActionRecord* record);
    bool IsEmpty() const { return m_records.empty(); }
    void DumpDoActionTag(flaDump& writer);

private:
    flaActionRecordList m_records;
};
