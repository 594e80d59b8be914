#pragma once
// The media objects of a project (library items loaded into scenes of their
// own). The list is part of the project file. At this stage the project holds
// no media objects: the list is empty and media scene ids are never asked for.

#include "AS_DopeSheetId.h"

class CDopeSheetObj;
class CPersistentStore;
class TB_TemplateNode;
class UT_Id;

class AS_MediaManager
{
public:
    AS_MediaManager();
    ~AS_MediaManager();

    AS_MediaManager(const AS_MediaManager&) = delete;
    AS_MediaManager& operator=(const AS_MediaManager&) = delete;

    // The media list: a count, then each media object as a shared object.
    void Store(CPersistentStore& store) const;
    void Load(CPersistentStore& store);
    void AfterStoreCompleted() {}

    TB_TemplateNode* FindTemplateNode(const UT_Id& id) const;
    // The scene of the media object with that scene id, loaded on demand; null
    // when no media object has it.
    CDopeSheetObj* GetMediaDopeSheet(const AS_DopeSheetId& id) const;

    // The media manager of the current project, or null.
    static AS_MediaManager* GetInstance();
};
