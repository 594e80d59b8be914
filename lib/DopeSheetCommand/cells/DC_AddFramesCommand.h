#pragma once
// Inserts count empty frames at a frame in the column at the iterator's
// position and each following selected column. The reverse removes them.

#include "DC_IteratorCommand.h"
#include "DD_DropMode.h"

class DC_AddFramesCommand : public DC_IteratorCommand
{
public:
    // The flag is kept for the callers; the command does not use it.
    DC_AddFramesCommand(CAnimationSetObj* project, bool notify, unsigned int count, unsigned int frame,
                        const AS_CellIterator& iterator, bool flag, DD_DropMode options,
                        const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    unsigned int m_count;
    unsigned int m_frame;
    bool m_flag;
    DD_DropMode m_options;
};
