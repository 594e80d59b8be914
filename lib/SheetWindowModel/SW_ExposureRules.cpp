/*
 * Answers each question from the cells as they are at that moment. Apart from the cycle, every
 * answer starts from NamedCellElement, whose null means no.
 */
#include "SW_ExposureRules.h"

#include "AS_CellIterator.h"
#include "AS_DopeSheetLevelObj.h"

namespace {

// The current element when its cells are named cells, else null.
AS_DopeSheetLevelObj* NamedCellElement(const AS_CellIterator& cells)
{
    return cells.GetNamedCellLevel() ? cells.GetCurrentLevelPtr() : nullptr;
}

} // namespace

bool SW_ExposureRules::CanCreateCycle() const
{
    return m_cells.GetNamedCellLevel() != nullptr;
}

bool SW_ExposureRules::CanEditExposure() const
{
    AS_DopeSheetLevelObj* level = NamedCellElement(m_cells);
    return level && !level->IsEmpty(m_cells.GetTopFrame(), m_cells.GetBottomFrame());
}

bool SW_ExposureRules::CanInsertBlankFrame() const
{
    AS_DopeSheetLevelObj* level = NamedCellElement(m_cells);
    const long top = m_cells.GetTopFrame();
    // Both ends count: with frames 3 to 8, a blank can be inserted at 3 and at 8 but not at 9.
    return level && m_cells.IsOneCellSelection() && level->FirstFrame() <= top && top <= level->LastFrame();
}

bool SW_ExposureRules::CanRemoveBlankFrame() const
{
    AS_DopeSheetLevelObj* level = NamedCellElement(m_cells);
    const long top = m_cells.GetTopFrame();
    // Unlike inserting, this has no check against the element's first and last frame.
    return level && m_cells.IsOneCellSelection() && level->IsEmpty(top, top);
}
