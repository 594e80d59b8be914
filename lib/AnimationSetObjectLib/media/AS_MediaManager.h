#pragma once
// The media objects of a project, one per library item, shared by reference
// count. Hands out the scene ids of media scenes (from 2147483647 down, so
// they never meet the project's, which count up from 1), keeps the library's
// nodes by id so that media objects find their item, drops media objects
// nothing uses any more, and tells its observers. The list is part of the
// project file.

#include "AS_DopeSheetId.h"
#include "AS_MediaManagerObserverInterface.h"
#include "AS_MediaManagerUpdateData.h"
#include "AS_MediaObj.h"
#include "AS_NodeMap.h"
#include "OB_Observable.h"
#include "UT_SharedPtr.h"

#include <memory>
#include <utility>
#include <vector>

class CDopeSheetObj;
class CPersistentStore;
class TB_Node;
class TB_TemplateNode;

class AS_MediaManager
    : public OB_Observable<AS_MediaManagerObserverInterface, const AS_MediaManagerUpdateData,
                           &AS_MediaManagerObserverInterface::OnUpdateMediaManager>
{
public:
    using MediaList = std::vector<UT_SharedPtr<AS_MediaObj>>;
    static constexpr int kFirstSceneId = 2147483647;

    AS_MediaManager();
    ~AS_MediaManager() override;

    AS_MediaManager(const AS_MediaManager&) = delete;
    AS_MediaManager& operator=(const AS_MediaManager&) = delete;

    // The media manager of the project being read, else of the current
    // project, or null.
    static AS_MediaManager* GetInstance();

    // While a project is read its media links find their media in its own
    // manager, whichever project is current.
    class ReadingScope
    {
    public:
        explicit ReadingScope(AS_MediaManager* manager) : m_previous(std::exchange(s_reading, manager)) {}
        ~ReadingScope() { s_reading = m_previous; }
        ReadingScope(const ReadingScope&) = delete;
        ReadingScope& operator=(const ReadingScope&) = delete;

    private:
        AS_MediaManager* m_previous;
    };

    MediaList::const_iterator Begin() const { return m_media.begin(); }
    MediaList::const_iterator End() const { return m_media.end(); }
    AS_MediaObj* Find(const UT_Id& templateId) const;
    AS_MediaObj* Find(const AS_DopeSheetId& sceneId) const;
    AS_MediaObj* FindOrAddTemplate(const TB_TemplateNode& node);
    // A copy of media enters the list when no media object has its template id.
    AS_MediaObj* FindOrAddMedia(const AS_MediaObj& media);
    // Not added to the list (thumbnails).
    AS_MediaObj* CreateMediaObjPtr(TB_TemplateNode& node, int sceneId);
    void Add(AS_MediaObj* media);
    void RecoverLostMedia(bool compatibility, AS_MediaObj* media);
    // Gives the media a scene id when it has none, and its library node.
    void FixMediaNodePtr(bool compatibility, AS_MediaObj* media);

    // The library's nodes.
    bool InsertTemplateNode(TB_Node* node);
    TB_Node* RemoveTemplateNode(const UT_Id& id);
    TB_Node* FindTemplateNode(const UT_Id& id) const;

    // Drops the media object when only the list holds it and it is not
    // edited; answers the iterator of the next entry.
    MediaList::iterator CheckDeleteMediaObj(MediaList::iterator it);
    void ReleaseMediaObj(AS_MediaObj* media);
    void Cleanup();

    // A count, then each media object as a shared object. Storing drops the
    // unused media objects first.
    void Store(CPersistentStore& store);
    void Load(CPersistentStore& store);
    void AfterStoreCompleted() {}

    // The scene of the media object with that scene id, loaded on demand;
    // null when no media object has it or it cannot load.
    CDopeSheetObj* GetMediaDopeSheet(const AS_DopeSheetId& id) const;

private:
    AS_DopeSheetId NextSceneId() { return m_nextSceneId--; }
    void Notify(AS_MediaManagerUpdateData::Operation operation, AS_MediaObj* media);

    static inline AS_MediaManager* s_reading = nullptr;

    MediaList m_media;
    int m_nextSceneId = kFirstSceneId;
    std::unique_ptr<AS_NodeMap> m_nodes;
};
