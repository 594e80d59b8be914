/*
 * Puts one image into a bitmap element as a fresh cell with its own drawing, then builds the undo
 * from the finished result. The bitmap and the target are checked first, so those failures leave
 * the element untouched. After that the order is cell, drawing, link between the two, image
 * content, announcement.
 */
#include "DC_ImportImageCommand.h"

#include "AS_BitmapLevelObj.h"
#include "AS_DopeSheetDrawingObj.h"
#include "BM_ZQVBitmap.h"
#include "DC_CreateRemoveCellsAndDrawingsCommand.h"
#include "DC_DrawingSelection.h"
#include "GR_BitmapDrawingObj.h"

DC_ImportImageCommand::DC_ImportImageCommand(CAnimationSetObj* project, bool notify,
                                             const AS_CellIterator& iterator, const PL_FileSpec& file,
                                             DD_DropMode options, const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_file(file), m_options(options)
{
}

DC_ImportImageCommand::DC_ImportImageCommand(CAnimationSetObj* project, bool notify,
                                             const AS_CellIterator& iterator, BM_ZQVBitmap* bitmap,
                                             DD_DropMode options, const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_bitmap(bitmap), m_options(options)
{
}

DC_ImportImageCommand::~DC_ImportImageCommand() = default;

UT_Command* DC_ImportImageCommand::Execute()
{
    // A given bitmap is used up by the first run, so a command made with one is good for one
    // Execute. The local owner also frees the bitmap on the early returns below.
    std::unique_ptr<BM_ZQVBitmap> bitmap = std::move(m_bitmap);
    if (!bitmap) {
        bitmap = std::make_unique<BM_ZQVBitmap>();
        if (!bitmap->Load(m_file) || !bitmap->GetBitmap())
            return nullptr;
    }
    auto* element = dynamic_cast<AS_BitmapLevelObj*>(m_iterator.GetCurrentLevelPtr());
    const int frame = m_iterator.GetCurrentFrame();
    if (!element || frame < 0)
        return nullptr;

    element->CreateCells(frame, true, 1);
    const DopeSheetDrawingId id = element->CreateDrawing();
    AS_DopeSheetDrawingObj* drawing = element->GetDrawing(id);
    if (!drawing) {
        // Nothing to put the image in: the cell goes again.
        DD_DropMode removal;
        // Closing the gap brings the cells after the frame back to where they were before
        // CreateCells.
        removal.m_removeMode = DD_DropMode::kRemoveAndClose;
        element->DeleteCells(frame, 1, removal);
        return nullptr;
    }
    DC_DrawingSelection drawings;
    // The undo needs the new drawing's id as well as the cell, or the drawing would stay behind
    // without a cell.
    drawings.AddDrawing(m_iterator, id);
    element->SetCellDrawingId(id, static_cast<unsigned>(frame), 1);
    drawing->DeleteDrawing();
    // Ownership of the bitmap passes to the drawing object here.
    drawing->SetDrawingObj(new GR_BitmapDrawingObj(bitmap.release()));
    AnnounceTiming(AS_DopeSheetUpdateData::eTimingChanged, m_iterator);

    AS_CellIterator cell(m_iterator);
    const AS_COVisIdx column = m_iterator.GetCurrentPos().GetVisIdx();
    // The undo must cover just the new cell, whereas m_iterator may carry a wider selection.
    cell.SetSelection(frame, column, frame, column);
    cell.SetCurrentPos(frame, column);
    return DC_CreateRemoveCellsAndDrawingsCommand(m_project, true, cell, m_options.Reverse(), drawings,
                                                  GetSceneId());
}
