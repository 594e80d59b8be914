// Edits of the selected rows as wholes: new parent pegs, delete, detach,
// lock, and the tests that enable them.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetLevelType.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_Command.h"
#include "DC_CreateLevelCommand.h"
#include "DC_RemoveLevelCommand.h"
#include "DC_ShowLevelCommand.h"
#include "DC_SwitchLevelCommand.h"
#include "TL_CameraLayer.h"
#include "TL_EffectLayer.h"
#include "TL_EffectPrmLayer.h"
#include "TL_PallixLayerList.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <map>
#include <memory>

// Each edit first resolves the selection to level ids or row indices and only then changes the
// scene, because adding, removing or moving a level can shift the row numbers. Adding pegs,
// deleting and locking go through commands that supply the undo step. Detaching instead records
// the composition order and changes it directly, so it has to send its own notifications. The
// deletion tests build on each other: IsSelectionCanBeDeleted asks IsSelectionComplete before it
// gathers the children. Without a project, scene or composition order the edits return and change
// nothing.
void TL_PallixLayerList::AddPegReparent()
{
    AS_CellIteratorObservable& global = AS_GlobalCellIteratorObservable;
    AS_SPCompositionOrder* order = global.GetSPCompositionOrder();
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_COVisIdxCol range;
    if (!order || !scene || !GetSelectedLayerRange(range, false, true, true, false))
        return;
    std::vector<DopeSheetLevelId> ids;
    for (const AS_COVisIdx& row : range)
        ids.push_back(order->GetVisibleLevelId(row));
    auto group = std::make_unique<UT_ComplexCommand>();
    const int frame = global.GetCurrentFrame();
    for (const DopeSheetLevelId id : ids) {
        // Looked up again on each pass, since the peg made for an earlier row may have moved this
        // one. A level no longer found is skipped.
        const int node = order->GetIdxFromLevelId(id);
        AS_DopeSheetLevelObj* level = node >= 0 ? order->GetLevelPtr(unsigned(node)) : nullptr;
        if (!level)
            continue;
        const UT_String name = scene->UniqLevelName(level->GetLevelName() + "-P");
        const AS_COVisIdx column = order->GetVisIdxFromIdx(AS_COVisIdx::eTimeline, node);
        AS_CellIterator cell(global);
        cell.SetSelection(AS_COVisIdx::eTimeline, frame, column.index, frame, column.index);
        cell.SetCurrentPos(frame, column);
        DC_CreateLevelReparentCommand create(m_project, true, name, AS_PEG_LEVEL, column, 0, cell,
                                             scene->GetDopeSheetId());
        // The peg is already created when Execute returns; what is collected is the command that
        // takes it back. That is why the group goes straight to AddUndo and is not executed.
        if (UT_Command* reverse = create.Execute())
            group->AddCommand(reverse);
    }
    if (group->IsEmpty())
        return;
    m_project->GetUndoRedoManager()->AddUndo(group.release(),
                                             UT_LoadString(UT_String("IDS_TL_ADD_ELEMENT"), "TL_Strings"));
}

bool TL_PallixLayerList::IsSelectionComplete() const
{
    // The walk keeps its position inside the selection object, so this const method walks a copy.
    TL_Selection walk = m_selection;
    for (int i = walk.GetFirstLayer(); i >= 0; i = walk.GetNextLayer()) {
        if (!dynamic_cast<const TL_EffectPrmLayer*>(GetInternalLayer(i)))
            continue;
        // Searches upwards for the nearest effect row, the one the parameter row belongs to. With
        // an effect at row 3 and parameters at 4 and 5, a selected row 5 needs row 3 selected too.
        int effect = i - 1;
        while (effect >= 0 && !dynamic_cast<const TL_EffectLayer*>(GetInternalLayer(effect)))
            --effect;
        if (effect < 0 || !m_selection.IsLayerIncluded(effect))
            return false;
    }
    return true;
}

bool TL_PallixLayerList::IsSelectionCanBeDeleted() const
{
    if (!IsSelectionComplete())
        return false;
    // Children join before the tests, just as in DeleteSelection, so a special camera below a
    // selected row blocks the deletion as well.
    TL_Selection all = m_selection;
    AddChildsToSelection(all);
    AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr;
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    std::vector<DopeSheetLevelId> ids;
    for (int i = all.GetFirstLayer(); i >= 0; i = all.GetNextLayer()) {
        const auto* camera = dynamic_cast<const TL_CameraLayer*>(GetInternalLayer(i));
        if (camera && camera->IsSpecial())
            return false;
        if (order && i < order->GetSize())
            ids.push_back(order->GetLevelId(i));
    }
    if (ids.empty() || !scene)
        return false;
    return scene->CanDeleteLevelList(ids);
}

void TL_PallixLayerList::DeleteSelection()
{
    AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr;
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!order || !scene)
        return;
    // Gathers the same rows that IsSelectionCanBeDeleted examines, but does not repeat its tests;
    // a caller has to ask that method first.
    TL_Selection all = m_selection;
    AddChildsToSelection(all);
    std::vector<DopeSheetLevelId> ids;
    for (int i = all.GetFirstLayer(); i >= 0; i = all.GetNextLayer())
        if (i < order->GetSize())
            ids.push_back(order->GetLevelId(i));
    if (ids.empty())
        return;
    DC_RemoveLevelCommand remove(m_project, true, scene->GetDopeSheetId(), ids);
    DC_ExecuteAndAddUndo(remove, *m_project->GetUndoRedoManager(),
                         UT_LoadString(UT_String("IDS_TL_DELETE_ELEMENTS"), "TL_Strings"));
}

void TL_PallixLayerList::DetachSelection()
{
    AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr;
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!order || !scene)
        return;
    // The whole tree as it is, for the undo step.
    PushCurrentCompositionOrder(UT_LoadString(UT_String("IDS_TL_DETACH"), "TL_Strings"));
    // The top-most rows: a selected row's selected descendants go with it.
    std::vector<DopeSheetLevelId> taken;
    TL_Selection walk = m_selection;
    int depth = -1;
    int end = -1;
    for (int i = walk.GetFirstLayer(); i >= 0; i = walk.GetNextLayer()) {
        if (i >= order->GetSize())
            continue;
        // Rows from the last taken one up to end are its subtree. With depths 0, 1, 2, 1 and rows
        // 1 to 3 selected, row 1 is taken and end becomes 3; row 2 is skipped as its descendant
        // and row 3, a sibling, is taken. This relies on the walk giving rows in ascending order.
        if (i < end && order->GetLevelDepth(i) > depth)
            continue;
        taken.push_back(order->GetLevelId(i));
        depth = order->GetLevelDepth(i);
        end = i + 1;
        while (end < order->GetSize() && order->GetLevelDepth(end) > depth)
            ++end;
    }
    // Moving one level renumbers others, so each row is found by its id just before its move. The
    // parent -1 puts it at the top level.
    for (const DopeSheetLevelId id : taken) {
        const int node = order->GetIdxFromLevelId(id);
        if (node >= 0)
            order->ChangeParent(node, -1);
    }
    // The order was changed without a command, so the list and the other views are told here,
    // once, after the last move.
    MarkForUpdate(true);
    NotifySelectionListeners();
    NotifyListeners(0);
    m_project->GetDopeSheetNotifProxy()->NotifyCompositionOrder(
        this, AS_DopeSheetUpdateData::eCompositionOrderChanged, *scene);
}

void TL_PallixLayerList::LockRows(bool all, bool lock)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr;
    if (!scene || !order)
        return;
    std::map<int, bool> locks;
    if (all) {
        // Only visible rows are covered; each visible position is turned into an index of the
        // whole order, which is the key of the map.
        for (int v = 0; v < order->GetVisibleSize(AS_COVisIdx::eTimeline); ++v)
            locks[order->GetIdxFromVisIdx(AS_COVisIdx::eTimeline, v)] = lock;
    } else {
        AS_COVisIdxCol range;
        if (GetSelectedLayerRange(range, true, false, false, false))
            for (const AS_COVisIdx& row : range)
                locks[order->GetIdxFromVisIdx(row)] = lock;
    }
    const char* label = all ? (lock ? "IDS_TL_LOCK_ALL" : "Unlock All") : (lock ? "IDS_TL_LOCK" : "Unlock");
    // Key and table belong together: the locking labels are looked up in TL_Strings, the unlocking
    // ones in Localizable. A change to one choice needs the matching change to the other.
    const char* table = lock ? "TL_Strings" : "Localizable";
    auto command =
        std::make_unique<DC_LockLayerCommand>(m_project, true, *m_iterator, locks, scene->GetDopeSheetId());
    DC_ExecuteAndAddUndo(*command, *m_project->GetUndoRedoManager(), UT_LoadString(UT_String(label), table));
}

bool TL_PallixLayerList::CanRenameSelection() const
{
    if (m_selection.GetNumberOfLayers() != 1)
        return false;
    TL_Selection walk = m_selection;
    return !dynamic_cast<const TL_EffectPrmLayer*>(GetInternalLayer(walk.GetFirstLayer()));
}
