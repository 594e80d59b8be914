#pragma once
// A level drawn in the scene (drawing and media link elements): clonable,
// and carrying its own motion exactly like a peg, over peg data of its own
// ("Animated Element Peg"). Keeps the two pivots and the element type and
// composes the element's matrix at a frame.

#include "AS_ClonableLevel.h"
#include "AS_CommonPegLevel.h"
#include "AS_PegLevelBase.h"
#include "C3DPoint.h"
#include "GR_Box2d.h"
#include "UT_SharedPtr.h"

class GR_BezierPath2d;

class AS_BaseLevelElement : public AS_ClonableLevel, public AS_PegLevelBase
{
public:
    // Where the element falls in the drawing order of a composed frame.
    enum enElementType_t {
        kNormal = 0,     // placed by depth
        kForeground = 1, // after every normal element, peg and camera
        kBackground = 2  // before everything
    };

    AS_BaseLevelElement(AS_CommonLevel* common, const AS_DopeSheetLevelType& type);
    AS_BaseLevelElement(AS_CommonLevel* common, const DopeSheetLevelId& id,
                        const AS_DopeSheetLevelType& type);
    // The peg data are a copy of source's (a clone or duplicate).
    AS_BaseLevelElement(AS_CommonLevel* common, const DopeSheetLevelId& id, const AS_DopeSheetLevelType& type,
                        AS_CommonPegLevel* source);
    ~AS_BaseLevelElement() override;

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;
    void StoreWithoutCommon(CPersistentStore& store) const override;
    void LoadWithoutCommon(CPersistentStore& store) override;

    UT_String GetDecoratedLevelName() const override { return AS_ClonableLevel::GetDecoratedLevelName(); }
    void ClearModifiedFlag(bool) override {}
    void GetMatrix(VS_Matrix& m, double frame) override { GetMatrix(m, frame, true); }
    void DropProperties(CPersistentStore& store, bool apply) override;

    virtual void GetMatrix(VS_Matrix& m, double frame, bool withOrientation) override;
    void GetMatrixWithoutOrientRotation(VS_Matrix& m, double frame) override;
    // The drawing box of the frame.
    virtual GR_Box2d GetBBox(int frame) const = 0;
    virtual GR_Box2d GetTransformedBBox(int frame, VS_Matrix& m);
    virtual bool IsIntersecting(int frame, const GR_BezierPath2d& path) const = 0;
    virtual bool CanBuildDisplayList() const { return false; }
    DopeSheetLevelId GetLevelId() const override { return AS_DopeSheetLevelObj::GetLevelId(); }
    AS_CommonPegLevel* GetCommonPegLevel() const override { return m_pegData.get(); }
    void GetTranslationRotationMatrix(VS_Matrix& m, double frame) override;
    void GetInvTranslationRotationMatrix(VS_Matrix& m, double frame) override;

    // Placement setters of the element commands; each goes to the motion.
    void SetElementOffsetNS(double v) { SetOffsetNS(v); }
    void SetElementOffsetEW(double v) { SetOffsetEW(v); }
    void SetElementOffsetFB(double v) { SetOffsetFB(v); }
    void SetElementRotationAngle(double v) { SetPegStaticRotation(v); }
    void SetElementSkewAngle(double v) { SetPegStaticSkewing(v); }
    void SetElementScaleNS(double v) { SetPegStaticScaleNS(v); }
    void SetElementScaleEW(double v) { SetPegStaticScaleEW(v); }
    void SetElementProportionalScaling(bool on) { SetProportionalScaling(on); }
    void SetElementType(enElementType_t type) { m_elementType = type; }
    enElementType_t GetElementType() const { return m_elementType; }

    const C3DPoint& GetRotationPivot() const { return m_rotationPivot; }
    const C3DPoint& GetScalePivot() const { return m_scalePivot; }
    const C3DPoint& GetThirdPoint() const { return m_thirdPoint; }
    void SetRotationPivot(const C3DPoint& p) { m_rotationPivot = p; }
    void SetScalePivot(const C3DPoint& p) { m_scalePivot = p; }
    void SetThirdPoint(const C3DPoint& p) { m_thirdPoint = p; }

    // The level's annotation and folder, and the motion settings.
    void CloneCore(AS_BaseLevelElement* other) const;
    // The pivots and the element type (not the third point).
    void CloneData(AS_BaseLevelElement* other) const;

    // The placement body, written after the element body and into drag
    // property records.
    void PropertyStore(CPersistentStore& store) const;
    void PropertyLoad(CPersistentStore& store, bool asDrop, bool apply);
    // Appends the peg data's properties and the placement body.
    void CreateDragProperties(CPersistentStore& store) const;

private:
    void StorePegData(CPersistentStore& store) const;
    void LoadPegData(CPersistentStore& store);
    // The translation and turn at the frame, shared by the matrices.
    void TranslationRotationArguments(double frame, VS_Vector& t, double& rotation);

    C3DPoint m_rotationPivot;
    C3DPoint m_scalePivot;
    C3DPoint m_thirdPoint;
    enElementType_t m_elementType = kNormal;
    UT_SharedPtr<AS_CommonPegLevel> m_pegData;
};
