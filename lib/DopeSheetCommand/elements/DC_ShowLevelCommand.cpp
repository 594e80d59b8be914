/*
 * Shows or hides elements in the composition order, sets scene visibility by node index, and sets
 * scene planning locks. The first command takes element ids, works on the project's current scene
 * and also moves the global selection. The other two take node indexes and work on the order of
 * the iterator they were given, keeping only indexes valid at that moment. Those two save the
 * present values before writing new ones, and the saved map becomes the reverse.
 */
#include "DC_ShowLevelCommand.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"

namespace {

// The node of each index that names one of the order's nodes.
std::map<int, bool> ValidNodes(const std::map<int, bool>& values, const AS_SPCompositionOrder& order)
{
    // With an order of size 5, the indexes -1, 0, 4 and 5 leave 0 and 4.
    std::map<int, bool> valid;
    for (const auto& [index, value] : values)
        if (index >= 0 && index < order.GetSize())
            valid.emplace(index, value);
    return valid;
}

} // namespace

DC_ShowLevelCommand::DC_ShowLevelCommand(CAnimationSetObj* project, bool notify,
                                         const std::vector<DopeSheetLevelId>& ids, bool show,
                                         AS_CellIterator& iterator, const AS_DopeSheetId& scene)
    : DC_Command(project, notify, scene), m_ids(ids), m_show(show), m_iterator(iterator)
{
}

UT_Command* DC_ShowLevelCommand::Execute()
{
    // The project's current scene is used, not the one the command's id names. A null project ends
    // at the test below, so m_project can be used freely after it.
    CDopeSheetObj* current = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_SPCompositionOrder* order = current ? current->GetSPCompositionOrder() : nullptr;
    if (!order)
        return nullptr;
    // Ids of elements that are gone are passed over; with none left there is
    // nothing to do.
    std::vector<DopeSheetLevelId> ids;
    for (const DopeSheetLevelId& id : m_ids)
        if (order->GetIdxFromLevelId(id) >= 0)
            ids.push_back(id);
    // A command made with an empty list passes this test and still resets the selection and
    // announces the order.
    if (ids.empty() && !m_ids.empty())
        return nullptr;
    auto* reverse = new DC_ShowLevelCommand(m_project, m_notify, ids, !m_show, m_iterator, GetSceneId());

    const auto dopeSheetColumn = [order](const DopeSheetLevelId& id) {
        return order->GetVisIdxFromLevelId(AS_COVisIdx::eDopeSheet, id).index;
    };
    // Taken before the hiding changes the columns: a first element at column 3 gives 2, and one at
    // column 0 stays at 0.
    int column = -1;
    if (!m_show && !ids.empty())
        column = std::max(dopeSheetColumn(ids.front()) - 1, 0);
    for (const DopeSheetLevelId& id : ids)
        order->SetLevelVisible(order->GetIdxFromLevelId(id), m_show);
    // Taken after the flags are set, so that it is the element's column in the order as it now
    // stands.
    if (m_show && !ids.empty())
        column = dopeSheetColumn(ids.front());

    int target = 0;
    if (order->GetVisibleSize(AS_COVisIdx::eDopeSheet) == 1) {
        target = 0;
    } else if (m_show) {
        target = std::max(column, 0);
    } else {
        // The search runs on a copy, so m_iterator keeps its position. If there is no previous
        // element to move to, the selection falls back to column 0.
        AS_CellIterator before(m_iterator);
        before.InitializeOnlyCompOrder(current, order);
        const AS_COVisIdx at(AS_COVisIdx::eDopeSheet, std::max(column, 0));
        before.SetSelection(0, at, 0, at);
        before.SetCurrentPos(0, at);
        target = before.PreviousLevelUnbounded() ? before.GetCurrentPos().index : 0;
    }
    const AS_COVisIdx place(AS_COVisIdx::eDopeSheet, target);
    AS_GlobalCellIteratorObservable.SetSelection(0, place, 0, place);
    AS_GlobalCellIteratorObservable.SetCurrentPos(0, place);
    // The scene of the global iterator is announced, or the current one if it has none. The notify
    // flag is not asked here: a project with a proxy is enough.
    CDopeSheetObj* told = AS_GlobalCellIteratorObservable.GetDopeSheet();
    if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
        hub->NotifyCompositionOrder(nullptr, AS_DopeSheetUpdateData::eCompositionOrderChanged,
                                    told ? *told : *current);
    return reverse;
}

// Only the iterator's address is kept, so it must outlive the command and the reverses made from
// it.
DC_SetSceneVisibleCommand::DC_SetSceneVisibleCommand(CAnimationSetObj* project, bool notify,
                                                     AS_CellIteratorObservable& iterator,
                                                     std::map<int, bool> visible, const AS_DopeSheetId& scene)
    : DC_Command(project, notify, scene), m_visible(std::move(visible)), m_observable(&iterator)
{
}

DC_SetSceneVisibleCommand::DC_SetSceneVisibleCommand(CAnimationSetObj* project, bool notify,
                                                     AS_CellIteratorObservable& iterator,
                                                     std::vector<int> indexes, bool visible,
                                                     const AS_DopeSheetId& scene)
    : DC_Command(project, notify, scene), m_observable(&iterator)
{
    // A repeated index falls into one entry: 2, 2, 5 gives entries for 2 and 5.
    for (const int index : indexes)
        m_visible[index] = visible;
}

UT_Command* DC_SetSceneVisibleCommand::Execute()
{
    AS_SPCompositionOrder* order = m_observable->GetSPCompositionOrder();
    if (!order)
        return nullptr;
    const std::map<int, bool> values = ValidNodes(m_visible, *order);
    // The old values are all read before the first write, so the reverse holds the state from
    // before the whole step.
    std::map<int, bool> present;
    for (const auto& [index, value] : values)
        present[index] = order->IsSceneVisible(index);
    for (const auto& [index, value] : values)
        order->SetSceneVisible(index, value);
    CDopeSheetObj* scene = m_observable->GetDopeSheet();
    if (AS_DopeSheetNotifProxy* hub = Announcer(); hub && scene && !values.empty())
        hub->NotifyLevel(nullptr, AS_DopeSheetUpdateData::eLevelShownOrHidden, *scene,
                         order->GetLevelPtr(static_cast<unsigned>(values.begin()->first)));
    // Even with no valid node a command is returned, then with an empty map; only a missing order
    // gives null.
    return new DC_SetSceneVisibleCommand(m_project, m_notify, *m_observable, present, GetSceneId());
}

DC_LockLayerCommand::DC_LockLayerCommand(CAnimationSetObj* project, bool notify,
                                         AS_CellIteratorObservable& iterator, std::map<int, bool> locks,
                                         const AS_DopeSheetId& scene)
    : DC_Command(project, notify, scene), m_locks(std::move(locks)), m_observable(&iterator)
{
}

UT_Command* DC_LockLayerCommand::Execute()
{
    AS_SPCompositionOrder* order = m_observable->GetSPCompositionOrder();
    if (!order)
        return nullptr;
    std::map<int, bool> present;
    std::map<int, AS_DopeSheetLevelObj*> elements;
    // A node without an element is left out of both maps, so the reverse does not name it either.
    for (const auto& [index, value] : ValidNodes(m_locks, *order))
        if (AS_DopeSheetLevelObj* element = order->GetLevelPtr(static_cast<unsigned>(index))) {
            elements[index] = element;
            present[index] = element->IsScenePlanningLocked();
        }
    // The lookup cannot throw, since the indexes in elements all come from m_locks.
    for (const auto& [index, element] : elements)
        element->SetScenePlanningLock(m_locks.at(index));
    CDopeSheetObj* scene = m_observable->GetDopeSheet();
    // One notification stands for the whole set; the map is sorted, so with nodes 3 and 7 it
    // carries the element of node 3.
    if (AS_DopeSheetNotifProxy* hub = Announcer(); hub && scene && !elements.empty())
        hub->NotifyLevel(nullptr, AS_DopeSheetUpdateData::eLevelLockChanged, *scene,
                         elements.begin()->second);
    return new DC_LockLayerCommand(m_project, m_notify, *m_observable, present, GetSceneId());
}
