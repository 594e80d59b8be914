#pragma once
// Extends the last exposure of each of several elements up to a frame the
// user chooses (pegs are passed over; a peg covering the current frame, or
// the first element with a drawing there, is what the question is about).
// It may ask, so its callers run Execute themselves and record what comes
// back with AddUndo: a cancelled question or nothing extended gives none.
// The reverse holds the reverses of the elements' extensions.

#include "AS_CellIterator.h"
#include "UT_Command.h"

#include <memory>
#include <vector>

class CAnimationSetObj;

class DC_ExtendLevels : public UT_Command
{
public:
    DC_ExtendLevels(CAnimationSetObj* project, const AS_COVisIdxCol& columns,
                    const AS_CellIterator& iterator);
    ~DC_ExtendLevels() override;

    UT_Command* Execute() override;
    unsigned int GetSize() override;

    bool IsEmpty() const { return m_commands.empty(); }
    // Takes it; a null is ignored.
    void Add(UT_Command* command);

private:
    // The frame to extend to, from the current one: false when cancelled.
    bool getNewExposure(int& frame) const;
    // One element's extension up to the frame: its reverse, or none.
    UT_Command* ExtendExposure(AS_COVisIdx column, int frame) const;

    std::vector<std::unique_ptr<UT_Command>> m_commands;
    AS_COVisIdxCol m_columns;
    CAnimationSetObj* m_project;
    AS_CellIterator m_iterator;
};
