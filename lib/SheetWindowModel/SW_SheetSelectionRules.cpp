/*
 * Answers the sheet's questions by reading the selection afresh each time, storing nothing. Some
 * answers concern only the current element, found by its type or by a cast; others walk all
 * selected elements with a temporary AS_DopeSheetCellIterator, so the program's own selection is
 * not moved. A missing element, scene or order gives false, zero or an empty name, except in the
 * walks, where having nothing to object to counts as true.
 */
#include "SW_SheetSelectionRules.h"

#include "AS_BaseLevelElement.h"
#include "AS_CellIterator.h"
#include "AS_DopeSheetCellIterator.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DrawingLevelObj.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "CDopeSheetObj.h"
#include "DC_ElementCellCommands.h"

#include <algorithm>

namespace {

constexpr AS_COVisIdx::eVisGroup kColumns = AS_COVisIdx::eDopeSheet;

// Whether the test holds for every element of the selection over the
// selected frames; true for an empty selection.
bool EverySelectedElement(const AS_CellIterator& selection, bool (AS_DopeSheetLevelObj::*test)(long, long))
{
    AS_DopeSheetCellIterator cells(selection);
    if (cells.IsEmptySelection() || !cells.TopLeft())
        return true;
    const int top = cells.GetTopLeft().frame;
    const int bottom = cells.GetBottomRight().frame;
    do {
        AS_DopeSheetLevelObj* level = cells.GetCurrentLevelPtr();
        // A column without an element is skipped and does not make the answer false.
        if (level && !(level->*test)(top, bottom))
            return false;
    } while (cells.NextLevel());
    return true;
}

bool CurrentIs(const AS_CellIterator& selection, AS_DopeSheetLevelType type)
{
    const AS_DopeSheetLevelObj* level = selection.GetCurrentLevelPtr();
    return level && level->GetLevelType() == type;
}

const AS_SoundLevel* CurrentSound(const AS_CellIterator& selection)
{
    // The cast gives null both for another kind of element and for no element, so callers need
    // only one check.
    return dynamic_cast<const AS_SoundLevel*>(selection.GetCurrentLevelPtr());
}

} // namespace

bool SW_SheetSelectionRules::SelectionWithCells() const
{
    return AS_DopeSheetCellIterator(m_selection).SelectionWithCells();
}

bool SW_SheetSelectionRules::OnlyOneCellSelected() const
{
    return m_selection.IsOneCellSelection();
}

int SW_SheetSelectionRules::GetVisibleNumber() const
{
    const AS_SPCompositionOrder* order = m_selection.GetSPCompositionOrder();
    return order ? order->GetVisibleSize(kColumns) : 0;
}

int SW_SheetSelectionRules::GetNumberOfElements() const
{
    const AS_SPCompositionOrder* order = m_selection.GetSPCompositionOrder();
    return order ? order->GetSize() : 0;
}

bool SW_SheetSelectionRules::IsLastElement() const
{
    const int visible = GetVisibleNumber();
    // Indexes start at 0, so with five columns the last is 4. The test for visible > 0 keeps an
    // index of -1 from matching when no column is shown.
    return visible > 0 && m_selection.GetCurrentLevelIdx(kColumns).index == visible - 1;
}

bool SW_SheetSelectionRules::CanDeleteCurrentElement() const
{
    const CDopeSheetObj* scene = m_selection.GetDopeSheet();
    const AS_DopeSheetLevelObj* level = m_selection.GetCurrentLevelPtr();
    return scene && level && scene->CanDeleteLevelList({level->GetLevelId()});
}

bool SW_SheetSelectionRules::CanClone() const
{
    return DC_ElementCellCommands::CanClone(m_selection);
}

bool SW_SheetSelectionRules::SelectionIsEditable() const
{
    return EverySelectedElement(m_selection, &AS_DopeSheetLevelObj::IsEditable);
}

bool SW_SheetSelectionRules::IsEmpty() const
{
    return EverySelectedElement(m_selection, &AS_DopeSheetLevelObj::IsEmpty);
}

bool SW_SheetSelectionRules::CheckLockSelection(bool& locked) const
{
    locked = false;
    AS_DopeSheetCellIterator cells(m_selection);
    if (cells.IsEmptySelection() || !cells.TopLeft())
        return true;
    // Frames are cast to unsigned below, so a negative start must be raised first: a selection
    // from -2 to 3 is read from 0 to 3.
    const int top = std::max(0, cells.GetTopLeft().frame);
    const int bottom = cells.GetBottomRight().frame;
    bool first = true;
    do {
        const auto* level = dynamic_cast<const AS_DrawingLevelObj*>(cells.GetCurrentLevelPtr());
        // An element that is not a drawing element gives a null level, which ends this loop at
        // once and leaves the result as it was.
        for (int frame = top; level && frame <= bottom; ++frame) {
            const AS_DopeSheetDrawingObj* drawing = level->GetDrawing(static_cast<unsigned>(frame));
            if (!drawing)
                continue;
            // The first drawing found sets the lock that all later ones are compared with, across
            // elements as well as frames. Cells without a drawing have no say.
            if (first) {
                locked = drawing->IsDrawingLocked();
                first = false;
            } else if (drawing->IsDrawingLocked() != locked) {
                // The caller still gets the first drawing's lock in locked, though the selection
                // is mixed.
                return false;
            }
        }
    } while (cells.NextLevel());
    return true;
}

bool SW_SheetSelectionRules::IsSoundColumn() const
{
    return CurrentSound(m_selection) != nullptr;
}

bool SW_SheetSelectionRules::IsCellLevelColumn() const
{
    // Accepts the whole family of classes derived from AS_BaseLevelElement, while the media,
    // bitmap and vector questions compare one exact level type.
    return dynamic_cast<const AS_BaseLevelElement*>(m_selection.GetCurrentLevelPtr()) != nullptr;
}

bool SW_SheetSelectionRules::IsMediaColumn() const
{
    return CurrentIs(m_selection, AS_MEDIA_LINK_LEVEL);
}

bool SW_SheetSelectionRules::IsBitmapColumn() const
{
    return CurrentIs(m_selection, AS_BITMAP_LEVEL);
}

bool SW_SheetSelectionRules::IsVectorColumn() const
{
    return CurrentIs(m_selection, AS_VECTOR_LEVEL);
}

bool SW_SheetSelectionRules::HasDrawing() const
{
    const auto* level = dynamic_cast<const AS_DrawingLevelObj*>(m_selection.GetCurrentLevelPtr());
    const int frame = m_selection.GetCurrentFrame();
    // The frame is checked before the cast, which would turn -1 into a huge frame number.
    return level && frame >= 0 && level->GetDrawing(static_cast<unsigned>(frame)) != nullptr;
}

bool SW_SheetSelectionRules::IsLipSyncActive() const
{
    const AS_SoundLevel* sound = CurrentSound(m_selection);
    return sound && sound->InLipSyncMode(m_selection.GetCurrentFrame());
}

bool SW_SheetSelectionRules::IsLipSyncValid() const
{
    const AS_SoundLevel* sound = CurrentSound(m_selection);
    return sound && sound->IsLipSyncValid(m_selection.GetCurrentFrame());
}

bool SW_SheetSelectionRules::CellContainsSound() const
{
    // A sound element whose current cell has no name counts as having no sound there.
    return !GetSelectedSoundName().empty();
}

UT_String SW_SheetSelectionRules::GetSelectedSoundName() const
{
    UT_String name;
    if (const AS_SoundLevel* sound = CurrentSound(m_selection))
        sound->GetCellName(m_selection.GetCurrentFrame(), name);
    return name;
}

bool SW_SheetSelectionRules::CanExtendMedia() const
{
    const auto* media = dynamic_cast<const AS_MediaLinkLevelObj*>(m_selection.GetCurrentLevelPtr());
    if (!media)
        return false;
    const int top = m_selection.GetTopLeft().frame;
    const int bottom = m_selection.GetBottomRight().frame;
    // The second argument is a count that includes both ends: frames 4 to 9 ask for 9 - 4 + 1 = 6
    // frames.
    return media->GetMediaSequenceUnderSeq(top, bottom - top + 1) != nullptr;
}
