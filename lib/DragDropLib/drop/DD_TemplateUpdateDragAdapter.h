#pragma once
// Updates an element's drawings from the dragged elements of a library
// item they came from: which drawings an update would change, then the
// update of those the user confirmed, with the step that undoes it. Only
// dragged elements of the target's kind take part; cells are never
// rewritten.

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

    // Adds the element's drawings that an update would replace or add; false
    // when a damaged payload stopped it (the entries found so far stay).
    bool QueryUpdateDrawings(const DD_DropMode& options, AS_DrawingLevelObj& element,
                             DD_DrawingUpdateInfoCol& infos) const;
    // Updates the drawings the list confirms; the step that undoes it, or
    // null when nothing changed. A damaged payload ends the update where it
    // stands: the step then undoes what was already replaced.
    UT_Command* DropToLevel(CAnimationSetObj* project, CDopeSheetObj& scene, const AS_CellIterator& iterator,
                            const DD_DropMode& options, AS_DrawingLevelObj& element,
                            const DD_DrawingUpdateInfoCol& infos) const;
    // The same without the user's authorisations: the dragged drawings
    // replace those of the same names.
    UT_Command* DropToLevel(CAnimationSetObj* project, CDopeSheetObj& scene, const AS_CellIterator& iterator,
                            const DD_DropMode& options, AS_DrawingLevelObj& element) const;

private:
    UT_Command* DropToLevelInt(CAnimationSetObj* project, CDopeSheetObj& scene,
                               const AS_CellIterator& iterator, const DD_DropMode& options,
                               AS_DrawingLevelObj& element, const DD_DrawingUpdateInfoCol* infos) const;

    DD_DragLevelDescriptorList* m_descriptors;
    DD_DragLevelList* m_levels;
};
