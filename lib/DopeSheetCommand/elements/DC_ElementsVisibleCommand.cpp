/*
 * Switches the scene visibility of a set of elements in one undoable step. Execute finds the node
 * of each id in the composition order, saves the flag it has and writes the wanted one. The saved
 * flags become the map of the returned command, so running that one swaps them back.
 */
#include "DC_ElementsVisibleCommand.h"

#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_SPCompositionOrder.h"
#include "CDopeSheetObj.h"

DC_ElementsVisibleCommand::DC_ElementsVisibleCommand(CAnimationSetObj* project, bool notify,
                                                     std::map<DopeSheetLevelId, bool> visible,
                                                     const AS_DopeSheetId& scene)
    : DC_Command(project, notify, scene), m_visible(std::move(visible))
{
}

UT_Command* DC_ElementsVisibleCommand::Execute()
{
    CDopeSheetObj* scene = GetScene();
    AS_SPCompositionOrder* order = scene ? scene->GetSPCompositionOrder() : nullptr;
    if (!order)
        return nullptr;
    std::map<DopeSheetLevelId, bool> present;
    AS_DopeSheetLevelObj* first = nullptr;
    for (const auto& [id, visible] : m_visible) {
        const int node = DC_FindLevel(*scene, id) ? order->GetIdxFromLevelId(id) : -1;
        if (node < 0)
            continue;
        // Read before the write below: for a hidden element that is to be shown, the reverse must
        // hold false.
        present[id] = order->IsSceneVisible(node);
        order->SetSceneVisible(node, visible);
        if (!first)
            first = order->GetLevelPtr(unsigned(node));
    }
    if (present.empty())
        return nullptr;
    // One notification stands for the whole set and carries the first element found.
    if (AS_DopeSheetNotifProxy* hub = Announcer())
        hub->NotifyLevel(nullptr, AS_DopeSheetUpdateData::eLevelShownOrHidden, *scene, first);
    return new DC_ElementsVisibleCommand(m_project, m_notify, std::move(present), GetSceneId());
}
