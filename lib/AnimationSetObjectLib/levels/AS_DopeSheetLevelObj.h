#pragma once
// Base of every level (element) of a scene: its id, kind, annotation, the
// folder its files live in and the scene-planning lock.

#include "AS_DopeSheetId.h"
#include "AS_DopeSheetLevelType.h"
#include "AS_LevelIds.h"
#include "CPersistentObjBase.h"
#include "PL_FileSpec.h"
#include "UT_String.h"

class CGraphicOps;
class DB_RegisterObjList;
class DD_DragDataStore;
class DD_DragMode;
class DD_DropMode;
class DD_SharedCellsBankList;
class VS_Matrix;

class AS_DopeSheetLevelObj : public CPersistentObjBase
{
public:
    explicit AS_DopeSheetLevelObj(const AS_DopeSheetLevelType& type);
    AS_DopeSheetLevelObj(const DopeSheetLevelId& id, const AS_DopeSheetLevelType& type);
    ~AS_DopeSheetLevelObj() override;

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    virtual AS_CommonLevelId GetCommonLevelId() const = 0;
    virtual UT_String GetLevelName() const = 0;
    virtual UT_String GetDecoratedLevelName() const = 0;
    virtual void SetLevelName(const UT_String& name) = 0;
    virtual void ClearModifiedFlag(bool flag) = 0;

    // Frames: the number covered, the first and the last (-1 without frames).
    virtual long Range() const = 0;
    virtual bool IsEditable(long, long) { return true; }
    virtual bool IsEmpty(long, long) { return false; }
    virtual long FirstFrame() const = 0;
    virtual long LastFrame() const = 0;
    virtual long LastDrawableFrame() const { return -1; }

    virtual void SetRootDir(const PL_FileSpec& folder) { m_rootDir = folder; }
    virtual PL_FileSpec GetRootDir() const { return m_rootDir; }
    virtual UT_String GetExtension() const { return UT_String(); }
    virtual UT_String GetSubDir() const { return UT_String(); }

    // The level's placement at a frame; the base does not move.
    virtual void GetMatrix(VS_Matrix& matrix, double frame);

    // The drag-and-drop property record, written to and read from the stream
    // of a drag payload entry (its DD_DragDataStore's store). The reader of
    // the payload reads the id, name and shared-data id itself; DropProperties
    // reads the rest. Concrete levels append and read their own part after.
    void CreateDragProperties(CPersistentStore& store) const;
    virtual void DropProperties(CPersistentStore& store, bool takeAnnotation);
    // A new payload entry holding the level's whole property record (owned by
    // the caller), or null when the level has nothing to offer.
    virtual DD_DragDataStore* CreateLevelProperties() = 0;
    // Drops count frames of a dragged sequence (data) at frame; answers
    // whether cells were written. The flag is the drop's level flag.
    virtual bool DropSequence(long frame, long count, CPersistentObjBase& data, const DD_DropMode& mode,
                              DD_SharedCellsBankList& banks, DB_RegisterObjList& registered, bool levelFlag,
                              const AS_DopeSheetId& scene) = 0;
    virtual long ComputeDropSequenceRange(long frame, long count, const DD_DropMode&) { return count; }
    // The frames frame .. frame + count - 1 as a dragged sequence (owned by
    // the caller), or null when there is nothing to drag.
    virtual CPersistentObjBase* CreateSequence(long frame, long count, DB_RegisterObjList& registered,
                                               const DD_DragMode& mode, const AS_DopeSheetId& scene) = 0;

    virtual void Draw(CGraphicOps& ops, int pass) = 0;

    // The two steps of deleting a level for good: unload, then schedule its
    // files for deletion with the save.
    virtual void PurgeForDelete() {}
    virtual void DeleteAllFiles() {}

    DopeSheetLevelId GetLevelId() const { return m_id; }
    void SetLevelId(const DopeSheetLevelId& id) { m_id = id; }
    AS_DopeSheetLevelType GetLevelType() const { return m_type; }

    UT_String GetAnnotation() const { return m_annotation; }
    void SetAnnotation(const UT_String& annotation) { m_annotation = annotation; }
    bool IsScenePlanningLocked() const { return m_scenePlanningLock; }
    void SetScenePlanningLock(bool locked) { m_scenePlanningLock = locked; }

    // Clone helpers: the annotation and folder; subclasses copy their data.
    void CloneCore(AS_DopeSheetLevelObj* other) const;
    virtual void CloneData(AS_DopeSheetLevelObj*) const {}

private:
    DopeSheetLevelId m_id = kNoLevelId;
    AS_DopeSheetLevelType m_type;
    UT_String m_annotation;
    PL_FileSpec m_rootDir;
    bool m_scenePlanningLock = false;
};
