/*
 * Records a series of scanned images as one undo step. Start opens an undo mark, AddImage imports
 * and records each image as it arrives, and End closes the mark, or cancels it if no image got in.
 */
#include "DC_TWAINAcquireImageCommandCreator.h"

#include "AS_CellIterator.h"
#include "BM_PixelMap.h"
#include "BM_Util.h"
#include "BM_ZQVBitmap.h"
#include "CAnimationSetObj.h"
#include "DC_ImportImageCommand.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <memory>

namespace {

UT_String ImportLabel()
{
    return UT_LoadString(UT_String("IDS_IMPORT_IMAGE"), "DS_Strings");
}

} // namespace

DC_TWAINAcquireImageCommandCreator::DC_TWAINAcquireImageCommandCreator(CAnimationSetObj* project, bool notify,
                                                                       AS_CellIterator& iterator,
                                                                       DD_DropMode options,
                                                                       const AS_DopeSheetId& scene)
    : m_project(project), m_notify(notify), m_iterator(iterator), m_options(options), m_scene(scene)
{
}

void DC_TWAINAcquireImageCommandCreator::Start()
{
    // A second Start while a mark is open does nothing, so marks don't nest and one End is enough.
    if (m_project && m_project->GetUndoRedoManager() && !m_open) {
        m_project->GetUndoRedoManager()->OpenUndoMark();
        m_open = true;
    }
}

void DC_TWAINAcquireImageCommandCreator::AddImage(BM_UncompressedBitmap* scanned)
{
    // Takes ownership at once, so the scan is freed on every early return.
    std::unique_ptr<BM_Bitmap> image(scanned);
    if (!image || !m_project)
        return;
    // A format whose low byte is not 24 is converted to BM_PixelRgb24 first; if that fails, the
    // image is dropped and nothing is recorded.
    if ((image->GetPixelFormat() & 0xFFu) != 24) {
        auto rgb = std::make_unique<BM_PixelMap<BM_PixelRgb24>>(image->GetWidth(), image->GetHeight());
        if (!BM_Util::Convert(*rgb, *image))
            return;
        image = std::move(rgb);
    }
    DC_ImportImageCommand import(m_project, m_notify, m_iterator, new BM_ZQVBitmap(image.release()),
                                 m_options, m_scene);
    UT_Command* reverse = import.Execute();
    if (!reverse)
        return;
    m_imageAdded = true;
    m_project->GetUndoRedoManager()->AddUndo(reverse, ImportLabel());
    // Advances only after a successful import: with the first image at frame 5 the next goes to 6,
    // while a failed one leaves its frame to the next.
    m_iterator.NextFrameUnbounded();
}

void DC_TWAINAcquireImageCommandCreator::End()
{
    if (!m_open || !m_project)
        return;
    m_open = false;
    if (m_imageAdded)
        m_project->GetUndoRedoManager()->CloseUndoMark(ImportLabel(), nullptr);
    else
        m_project->GetUndoRedoManager()->CancelUndoMark();
}
