#pragma once
// A snapshot of the sequences of the media element at the iterator's
// position, taken when made: a caller that changes them directly builds one
// first and records it as the undo of its change. Executed, it puts them
// back and rebuilds the element's cells; the reverse is a fresh snapshot.
// On any other element it changes nothing and still gives a reverse.

#include "DC_IteratorCommand.h"

#include "AS_MediaSequence.h"

#include <vector>

class DC_MediaCommand : public DC_IteratorCommand
{
public:
    DC_MediaCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                    const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    std::vector<AS_MediaSequence> m_sequences;
};
