#pragma once
// An effect element (level type 7): applies the effect of its shared data
// (AS_CommonEffect, shared with its clones) to the elements under it in the
// composition order, from its start frame on. It has no cells.

#include "AS_ClonableLevel.h"
#include "AS_CommonEffect.h"
#include "DB_PersistentTypeIds.h"

class FX_Base;

class AS_EffectLevel : public AS_ClonableLevel
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_EffectLevel;

    // For reading: no shared data until the body is read.
    AS_EffectLevel();
    AS_EffectLevel(DopeSheetLevelId id, AS_CommonEffect* common);

    // A new effect element on new shared data (taking the effect) whose id
    // is the level id.
    static AS_EffectLevel* BuildLevel(const UT_String& name, const DopeSheetLevelId& id, FX_Base* effect);

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;
    void StoreWithoutCommon(CPersistentStore& store) const override;
    void LoadWithoutCommon(CPersistentStore& store) override;

    AS_CommonEffect* GetCommon() const;
    FX_Base* GetEffect() const;
    bool HasParameters() const;
    bool IsEffectDynamic() const;
    bool IsKeyFrame(int frame) const;
    int GetStartFrame() const { return m_startFrame; }
    void SetStartFrame(int frame) { m_startFrame = frame; }
    // The effect duration when the effect is dynamic, else 0.
    int GetFunctionDuration() const;
    void SetFunctionDuration(int duration);
    // A length longer than the effect's duration repeats its animation over
    // it; the duration itself clears the range; a shorter one changes nothing.
    void SetRange(int length);
    int GetControlledFrameNumber(int relative) const;
    // The effect's own frame at a scene frame.
    int GetEffectiveFrameNumber(const int& frame) const;

    // "<effect name> <element name>" from the string table.
    UT_String GetDecoratedLevelName() const override;
    void ClearModifiedFlag(bool) override {}
    long Range() const override;
    long FirstFrame() const override { return m_startFrame; }
    long LastFrame() const override;
    void Draw(CGraphicOps&, int) override {}

    // The drag property record: the level base's, the shared data's, then
    // the start frame and range. The payload entry that carries it belongs
    // to the drag-and-drop library: CreateLevelProperties makes none here.
    void StoreLevelProperties(CPersistentStore& store) const;
    DD_DragDataStore* CreateLevelProperties() override { return nullptr; }
    // Never takes the annotation.
    void DropProperties(CPersistentStore& store, bool takeAnnotation) override;
    // Dropped cells move the start frame (never before 0), keeping the
    // effect's place relative to the dragged range.
    bool DropSequence(long frame, long count, CPersistentObjBase& data, const DD_DropMode& mode,
                      DD_SharedCellsBankList& banks, DB_RegisterObjList& registered, bool flag,
                      const AS_DopeSheetId& scene) override;
    // The start frame relative to frame; none for a command's undo snapshot,
    // which leaves the effect where it is.
    CPersistentObjBase* CreateSequence(long frame, long count, DB_RegisterObjList& registered,
                                       const DD_DragMode& mode, const AS_DopeSheetId& scene) override;

    bool IsClonable() const override;
    // On the same shared data; start frame and range are not copied.
    AS_ClonableLevel* Clone(const DopeSheetLevelId& id, bool copyData) const override;

protected:
    bool AcceptsCommon(const AS_CommonLevel& common) const override;

private:
    void StoreOwn(CPersistentStore& store) const;
    void LoadOwn(CPersistentStore& store);

    int m_startFrame = 0;
    int m_range = 0; // 0: none
};
