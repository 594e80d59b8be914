#pragma once
// DefineSprite built by hand: a movie clip of tag records. Nothing is
// written when it holds none.

#include "flaActionRecord.h"

class flaDefineMovieClip : public flaActionRecord
{
public:
    flaDefineMovieClip() : flaActionRecord(39) {}
    void SetId(int id) { m_id = static_cast<unsigned short>(id); }
    void SetFrameCount(int count) { m_frameCount = static_cast<unsigned short>(count); }
    // Takes ownership.
    void AddActionRecord(flaActionRecord* record);
    void DumpActionRecordInFile(flaDump& writer) override;

private:
    unsigned short m_id = 0;
    unsigned short m_frameCount = 0;
    flaActionRecordList m_records;
};
