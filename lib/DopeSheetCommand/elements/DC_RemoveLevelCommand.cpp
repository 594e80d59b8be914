/*
 * Takes elements out of a scene and puts them back from a snapshot held in memory. The removal
 * builds its put-back command first, then announces and deletes; the put-back reads its snapshot,
 * adds the elements, restores the order and returns a new removal of the same ids. Writer and
 * reader share one layout with no count in it: one record per entry of m_ids, then the composition
 * order. A change to what the DC_AddLevelCommand constructor writes therefore needs the same
 * change in its Execute.
 */
#include "DC_RemoveLevelCommand.h"

#include "AS_CellIteratorObservable.h"
#include "AS_ClonableLevel.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "CPersistentTypeBase.h"
#include "CTypeInfoRepository.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "DC_CloneBrothers.h"

#include <algorithm>
#include <set>

namespace {

// Tags that open a record: the first for an element stored entire, the second for one stored
// without its shared data and followed by the id of a clone to take that data from.
constexpr unsigned short kWhole = 1;
constexpr unsigned short kWithoutShared = 2;

} // namespace

void DC_BuildCommonLevelIds(CDopeSheetObj& scene, std::vector<DopeSheetLevelId> ids,
                            std::vector<AS_CommonLevelId>& sharedIds)
{
    // Adds to what the caller's list already holds, in order of first appearance; two clones with
    // the same shared id add it once.
    for (const DopeSheetLevelId& id : ids)
        if (const AS_DopeSheetLevelObj* element = DC_FindLevel(scene, id)) {
            const AS_CommonLevelId shared = element->GetCommonLevelId();
            if (std::find(sharedIds.begin(), sharedIds.end(), shared) == sharedIds.end())
                sharedIds.push_back(shared);
        }
}

DC_RemoveLevelCommand::DC_RemoveLevelCommand(CAnimationSetObj* project, bool notify,
                                             const AS_DopeSheetId& scene,
                                             const std::vector<DopeSheetLevelId>& ids)
    : DC_Command(project, notify, scene), m_ids(ids)
{
}

UT_Command* DC_RemoveLevelCommand::Execute()
{
    CDopeSheetObj* scene = GetScene();
    if (!scene)
        return nullptr;
    // Only elements that are there: a removal of nothing gives no reverse.
    std::vector<DopeSheetLevelId> ids;
    // Drops repeats: 7, 7, 9 gives 7, 9, so no element is stored or deleted twice.
    std::set<DopeSheetLevelId> listed;
    for (const DopeSheetLevelId& id : m_ids)
        if (DC_FindLevel(*scene, id) && listed.insert(id).second)
            ids.push_back(id);
    if (ids.empty())
        return nullptr;
    // The snapshot is taken in this constructor, so it must run while the elements are still in
    // the scene.
    auto* reverse = new DC_AddLevelCommand(m_project, m_notify, GetSceneId(), ids);

    // A clone outside the rest of the list keeps the element's data.
    std::vector<AS_CommonLevelId> shared;
    std::set<AS_CommonLevelId> listedShared;
    DC_CloneBrothers brothers(*scene, ids);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (brothers.Next(i))
            continue;
        // The lookup cannot give null here, as ids holds only elements found above and nothing is
        // deleted yet.
        const AS_CommonLevelId common = DC_FindLevel(*scene, ids[i])->GetCommonLevelId();
        if (listedShared.insert(common).second)
            shared.push_back(common);
    }
    AS_DopeSheetNotifProxy* hub = Announcer();
    // Sent before the deletion, while the ids still lead to elements; the notification after the
    // loop carries no element.
    if (hub)
        hub->NotifyLevelList(nullptr, AS_DopeSheetUpdateData::eLevelsRemoved, *scene, ids, shared);
    for (const DopeSheetLevelId& id : ids)
        scene->DeleteLevel(id, true);
    if (hub)
        hub->NotifyLevel(nullptr, AS_DopeSheetUpdateData::eLevelRemoved, *scene, nullptr);
    return reverse;
}

DC_AddLevelCommand::DC_AddLevelCommand(CAnimationSetObj* project, bool notify, const AS_DopeSheetId& scene,
                                       const std::vector<DopeSheetLevelId>& ids)
    : DC_Command(project, notify, scene), m_snapshot(std::make_unique<DB_MemFile>())
{
    CDopeSheetObj* owner = GetScene();
    if (!owner)
        return;
    for (const DopeSheetLevelId& id : ids)
        if (DC_FindLevel(*owner, id))
            m_ids.push_back(id);
    CPersistentStore store(m_snapshot.get(), true);
    store.SetColorContext(owner->GetPalList(), GetSceneId());
    DC_CloneBrothers brothers(*owner, m_ids);
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        AS_DopeSheetLevelObj* element = DC_FindLevel(*owner, m_ids[i]);
        auto* clonable = dynamic_cast<AS_ClonableLevel*>(element);
        AS_ClonableLevel* clone = brothers.Next(i);
        // An element that is not clonable has no way to be written without its shared part, so it
        // goes in whole.
        if (!clonable)
            clone = nullptr;
        if (clone) {
            store << kWithoutShared;
            // Type first, then the data, then the clone's id: the reader needs the type to create
            // an object before it can load into it.
            CTypeInfoRepository::MarkInstance(store, element);
            clonable->StoreWithoutCommon(store);
            store << static_cast<int>(clone->GetLevelId());
        } else {
            store << kWhole;
            store.StoreObject(element);
        }
    }
    if (const AS_SPCompositionOrder* order = owner->GetSPCompositionOrder())
        order->Store(store);
}

DC_AddLevelCommand::~DC_AddLevelCommand() = default;

unsigned int DC_AddLevelCommand::GetSize()
{
    return static_cast<unsigned>(m_snapshot->GetLength()) + 100;
}

UT_Command* DC_AddLevelCommand::Execute()
{
    CDopeSheetObj* scene = GetScene();
    if (!scene || m_ids.empty() || m_snapshot->GetLength() == 0)
        return nullptr;
    m_snapshot->Reset();
    CPersistentStore store(m_snapshot.get(), true);
    store.SetColorContext(scene->GetPalList(), GetSceneId());

    struct Pending
    {
        std::unique_ptr<AS_ClonableLevel> element;
        DopeSheetLevelId clone;
    };
    // Elements without their shared data wait here, owned by the list, until the scene takes them.
    // Whole ones are added at once, so that the waiting ones can find them as clones later.
    std::vector<Pending> pending;
    std::vector<AS_CommonLevelId> shared;
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        unsigned short tag = 0;
        store >> tag;
        if (tag == kWithoutShared) {
            CPersistentTypeBase* type = CTypeInfoRepository::GetPersistentType(store);
            std::unique_ptr<CPersistentObjBase> object(type ? type->CreateObject() : nullptr);
            auto* element = dynamic_cast<AS_ClonableLevel*>(object.get());
            if (!element)
                throw DB_Exception("damaged element snapshot");
            object.release();
            // Handed to the list before loading, so that an exception from LoadWithoutCommon still
            // frees it; -1 stands until the stored id is read.
            pending.push_back({std::unique_ptr<AS_ClonableLevel>(element), DopeSheetLevelId(-1)});
            element->LoadWithoutCommon(store);
            int clone = -1;
            store >> clone;
            pending.back().clone = DopeSheetLevelId(clone);
        } else if (tag == kWhole) {
            std::unique_ptr<CPersistentObjBase> object(store.LoadDynamic());
            auto* element = dynamic_cast<AS_DopeSheetLevelObj*>(object.get());
            if (!element)
                throw DB_Exception("damaged element snapshot");
            object.release();
            scene->AddLevel(element);
            shared.push_back(element->GetCommonLevelId());
        } else {
            throw DB_Exception("damaged element snapshot");
        }
    }
    // Last first, each once its clone is there (a clone may be one of them).
    for (bool progress = true; progress && !pending.empty();) {
        // If 4 waits for 5, and 5 for 6, which is there, walking backwards adds 5 and then 4 in
        // one pass. A pass that adds nothing ends the loop, so a clone that never turns up cannot
        // keep it running.
        progress = false;
        for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
            auto* clone = dynamic_cast<AS_ClonableLevel*>(DC_FindLevel(*scene, it->clone));
            if (!it->element || !clone)
                continue;
            it->element->SetCloneBrother(clone);
            scene->AddLevel(it->element.release());
            progress = true;
        }
        // Done after the walk, since erasing during it would invalidate the iterator.
        std::erase_if(pending, [](const Pending& p) { return !p.element; });
    }
    // Read last because it was stored last, and by now the elements it arranges have been added.
    if (AS_SPCompositionOrder* order = scene->GetSPCompositionOrder())
        order->Update(store);
    m_snapshot->Reset();

    if (AS_DopeSheetNotifProxy* hub = Announcer()) {
        const AS_SPCompositionOrder* order = scene->GetSPCompositionOrder();
        const AS_COVisIdx column =
            order ? order->GetVisIdxFromLevelId(AS_COVisIdx::eDopeSheet, m_ids.front()) : AS_COVisIdx();
        // The selection moves only when the global iterator is on this scene and the first id has
        // a column there.
        if (column.index >= 0 && AS_GlobalCellIteratorObservable.GetDopeSheet() == scene) {
            AS_GlobalCellIteratorObservable.SetSelection(0, column, 0, column);
            AS_GlobalCellIteratorObservable.SetCurrentPos(0, column);
        }
        hub->NotifyLevelList(nullptr, AS_DopeSheetUpdateData::eLevelsAdded, *scene, m_ids, shared);
    }
    return m_project ? new DC_RemoveLevelCommand(m_project, m_notify, GetSceneId(), m_ids) : nullptr;
}
