#pragma once
// Told of the scene records of the current project (a scene added, removed,
// made current...) through the project link.

#include "AS_DopeSheetId.h"

class DB_SceneObserver
{
public:
    virtual ~DB_SceneObserver() = default;

    // kind: the record's kind (AS_DopeSheetUpdateData::Kind of the scene model).
    virtual void OnSceneRecord(const AS_DopeSheetId& scene, int kind) = 0;
};
