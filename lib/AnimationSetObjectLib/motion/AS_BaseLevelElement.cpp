/*
 * Turns an element's motion values and two pivots into matrices at a frame, and saves, loads and
 * copies that state. Each constructor gives the element its own peg data object, which loading may
 * replace with one from the store. Element bodies and property records are plain sequences of
 * values without tags, so each writer and its reader must keep the same order and the same version
 * limit.
 */
#include "AS_BaseLevelElement.h"

#include "CPersistentStore.h"
#include "DB_UtilityEncodings.h"
#include "SP_Utils.h"
#include "VS_Matrix.h"
#include "VU_Utils.h"

namespace {
const UT_String kPegDataName("Animated Element Peg");
// The peg data follow the element body, and the motion settings the
// placement body, from this version on.
constexpr int kFirstVersionWithPegData = 54;

// Drops the depth: the pivots act in the drawing plane only.
VS_Vector Planar(const C3DPoint& p)
{
    return VS_Vector(p.GetX(), p.GetY(), 0.0f);
}

AS_CommonPegLevel* NewPegData(const DopeSheetLevelId& id)
{
    return new AS_CommonPegLevel(kPegDataName, AS_CommonLevelId(id.GetValue()), 0);
}
} // namespace

AS_BaseLevelElement::AS_BaseLevelElement(AS_CommonLevel* common, const AS_DopeSheetLevelType& type)
    : AS_ClonableLevel(common, type), m_pegData(NewPegData(DopeSheetLevelId(-1)))
{
}

AS_BaseLevelElement::AS_BaseLevelElement(AS_CommonLevel* common, const DopeSheetLevelId& id,
                                         const AS_DopeSheetLevelType& type)
    : AS_ClonableLevel(common, id, type), m_pegData(NewPegData(id))
{
}

AS_BaseLevelElement::AS_BaseLevelElement(AS_CommonLevel* common, const DopeSheetLevelId& id,
                                         const AS_DopeSheetLevelType& type, AS_CommonPegLevel* source)
    : AS_ClonableLevel(common, id, type),
      m_pegData(new AS_CommonPegLevel(kPegDataName, AS_CommonLevelId(id.GetValue()), source))
{
}

AS_BaseLevelElement::~AS_BaseLevelElement() = default;

void AS_BaseLevelElement::StorePegData(CPersistentStore& store) const
{
    // LoadPegData applies the same limit. With version 53 nothing is written and nothing is read,
    // so the values that follow stay aligned.
    if (store.GetFileVersion() >= kFirstVersionWithPegData)
        store << m_pegData;
}

void AS_BaseLevelElement::LoadPegData(CPersistentStore& store)
{
    if (store.GetFileVersion() < kFirstVersionWithPegData)
        return;
    UT_SharedPtr<AS_CommonPegLevel> pegData;
    store >> pegData;
    // Another kind of object where the peg data belong keeps the element's own.
    if (pegData)
        m_pegData = pegData;
}

void AS_BaseLevelElement::Store(CPersistentStore& store) const
{
    AS_ClonableLevel::Store(store);
    StorePegData(store);
}

void AS_BaseLevelElement::Load(CPersistentStore& store)
{
    AS_ClonableLevel::Load(store);
    LoadPegData(store);
}

void AS_BaseLevelElement::StoreWithoutCommon(CPersistentStore& store) const
{
    AS_ClonableLevel::StoreWithoutCommon(store);
    StorePegData(store);
}

void AS_BaseLevelElement::LoadWithoutCommon(CPersistentStore& store)
{
    AS_ClonableLevel::LoadWithoutCommon(store);
    LoadPegData(store);
}

// Combines the fixed placement with the animated value at the frame: rotation and skew are added,
// scales are multiplied. A static rotation of 30 with an animated 15 gives 45; a static scale of 2
// with an animated 1.5 gives 3. The turn that follows the path is added only when withOrientation
// is set.
void AS_BaseLevelElement::GetMatrix(VS_Matrix& m, double frame, bool withOrientation)
{
    VS_Vector t;
    double rotation = 0.0;
    TranslationRotationArguments(frame, t, rotation);
    if (withOrientation)
        rotation += GetPegOrientPathRotation(frame);
    const float skew = float(GetPegStaticSkewing() + GetPegSkewingAngleValueAt(frame));
    const VS_Vector scale(float(GetPegStaticScaleEW() * GetPegScaleEWValueAt(frame)),
                          float(GetPegStaticScaleNS() * GetPegScaleNSValueAt(frame)), 0.0f);
    SP_Utils::ComposeStandardMatrix(m, t, float(rotation), skew, scale, Planar(m_scalePivot),
                                    Planar(m_rotationPivot));
}

void AS_BaseLevelElement::GetMatrixWithoutOrientRotation(VS_Matrix& m, double frame)
{
    GetMatrix(m, frame, false);
}

// Adds the element's offsets to the path position, and the static rotation to the animated one.
// The path orientation is left out here; GetMatrix adds it itself.
void AS_BaseLevelElement::TranslationRotationArguments(double frame, VS_Vector& t, double& rotation)
{
    const C3DPoint path = GetPegMotionPathValueAt(frame);
    t = VS_Vector(float(path.GetX() + GetOffsetEW()), float(path.GetY() + GetOffsetNS()),
                  float(path.GetZ() + GetOffsetFB()));
    rotation = GetPegStaticRotation() + GetPegRotationAngleValueAt(frame);
}

// Leaves out scale, skew and path orientation, so it differs from GetMatrix even for an unanimated
// element that is scaled or skewed.
void AS_BaseLevelElement::GetTranslationRotationMatrix(VS_Matrix& m, double frame)
{
    VS_Vector t;
    double rotation = 0.0;
    TranslationRotationArguments(frame, t, rotation);
    SP_Utils::ComposeStandardMatrix(m, t, rotation, 0.0, VS_Vector(1.0f, 1.0f, 0.0f), Planar(m_scalePivot),
                                    Planar(m_rotationPivot));
}

// Must take the same arguments and pivots as GetTranslationRotationMatrix, otherwise the two no
// longer undo each other.
void AS_BaseLevelElement::GetInvTranslationRotationMatrix(VS_Matrix& m, double frame)
{
    VS_Vector t;
    double rotation = 0.0;
    TranslationRotationArguments(frame, t, rotation);
    SP_Utils::ComposeStandardMatrixInverse(m, t, rotation, 0.0, VS_Vector(1.0f, 1.0f, 0.0f),
                                           Planar(m_scalePivot), Planar(m_rotationPivot));
}

// The caller supplies m; it is not computed from the frame here. An empty box is returned as empty
// without being transformed.
GR_Box2d AS_BaseLevelElement::GetTransformedBBox(int frame, VS_Matrix& m)
{
    const GR_Box2d box = GetBBox(frame);
    return box.IsEmpty() ? GR_Box2d() : VU_Utils::TransformBox(box, m);
}

void AS_BaseLevelElement::CloneCore(AS_BaseLevelElement* other) const
{
    AS_DopeSheetLevelObj::CloneCore(other);
    // The call is made on the destination, with this element as the source.
    other->ClonePegCore(const_cast<AS_BaseLevelElement*>(this));
}

void AS_BaseLevelElement::CloneData(AS_BaseLevelElement* other) const
{
    other->m_rotationPivot = m_rotationPivot;
    other->m_scalePivot = m_scalePivot;
    other->m_elementType = m_elementType;
}

// The order and the types of these values are the record's format, and PropertyLoad reads them one
// for one. The zero offset, zero rotation and unit scales are neutral because the reader adds or
// multiplies them into the motion.
void AS_BaseLevelElement::PropertyStore(CPersistentStore& store) const
{
    C3DPoint(0.f, 0.f, 0.f).Store(store);
    m_rotationPivot.Store(store);
    m_scalePivot.Store(store);
    m_thirdPoint.Store(store);
    // Older placement fields, written neutral: the motion holds the placement.
    store << 0 << 0.0 << 1.0 << 1.0;
    store << int(m_elementType) << false;
    PegPropertyStore(store);
}

// Reads the whole record into locals before deciding whether to apply it, so the store advances
// equally far either way. With asDrop false the record is applied whatever apply says.
void AS_BaseLevelElement::PropertyLoad(CPersistentStore& store, bool asDrop, bool apply)
{
    C3DPoint offset;
    offset.Load(store);
    C3DPoint rotationPivot;
    C3DPoint scalePivot;
    C3DPoint thirdPoint;
    rotationPivot.Load(store);
    scalePivot.Load(store);
    thirdPoint.Load(store);
    int unused = 0;
    double rotation = 0.0;
    double scaleNS = 1.0;
    double scaleEW = 1.0;
    int type = kNormal;
    bool proportional = false;
    store >> unused >> rotation >> scaleNS >> scaleEW >> type >> proportional;
    // Checked before the cast to the enum and before any member here is assigned, so an
    // out-of-range type leaves the pivots and type unchanged.
    if (type < kNormal || type > kBackground)
        store.ThrowUnexpectedData();
    // The same limit as kFirstVersionWithPegData: 54 is the first version that passes.
    if (store.GetFileVersion() > 53)
        PegPropertyLoad(store, asDrop, apply);
    // Cells dropped into an existing element leave its placement alone.
    if (asDrop && !apply)
        return;
    m_rotationPivot = rotationPivot;
    m_scalePivot = scalePivot;
    m_thirdPoint = thirdPoint;
    m_elementType = enElementType_t(type);
    // Older files kept the element's placement here: fold it into the motion.
    SetOffsetEW(GetOffsetEW() + offset.GetX());
    SetOffsetNS(GetOffsetNS() + offset.GetY());
    SetOffsetFB(GetOffsetFB() + offset.GetZ());
    SetPegStaticRotation(GetPegStaticRotation() + rotation);
    SetPegStaticScaleNS(GetPegStaticScaleNS() * scaleNS);
    SetPegStaticScaleEW(GetPegStaticScaleEW() * scaleEW);
    SetProportionalScaling(proportional);
}

void AS_BaseLevelElement::CreateDragProperties(CPersistentStore& store) const
{
    m_pegData->CreateLevelProperties(store);
    PropertyStore(store);
}

// Reads in the order CreateDragProperties writes: peg data first, then the placement body. The
// body is read even when apply is false; PropertyLoad then leaves the pivots and type alone.
void AS_BaseLevelElement::DropProperties(CPersistentStore& store, bool apply)
{
    if (store.GetFileVersion() > 53)
        m_pegData->DropLevelProperties(store, apply);
    PropertyLoad(store, true, apply);
}
