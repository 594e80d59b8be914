// The services behind the tool contexts: the current cell's drawing, the
// undo bracket, the shared selection, the locked test, and the observers
// that keep the manager on the current cell.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_NamedCellLevelInterface.h"
#include "CAnimationSetObj.h"
#include "CCanvas.h"
#include "CDopeSheetObj.h"
#include "CDrawTool.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DC_Command.h"
#include "DC_RemoveDrawingCommand.h"
#include "DC_RestoreTimingCommand.h"
#include "DT_ApplicationLink.h"
#include "DT_CanvasView.h"
#include "DT_DrawingToolManager.h"
#include "DT_SelectTool.h"
#include "DT_ShowStroke.h"
#include "DT_ToolContext.h"
#include "DT_UndoListener.h"
#include "DT_VectorDrawingCommand.h"
#include "DT_VectorToolContext.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_PenStyleObservable.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"
#include "VS_CanvasObjManager.h"

#include <cstdint>

namespace {

// A missing project or current scene gives a default id, so callers may pass their project pointer
// unchecked.
AS_DopeSheetId CurrentSceneId(CAnimationSetObj* project)
{
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    return scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
}

} // namespace

// ---- undo bracket

DT_UndoRedo& DT_DrawingToolManager::GetUndoRedo(GR_DrawingAccess& access)
{
    // One undo object serves all calls and is rebound on each. A reference kept from an earlier
    // call therefore works on the access bound last.
    m_undoRedo->Bind(access);
    return *m_undoRedo;
}

// ---- the current cell's drawing

GR_DrawingObj* DT_DrawingToolManager::GetDrawingObj() const
{
    // Null when the cell has no drawing or the drawing has no object yet. Nothing is created here;
    // LoadDrawingObj does that.
    return m_currentDrawing ? m_currentDrawing->GetDrawingObj() : nullptr;
}

// An empty cell counts as unlocked, so commands that test the lock are not held back there.
bool DT_DrawingToolManager::IsLocked() const
{
    return m_currentDrawing && m_currentDrawing->IsDrawingLocked();
}

// The flag decides only whether the user sees the message; the result is the same either way.
bool DT_DrawingToolManager::CheckForLockedDrawing(bool warn) const
{
    const bool locked = IsLocked();
    if (locked && warn)
        UT_WarningMessage(UT_LoadString(UT_String("IDS_DT_DRAWING_IS_LOCKED"), "DT_Strings"));
    return locked;
}

AS_DrawingKey DT_DrawingToolManager::GetCurrentDrawingId() const
{
    // The key is filled completely or left at its default: drawing, scene and level must all be
    // there before the first part is written.
    AS_DrawingKey key;
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    if (!m_currentDrawing || !scene || !level)
        return key;
    key.sceneId = scene->GetDopeSheetId();
    key.levelId = static_cast<int>(AS_GlobalCellIteratorObservable.GetCommonLevelId());
    key.drawingId = m_currentDrawing->GetDrawingId();
    return key;
}

// Fills the gap between the level's last frame and the current frame by holding the last exposure
// longer. With the last frame 5 and the current frame 9, gap is 4 and the selection covers frames
// 5 to 8. A stored length of 1 then gives 1 + 4 - 1 = 4, the count of those frames.
void DT_DrawingToolManager::ExtendLastExposure(AS_CellIterator const& current)
{
    AS_NamedCellLevelInterface* named = current.GetNamedCellLevel();
    AS_DopeSheetLevelObj* level = current.GetCurrentLevelPtr();
    if (!named || !level || !m_project)
        return;
    const int last = static_cast<int>(level->LastFrame());
    const int frame = current.GetCurrentFrame();
    // A level that ends just before the current frame, or later, has no gap: with frame 9, a last
    // frame of 8 or more returns here.
    if (last >= frame - 1)
        return;
    const int gap = frame - last;
    AS_CellIterator selection(current);
    const AS_COVisIdx element = current.GetCurrentPos().GetVisIdx();
    // The range stops one frame short, which leaves the current frame itself for the new drawing.
    selection.SetSelection(last, element, frame - 1, element);
    selection.SetCurrentPos(last, element);
    std::vector<int> lengths;
    named->GetRangeTiming(last, last, lengths);
    // Calling front() on an empty vector is undefined, so this test must stay ahead of the
    // command.
    if (lengths.empty())
        return;
    DC_RestoreTimingCommand command(m_project, true, true, lengths.front() + gap - 1, lengths, 1, selection,
                                    CurrentSceneId(m_project));
    AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy();
    // The manager observes this hub itself. It steps out while the command runs, so that its own
    // timing change does not come back to it and reset tools and contexts in the middle of a load.
    if (hub)
        hub->RemoveObserver(this);
    // A timing command may change nothing: the history stays then.
    DC_ExecuteAndAddUndo(command, *m_project->GetUndoRedoManager(),
                         UT_LoadString(UT_String("IDS_CHANGE_EXPOSURE"), "DT_Strings"));
    // Must be reached whenever the observer was removed, or the manager would miss all later scene
    // changes. Keep early returns out of the lines between.
    if (hub)
        hub->AddObserver(this);
}

// Gives the object to draw into, creating the cell's drawing first if there is none. The optional
// flag reports whether the drawing was there before the call, so a caller can tell a fresh drawing
// from an existing one. The result is null when no drawing could be created.
GR_DrawingObj* DT_DrawingToolManager::LoadDrawingObj(bool* existed)
{
    AS_DopeSheetDrawingObj* drawing = m_currentDrawing;
    const bool wasThere = drawing != nullptr;
    if (!wasThere) {
        AS_CellIterator current(AS_GlobalCellIteratorObservable);
        DT_ApplicationLink* application = UT_Link<DT_ApplicationLink>::Get();
        const bool drawingView = application && application->DrawingViewInFocus();
        const bool xsheet = application && application->XSheetInFocus();
        // The gap is filled only when neither the drawing view nor the xsheet has the focus;
        // without an application link both count as unfocused. It runs before CreateDrawing, while
        // the level still ends ahead of the current frame.
        if (!drawingView && !xsheet)
            ExtendLastExposure(current);
        drawing = current.CreateDrawing(nullptr);
        const AS_COVisIdx element = current.GetCurrentPos().GetVisIdx();
        const int frame = current.GetCurrentFrame();
        // Narrows the shared selection to the one new cell. UnloadDrawingObj builds its remove
        // command from this iterator, so the undo recorded below covers that cell and not a wider
        // earlier selection.
        AS_GlobalCellIteratorObservable.SetSelection(frame, element, frame, element);
        AS_GlobalCellIteratorObservable.SetCurrentPos(frame, element);
        if (m_project && m_project->GetDopeSheetNotifProxy())
            m_project->GetDopeSheetNotifProxy()->NotifyTiming(this, AS_DopeSheetUpdateData::eTimingChanged,
                                                              current);
        if (!drawing) {
            if (existed)
                *existed = false;
            return nullptr;
        }
    }
    // A newly created drawing becomes the current one here, unless a notification has already made
    // it so. The old selection belongs to another drawing and goes without a backup.
    if (drawing != m_currentDrawing) {
        m_currentDrawing = drawing;
        ClearSelection(false);
    }
    // Read from its file when it has one; a new object only when there is none.
    if (!drawing->GetDrawingObj())
        drawing->CreateDrawing();
    // The undo is recorded last because UnloadDrawingObj returns early unless the current drawing
    // is set and loaded.
    if (!wasThere)
        UnloadDrawingObj(true);
    if (existed)
        *existed = wasThere;
    return drawing->GetDrawingObj();
}

// One remove command serves two purposes: stored in the history it is the undo of a creation,
// executed at once it takes the drawing away now.
void DT_DrawingToolManager::UnloadDrawingObj(bool asUndo)
{
    if (!m_currentDrawing || !m_currentDrawing->IsLoaded() || !m_project)
        return;
    auto command = std::make_unique<DC_RemoveDrawingCommand>(
        m_project, true, AS_CellIterator(AS_GlobalCellIteratorObservable), CurrentSceneId(m_project));
    if (asUndo) {
        // The history takes ownership of the command through release().
        m_project->GetUndoRedoManager()->AddUndo(
            command.release(), UT_LoadString(UT_String("IDS_DT_CREATE_DRAWING"), "DT_Strings"));
        return;
    }
    // Execute returns the command that would reverse the removal. It is freed at the end of the
    // scope and not added to the history, so this removal leaves no undo step.
    std::unique_ptr<UT_Command> reverse(command->Execute());
    // The old pointer may no longer be valid after the removal, so the cell is asked again.
    m_currentDrawing = AS_GlobalCellIteratorObservable.GetDrawing();
}

// ---- the shared selection

void DT_DrawingToolManager::ClearSelection(bool backup)
{
    // Returning early also protects the backup: clearing twice does not replace a saved selection
    // with an empty one.
    if (m_selection.Empty())
        return;
    // The backup has to come before Clear, which empties what it saves.
    if (backup)
        m_selection.Backup(GetVectorToolContext());
    m_selection.Clear();
}

void DT_DrawingToolManager::RestoreSelection()
{
    // Only an empty selection is refilled, so a live one is not overwritten by an older backup.
    if (m_selection.Empty() && m_selection.HasBackup())
        m_selection.Restore(GetVectorToolContext());
}

bool DT_DrawingToolManager::StoreSelection(CPersistentStore& store)
{
    // Brings back a selection that was set aside, so that it is written too.
    RestoreSelection();
    DT_VectorToolContext& context = GetVectorToolContext();
    m_selection.Store(context, store);
    CDrawTool* tool = GetTool(GetToolType(), m_toolId);
    // The order is shared part, tool flag, tool id, tool data. The reading overload below must
    // follow the same order and types; without a tool, the flag is the last thing written.
    store << (tool != nullptr);
    if (tool) {
        store << static_cast<std::int32_t>(m_toolId);
        tool->StoreSelection(store);
    }
    return true;
}

// Returns false if the shared part, the tool id or the tool's own data does not fit. A selection
// stored with tool 18 while tool 7 is current fails on the id, and the tool's data stays unread. A
// store without a tool part still counts as restored.
bool DT_DrawingToolManager::RestoreSelection(CPersistentStore& store)
{
    DT_VectorToolContext& context = GetVectorToolContext();
    bool restored = true;
    // Without a vector drawing the shared part stays unread, and so must
    // what follows it.
    if (m_selection.Restore(context, store)) {
        bool hasTool = false;
        store >> hasTool;
        if (hasTool) {
            std::int32_t id = 0;
            store >> id;
            CDrawTool* tool = GetTool(GetToolType(), m_toolId);
            restored = id == static_cast<std::int32_t>(m_toolId) && tool && tool->RestoreSelection(store);
        }
    } else {
        restored = false;
    }
    // Done on success and failure alike, so the backup matches the selection as it now stands.
    m_selection.Backup(context);
    return restored;
}

void DT_DrawingToolManager::FlushSelection()
{
    // With the backup gone as well, a later RestoreSelection has nothing to bring back.
    m_selection.Clear();
    m_selection.FlushBackup();
}

void DT_DrawingToolManager::InitSelection()
{
    // The select tool is left out because it is built on the shared selection; other tools drop
    // the selection they hold themselves.
    if (!m_activeTool || GetTool(kVectorKind, ToolEnum::kSelect) == m_activeTool)
        return;
    if (m_activeTool->SelectionExist())
        m_activeTool->SetEmptySelection();
    InvalidateViewCanvas();
}

// The active tool has priority and the select tool is the fallback. Null means that neither
// supports the feature, so callers must test the result.
CDrawTool* DT_DrawingToolManager::GetToolForFeature(unsigned feature) const
{
    const auto wanted = static_cast<CDrawTool::Feature>(feature);
    if (m_activeTool && m_activeTool->IsSupportingFeature(wanted))
        return m_activeTool;
    CDrawTool* select = GetTool(GetToolType(), ToolEnum::kSelect);
    return select && select->IsSupportingFeature(wanted) ? select : nullptr;
}

bool DT_DrawingToolManager::IsSelectionEmpty()
{
    // Restoring first makes a selection that is only backed up count as present. The answer then
    // comes from the tool, not from the shared selection directly.
    RestoreSelection();
    CDrawTool* tool = GetToolForFeature(CDrawTool::kOwnSelection);
    return !(tool && tool->SelectionExist());
}

void DT_DrawingToolManager::DT_DrawingChangeListener::Notify(GR_VectorDrawingObj const& drawing,
                                                             UT_Node const& node, Event const& event)
{
    m_manager.DrawingIsAboutToBeChanged(drawing, node, event);
}

void DT_DrawingToolManager::DrawingIsAboutToBeChanged(GR_VectorDrawingObj const&, UT_Node const& node,
                                                      GR_DrawingAccess::GR_Listener::Event const&)
{
    // The overlay and a temporary tool override are dropped before the drawing changes beneath
    // them.
    m_strokeOverlay.reset();
    ResetOverridedToolIfNeeded();
    DT_ToolContext* context = GetCurrentToolContext();
    // Only a node that holds a layer has a canvas object to remove, and only when the current
    // context has a canvas.
    if (auto const* layerNode = dynamic_cast<GR_LayerNode const*>(&node);
        layerNode && layerNode->GetLayer() && context && context->GetCanvas())
        VS_CanvasObjManager::Instance().RemoveCanvasObj(layerNode->GetLayer()->GetCanvasObjId());
    // The drawing stays current, so the selection is backed up and RestoreSelection can bring it
    // back after the change.
    ClearSelection(true);
    if (DT_ApplicationLink* application = UT_Link<DT_ApplicationLink>::Get())
        application->RefreshAllEditors(m_view);
}

// ---- observers

void DT_DrawingToolManager::TakeCurrentCellDrawing()
{
    AS_DopeSheetDrawingObj* drawing = AS_GlobalCellIteratorObservable.GetDrawing();
    // An unchanged drawing keeps its selection and overlay; this matters because notifications of
    // many kinds lead here.
    if (drawing == m_currentDrawing)
        return;
    m_currentDrawing = drawing;
    m_strokeOverlay.reset();
    ClearSelection(false);
}

void DT_DrawingToolManager::OnUpdateCellIterator(AS_CellIteratorObserverData const&)
{
    m_strokeOverlay.reset();
    // While a tool is in use, a cell change does not move the drawing or the context from under
    // it.
    if (m_toolInUse)
        return;
    TakeCurrentCellDrawing();
    ChangeToolContext();
}

void DT_DrawingToolManager::OnUpdateDopeSheetObj(AS_DopeSheetUpdateData const& data)
{
    // The step before a change of the current scene announces nothing yet.
    if (data.kind == AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged)
        return;
    // Any other change may have removed or replaced the current cell's drawing.
    m_strokeOverlay.reset();
    // Unlike on a cell change, this happens even while a tool is in use, since the old pointer may
    // refer to a removed drawing.
    TakeCurrentCellDrawing();
    if (m_toolInUse)
        return;
    InitSelection();
    ChangeToolContext();
    ResetCurrentTool();
    if (data.kind == AS_DopeSheetUpdateData::eDrawingContentSet)
        UpdatePenEditorIfNeeded();
    // These kinds may arrive while the cell still returns its drawing, so the pointer taken above
    // is dropped again and the context chosen anew without it.
    if (data.kind == AS_DopeSheetUpdateData::eDopeSheetAboutToBeDeleted ||
        data.kind == AS_DopeSheetUpdateData::eLevelsRemoved) {
        // The drawing may be going with its scene or element.
        m_currentDrawing = nullptr;
        ClearSelection(false);
        InitSelection();
        ChangeToolContext();
    }
    if (data.kind == AS_DopeSheetUpdateData::eDrawingAboutToBeRemoved ||
        data.kind == AS_DopeSheetUpdateData::eDrawingAboutToBeDeleted) {
        // The drawing's object may be freed or replaced next (an undone drop
        // puts the previous content back): the access must not keep it.
        GetVectorToolContext().GetDrawingAccessUnbound().SetCurrentDrawing(nullptr);
    }
    InvalidateViewCanvas();
}

void DT_DrawingToolManager::UpdatePenEditorIfNeeded()
{
    if (!m_activeTool || m_activeTool != GetTool(GetToolType(), ToolEnum::kSelect))
        return;
    // The editor is filled from the selection, so one that was set aside has to be back first.
    RestoreSelection();
    if (auto* select = dynamic_cast<DT_SelectTool*>(m_activeTool))
        Guarded([&] { select->UpdatePenEditor(); });
}

void DT_DrawingToolManager::OnUpdatePenstyleEditor(OB_PenStyleUpdateData const& data)
{
    CPenStyle* pen = GR_GlobalPenStyleObservable.GetCurrentPenStyle();
    if (!pen)
        return;
    // Working from a copy gives every context and the tool the same pen, even if a call below
    // changes the global one.
    CPenStyle const copy = *pen;
    // The contexts of all tables are updated, not just the active one, so a tool chosen later
    // finds the current pen.
    for (auto& table : m_tables)
        if (table)
            table->context->SetPenStyle(copy);
    if (!m_activeTool)
        return;
    CDrawTool* tool = m_activeTool;
    Guarded([&] { tool->SetToolContext(); });
    // Only a change made in the pen style editor goes to the selection.
    if (data.m_flag && tool->SelectionExist()) {
        Guarded([&] { tool->SetPenStyle(copy, data); });
        if (GR_DrawingObj* drawing = GetDrawingObj())
            drawing->UpdateModificationFlags();
    } else if (data.m_flag && m_toolId == ToolEnum::kText) {
        // The text tool takes the new pen even with nothing selected.
        Guarded([&] { tool->SetPenStyle(copy, data); });
    }
    // The tool's feedback is drawn with the pen: show the new one.
    if (CCanvas* canvas = tool->GetCurrentToolContext().GetCanvas())
        canvas->Invalidate();
}

void DT_DrawingToolManager::OnUpdateFontProperties(OB_FontPropUpdateData const& data)
{
    // Font properties go to the active tool only; no context keeps them here for the other tools.
    if (m_activeTool)
        Guarded([&] { m_activeTool->SetFontProperties(data); });
}
