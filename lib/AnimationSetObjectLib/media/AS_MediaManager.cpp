/*
 * Keeps the project's media objects in one counted list and matches them to library nodes by
 * template id. Media made or recovered while working enter through Add, which tells the observers;
 * unused ones leave through CheckDeleteMediaObj, whether one is released or all are cleaned up.
 * Loading fills the list without notices and then ties each entry to its node.
 */
#include "AS_MediaManager.h"

#include "AS_MediaManagerObjectFunc.h"
#include "AS_TemplateLibrary.h"
#include "CAnimationSetObj.h"
#include "CPersistentStore.h"
#include "DB_RegisterObjList.h"

#include <algorithm>

AS_MediaManager::AS_MediaManager() : m_nodes(std::make_unique<AS_NodeMap>()) {}

AS_MediaManager::~AS_MediaManager()
{
    // A media scene may show its own media (or another that shows it back):
    // unloading every scene first lets go of those references.
    for (const UT_SharedPtr<AS_MediaObj>& media : m_media)
        media->ClearDopeSheet();
}

AS_MediaManager* AS_MediaManager::GetInstance()
{
    if (s_reading)
        return s_reading;
    return CAnimationSetObj::s_pAS ? CAnimationSetObj::s_pAS->GetMediaManager() : nullptr;
}

void AS_MediaManager::Notify(AS_MediaManagerUpdateData::Operation operation, AS_MediaObj* media)
{
    AS_MediaManagerUpdateData data;
    data.operation = operation;
    data.media = media;
    UpdateAllObserver(nullptr, data);
}

AS_MediaObj* AS_MediaManager::Find(const UT_Id& templateId) const
{
    const auto it =
        std::find_if(m_media.begin(), m_media.end(), AS_MediaManagerObjectFunc::IsMediaEqual(templateId));
    return it == m_media.end() ? nullptr : it->get();
}

AS_MediaObj* AS_MediaManager::Find(const AS_DopeSheetId& sceneId) const
{
    for (const UT_SharedPtr<AS_MediaObj>& media : m_media)
        if (media->GetDopeSheetId() == sceneId)
            return media.get();
    return nullptr;
}

// The list owns the result. Until the caller takes a share of its own, a Cleanup may drop it
// again.
AS_MediaObj* AS_MediaManager::FindOrAddTemplate(const TB_TemplateNode& node)
{
    const AS_TemplateLibrary* library = UT_Link<AS_TemplateLibrary>::Get();
    if (!library)
        return nullptr;
    if (AS_MediaObj* media = Find(library->GetNodeId(node)))
        return media;
    auto* media = new AS_MediaObj(node, NextSceneId());
    Add(media);
    return media;
}

AS_MediaObj* AS_MediaManager::FindOrAddMedia(const AS_MediaObj& media)
{
    if (AS_MediaObj* found = Find(media.GetGuid()))
        return found;
    auto* copy = new AS_MediaObj(media);
    const AS_TemplateLibrary* library = UT_Link<AS_TemplateLibrary>::Get();
    // The node is looked up afresh among this manager's nodes, and is null without a library or a
    // matching item.
    copy->SetTemplateNode(library ? library->AsTemplateNode(m_nodes->Find(media.GetGuid())) : nullptr);
    Add(copy);
    return copy;
}

AS_MediaObj* AS_MediaManager::CreateMediaObjPtr(TB_TemplateNode& node, int sceneId)
{
    return new AS_MediaObj(node, sceneId);
}

void AS_MediaManager::Add(AS_MediaObj* media)
{
    if (!media)
        return;
    // The list takes its share before the notice goes out, so observers already find the media in
    // it.
    m_media.emplace_back(media);
    Notify(AS_MediaManagerUpdateData::kMediaAdded, media);
}

void AS_MediaManager::RecoverLostMedia(bool compatibility, AS_MediaObj* media)
{
    // Runs before Add, so observers hear of a media object that already has its scene id and any
    // node found.
    FixMediaNodePtr(compatibility, media);
    Add(media);
}

void AS_MediaManager::FixMediaNodePtr(bool compatibility, AS_MediaObj* media)
{
    if (!media)
        return;
    // Comes before the library check, so media get a scene id even without a library. The first is
    // 2147483647, the next 2147483646.
    if (!media->GetDopeSheetId().IsValid())
        media->SetDopeSheetId(NextSceneId());
    const AS_TemplateLibrary* library = UT_Link<AS_TemplateLibrary>::Get();
    if (!library)
        return;
    // Older projects name the item by path. The id found that way must be set before the lookup
    // below, which goes by id; if the path leads nowhere, the id stays as it was.
    if (compatibility) {
        UT_String path;
        bool local = false;
        media->GetCompatibilityURL(path, local);
        if (TB_Node* node = m_nodes->CompatibilityFind(path, local))
            media->SetGuid(library->GetNodeId(*node));
    }
    if (TB_TemplateNode* node = library->AsTemplateNode(m_nodes->Find(media->GetGuid())))
        media->SetTemplateNode(node);
}

bool AS_MediaManager::InsertTemplateNode(TB_Node* node)
{
    if (!m_nodes->Insert(node))
        return false;
    const AS_TemplateLibrary* library = UT_Link<AS_TemplateLibrary>::Get();
    // Media already in the list learn of a node that arrives after them; a folder gives null here
    // and updates nothing.
    if (TB_TemplateNode* item = library->AsTemplateNode(node))
        std::for_each(m_media.begin(), m_media.end(),
                      AS_MediaManagerObjectFunc::AS_UpdateNodePointer(item, library->GetNodeId(*node)));
    return true;
}

TB_Node* AS_MediaManager::RemoveTemplateNode(const UT_Id& id)
{
    // The notices go out while the node is still in m_nodes. The media object itself stays in the
    // list.
    if (AS_MediaObj* media = Find(id)) {
        media->NotifyNodeDeleted();
        Notify(AS_MediaManagerUpdateData::kTemplateNodeDeleted, media);
    }
    return m_nodes->Remove(id);
}

TB_Node* AS_MediaManager::FindTemplateNode(const UT_Id& id) const
{
    return m_nodes->Find(id);
}

AS_MediaManager::MediaList::iterator AS_MediaManager::CheckDeleteMediaObj(MediaList::iterator it)
{
    AS_MediaObj* media = it->get();
    // A share count of 1 means that only the list holds it.
    if (media->GetShareCount() != 1 || media->IsEdited())
        return it + 1;
    // Must precede the erase, which gives up the last share and deletes the media. Observers must
    // not change the list during this notice, or the iterator becomes invalid.
    Notify(AS_MediaManagerUpdateData::kMediaRemoved, media);
    return m_media.erase(it);
}

void AS_MediaManager::ReleaseMediaObj(AS_MediaObj* media)
{
    const auto it =
        std::find_if(m_media.begin(), m_media.end(),
                     [media](const UT_SharedPtr<AS_MediaObj>& held) { return held.get() == media; });
    // The caller must have given up its own share first; otherwise the count is still 2 or more
    // and the media stays. A pointer not in the list is ignored.
    if (it != m_media.end())
        CheckDeleteMediaObj(it);
}

void AS_MediaManager::Cleanup()
{
    // The loop has no increment because the call answers the next entry: dropping B from A, B, C
    // continues at C.
    for (auto it = m_media.begin(); it != m_media.end();)
        it = CheckDeleteMediaObj(it);
}

void AS_MediaManager::Store(CPersistentStore& store)
{
    // Must run before the count is written, so that the count matches the objects that follow.
    Cleanup();
    store.WriteCount(m_media.size());
    for (const UT_SharedPtr<AS_MediaObj>& media : m_media)
        store.StoreRegisteredObj(media.get());
}

void AS_MediaManager::Load(CPersistentStore& store)
{
    const std::size_t count = store.ReadCount();
    for (std::size_t i = 0; i < count; ++i) {
        bool isNew = false;
        CPersistentObjBase* object = store.LoadRegisteredObj(&isNew);
        if (auto* media = dynamic_cast<AS_MediaObj*>(object)) {
            // A second entry for the same object would hold a second share, so its count could not
            // fall to 1 and Cleanup would keep it. A different object with the same id is still
            // added.
            if (Find(media->GetGuid()) != media)
                m_media.emplace_back(media);
        } else if (isNew && object && !dynamic_cast<const UT_ShareBase*>(object)) {
            // An object of another kind is discarded only if this read created it and it is not
            // share counted, since others may hold it otherwise.
            store.GetRegisterObjList().Discard(object);
        }
    }
    // Done after the loop because fixing may change template ids in versions 30 and 31, while the
    // check above compares them as read.
    const bool compatibility = store.GetFileVersion() == 30 || store.GetFileVersion() == 31;
    for (const UT_SharedPtr<AS_MediaObj>& media : m_media)
        FixMediaNodePtr(compatibility, media.get());
}

CDopeSheetObj* AS_MediaManager::GetMediaDopeSheet(const AS_DopeSheetId& id) const
{
    AS_MediaObj* media = Find(id);
    return media && media->Load() ? media->GetDopeSheet() : nullptr;
}
