#pragma once
// A peg (level type 3): moves the levels attached below it in the
// composition order. Its seven functions and static values live in its
// shared data (AS_CommonPegLevel, shared with its clones); its start frame,
// offsets and loops are its own (AS_PegLevelBase).

#include "AS_CellLevelInterface.h"
#include "AS_ClonableLevel.h"
#include "AS_CommonPegLevel.h"
#include "AS_PegLevelBase.h"
#include "DB_PersistentTypeIds.h"

class AS_PegLevelObj : public AS_ClonableLevel, public AS_CellLevelInterface, public AS_PegLevelBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_PegLevelObj;

    // For reading: no shared data until the body is read.
    AS_PegLevelObj();
    AS_PegLevelObj(DopeSheetLevelId id, AS_CommonPegLevel* common);
    // A clone sharing other's motion.
    AS_PegLevelObj(AS_PegLevelObj* other, DopeSheetLevelId id);

    // A new peg on new shared data whose id is the level id.
    static AS_PegLevelObj* BuildPeg(const UT_String& name, DopeSheetLevelId id, int duration);
    static AS_PegLevelObj* BuildLevel(const UT_String& name, DopeSheetLevelId id)
    {
        return BuildPeg(name, id, 0);
    }

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;
    void StoreWithoutCommon(CPersistentStore& store) const override;
    void LoadWithoutCommon(CPersistentStore& store) override;

    AS_CommonPegLevel* GetCommon() const;
    AS_CommonPegLevel* GetCommonPegLevel() const override { return GetCommon(); }
    DopeSheetLevelId GetLevelId() const override { return AS_DopeSheetLevelObj::GetLevelId(); }
    UT_String GetDecoratedLevelName() const override { return AS_ClonableLevel::GetDecoratedLevelName(); }
    void ClearModifiedFlag(bool) override {}
    long Range() const override { return PegRange(); }
    long FirstFrame() const override { return FirstPegFrame(); }
    long LastFrame() const override { return LastPegFrame(); }
    // Pegs are drawn by the scene-planning views.
    void Draw(CGraphicOps&, int) override {}

    void GetMatrix(VS_Matrix& m, double frame) override { GetMatrix(m, frame, true); }
    void GetMatrix(VS_Matrix& m, double frame, bool withOrientation) override;
    void GetMatrixWithoutOrientRotation(VS_Matrix& m, double frame) override { GetMatrix(m, frame, false); }
    void GetTranslationRotationMatrix(VS_Matrix& m, double frame) override;
    void GetInvTranslationRotationMatrix(VS_Matrix& m, double frame) override;

    // Cells inserted at frame: a peg starting later moves later, a peg
    // covering the frame grows.
    void CreateCells(int frame, bool insert, int count) override;
    void DeleteCells(int first, int count, const DD_DropMode& mode) override;
    // The motion loses the frames; the last argument is not used.
    void DeleteCells(int first, int count, const DD_DropMode& mode, int n) override;

    // The drag property record: the level base's, the shared data's, then the
    // peg's own.
    void StoreLevelProperties(CPersistentStore& store) const;
    DD_DragDataStore* CreateLevelProperties() override;
    void DropProperties(CPersistentStore& store, bool apply) override;
    // Dragged peg cells carry the peg's start offset (a DD_DragOffset); the
    // motion itself travels in the property record. Dropping them inserts or
    // writes over a frame range of the motion; always true.
    bool DropSequence(long frame, long count, CPersistentObjBase& data, const DD_DropMode& mode,
                      DD_SharedCellsBankList& banks, DB_RegisterObjList& done, bool levelFlag,
                      const AS_DopeSheetId& scene) override;
    CPersistentObjBase* CreateSequence(long frame, long count, DB_RegisterObjList& registered,
                                       const DD_DragMode& mode, const AS_DopeSheetId& scene) override;

    AS_ClonableLevel* Duplicate(const UT_String& name, DopeSheetLevelId id, bool copyData) const override;
    bool IsDuplicatable() const override { return true; }
    AS_ClonableLevel* Clone(const DopeSheetLevelId& id, bool copyData) const override;
    bool IsClonable() const override { return true; }
    // The annotation and folder, then the motion settings, into other.
    void CloneCore(AS_PegLevelObj* other) const;

protected:
    bool AcceptsCommon(const AS_CommonLevel& common) const override;

private:
    void StorePegProperties(CPersistentStore& store) const;
    void LoadPegProperties(CPersistentStore& store);
    // The translation, pivots and static-plus-animated rotation at frame.
    void Placement(double frame, VS_Vector& t, VS_Vector& scalePivot, VS_Vector& rotationPivot,
                   double& rotation);
};
