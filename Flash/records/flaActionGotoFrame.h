#pragma once
// GotoFrame: U16 frame index.

#include "flaActionRecord.h"

class flaActionGotoFrame : public flaActionRecord
{
public:
    explicit flaActionGotoFrame(int frameIndex = 0) : flaActionRecord(0x81), m_frameIndex(frameIndex) {}
    void SetFrameIndex(int frameIndex) { m_frameIndex = frameIndex; }
    void DumpExtraActionInfoInFile(flaDump& writer) override;

private:
    int m_frameIndex;
};
