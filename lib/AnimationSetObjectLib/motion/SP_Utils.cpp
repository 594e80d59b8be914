/*
 * Builds and takes apart the matrices that place pegs and elements, combines those of a level's
 * ancestors, finds offsets and drawing pivots, and draws marks sized in screen pixels.
 * ComposeStandardMatrix fixes the order scale, skew, rotation, translation; the inverse,
 * ExtractComponents and GetEquivalentTransform depend on it and must change with it. The walk over
 * the ancestors asks each moving level for its own matrix and joins the results, the nearest
 * parent first. Nothing is stored between calls, but a missing composition order or level can be
 * taken from the global cell iterator.
 */
#include "SP_Utils.h"

#include "AS_CameraBuilder.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_PegLevelBase.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "C3DPoint.h"
#include "CGraphicOps.h"
#include "GR_VectorDrawingObj.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_Matrix.h"
#include "VU_Circle.h"
#include "VU_Utils.h"

#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;

// Degrees, taken modulo 360 in double precision, then narrowed for the
// single-precision sine and cosine.
float Radians(double degrees)
{
    // Reducing first keeps the fraction that a float would lose after many turns: 3600000.5
    // degrees becomes 0.5. The sign survives, so -450 becomes -90.
    return float(std::fmod(degrees, 360.0) * kPi / 180.0);
}

// A scale of exactly 0 would make the matrix singular.
float NonZeroScale(float s)
{
    // Forward and inverse composition both go through this, so a scale of 0 becomes 0.001 in one
    // and 1000 in the other, and the two still cancel.
    return s == 0.0f ? 0.001f : s;
}

// The own matrix of a moving ancestor for a kind, and the kind for the
// ancestors above it.
int OwnMatrix(AS_PegLevelBase& level, int kind, int frame, VS_Matrix& own)
{
    // Some kinds treat the nearest moving ancestor differently from the rest. With
    // kTranslationThenRotation the first gives its translation alone and those above it
    // translation and rotation; kWithoutOrientRotation leaves out the path orientation of the
    // first one only. The caller must therefore pass the returned kind to the next step.
    switch (kind) {
    case SP_Utils::kFullMatrix:
        level.GetMatrix(own, frame);
        return SP_Utils::kFullMatrix;
    case SP_Utils::kTranslationRotation:
        level.GetTranslationRotationMatrix(own, frame);
        return SP_Utils::kTranslationRotation;
    case SP_Utils::kTranslationThenRotation:
        level.GetTranslationMatrix(own, frame);
        return SP_Utils::kTranslationRotation;
    case SP_Utils::kInvTranslationRotation:
        level.GetInvTranslationRotationMatrix(own, frame);
        return SP_Utils::kInvTranslationRotation;
    case SP_Utils::kTranslationOnly:
        level.GetTranslationMatrix(own, frame);
        return SP_Utils::kTranslationOnly;
    case SP_Utils::kTranslationThenFull:
        level.GetTranslationMatrix(own, frame);
        return SP_Utils::kFullMatrix;
    case SP_Utils::kWithoutOrientRotation:
        level.GetMatrixWithoutOrientRotation(own, frame);
        return SP_Utils::kFullMatrix;
    default:
        level.GetMatrix(own, frame);
        return kind;
    }
}

// May be null, so callers test the result.
AS_SPCompositionOrder* GlobalOrder()
{
    return AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
}
} // namespace

void SP_Utils::ComposeStandardMatrix(VS_Matrix& m, VS_Vector t, double rotation, double skew, VS_Vector scale,
                                     VS_Vector scalePivot, VS_Vector rotationPivot)
{
    const VS_Vector& p1 = scalePivot;
    const VS_Vector& p2 = rotationPivot;
    // TranslateMatrix starts the matrix afresh and each later call adds a step after it, so a
    // point passes through the lines in the order written. The middle translation leaves the scale
    // pivot and enters the rotation pivot in one move.
    m.TranslateMatrix(-p1.x, -p1.y, 0.0f);
    m.Scale(NonZeroScale(scale.x), NonZeroScale(scale.y), 1.0f);
    m.Translate(p1.x - p2.x, p1.y - p2.y, 0.0f);
    m.SkewX(Radians(skew));
    m.RotateZ(Radians(rotation));
    m.Translate(t.x + p2.x, t.y + p2.y, t.z);
}

void SP_Utils::ComposeStandardMatrixInverse(VS_Matrix& m, VS_Vector t, double rotation, double skew,
                                            VS_Vector scale, VS_Vector scalePivot, VS_Vector rotationPivot)
{
    const VS_Vector& p1 = scalePivot;
    const VS_Vector& p2 = rotationPivot;
    VS_Matrix skewMatrix;
    skewMatrix.SkewingXMatrix(Radians(skew));
    VS_Matrix unskew;
    // The skew is undone by inverting its matrix; the opposite angle is used for the rotation
    // alone.
    unskew.MatrixInverse(skewMatrix);
    // The steps of ComposeStandardMatrix follow in reverse order, each with its opposite,
    // beginning with the final translation.
    m.TranslateMatrix(-(t.x + p2.x), -(t.y + p2.y), -t.z);
    m.RotateZ(Radians(-rotation));
    m.MatrixMult(m, unskew);
    m.Translate(p2.x - p1.x, p2.y - p1.y, 0.0f);
    m.Scale(1.0f / NonZeroScale(scale.x), 1.0f / NonZeroScale(scale.y), 1.0f);
    m.Translate(p1.x, p1.y, 0.0f);
}

void SP_Utils::GetParentMatrix(const AS_SPCompositionOrder* order, int frame, DopeSheetLevelId level,
                               int kind, VS_Matrix& m, DopeSheetLevelId stopLevel)
{
    // Set before the early returns, so a missing order, an unknown level or a level without
    // parents gives the identity.
    m.IdentityMatrix();
    if (!order)
        order = GlobalOrder();
    if (!order)
        return;
    // Walked upwards without recursion (a tree read from a file may be deep):
    // the chain is left * (the part above) * right, the nearest parent first;
    // the inverse kind gathers on the right.
    VS_Matrix left;
    // For the inverse kind with parents A and then B, this holds inverse A, then inverse B times
    // inverse A, which is the inverse of A times B.
    VS_Matrix right;
    VS_Matrix own;
    int node = order->GetIdxFromLevelId(level);
    while (node >= 0) {
        node = order->GetParentIdx(node);
        AS_DopeSheetLevelObj* p = node >= 0 ? order->GetLevelPtr(static_cast<unsigned int>(node)) : nullptr;
        if (!p)
            break;
        if (auto* moving = dynamic_cast<AS_PegLevelBase*>(p)) {
            const int aboveKind = OwnMatrix(*moving, kind, frame, own);
            // The stop level's own matrix is still included; the walk ends after it, not before
            // it.
            if (p->GetLevelId() == stopLevel) {
                m = left * own * right;
                return;
            }
            if (aboveKind == kInvTranslationRotation)
                right = own * right;
            else
                left = left * own;
            kind = aboveKind;
        } else {
            // A level without motion of its own (a parameter group): its
            // plain matrix; the stop level is not tested here.
            p->GetMatrix(own, frame);
            left = left * own;
        }
    }
    m = left * right;
}

void SP_Utils::GetParentMatrix(VS_Matrix& m, int frame, AS_DopeSheetLevelObj* level)
{
    m.IdentityMatrix();
    if (!level)
        level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    if (!level)
        return;
    // The id -1 stands for no stop level, so the walk is meant to go up to the root.
    GetParentMatrix(nullptr, frame, level->GetLevelId(), kFullMatrix, m, DopeSheetLevelId(-1));
}

void SP_Utils::ExtractComponents(const VS_Matrix& m, bool flipX, bool flipY, double& rotation, double& skew,
                                 VS_Vector& scale)
{
    rotation = 0.0;
    skew = 0.0;
    scale = VS_Vector(0.0f, 0.0f, 0.0f);
    // The first row carries only the x scale and the rotation, so it is solved first; the second
    // row then gives the y scale and the skew. Translation is ignored. For the rows (0, -2) and
    // (3, 0), sx is 2 and the rotation 90 degrees, u is 0 and v is 3, so the skew is 0 and sy is
    // 3.
    const double m00 = m[0];
    const double m01 = m[1];
    const double m10 = m[4];
    const double m11 = m[5];
    double sx = std::sqrt(m00 * m00 + m01 * m01);
    // Without a length there is no direction to measure and the divisions below would fail. The
    // outputs keep their zeros, also when only sy turns out to be 0.
    if (sx == 0.0)
        return;
    // A matrix cannot tell a mirrored axis from a half turn, so the caller says which is meant:
    // the scale turns negative and the angle shifts by 180 degrees to make up for it.
    if (flipX)
        sx = -sx;
    double theta = std::atan2(-m01, m00);
    if (flipX)
        theta += kPi;
    const double u = (m00 * m10 + m01 * m11) / sx;
    const double v = (m00 * m11 - m01 * m10) / sx;
    double sy = std::sqrt(u * u + v * v);
    if (sy == 0.0)
        return;
    if (flipY)
        sy = -sy;
    double phi = std::atan2(u, v);
    if (flipY)
        phi += kPi;
    rotation = theta * 180.0 / kPi;
    skew = phi * 180.0 / kPi;
    scale = VS_Vector(float(sx), float(sy), 0.0f);
}

void SP_Utils::GetEquivalentTransform(CGraphicOps&, const VS_Matrix& parentModel, const VS_Matrix& local,
                                      const VS_Vector& base, const VS_Vector& scalePivot,
                                      const VS_Vector& rotationPivot, bool flipX, bool flipY,
                                      const VS_Matrix& target, VS_Vector& position, double& rotation,
                                      double& skew, VS_Vector& scale)
{
    // The drawing context's world-to-model conversion under the parent
    // model: model * W * inverse model. The context itself is left as it was.
    VS_Matrix inverseModel;
    inverseModel.MatrixInverse(parentModel);
    const VS_Matrix q = parentModel * target * inverseModel * local;

    double a = 0.0;
    double k = 0.0;
    VS_Vector s;
    ExtractComponents(q, flipX, flipY, a, k, s);
    // The signed turn from the current angle to the new one, the short way round: from 350 to 10
    // gives 20, from 10 to 350 gives -20. This holds for current angles from 0 up to 360.
    auto change = [](double value, double current) {
        if (value < 0.0)
            value += 360.0;
        double d = value - std::fmod(current, 360.0);
        if (d < 0.0)
            d += 360.0;
        if (d > 180.0)
            d -= 360.0;
        return d;
    };
    const double newRotation = change(a, rotation);
    const double newSkew = change(k, skew);
    if (a < 0.0)
        a += 360.0;
    if (k < 0.0)
        k += 360.0;
    // Rotation, skew and scale come in as the current values and go out as changes: angles to add
    // and factors to multiply by. The matrix below still needs the absolute a, k and s.
    rotation = newRotation;
    skew = newSkew;
    // A scale going from 1.5 to 3 gives a factor of 2. The current scale must not be 0 on either
    // axis.
    const VS_Vector factors(s.x / scale.x, s.y / scale.y, 1.0f);
    VS_Matrix n;
    ComposeStandardMatrix(n, VS_Vector(0.0f, 0.0f, 0.0f), a, k, s, scalePivot, rotationPivot);
    // Composed without translation, n moves only by what its pivots cause. What q has beyond that
    // is the translation needed: 7 in q, 2 in n and a base of 4 leave a position of 1.
    const VS_Vector offset = q.GetTranslation() - n.GetTranslation();
    position = offset - base;
    scale = factors;
}

bool SP_Utils::GetObjectOffset(AS_DopeSheetLevelObj* level, C3DPoint& offset)
{
    if (!level)
        return false;
    if (auto* moving = dynamic_cast<AS_PegLevelBase*>(level)) {
        offset.SetPoint(float(moving->GetOffsetEW()), float(moving->GetOffsetNS()),
                        float(moving->GetOffsetFB()));
        return true;
    }
    // Cameras without motion of their own are asked through the builder; if none is linked, the
    // answer is false and the offset stays as it was.
    if (level->GetLevelType() == AS_CAMERA_LEVEL)
        if (AS_CameraBuilder* cameras = UT_Link<AS_CameraBuilder>::Get())
            return cameras->GetCameraOffset(*level, offset);
    return false;
}

bool SP_Utils::HasPivotLinkedParent(AS_SPCompositionOrder* order, AS_DopeSheetLevelObj* level,
                                    bool& isFirstChild)
{
    isFirstChild = false;
    if (!level || !order || !dynamic_cast<AS_VectorGraphicLevelObj*>(level))
        return false;
    const int parent = order->GetParentIdx(level->GetLevelId());
    if (parent < 0)
        return false;
    AS_DopeSheetLevelObj* p = order->GetLevelPtr(static_cast<unsigned int>(parent));
    auto* moving = dynamic_cast<AS_PegLevelBase*>(p);
    if (!moving || !moving->GetUseDrawingPivot())
        return false;
    // The result is true for any vector drawing directly under such a peg, while the flag marks
    // the one whose pivot the peg uses. With drawings A and B below, in that order, both answer
    // true but only A sets the flag.
    isFirstChild = GetFirstVectorDrawingChild(order, p->GetLevelId()) == level;
    return true;
}

bool SP_Utils::HasPivotLinkedParent(AS_DopeSheetLevelObj* level, bool& isFirstChild)
{
    return HasPivotLinkedParent(GlobalOrder(), level, isFirstChild);
}

AS_VectorGraphicLevelObj* SP_Utils::GetFirstVectorDrawingChild(AS_SPCompositionOrder* order,
                                                               DopeSheetLevelId peg)
{
    if (!order)
        return nullptr;
    const int node = order->GetIdxFromLevelId(peg);
    if (node < 0)
        return nullptr;
    // The scanner keeps the position between calls and a negative index ends the walk; children
    // that are not vector drawings are passed over.
    AS_CompositionOrder::ImmediateChildScanner scanner(order, node);
    for (int child = order->GetNextChild(scanner); child >= 0; child = order->GetNextChild(scanner))
        if (auto* drawing =
                dynamic_cast<AS_VectorGraphicLevelObj*>(order->GetLevelPtr(static_cast<unsigned int>(child))))
            return drawing;
    return nullptr;
}

bool SP_Utils::GetChildPivot(AS_SPCompositionOrder* order, DopeSheetLevelId peg, int frame, C3DPoint& pivot)
{
    AS_VectorGraphicLevelObj* drawing = GetFirstVectorDrawingChild(order, peg);
    if (!drawing)
        return false;
    // The pivot of the drawing shown, else the element's rotation pivot.
    VS_Vector q(drawing->GetRotationPivot().GetX(), drawing->GetRotationPivot().GetY(), 0.0f);
    // The test comes before the cast, since a negative frame would turn into a huge unsigned one.
    // With no record, no vector drawing or no pivot in it, the element's pivot stands.
    AS_DopeSheetDrawingObj* record =
        frame >= 0 ? drawing->GetDrawing(static_cast<unsigned int>(frame)) : nullptr;
    if (record)
        if (auto* vector = dynamic_cast<GR_VectorDrawingObj*>(record->GetDrawingObj());
            vector && vector->HasPivot())
            q = VS_Vector(float(vector->GetExtraValue(0)), float(vector->GetExtraValue(1)), 0.0f);
    VS_Matrix m;
    // The pivot is carried through the drawing's own matrix, so moving or scaling the element
    // moves the pivot the peg sees.
    drawing->GetMatrix(m, frame);
    const VS_Vector w = m.TransformVector(q);
    pivot.SetPoint(w.x, w.y, w.z);
    return true;
}

void SP_Utils::ScreenSizeToWorld(CGraphicOps& ops, VS_Vector& point, int width, int height, VS_Vector& size)
{
    VU_Utils::ScreenSizeToWorld(ops, point, width, height, size);
}

void SP_Utils::DrawFixedSizeFilledSquare(CGraphicOps& ops, VS_Vector& point, double size, VS_RGBA colour,
                                         double depth)
{
    VU_Utils::DrawFixedSizeFilledSquare(ops, point, size, colour, colour, depth);
}

void SP_Utils::DrawPivotPoint(CGraphicOps& ops, VS_Vector& point, VS_RGBA colour, double, bool filled)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!builder)
        return;
    builder->AddColor(colour);
    VS_Matrix model;
    builder->GetModelMatrix(model);
    VS_Vector world = model.TransformVector(point);
    VS_Vector step;
    ScreenSizeToWorld(ops, world, 5, 5, step);
    step.z = 0.0f;
    // The radius is the diagonal of the 5 by 5 pixel step, about 7 pixels: at 0.1 units a pixel,
    // the step (0.5, 0.5) gives about 0.71. Depth is cleared first so that it adds no length.
    double const radius = step.Magnitude();
    // The disc faces the viewer: its axis is the view's depth direction.
    VS_Matrix const& view = ops.GetViewMatrix();
    VS_Vector const axis(view[8], view[9], view[10]);
    VU_Circle circle;
    if (filled) {
        circle.BuildFilled(builder, point, axis, radius, 4);
        return;
    }
    circle.BuildThick(builder, point, axis, radius, 4, static_cast<float>(radius / 3.0));
    circle.BuildFilled(builder, point, axis, radius / 3.0, 4);
}

void SP_Utils::DrawAnchor(CGraphicOps& ops, VS_Vector& point)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!builder)
        return;
    VS_Vector size;
    ScreenSizeToWorld(ops, point, 8, 0, size);
    float const w = size.x;
    // The distance from the centre of an equilateral triangle of side w to its sides. The tip lies
    // 2h above the point and the base h below, so the point is the centre: w = 6 gives h of about
    // 1.73 and a height of about 5.2.
    float const h = static_cast<float>(w * 1.7320508075688772 / 6.0);
    builder->AddColor(ops.ApplyColor(0ul));
    builder->BeginTriangleStrip();
    builder->AddVertice(point + VS_Vector(0.0f, 2.0f * h, 0.0f));
    builder->AddVertice(point + VS_Vector(0.5f * w, -h, 0.0f));
    builder->AddVertice(point + VS_Vector(-0.5f * w, -h, 0.0f));
    builder->EndObject();
}
