#pragma once
// One drawing of a drawing element: its id, name suffix, lock and the library
// template it came from, and its drawing object, which is read from the
// drawing's own file the first time someone asks for it and written back only
// when it was modified.
//
// Records move, never copy: the drawing object goes with the record.

#include "AS_LevelIds.h"
#include "UT_Id.h"
#include "UT_String.h"

#include <cstdint>
#include <memory>

class AS_DrawingObjCreator;
class CPersistentStore;
class GR_DrawingObj;

class AS_DopeSheetDrawingObj
{
public:
    AS_DopeSheetDrawingObj();
    AS_DopeSheetDrawingObj(AS_DopeSheetDrawingObj&& other) noexcept;
    AS_DopeSheetDrawingObj& operator=(AS_DopeSheetDrawingObj&& other) noexcept;
    virtual ~AS_DopeSheetDrawingObj();

    // A file stream carries only whether the drawing file holds content (the
    // modified drawing is written to that file on the way); a memory stream
    // carries the drawing itself.
    virtual void Load(CPersistentStore& store);
    virtual void Store(CPersistentStore& store) const;

    // Sets id and creator of a new record, which holds no drawing and no file.
    void Init(DopeSheetDrawingId id, AS_DrawingObjCreator* creator);
    void SetCreator(AS_DrawingObjCreator* creator) { m_creator = creator; }

    const UT_String& GetNameSuffix() const { return m_nameSuffix; }
    // A loaded drawing is marked modified, so that it is written under its new name.
    void SetNameSuffix(const UT_String& suffix);
    DopeSheetDrawingId GetDrawingId() const { return m_id; }
    void SetDrawingId(DopeSheetDrawingId id) { m_id = id; }
    // "<element>-<suffix>", also the base name of the drawing file.
    UT_String GetName() const;
    static UT_String BuildDisplayName(const UT_String& base, const UT_String& suffix);

    // Read from the drawing file on first use; null when there is none.
    GR_DrawingObj* GetDrawingObj();
    bool IsLoaded() const { return m_drawing != nullptr; }
    bool HasFile() const { return m_hasFile; }
    // Attaches a new empty drawing object from the creator.
    GR_DrawingObj* CreateDrawing();
    // Takes the drawing (may be none), marked modified; the file no longer counts.
    void SetDrawingObj(GR_DrawingObj* drawing);
    // Unloads the drawing; its file stays until the save journal says otherwise.
    void DeleteDrawing();

    void LockDrawing(bool locked) { m_locked = locked; }
    bool IsDrawingLocked() const { return m_locked; }

    const UT_Id& GetTemplateId() const { return m_templateId; }
    const UT_Id& GetTemplateVersionId() const { return m_templateVersionId; }
    const UT_Id& GetTemplateDrawingId() const { return m_templateDrawingId; }
    void SetTemplateId(const UT_Id& templateDrawingId, const UT_Id& templateId, const UT_Id& versionId);
    bool IsDrawingModifiedSinceCreated();
    void ClearDrawingModifiedFlag();

    // Reads the drawing and marks it modified, so that the next save writes
    // it under the element's current name.
    void Rename();
    void Rename(const UT_String& suffix);

    // The message about a missing drawing file is shown once per run of the
    // program; this makes the next one show again (a new run, for tests).
    static void ResetMissingFileMessage();

private:
    void StoreRecord(CPersistentStore& store);
    void Attach(std::unique_ptr<GR_DrawingObj> drawing);

    UT_String m_nameSuffix;
    DopeSheetDrawingId m_id = -1;
    bool m_hasFile = false;
    std::unique_ptr<GR_DrawingObj> m_drawing;
    AS_DrawingObjCreator* m_creator = nullptr;
    bool m_locked = false;
    bool m_modifiedSinceCreated = true;
    std::uint64_t m_stamp;
    UT_Id m_templateDrawingId;
    UT_Id m_templateId = 0;
    UT_Id m_templateVersionId = 0;
};

CPersistentStore& operator<<(CPersistentStore& store, const AS_DopeSheetDrawingObj& drawing);
CPersistentStore& operator>>(CPersistentStore& store, AS_DopeSheetDrawingObj& drawing);
