#pragma once
// Renames an element, and sets the note of an element or of one cell. Each
// reverse gives the old text back. An element id that names no element of
// the command's scene, or a name another element of it holds (the two
// would write one drawing file), changes nothing and gives no reverse.

#include "DC_IteratorCommand.h"

#include "UT_String.h"

class DC_RenameLevelCommand : public DC_Command
{
public:
    DC_RenameLevelCommand(CAnimationSetObj* project, bool notify, const DopeSheetLevelId& id,
                          const UT_String& name, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    DopeSheetLevelId m_id;
    UT_String m_name;
};

// Always announced (kind 12).
class DC_ModifyElementNoteCommand : public DC_Command
{
public:
    DC_ModifyElementNoteCommand(CAnimationSetObj* project, const UT_String& note, DopeSheetLevelId id,
                                const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    UT_String m_note;
    DopeSheetLevelId m_id;
};

// The note of the cell at the iterator's current frame of a drawing element;
// other elements keep none. Always announced (kind 27), and the program's
// selection takes the iterator's.
class DC_ModifyCellNoteCommand : public DC_IteratorCommand
{
public:
    DC_ModifyCellNoteCommand(CAnimationSetObj* project, const UT_String& note,
                             const AS_CellIterator& iterator, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    UT_String m_note;
};
