/*
 * Gives a run of cells one name, or clears them when the name is empty, and returns the reverse.
 * Execute settles the frame range first, makes the reverse, finds or creates the drawing, and only
 * then writes frame by frame. A drawing created on the way is handed to the reverse as an embedded
 * removal.
 */
#include "DC_ReLabelCellCommand.h"

#include "AS_DopeSheetLevelObj.h"
#include "AS_NamedCellLevelInterface.h"
#include "CDopeSheetObj.h"
#include "DC_CellSelection.h"
#include "DC_DrawingEdits.h"
#include "DC_DrawingSelection.h"
#include "DC_RemoveDrawingCommand.h"
#include "DC_ReplaceCellsCommand.h"

#include <climits>
#include <memory>

DC_ReLabelCellCommand::DC_ReLabelCellCommand(CAnimationSetObj* project, bool notify,
                                             const AS_CellIterator& iterator, const AS_MediaName& name,
                                             const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_name(name)
{
}

DC_ReLabelCellCommand::DC_ReLabelCellCommand(CAnimationSetObj* project, bool notify,
                                             const AS_CellIterator& iterator, const UT_String& name,
                                             const AS_DopeSheetId& scene, bool toEndOfExposure)
    : DC_IteratorCommand(project, notify, iterator, scene), m_toEndOfExposure(toEndOfExposure)
{
    // The single string becomes the first cell name, so Execute reads the name the same way for
    // both constructors.
    m_name.cellNames.push_back(name);
}

UT_Command* DC_ReLabelCellCommand::Execute()
{
    AS_NamedCellLevelInterface* named = m_iterator.GetNamedCellLevel();
    AS_DopeSheetLevelObj* level = m_iterator.GetCurrentLevelPtr();
    const CDopeSheetObj* scene = m_iterator.GetDopeSheet();
    if (!named || !level || !scene)
        return nullptr;
    AS_CellIterator selection(m_iterator);
    int first = selection.GetTopFrame();
    // Counted in 64 bits: frames 0 to INT_MAX are one more than an int can hold.
    long long count = (long long)selection.GetBottomFrame() - first + 1;
    if (m_toEndOfExposure) {
        const int current = selection.GetCurrentFrame();
        int start = current;
        const int length = named->GetCurrentExposure(start);
        first = current;
        // Frames from the current one to the end of its exposure. If an exposure of 8 frames
        // starts at 10 and the current frame is 13, 8 - (13 - 10) = 5 frames remain, 13 to 17. At
        // least the current frame is taken.
        count = std::max<long long>(1, (long long)length - (current - start));
        const AS_COVisIdx column = selection.GetCurrentPos().GetVisIdx();
        // Narrows the selection to the current column, so that the reverse and the announcement
        // cover the same frames as the loop.
        selection.SetSelection(first, column, int(std::min<long long>(first + count - 1, INT_MAX)), column);
        selection.SetCurrentPos(first, column);
    }
    if (first < 0 || count < 1)
        return nullptr;

    // Cells only: the element's motion stays as it is.
    auto reverse = std::make_unique<DC_ReplaceCellsCommand>(
        m_project, m_notify, selection, DC_CellsOnlyOptions(DD_DropMode::kOverwrite, DD_DropMode::kClear),
        GetSceneId());
    const UT_String name = m_name.cellNames.empty() ? UT_String() : m_name.cellNames.front();
    DC_DrawingSelection made;
    DopeSheetDrawingId id = -1;
    if (!name.empty() && named->CanCreateDrawing()) {
        id = named->FindDrawing(name);
        // Only a drawing created here is recorded. One that was found by its name existed before
        // the command, and undoing must not remove it.
        if (id == -1) {
            id = named->CreateDrawing(name);
            if (id != -1)
                made.AddDrawing(AS_DrawingKey{scene->GetDopeSheetId(),
                                              DopeSheetLevelId(level->GetCommonLevelId().GetValue()), id});
        }
    }
    const DD_DropMode clearing = DC_CellClearingOptions();
    // The counter is wider than a frame number, so it can step past INT_MAX and end the loop. An
    // empty name clears the cell; an element that cannot create drawings takes the name itself;
    // otherwise the drawing's id is set. If no drawing was found or made, id is -1 and the cells
    // stay as they are.
    for (long long f = first; f < first + count && f <= INT_MAX; ++f) {
        const unsigned int frame = unsigned(f);
        if (name.empty())
            named->DeleteCells(int(frame), 1, clearing);
        else if (!named->CanCreateDrawing())
            named->SetCellName(m_name, 0, frame, 1);
        else if (id != -1)
            named->SetCellDrawingId(id, frame, 1);
    }
    if (!made.IsEmpty())
        reverse->SetEmbeddedCommand(
            new DC_RemoveDrawingCommand(m_project, made, m_notify, selection, GetSceneId()));
    SelectInProgram(selection);
    AnnounceTiming(AS_DopeSheetUpdateData::eTimingChanged, selection);
    return reverse.release();
}
