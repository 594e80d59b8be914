#pragma once
// Gives one drawing of an element a new name suffix. The reverse gives the
// old one back; nothing happens when scene, element or drawing is missing.

#include "AS_LevelIds.h"
#include "DC_IteratorCommand.h"
#include "UT_String.h"

class DC_RenameDrawingCommand : public DC_IteratorCommand
{
public:
    DC_RenameDrawingCommand(CAnimationSetObj* project, bool notify, AS_DopeSheetId scene,
                            DopeSheetLevelId element, DopeSheetDrawingId drawing, const UT_String& suffix,
                            const AS_CellIterator& iterator, const AS_DopeSheetId& context);

    UT_Command* Execute() override;

private:
    UT_String m_suffix;
    DopeSheetDrawingId m_drawing;
    DopeSheetLevelId m_element;
    AS_DopeSheetId m_drawingScene;
};
