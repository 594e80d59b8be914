#pragma once
// A level whose cells name drawings: cells are read and set by name or by
// drawing id, drawings are made and found by name, and exposures (runs of
// cells showing one drawing) are measured and re-timed.

#include "AS_CellLevelInterface.h"
#include "AS_LevelIds.h"
#include "AS_MediaName.h"
#include "UT_String.h"

#include <vector>

class AS_NamedCellLevelInterface : public AS_CellLevelInterface
{
public:
    // Appends the names this level offers (its name and its drawings' names).
    virtual void GetNameCol(std::vector<AS_MediaName>& names) = 0;
    // The count cells from frame show the index-th drawing name of names.
    virtual void SetCellName(const AS_MediaName& names, int index, unsigned int frame,
                             unsigned int count) = 0;
    virtual void GetCellName(unsigned int frame, AS_MediaName& name) = 0;
    virtual bool CanCreateDrawing() = 0;
    // The new drawing's id, or -1 when the level makes no drawings.
    virtual DopeSheetDrawingId CreateDrawing() = 0;
    virtual DopeSheetDrawingId CreateDrawing(const UT_String& name) = 0;
    // The id of the drawing with that name, or -1.
    virtual DopeSheetDrawingId FindDrawing(const UT_String& name) = 0;
    virtual void SetCellDrawingId(DopeSheetDrawingId id, unsigned int frame) = 0;
    virtual void SetCellDrawingId(DopeSheetDrawingId id, unsigned int frame, unsigned int count) = 0;
    // Gives every exposure that begins in the count frames from frame the
    // length; first and end bound the cells handled (-1 when none).
    virtual void SetTiming(unsigned int frame, int count, int length, int& first, int& end) = 0;
    // The length of the exposure at frame; frame moves to its first cell.
    virtual int GetCurrentExposure(int& frame) = 0;
    // The lengths of the exposures from first to last; answers the frame after them.
    virtual int GetRangeTiming(const int& first, const int& last, std::vector<int>& lengths) = 0;
};
