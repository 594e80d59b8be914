/*
 * Supplies the tag record with code 1 that closes a frame.
 */
#pragma once
// ShowFrame tag.

#include "flaActionRecord.h"

class flaActionShowFrame : public flaActionRecord
{
public:
    flaActionShowFrame() : flaActionRecord(1) {}
    void DumpActionRecordInFile(flaDump& writer) override;
};
