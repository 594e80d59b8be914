#pragma once
// If: a jump by offset bytes from the end of this record when the top of the
// stack is true.

#include "flaActionRecord.h"

class flaActionBranchIfTrue : public flaActionRecord
{
public:
    explicit flaActionBranchIfTrue(int offset) : flaActionRecord(0x9D), m_offset(offset) {}
    void DumpActionRecordInFile(flaDump& writer) override;

private:
    int m_offset;
};
