/*
 * Turns a peg's motion curve into polylines, ticks, boxes and rings on a canvas builder.
 * DrawCatmullCurve is the way in: it discretizes the path, then has the ghosts, the path with its
 * points, and the current-frame ring drawn in that order. While picking, pieces are bracketed by
 * PieceBuilder and EndBuilder, which must stay paired. Loop repetitions are the same path shifted
 * by its displacement. The model matrix of the graphics context is shared state: several methods
 * replace it while they draw and put it back before they return.
 */
#include "SP_PegDrawingObj.h"

#include "AS_BaseLevelElement.h"
#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelBase.h"
#include "AS_SPCompositionOrder.h"
#include "C3DCurvePoint.h"
#include "C3DFunction.h"
#include "C3DFunctionPoint.h"
#include "CFunctionBase.h"
#include "CGraphicOps.h"
#include "GR_Box2d.h"
#include "SP_PickableMaker.h"
#include "SP_Utils.h"
#include "VS_Canvas.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_Matrix.h"
#include "VU_Circle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Red is the lowest byte of these colours, as in the packing of SP_ElementDrawingObj: kPathColour
// is red 0x64, green 0x4B, blue 0x28.
constexpr unsigned long kPathColour = 0x284B64;
constexpr unsigned long kPathHighlight = 0x5096BE;
constexpr unsigned long kOrientedColour = 0x400000;
constexpr unsigned long kOrientedHighlight = 0xFF0000;
constexpr unsigned long kRepeatColour = 0x400000;
constexpr unsigned long kRepeatHighlight = 0xC00000;
constexpr unsigned long kPivotColour = 0x800000;
constexpr unsigned long kPivotHighlight = 0xFF0000;
constexpr unsigned long kGhostColour = 0x4178A0;
constexpr unsigned long kLockedKey = 0x000080;
constexpr unsigned long kLockedKeySelected = 0x0000FF;
constexpr unsigned long kFreeKey = 0x008000;
constexpr unsigned long kFreeKeySelected = 0x00FF00;
constexpr unsigned long kTick = 0x800000;
constexpr unsigned long kTickSelected = 0x0000FF;
constexpr unsigned long kRing = 0x0000FF;
// A small world offset that sets lines and marks slightly apart from the plane of the path.
constexpr float kLift = 0.01f;
constexpr int kPegMotionPointSelection = 128;
constexpr int kPegKeyframeSelection = 256;

VS_Vector ToVector(const C3DPoint& p)
{
    return VS_Vector(p.GetX(), p.GetY(), p.GetZ());
}

C3DPoint ToPoint(const VS_Vector& v)
{
    return C3DPoint(v.x, v.y, v.z);
}

VS_Vector Sum(const C3DPoint& a, double dx, double dy, double dz)
{
    return VS_Vector(float(a.GetX() + dx), float(a.GetY() + dy), float(a.GetZ() + dz));
}

// The component along the view's depth axis: z in the camera view, y in the
// top view, x in every other view.
float& DepthOf(VS_Vector& v, int viewType)
{
    return viewType == 1 ? v.z : viewType == 3 ? v.y : v.x;
}

// The builder of a pickable piece while picking, else the one given; make
// names the piece's pick target.
template <class Make>
VS_CanvasObjBuilder* PieceBuilder(SP_DrawingObj& drawing, CGraphicOps& ops, VS_CanvasObjBuilder* given,
                                  Make make)
{
    // Outside picking nothing is begun, and EndBuilder does nothing then either, so callers may
    // call it without testing.
    if (!drawing.IsPicking())
        return given;
    VS_CanvasObjBuilder* builder = drawing.MakeBuilder(ops, SP_PickableMaker::Make(make));
    // Without a picking transform MakeBuilder answers null, and the piece is still drawn through
    // the given builder.
    return builder ? builder : given;
}

} // namespace

// Both members point at the same object; m_peg is null when the level is not a peg.
// DrawCatmullCurve tests for that, while the other methods need a real peg.
SP_PegDrawingObj::SP_PegDrawingObj(AS_DopeSheetLevelObj* level)
    : m_peg(dynamic_cast<AS_PegLevelBase*>(level)), m_level(level)
{
}

int SP_PegDrawingObj::RepetitionCount() const
{
    const int duration = m_peg->GetPegDuration();
    // A path of fewer than two frames has no displacement to repeat, and a duration of 1 would
    // divide by zero below.
    if (duration < 2)
        return 1;
    // Neighbouring repetitions share a frame, so each one after the first adds duration - 1
    // frames. With a duration of 10, a range of 10 gives 8 / 9 + 1 = 1, a range of 19 gives 17 / 9
    // + 1 = 2 and a range of 20 gives 18 / 9 + 1 = 3.
    return (m_peg->PegRange() - 2) / (duration - 1) + 1;
}

int SP_PegDrawingObj::RepetitionFrames(int k, int count) const
{
    const int duration = m_peg->GetPegDuration();
    // The shared frames are counted once more per join, hence count - 1. With duration 10, range
    // 20 and count 3 the total is 22, so the repetitions get 10, 10 and 2 frames; only the last is
    // cut short.
    return std::min(duration * (k + 1), m_peg->PegRange() + count - 1) - k * duration;
}

// This is the shift from one repetition to the next, so that each starts where the one before
// ended. It is zero when the curve has no samples, and the repetitions then coincide.
VS_Vector SP_PegDrawingObj::PathDisplacement(C3DFunction* path) const
{
    const CDiscretized3DCurve& curve = path->GetDiscretizedCurve();
    C3DCurvePoint first;
    C3DCurvePoint last;
    if (!curve.GetCurvePoint(0, first) || !curve.GetCurvePoint(curve.GetCurvePointCount() - 1, last))
        return VS_Vector(0.0f, 0.0f, 0.0f);
    return ToVector(last.position) - ToVector(first.position);
}

C3DPoint SP_PegDrawingObj::RotatedPivot(const C3DPoint& p, double frame, bool raw)
{
    if (!m_peg->GetPivotAppliesToScaling())
        return p;
    double angle = 0.0;
    // The looping value comes from the peg, the raw one straight from its rotation function; a peg
    // without such a function leaves the angle at 0.
    if (!raw)
        angle = m_peg->GetPegRotationAngleValueAt(frame);
    else if (const CFunctionBase* rotation = m_peg->GetPegRotationAngle())
        angle = rotation->ValueAt(frame);
    VS_Matrix turn;
    // Whole turns are dropped before the conversion to radians and the sign is kept: 450 degrees
    // becomes 90, and -450 becomes -90.
    turn.RotateZMatrix(static_cast<float>(std::fmod(angle, 360.0) * 3.141592653589793 / 180.0));
    return ToPoint(turn.TransformVector(ToVector(p)));
}

VS_Vector SP_PegDrawingObj::PixelsAt(CGraphicOps& ops, const VS_Vector& at, int dx, int dy) const
{
    VS_Vector size;
    VS_Vector point = at;
    SP_Utils::ScreenSizeToWorld(ops, point, dx, dy, size);
    // The depth component is replaced, not added to, so even a vector of zero pixels has the
    // length kLift.
    DepthOf(size, ops.CurrentViewType()) = kLift;
    return size;
}

void SP_PegDrawingObj::DrawCatmullCurve(CGraphicOps& ops, bool showPivotPath, bool showGhosts, bool showTicks,
                                        int frame, bool drawMotionPoints, bool highlight)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    C3DFunction* path = m_peg ? m_peg->GetPegMotionPath() : nullptr;
    if (!builder || !path)
        return;
    const AS_CellIterator& iterator = AS_GlobalCellIteratorObservable;
    const bool current = iterator.GetCurrentPegLevelBasePtr() == m_peg;
    // Run at the start of both the ghosts and the path, since each may be drawn as a canvas layer
    // of its own and cannot count on the other having set the width, the colour or the samples.
    auto setUp = [&] {
        if (IsPicking())
            builder->SetLineWidth(4.0f);
        SetDefaultColor(builder, ops);
        path->DiscretizeCurve(false);
    };
    auto ghosts = [&] {
        setUp();
        DrawMotionPathGhosts(builder, ops, path, frame);
    };
    auto draw = [&] {
        setUp();
        DrawMotionPath(builder, ops, highlight);
        if (showPivotPath && current)
            DrawPivotPath(builder, ops, drawMotionPoints, highlight, frame);
        // Selection belongs to the peg the user works on; for other pegs -1 keeps every tick
        // unselected, as tick indices start at 0.
        const int selectedPoint = current ? iterator.GetSelectedSplinePointIndex() : -1;
        const int selectedFramePoint = current ? iterator.GetSelectedFramePoint() : -1;
        DrawMotionPathPoints(builder, ops, path, showTicks, selectedPoint, selectedFramePoint,
                             drawMotionPoints);
    };
    auto mark = [&] {
        DrawCurrentFrameIndicator(builder, ops, frame, 9, nullptr);
        // Undoes the picking width from setUp. This has to come last, after the ring is drawn.
        if (IsPicking())
            builder->SetLineWidth(1.0f);
    };
    const bool withGhosts = current && showGhosts;
    // Among the layers of a view the path is kept in their pictures by what
    // it draws; the ghosts under it and the current-frame mark over it,
    // which move every frame, are drawn anew as marks.
    if (VS_Canvas* canvas = ops.GetVisualCanvas()) {
        if (withGhosts)
            canvas->DrawAsLayerMark(ghosts);
        canvas->DrawRecordedAsLayerPicture(ops, draw);
        canvas->DrawAsLayerMark(mark);
    } else {
        if (withGhosts)
            ghosts();
        draw();
        mark();
    }
}

void SP_PegDrawingObj::DrawMotionPath(VS_CanvasObjBuilder* builder, CGraphicOps& ops, bool highlight)
{
    C3DFunction* path = m_peg->GetPegMotionPath();
    const float width = IsPicking() ? 3.0f : 1.0f;
    // All repetitions go into one pick target, so a hit on any of them means the path as a whole.
    VS_CanvasObjBuilder* b = PieceBuilder(*this, ops, builder, [this](const SP_PickableMaker& maker) {
        return maker.MakePegPath(m_level, false);
    });
    unsigned long colour = m_peg->IsRotationOrientedToPath()
                               ? (highlight ? kOrientedHighlight : kOrientedColour)
                               : (highlight ? kPathHighlight : kPathColour);
    const VS_Vector delta = PathDisplacement(path);
    const int count = RepetitionCount();
    double dx = 0.0;
    double dy = 0.0;
    // The path starts lifted along z whatever the view is, and the lift is carried through the
    // repetitions because the displacement is added to it.
    double dz = kLift;
    // The offset grows by one displacement a pass: with a displacement of (10, 0, 0) the
    // repetitions start at x offsets 0, 10 and 20. Colour is set on each pass because it changes
    // after the first, which alone shows the path's own colour.
    for (int k = 0; k < count; ++k) {
        SetColor(b, ops.ApplyColor(colour));
        b->SetLineWidth(highlight ? width + 1.0f : width);
        Draw3DPath(b, path, RepetitionFrames(k, count), highlight, dx, dy, dz);
        dx += delta.x;
        dy += delta.y;
        dz += delta.z;
        colour = highlight ? kRepeatHighlight : kRepeatColour;
    }
    b->SetLineWidth(1.0f);
    EndBuilder(ops, b);
}

void SP_PegDrawingObj::Draw3DPath(VS_CanvasObjBuilder* builder, C3DFunction* path, int frames, bool,
                                  double dx, double dy, double dz)
{
    const CDiscretized3DCurve& curve = path->GetDiscretizedCurve();
    builder->BeginPolyline();
    C3DCurvePoint sample;
    // GetCurvePoint failing past the last sample ends the loop. The test for time comes after the
    // vertex is added, so the first sample beyond the last wanted frame is still drawn and a
    // shortened repetition reaches that frame instead of stopping before it.
    for (int i = 0; curve.GetCurvePoint(i, sample); ++i) {
        builder->AddVertice(Sum(sample.position, dx, dy, dz));
        if (sample.time > frames - 1)
            break;
    }
    builder->EndObject();
}

void SP_PegDrawingObj::DrawPivotPath(VS_CanvasObjBuilder* builder, CGraphicOps& ops, bool drawMotionPoints,
                                     bool highlight, int)
{
    // The context's own builder is preferred; the one passed in serves only when there is none.
    VS_CanvasObjBuilder* canvas = ops.GetVisualBuilder();
    VS_CanvasObjBuilder* b =
        PieceBuilder(*this, ops, canvas ? canvas : builder,
                     [this](const SP_PickableMaker& maker) { return maker.MakePegPath(m_level, true); });
    C3DFunction* pivot = m_peg->GetPegPivotPoint();
    C3DFunction* motion = m_peg->GetPegMotionPath();
    const CDiscretized3DCurve& samples = motion->GetDiscretizedCurve();
    C3DCurvePoint s0;
    C3DCurvePoint sN;
    if (!pivot || !samples.GetCurvePoint(0, s0) || m_peg->GetPegDuration() <= 0) {
        // The piece is already begun here, so it must be ended on this way out too, or its context
        // would stay on the stack.
        EndBuilder(ops, b);
        return;
    }
    samples.GetCurvePoint(samples.GetCurvePointCount() - 1, sN);
    SetColor(b, ops.ApplyColor(highlight ? kPivotHighlight : kPivotColour));
    const int count = RepetitionCount();
    // The ends are read with the raw rotation at the sample times, so that looping cannot bring
    // the last frame's angle back to that of the first.
    const VS_Vector q0 =
        ToVector(RotatedPivot(pivot->ValueAt(s0.time, false, nullptr, nullptr), s0.time, true));
    const VS_Vector qN =
        ToVector(RotatedPivot(pivot->ValueAt(sN.time, false, nullptr, nullptr), sN.time, true));
    // The pivot path is motion plus rotated pivot, so its displacement is taken from that sum. The
    // motion path's displacement alone would leave gaps when the pivot differs between the two
    // ends.
    const VS_Vector delta = (qN + ToVector(sN.position)) - (q0 + ToVector(s0.position));

    const bool rotating = m_peg->GetPivotAppliesToScaling();
    // A turning pivot sweeps arcs between frames, so it is sampled at 20 points a frame instead of
    // 10.
    const double step = rotating ? 0.05 : 0.1;
    double t = m_peg->FirstPegFrame();
    const double end = m_peg->LastPegFrame();
    // From frame 1 to 10 this gives 90 samples, or 180 with rotation. It is zero for a single
    // frame, and the arrays are then empty and the polyline has no vertices.
    const int m = static_cast<int>(std::floor((end - t) / step));
    std::vector<C3DPoint> motionAt(std::max(m, 0));
    std::vector<C3DPoint> pivotAt(std::max(m, 0));
    b->BeginPolyline();
    for (int i = 0; i < m; ++i) {
        // The last sample is moved onto the last frame. With 90 samples from frame 1 it would
        // otherwise fall at about 9.9 instead of 10.
        if (i == m - 1)
            t = end;
        motionAt[i] = m_peg->GetPegMotionPathValueAt(t);
        pivotAt[i] = m_peg->GetPegPivotPointValueAt(t, false);
        b->AddVertice(ToVector(motionAt[i]) + ToVector(RotatedPivot(pivotAt[i], t, false)));
        t += step;
    }
    double sx = 0.0;
    double sy = 0.0;
    double sz = 0.0;
    // Later repetitions take the stored motion and pivot values instead of evaluating the curves
    // again, and continue the same polyline. The offset is added up before use, so repetition 1 is
    // shifted by one displacement.
    for (int k = 1; k < count; ++k) {
        sx += delta.x;
        sy += delta.y;
        sz += delta.z;
        for (int i = 0; i < m; ++i) {
            const VS_Vector v = ToVector(motionAt[i]) + ToVector(RotatedPivot(pivotAt[i], t, false));
            b->AddVertice(Sum(ToPoint(v), sx, sy, sz));
            t += step;
        }
    }
    b->EndObject();

    // Each pivot key gets an arm from the motion path at its frame to the turned pivot position.
    for (C3DFunctionPoint* key : pivot->GetPointList()) {
        const C3DPoint a = motion->ValueAt(key->GetFrame(), false, nullptr, nullptr);
        const VS_Vector c = ToVector(RotatedPivot(key->GetPosition(), key->GetFrame(), true)) + ToVector(a);
        SetColor(b, ops.ApplyColor(kPivotColour));
        b->BeginPolyline();
        b->AddVertice(ToVector(a));
        b->AddVertice(c);
        b->EndObject();
        if (drawMotionPoints) {
            // A temporary key carries the arm's tip to the box drawing. It is passed as not
            // pickable because the box belongs to the pivot path's pick target.
            C3DFunctionPoint arm;
            arm.SetPosition(ToPoint(c));
            arm.SetPointNumber(key->GetPointNumber());
            DrawBoxAt3DPoint(b, ops, &arm, kPivotColour, false, kNone, false);
        }
    }
    for (C3DFunctionPoint* key : motion->GetPointList()) {
        // Locked motion keys also get an arm, except at frames with a pivot key, whose arm the
        // loop above has drawn.
        if (!key->GetLockedInTime() || pivot->IsKeyPoint(key->GetFrame()))
            continue;
        const C3DPoint value = pivot->ValueAt(key->GetFrame(), false, nullptr, nullptr);
        const VS_Vector tip =
            ToVector(RotatedPivot(value, key->GetFrame(), true)) + ToVector(key->GetPosition());
        SetColor(b, ops.ApplyColor(kPivotColour));
        b->BeginPolyline();
        b->AddVertice(ToVector(key->GetPosition()));
        b->AddVertice(tip);
        b->EndObject();
    }
    EndBuilder(ops, b);
}

void SP_PegDrawingObj::DrawMotionPathGhosts(VS_CanvasObjBuilder* builder, CGraphicOps& ops, C3DFunction* path,
                                            int frame)
{
    AS_SPCompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
    if (!order)
        return;
    // Kept as a copy because each ghost sets a model matrix of its own, built from this one, and
    // it is restored at the end.
    const VS_Matrix m0 = ops.GetModelMatrix();
    VS_Matrix peg;
    m_peg->GetMatrix(peg, frame);
    const C3DPoint here = m_peg->GetPegMotionPathValueAt(frame);
    const int node = order->GetIdxFromLevelId(m_level->GetLevelId());
    const VS_Vector delta = PathDisplacement(path);
    const int count = RepetitionCount();
    AS_CompositionOrder::NoPegRecursionChildScanner scanner(order, node);
    // A negative index ends the scan. Children that are not elements, or not visible in the scene,
    // get no ghost.
    for (int child = order->GetNextChild(scanner); child >= 0; child = order->GetNextChild(scanner)) {
        auto* element =
            dynamic_cast<AS_BaseLevelElement*>(order->GetLevelPtr(static_cast<unsigned int>(child)));
        if (!element || !order->IsSceneVisible(child))
            continue;
        VS_CanvasObjBuilder* b =
            PieceBuilder(*this, ops, builder, [this, element](const SP_PickableMaker& maker) {
                return maker.MakeGhostSpline(m_level, element);
            });
        SetColor(b, ops.ApplyColor(kGhostColour));
        VS_Matrix placement;
        element->GetMatrix(placement, frame);
        VS_Matrix inverse;
        inverse.MatrixInverse(placement);
        const GR_Box2d box = element->GetTransformedBBox(frame, placement);
        VS_Vector anchor = ToVector(element->GetThirdPoint());
        // The third point is taken into the element's placed space, clipped against its bounding
        // box there and brought back through the inverse. With an empty box there is nothing to
        // clip against and the point is used as it is.
        if (!box.IsEmpty()) {
            const VS_Vector c = placement.TransformVector(anchor);
            const GR_Point2d clipped = box.GetClip(GR_Point2d(c.x, c.y));
            anchor = inverse.TransformVector(
                VS_Vector(float(clipped.x), float(clipped.y), float(element->GetOffsetFB())));
        }
        // The anchor passes through the element's placement first and the peg's matrix second,
        // which gives where it stands at this frame. Its depth is dropped beforehand.
        const VS_Vector r =
            peg.TransformVector(placement.TransformVector(VS_Vector(anchor.x, anchor.y, 0.0f)));
        // The three translations add up to r - offset - here, which puts the path's current
        // position on the element's anchor. With no offset, here at (4, 2, 0) and r at (10, 5, 0),
        // the path moves by (6, 3, 0) and its current point lands on (10, 5, 0).
        VS_Matrix model = m0;
        model.Translate(VS_Vector(float(-m_peg->GetOffsetEW()), float(-m_peg->GetOffsetNS()),
                                  float(-m_peg->GetOffsetFB())));
        model.Translate(r);
        model.Translate(VS_Vector(-here.GetX(), -here.GetY(), -here.GetZ()));
        ops.SetModelMatrix(model);
        double dx = 0.0;
        double dy = 0.0;
        double dz = 0.0;
        for (int k = 0; k < count; ++k) {
            Draw3DPath(b, path, RepetitionFrames(k, count), true, dx, dy, dz);
            dx += delta.x;
            dy += delta.y;
            dz += delta.z;
        }
        // Drawn while the ghost's model matrix is still set, so the ring falls on the ghost. While
        // picking it is a piece nested in the ghost's, and must end before it.
        DrawCurrentFrameIndicator(b, ops, frame, 3, element);
        EndBuilder(ops, b);
    }
    ops.SetModelMatrix(m0);
}

void SP_PegDrawingObj::DrawMotionPathPoints(VS_CanvasObjBuilder* builder, CGraphicOps& ops, C3DFunction* path,
                                            bool showTicks, int selectedPoint, int selectedFramePoint,
                                            bool drawMotionPoints)
{
    // Ticks go first so that the key boxes are drawn after them.
    if (showTicks)
        DrawMotionPathFramePoints(builder, ops, path, selectedFramePoint, drawMotionPoints);
    if (drawMotionPoints) {
        const C3DFunction::PointList& keys = path->GetPointList();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            C3DFunctionPoint* key = keys[i];
            const bool selected = key->GetPointNumber() == selectedPoint;
            if (key->GetLockedInTime()) {
                // The start is tested first, so a path with a single locked key gets the start
                // mark. Keys not locked in time are drawn as diamonds and carry no mark.
                const ShapeModifier modifier = i == 0 ? kStart : i + 1 == keys.size() ? kEnd : kNone;
                DrawBoxAt3DPoint(builder, ops, key, selected ? kLockedKeySelected : kLockedKey, false,
                                 modifier, true);
            } else {
                DrawBoxAt3DPoint(builder, ops, key, selected ? kFreeKeySelected : kFreeKey, true, kNone,
                                 true);
            }
        }
    }
}

void SP_PegDrawingObj::DrawMotionPathFramePoints(VS_CanvasObjBuilder* builder, CGraphicOps& ops,
                                                 C3DFunction* path, int selectedFramePoint,
                                                 bool drawMotionPoints)
{
    VS_Matrix model = ops.GetModelMatrix();
    // DrawFramePoint applies the model matrix itself and adds vertices already transformed; with
    // the matrix still set they would be transformed twice.
    ops.SetModelMatrix(VS_Matrix::CreateIdentity());
    const int duration = m_peg->GetPegDuration();
    const int start = m_peg->GetStartFrame();
    // The index counts from the peg's start: with a start frame of 5, index 3 is frame 8. The
    // path's own functions take the index, the peg's take the frame. Past the first duration there
    // are no key boxes, so every frame there has a tick.
    for (int i = 0; i < m_peg->PegRange(); ++i) {
        // The key's box stands where a key lies.
        if (i < duration && drawMotionPoints && path->IsKeyPoint(i))
            continue;
        C3DPoint p;
        C3DPoint before;
        C3DPoint after;
        m_peg->GetPegMotionPathBracketedFramePoint(start + i, p, before, after);
        DrawFramePoint(builder, ops, model, p, before, after, i, i == selectedFramePoint);
    }
    ops.SetModelMatrix(model);
}

void SP_PegDrawingObj::DrawFramePoint(VS_CanvasObjBuilder* builder, CGraphicOps& ops, VS_Matrix& model,
                                      C3DPoint& point, C3DPoint& before, C3DPoint& after, int frame,
                                      bool selected)
{
    VS_CanvasObjBuilder* b = PieceBuilder(*this, ops, builder, [this, frame](const SP_PickableMaker& maker) {
        return maker.MakeFramePoint(m_level, frame, nullptr);
    });
    SetColor(b, ops.ApplyColor(selected ? kTickSelected : kTick));
    VS_Vector d1;
    VS_Vector d2;
    // The direction is measured in device space so that the tick stands at right angles to the
    // path as seen on screen.
    ops.WorldToDevice(model.TransformVector(ToVector(before)), d1);
    ops.WorldToDevice(model.TransformVector(ToVector(after)), d2);
    VS_Vector d = d1 - d2;
    // Used when the neighbouring points coincide, as on a peg standing still, where there is no
    // direction to normalize.
    VS_Vector normal(0.0f, 1.0f, 0.0f);
    if (d.Magnitude() > 1e-15) {
        d = d.Normalize();
        normal = VS_Vector(d.y, -d.x, 0.0f);
    }
    // Seven pixels to either side. A direction of (0.6, 0.8) gives the normal (0.8, -0.6), scaled
    // to (5.6, -4.2) and cut to (5, -4) whole pixels.
    normal = normal * 7.0f;
    const VS_Vector c = model.TransformVector(ToVector(point));
    const VS_Vector o1 = PixelsAt(ops, c, int(normal.x), int(normal.y));
    const VS_Vector o2 = PixelsAt(ops, c, int(-normal.x), int(-normal.y));
    b->BeginPolyline();
    b->AddVertice(c + o1);
    b->AddVertice(c + o2);
    b->EndObject();
    EndBuilder(ops, b);
}

void SP_PegDrawingObj::DrawBoxAt3DPoint(VS_CanvasObjBuilder* builder, CGraphicOps& ops, C3DFunctionPoint* key,
                                        unsigned long colour, bool diamond, ShapeModifier modifier,
                                        bool pickable)
{
    VS_CanvasObjBuilder* b =
        pickable ? PieceBuilder(*this, ops, builder,
                                [this, key](const SP_PickableMaker& maker) {
                                    return maker.MakeSplinePoint(m_level, int(key->GetPointNumber()));
                                })
                 : builder;
    SetColor(b, ops.ApplyColor(colour));
    const VS_Matrix model = ops.GetModelMatrix();
    VS_Matrix inverse;
    inverse.MatrixInverse(model);
    const VS_Vector q = ToVector(key->GetPosition());
    const VS_Vector c = model.TransformVector(q);
    // The pixel size is measured at the transformed position but the vertices are added in the
    // key's own space, since the model matrix stays set here. The offset therefore goes back
    // through the inverse, and its depth is replaced by the lift afterwards.
    auto offset = [&](int dx, int dy) {
        VS_Vector size;
        VS_Vector at = c;
        SP_Utils::ScreenSizeToWorld(ops, at, dx, dy, size);
        VS_Vector local = inverse.TransformFloatingVector(size);
        DepthOf(local, ops.CurrentViewType()) = kLift;
        return q + local;
    };
    // The corners run in zigzag because a strip builds its second triangle on the last two corners
    // of the first: the square's triangles share the edge from (4, -4) to (-4, 4). Going round the
    // outline would leave part of the shape unfilled.
    b->BeginTriangleStrip();
    if (diamond)
        for (auto [dx, dy] : {std::pair{0, 5}, {5, 0}, {-5, 0}, {0, -5}})
            b->AddVertice(offset(dx, dy));
    else
        for (auto [dx, dy] : {std::pair{4, 4}, {4, -4}, {-4, 4}, {-4, -4}})
            b->AddVertice(offset(dx, dy));
    b->EndObject();
    if (!diamond && modifier != kNone) {
        // A small triangle whose tip touches the middle of the square's side, left at x = -4 for
        // the start and right at x = 4 for the end, and which widens outwards to 9 pixels.
        b->BeginTriangleFan();
        if (modifier == kStart)
            for (auto [dx, dy] : {std::pair{-4, 0}, {-9, 5}, {-9, -5}})
                b->AddVertice(offset(dx, dy));
        else
            for (auto [dx, dy] : {std::pair{4, 0}, {9, -5}, {9, 5}})
                b->AddVertice(offset(dx, dy));
        b->EndObject();
    }
    // Ends only what was begun above. An unconditional call would pop the context of the enclosing
    // piece, such as the pivot path's.
    if (pickable)
        EndBuilder(ops, b);
}

void SP_PegDrawingObj::DrawCurrentFrameIndicator(VS_CanvasObjBuilder* builder, CGraphicOps& ops, int frame,
                                                 int size, AS_BaseLevelElement*)
{
    // The ring names CURRENT_FRAME instead of a frame number, which tells its pick target from
    // that of a tick.
    VS_CanvasObjBuilder* b = PieceBuilder(*this, ops, builder, [this](const SP_PickableMaker& maker) {
        return maker.MakeFramePoint(m_level, int(AS_CellIterator::CURRENT_FRAME), nullptr);
    });
    const C3DPoint p = m_peg->GetPegMotionPathValueAt(frame);
    SetColor(b, ops.ApplyColor(kRing));
    const VS_Matrix model = ops.GetModelMatrix();
    // The centre is transformed before the model matrix becomes identity, because the circle is
    // built from coordinates that are already transformed.
    const VS_Vector c = model.TransformVector(ToVector(p));
    ops.SetModelMatrix(VS_Matrix::CreateIdentity());
    // The radius is the world length of size pixels at the centre, so the ring keeps its size on
    // screen: 9 pixels for the path and 3 for a ghost, with a thickness of a third of that.
    const float r = PixelsAt(ops, c, 0, size).Magnitude();
    const VS_Matrix& view = ops.GetViewMatrix();
    const VS_Vector axis(view[8], view[9], view[10]);
    VU_Circle().BuildThick(b, c, axis, r, 4, r / 3.0f);
    ops.SetModelMatrix(model);
    EndBuilder(ops, b);
}
