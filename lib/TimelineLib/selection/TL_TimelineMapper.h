#pragma once
// Frames to the timeline's drawn cells and back, for a number of frames per
// cell; divisions truncate toward zero.

#include "TL_IndexMapper.h"

class TL_TimelineMapper : public TL_IndexMapper
{
public:
    int GetMappedIndex(int frame) const override;
    int GetMappedIndexCeil(int frame) const override;
    int GetReverseMappedIndex(int cell) const override;
    int GetMappedFrame(int cell) const override;
    void SetFramesPerCell(int n);
    int GetFramesPerCell() const { return m_framesPerCell; }

private:
    int m_framesPerCell = 1;
};
