#pragma once
// Updates an element's drawings from the dragged elements of a library
// item they came from: which drawings an update would change, then the
// update of those the user confirmed, with the step that undoes it.

#include "UT_Command.h"

class AS_CellIterator;
class AS_DrawingLevelObj;
class CAnimationSetObj;
class CDopeSheetObj;
class DD_DragLevelDescriptorList;
class DD_DragLevelList;
class DD_DrawingUpdateInfoCol;
class DD_DropMode;

class DD_TemplateUpdateDragAdapter
{
public:
    // Neither list is owned.
    DD_TemplateUpdateDragAdapter(DD_DragLevelDescriptorList* descriptors, DD_DragLevelList* levels);

    // Adds the element's drawings that an update would replace or add.
    void QueryUpdateDrawings(const DD_DropMode& options, AS_DrawingLevelObj& element,
                             DD_DrawingUpdateInfoCol& infos) const;
    // Updates the drawings the list confirms; the step that undoes it, or
    // null when nothing changed.
    UT_Command* DropToLevel(CAnimationSetObj* project, CDopeSheetObj& scene, const AS_CellIterator& iterator,
                            const DD_DropMode& options, AS_DrawingLevelObj& element,
                            const DD_DrawingUpdateInfoCol& infos) const;

private:
    DD_DragLevelDescriptorList* m_descriptors;
    DD_DragLevelList* m_levels;
};
