#pragma once
// RemoveObject2 tag: the depth to clear.

#include "flaActionRecord.h"

class flaActionRemoveObject2 : public flaActionRecord
{
public:
    explicit flaActionRemoveObject2(int depth) : flaActionRecord(28), m_depth(depth) {}
    void DumpActionRecordInFile(flaDump& writer) override;

private:
    int m_depth;
};
