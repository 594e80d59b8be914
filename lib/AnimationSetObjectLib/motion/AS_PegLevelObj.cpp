/*
 * Turns the motion of a peg into matrices, keeps that motion in step with inserted and deleted
 * cells, and streams it to scenes, drag records and copies. The matrix methods take translation,
 * pivots and rotation at a frame from one helper and leave the composition to SP_Utils, so the
 * forward and inverse forms start from the same values. Functions and static values sit in shared
 * data, which a clone points to and a duplicate copies; start frame, offsets and loops stay with
 * the level. Writers and readers work in pairs and must keep the same field order.
 */
#include "AS_PegLevelObj.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DD_DragDataStore.h"
#include "DD_DragMode.h"
#include "DD_DragOffset.h"
#include "DD_DragSequence.h"
#include "DD_DropMode.h"
#include "SP_Utils.h"
#include "VS_Matrix.h"

namespace {
CPersistentType<AS_PegLevelObj> s_pegLevelObjType("AS_PegLevelObj");

// From this version pegs write the placement block of an element, neutral.
constexpr int kFirstVersionWithPlacementBlock = 57;

void SkipPlacementBlock(CPersistentStore& store)
{
    // Older streams hold no such block, so nothing may be consumed: version 56 returns here,
    // version 57 reads on.
    if (store.GetFileVersion() < kFirstVersionWithPlacementBlock)
        return;
    C3DPoint unusedPoint;
    // The values are dropped; reading them only moves the stream on to the peg's settings. Count,
    // order and types must match what StorePegProperties writes, or the fields after the block are
    // misread.
    for (int i = 0; i < 4; ++i)
        unusedPoint.Load(store);
    int unusedInt = 0;
    double unusedDouble = 0.0;
    bool unusedFlag = false;
    store >> unusedInt >> unusedDouble >> unusedDouble >> unusedDouble >> unusedInt >> unusedFlag;
}
} // namespace

AS_PegLevelObj::AS_PegLevelObj() : AS_ClonableLevel(nullptr, AS_PEG_LEVEL) {}

AS_PegLevelObj::AS_PegLevelObj(DopeSheetLevelId id, AS_CommonPegLevel* common)
    : AS_ClonableLevel(common, id, AS_PEG_LEVEL)
{
}

AS_PegLevelObj::AS_PegLevelObj(AS_PegLevelObj* other, DopeSheetLevelId id)
    : AS_ClonableLevel(other->GetCommon(), id, AS_PEG_LEVEL)
{
}

AS_PegLevelObj* AS_PegLevelObj::BuildPeg(const UT_String& name, DopeSheetLevelId id, int duration)
{
    return new AS_PegLevelObj(id, new AS_CommonPegLevel(name, AS_CommonLevelId(id.GetValue()), duration));
}

// The static cast relies on AcceptsCommon and the constructors admitting no other kind of shared
// data. A null pointer stays null, which is the state of a peg made for reading.
AS_CommonPegLevel* AS_PegLevelObj::GetCommon() const
{
    return static_cast<AS_CommonPegLevel*>(AS_ClonableLevel::GetCommon());
}

bool AS_PegLevelObj::AcceptsCommon(const AS_CommonLevel& common) const
{
    return dynamic_cast<const AS_CommonPegLevel*>(&common) != nullptr;
}

void AS_PegLevelObj::Placement(double frame, VS_Vector& t, VS_Vector& scalePivot, VS_Vector& rotationPivot,
                               double& rotation)
{
    const C3DPoint path = GetPegMotionPathValueAt(frame);
    // East-west goes to x, north-south to y and front-back to z: a path x of 2 with an east-west
    // offset of 3 gives 5.
    t = VS_Vector(float(path.GetX() + GetOffsetEW()), float(path.GetY() + GetOffsetNS()),
                  float(path.GetZ() + GetOffsetFB()));
    const C3DPoint p = GetPegPivotPointValueAt(frame, false);
    const VS_Vector pivot(p.GetX(), p.GetY(), p.GetZ());
    const VS_Vector origin(0.0f, 0.0f, 0.0f);
    // With the pivot applied to scaling, rotation and skew turn about the
    // peg's own origin.
    const bool pivotScales = GetPivotAppliesToScaling();
    // One of the two pivots is the peg's pivot and the other the origin. With the pivot at x = 2
    // and a scale of 2, the point x = 2 stays put if the pivot applies to scaling; otherwise
    // scaling moves it to 4 and the rotation turns it about 2.
    scalePivot = pivotScales ? pivot : origin;
    rotationPivot = pivotScales ? origin : pivot;
    rotation = GetPegStaticRotation() + GetPegRotationAngleValueAt(frame);
}

void AS_PegLevelObj::GetMatrix(VS_Matrix& m, double frame, bool withOrientation)
{
    VS_Vector t;
    VS_Vector scalePivot;
    VS_Vector rotationPivot;
    double rotation = 0.0;
    Placement(frame, t, scalePivot, rotationPivot, rotation);
    // Static and animated scales multiply, while rotations and skews add: a static 2 with an
    // animated 0.5 gives 1. The z of 0 has no effect, as the composition scales depth by 1.
    const VS_Vector scale(float(GetPegStaticScaleEW() * GetPegScaleEWValueAt(frame)),
                          float(GetPegStaticScaleNS() * GetPegScaleNSValueAt(frame)), 0.0f);
    const float skew = float(GetPegStaticSkewing() + GetPegSkewingAngleValueAt(frame));
    if (withOrientation)
        rotation += GetPegOrientPathRotation(frame);
    SP_Utils::ComposeStandardMatrix(m, t, float(rotation), skew, scale, scalePivot, rotationPivot);
}

void AS_PegLevelObj::GetTranslationRotationMatrix(VS_Matrix& m, double frame)
{
    VS_Vector t;
    VS_Vector scalePivot;
    VS_Vector rotationPivot;
    double rotation = 0.0;
    Placement(frame, t, scalePivot, rotationPivot, rotation);
    // With unit scale the scale pivot cancels out, so only the rotation pivot still matters here.
    SP_Utils::ComposeStandardMatrix(m, t, rotation, 0.0, VS_Vector(1.0f, 1.0f, 0.0f), scalePivot,
                                    rotationPivot);
}

void AS_PegLevelObj::GetInvTranslationRotationMatrix(VS_Matrix& m, double frame)
{
    VS_Vector t;
    VS_Vector scalePivot;
    VS_Vector rotationPivot;
    double rotation = 0.0;
    Placement(frame, t, scalePivot, rotationPivot, rotation);
    // The arguments must stay equal to those of GetTranslationRotationMatrix, or the two matrices
    // no longer undo each other.
    SP_Utils::ComposeStandardMatrixInverse(m, t, rotation, 0.0, VS_Vector(1.0f, 1.0f, 0.0f), scalePivot,
                                           rotationPivot);
}

void AS_PegLevelObj::CreateCells(int frame, bool insert, int count)
{
    AS_CommonPegLevel* common = GetCommon();
    if (!insert || !common)
        return;
    const int start = GetStartFrame();
    const int duration = common->GetPegDuration();
    // With start 10 and duration 5, three cells inserted at frame 9 move the start to 13. At
    // frames 10 to 14 the start stays and the duration becomes 8; from frame 15 on nothing
    // changes. The sum is taken in 64 bits so that a large start cannot overflow.
    if (frame < start) {
        SetStartFrame(start + count);
    } else if ((long long)frame < (long long)start + duration) {
        // The functions count from the start frame, hence the relative position. The new length
        // builds on the duration read before the frames were created. Both calls change shared
        // data, so clones get the longer motion too.
        common->CreateFrames(frame - start, count);
        common->ResequenceFunctions(duration + count, true);
    }
}

void AS_PegLevelObj::DeleteCells(int first, int count, const DD_DropMode& mode)
{
    DeleteCells(first, count, mode, 0);
}

void AS_PegLevelObj::DeleteCells(int first, int count, const DD_DropMode& mode, int n)
{
    DeletePegCells(first, count, mode, n);
}

void AS_PegLevelObj::StorePegProperties(CPersistentStore& store) const
{
    // Counterpart of SkipPlacementBlock. The literal types count as well: int, three doubles, int
    // and bool, as they are read there.
    if (store.GetFileVersion() >= kFirstVersionWithPlacementBlock) {
        for (int i = 0; i < 4; ++i)
            C3DPoint(0.f, 0.f, 0.f).Store(store);
        store << 0 << 0.0 << 1.0 << 1.0 << 0 << false;
    }
    PegPropertyStore(store);
}

void AS_PegLevelObj::LoadPegProperties(CPersistentStore& store)
{
    SkipPlacementBlock(store);
    // Loading is not a drop and takes effect at once, unlike DropProperties, which passes on the
    // caller's choice.
    PegPropertyLoad(store, false, true);
}

void AS_PegLevelObj::Store(CPersistentStore& store) const
{
    AS_ClonableLevel::Store(store);
    StorePegProperties(store);
}

void AS_PegLevelObj::Load(CPersistentStore& store)
{
    AS_ClonableLevel::Load(store);
    LoadPegProperties(store);
}

void AS_PegLevelObj::StoreWithoutCommon(CPersistentStore& store) const
{
    // The peg's own settings are still written, since clones do not share them.
    AS_ClonableLevel::StoreWithoutCommon(store);
    StorePegProperties(store);
}

void AS_PegLevelObj::LoadWithoutCommon(CPersistentStore& store)
{
    AS_ClonableLevel::LoadWithoutCommon(store);
    LoadPegProperties(store);
}

void AS_PegLevelObj::StoreLevelProperties(CPersistentStore& store) const
{
    CreateDragProperties(store);
    GetCommon()->CreateLevelProperties(store);
    StorePegProperties(store);
}

DD_DragDataStore* AS_PegLevelObj::CreateLevelProperties()
{
    // The store is new and nothing here keeps it, so it passes to the caller.
    auto* data = new DD_DragDataStore;
    StoreLevelProperties(data->GetStore());
    return data;
}

CPersistentObjBase* AS_PegLevelObj::CreateSequence(long frame, long, DB_RegisterObjList&,
                                                   const DD_DragMode& mode, const AS_DopeSheetId&)
{
    return CreateStartOffset(frame, mode);
}

bool AS_PegLevelObj::DropSequence(long frame, long count, CPersistentObjBase& data, const DD_DropMode& mode,
                                  DD_SharedCellsBankList&, DB_RegisterObjList& done, bool,
                                  const AS_DopeSheetId& scene)
{
    if (!mode.IsAnyPegFunction())
        return true;
    // The start frame from the property record is the fallback. It is replaced by the offset
    // attached to a sequence if the mode asks for that, or by the data itself if that is an
    // offset; a sequence with no offset attached keeps the fallback.
    int offset = GetDroppedStartFrame();
    const auto* sequence = dynamic_cast<const DD_DragSequence*>(&data);
    if (mode.m_offsetFromSequence && sequence) {
        if (const auto* attached = dynamic_cast<const DD_DragOffset*>(sequence->GetOffset()))
            offset = attached->GetStartOffset();
    } else if (const auto* dropped = dynamic_cast<const DD_DragOffset*>(&data)) {
        offset = dropped->GetStartOffset();
    }
    DropPegMotion(frame, count, offset, mode, done, scene);
    return true;
}

void AS_PegLevelObj::DropProperties(CPersistentStore& store, bool apply)
{
    // Reads in the order of StoreLevelProperties; the placement block lies just before the peg's
    // own settings. Without apply, those settings are held back for a later drop.
    AS_DopeSheetLevelObj::DropProperties(store, apply);
    GetCommon()->DropLevelProperties(store, apply);
    SkipPlacementBlock(store);
    PegPropertyLoad(store, true, apply);
}

void AS_PegLevelObj::CloneCore(AS_PegLevelObj* other) const
{
    AS_DopeSheetLevelObj::CloneCore(other);
    // The copy pulls from this peg, so the direction is reversed; the cast is there because
    // ClonePegCore takes a non-const source.
    other->ClonePegCore(const_cast<AS_PegLevelObj*>(this));
}

AS_ClonableLevel* AS_PegLevelObj::Duplicate(const UT_String& name, DopeSheetLevelId id, bool) const
{
    // The duplicate gets shared data of its own, built from this peg's, whereas Clone passes on
    // the same data, so a change to a function there shows in both pegs.
    auto* copy =
        new AS_PegLevelObj(id, new AS_CommonPegLevel(name, AS_CommonLevelId(id.GetValue()), GetCommon()));
    CloneCore(copy);
    return copy;
}

AS_ClonableLevel* AS_PegLevelObj::Clone(const DopeSheetLevelId& id, bool copyData) const
{
    auto* clone = new AS_PegLevelObj(const_cast<AS_PegLevelObj*>(this), id);
    CloneCore(clone);
    if (copyData)
        AS_DopeSheetLevelObj::CloneData(clone);
    return clone;
}
