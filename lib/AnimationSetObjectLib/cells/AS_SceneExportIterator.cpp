/*
 * Hands out one cell iterator per scene, clipped to the frames that have something to draw.
 * InitIterator chooses between the whole project and the current scene, and GetNextIterator is
 * then called until it answers false. A null m_scene selects the project branch, where
 * m_firstFrame serves as a progress counter instead of a frame. Counting the frames runs the same
 * walk on a copy.
 */
#include "AS_SceneExportIterator.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCellIterator.h"
#include "AS_DopeSheetLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"

#include <algorithm>

void AS_SceneExportIterator::InitIterator(CAnimationSetObj* project)
{
    m_project = project;
}

void AS_SceneExportIterator::InitIterator(CAnimationSetObj* project, bool inScenePlanning, int firstFrame,
                                          int lastFrame)
{
    m_project = project;
    m_inScenePlanning = inScenePlanning;
    m_firstFrame = firstFrame;
    m_lastFrame = lastFrame;
    m_scene = project ? project->GetCurrentDopeSheet() : nullptr;
}

bool AS_SceneExportIterator::GetNextIterator(AS_CellIterator& it)
{
    if (!m_project)
        return false;
    if (!m_scene) {
        if (m_firstFrame < 0)
            return false;
        // Each call recounts the visible scenes from the start: with scenes shown, hidden, shown
        // and one already yielded, the hidden one is skipped, the third is returned and the
        // counter becomes 2.
        int visible = 0;
        for (CDopeSheetObj* scene : m_project->GetDopeSheetOrder()) {
            if (!scene->IsVisible())
                continue;
            if (visible++ == m_firstFrame) {
                ++m_firstFrame;
                InitIteratorForScenePlanning(it, scene, true);
                ClipToMaxVisible(it);
                return true;
            }
        }
        // From here on, the negative check above ends each further call at once.
        m_firstFrame = -1;
        return false;
    }
    if (m_inScenePlanning)
        InitIteratorForScenePlanning(it, m_scene, m_firstFrame == -1);
    else
        InitFromGlobalSelection(it);
    ClipToMaxVisible(it);
    // The current scene is yielded once: a null scene with -1 sends the next call into the project
    // branch, which answers false.
    m_scene = nullptr;
    m_firstFrame = -1;
    return true;
}

void AS_SceneExportIterator::InitFromGlobalSelection(AS_CellIterator& it) const
{
    it = AS_DopeSheetCellIterator(AS_GlobalCellIteratorObservable);
    // A selection made on another composition order has indexes that need not fit the scene's own,
    // so it is replaced by a fresh start on that order.
    if (CDopeSheetObj* scene = it.GetDopeSheet();
        scene && it.GetSPCompositionOrder() != scene->GetSPCompositionOrder())
        it.Initialize(scene, scene->GetSPCompositionOrder());
    if (m_firstFrame == -1) {
        it.BeginVisibleFullIteration(true);
    } else if (m_firstFrame != 0) {
        // The full iteration comes first to supply the outermost levels; the frames are then
        // narrowed, counted from 1 by the caller and from 0 here, so 5 to 10 selects 4 to 9.
        it.BeginVisibleFullIteration(true);
        it.SetSelection(m_firstFrame - 1, it.GetLeftIdx(), m_lastFrame - 1, it.GetRightIdx());
        it.FirstFrame();
    } else if (!it.TopLeft()) {
        it.BeginVisibleFullIteration(true);
    }
}

int AS_SceneExportIterator::GetTotalNbOfFrames() const
{
    // The copy has its own counter and its own composition order, which the iterators made below
    // may point to. Both ends count, so frames 0 to 23 add 24.
    AS_SceneExportIterator walker(*this);
    AS_CellIterator it;
    int total = 0;
    while (walker.GetNextIterator(it))
        total += it.GetBottomFrame() - it.GetTopFrame() + 1;
    return total;
}

void AS_SceneExportIterator::InitIteratorForScenePlanning(AS_CellIterator& it, CDopeSheetObj* scene,
                                                          bool wholeRange)
{
    AS_SPCompositionOrder* order = scene->GetSPCompositionOrder();
    order->InvalidateFrameRange();
    m_order = *order;
    m_order.InvalidateFrameRange();
    // Visibility is changed on the copied order alone, and before the iterator is set up, because
    // the full iteration selects the levels visible at that moment.
    for (int node = 0; node < m_order.GetSize(); ++node) {
        m_order.SetConsidered(node, true);
        m_order.SetLevelVisible(node, m_order.IsSceneVisible(node));
    }
    it.Initialize(scene, &m_order);
    it.BeginVisibleFullIteration(true);
    if (!wholeRange) {
        it.SetSelection(m_firstFrame - 1, it.GetLeftIdx(), m_lastFrame - 1, it.GetRightIdx());
        it.TopLeft();
    }
}

void AS_SceneExportIterator::ClipToMaxVisible(AS_CellIterator& it)
{
    if (it.IsEmptySelection())
        return;
    // Both corners are read before the selection is replaced, as the new one is built from them.
    const CSelection topLeft = it.GetTopLeft();
    const CSelection bottomRight = it.GetBottomRight();
    long last = 0;
    do {
        if (const AS_DopeSheetLevelObj* level = it.GetCurrentLevelPtr())
            last = std::max(last, level->LastDrawableFrame());
    } while (it.NextLevel());
    // With frames 10 to 40 selected, a last drawable frame of 25 leaves 10 to 25; a last of 4 lies
    // before the selection, which then shrinks to the single cell at frame 0, index 0.
    if (last < bottomRight.frame) {
        if (last >= topLeft.frame)
            it.SetSelection(topLeft.frame, topLeft.GetVisIdx(), static_cast<int>(last),
                            bottomRight.GetVisIdx());
        else
            it.SetSelection(it.GetSelectionGroup(), 0, 0, 0, 0);
    }
    it.TopLeft();
}
