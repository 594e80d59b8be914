/*
 * Lets the user turn a level, or move its rotation pivot, by dragging handles in the camera view.
 * Drawing and dragging depend on each other: Draw stores the world pivot, the arm end and the
 * child positions, and MoveHandle measures the mouse against them. Initialize saves the rotation
 * and pivot, the moves edit the level directly, and Finalize puts the saved state back and repeats
 * the change as an ordinary command for one undo step. Handle 1 is the level's pivot and 2 its arm
 * end; from 3 on, odd numbers are child pivots and even ones child arm ends.
 */
#include "DC_InteractiveRotateCommand.h"
#include "DC_InteractiveHelpers.h"

#include "AS_BaseLevelElement.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "CFunctionBase.h"
#include "CGraphicOps.h"
#include "DC_SceneCommandTarget.h"
#include "DC_UpdateElementCommand.h"
#include "DC_UpdatePegCommand.h"
#include "GR_PickingColorTransform.h"
#include "PL_Keyboard.h"
#include "PR_Preferences.h"
#include "SPO_SettingsMgr.h"
#include "SP_HandlePick.h"
#include "SP_Utils.h"
#include "UT_ComplexCommand.h"
#include "UT_UndoRedoManager.h"
#include "VS_CanvasObjBuilder.h"
#include "VU_Circle.h"

#include <cmath>

namespace {

using namespace DC_Interactive;

constexpr double kPi = 3.14159265358979323846;
// An arm shorter than this on screen is drawn out to this length, so that its end handle stays
// clear of the pivot.
constexpr double kMinArmPixels = 50.0;
constexpr double kMarkSize = 10.0;
constexpr unsigned long kBlack = 0x000000;
constexpr unsigned long kGrey = 0xC0C0C0;
constexpr unsigned long kCircleGreen = 0x008000;
constexpr unsigned long kDarkCircleGreen = 0x004000;
constexpr unsigned long kMovablePivot = 0x009600;
constexpr unsigned long kDepthAxis = 0x969600;
constexpr unsigned long kWhite = 0xFFFFFF;

int RotateFrame()
{
    return AS_GlobalCellIteratorObservable.GetCurrentFrame();
}

double Radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// The turn that puts the level's rotation back: minus the angle, modulo a
// full turn.
VS_Matrix TurnBack(double angle)
{
    VS_Matrix m;
    // The angle is folded in double before it is narrowed to float, so many full turns cost no
    // precision: 725 becomes 5, and the matrix turns by -5 degrees.
    m.RotateZMatrix(float(Radians(-std::fmod(angle, 360.0))));
    return m;
}

double Length2D(VS_Vector const& v)
{
    return std::hypot(double(v.x), double(v.y));
}

// The colour of the primitives that follow.
void Paint(VS_CanvasObjBuilder* builder, VS_RGBA const& colour)
{
    if (builder)
        builder->AddColor(colour);
}

void Line(VS_CanvasObjBuilder* builder, VS_Vector const& a, VS_Vector const& b)
{
    builder->BeginPolyline();
    builder->AddVertice(a);
    builder->AddVertice(b);
    builder->EndObject();
}

// Steps of 15 degrees; an exact half step goes to the step nearer zero.
double SnapTo15(double delta)
{
    double const steps = delta / 15.0;
    double const whole = std::floor(std::fabs(steps));
    double const rest = std::fabs(steps) - whole;
    double const n = rest > 0.5 ? whole + 1.0 : whole;
    return std::copysign(n * 15.0, delta);
}

} // namespace

// Plain command ------------------------------------------------------------

bool DC_InteractiveRotateCommand::IsVisibleAt(AS_DopeSheetLevelObj* level, int frame)
{
    // Both the first and the last frame count as visible; a null level does not.
    return level && level->FirstFrame() <= frame && frame <= level->LastFrame();
}

// True when the level is an ancestor of the view camera in the composition order. The camera
// itself, or a level missing from the order, gives false. MoveHandle uses this to refuse pivot
// moves on a peg that would shift the very view being dragged in.
bool DC_InteractiveRotateCommand::CarriesViewCamera(AS_DopeSheetLevelObj* level) const
{
    AS_SPCompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
    if (!order || !level || !m_viewCamera)
        return false;
    int const peg = order->GetIdxFromLevelId(level->GetLevelId());
    int const camera = order->GetIdxFromLevelId(m_viewCamera->GetLevelId());
    return peg >= 0 && camera >= 0 && peg != camera && order->IsAncestorOf(peg, camera);
}

void DC_InteractiveRotateCommand::AdjustForScaling(int frame, AS_DopeSheetLevelObj* level, double& angle)
{
    VS_Matrix parent;
    SP_Utils::GetParentMatrix(parent, frame, level);
    VS_Vector const s = parent.GetScaling();
    // A parent that mirrors one axis reverses the sense of a turn. Scales of -1 and 1 multiply to
    // -1 and flip the angle; -1 and -1 multiply to 1 and leave it, since mirroring both axes
    // amounts to a half turn.
    if (double(s.x) * double(s.y) < 0.0)
        angle = -angle;
}

// Peg command --------------------------------------------------------------

DC_InteractiveRotatePegCommand::~DC_InteractiveRotatePegCommand()
{
    FreeSaved();
    // Still set when a drag was begun and not finalized; otherwise null, and deleting null does
    // nothing.
    delete m_undo;
}

void DC_InteractiveRotatePegCommand::FreeSaved()
{
    delete m_savedRotation;
    delete m_savedPivot;
    m_savedRotation = nullptr;
    m_savedPivot = nullptr;
}

bool DC_InteractiveRotatePegCommand::SetLevelObj(AS_DopeSheetLevelObj* level)
{
    m_level = level;
    m_peg = dynamic_cast<AS_PegLevelBase*>(level);
    // A level that is not a peg clears both pointers, so the two members are set or null together
    // after this call.
    if (!m_peg)
        m_level = nullptr;
    return m_peg != nullptr;
}

// Gives the matrix from the level's own space to the world, and the pivot in the level's own
// space. The pivot is still untransformed; callers pass it through `m` themselves.
bool DC_InteractiveRotatePegCommand::Placement(int frame, VS_Matrix& m, VS_Vector& pivot) const
{
    if (!m_peg)
        return false;
    VS_Matrix own;
    m_peg->GetTranslationRotationMatrix(own, frame);
    VS_Matrix parent;
    SP_Utils::GetParentMatrix(parent, frame, m_level);
    m = own * parent;
    pivot = VS_Vector(0.f, 0.f, 0.f);
    // Three cases: an element has a single rotation pivot, a peg whose pivot does not apply to
    // scaling has a value for the frame, and anything else turns about its origin.
    if (auto* element = dynamic_cast<AS_BaseLevelElement*>(m_peg)) {
        C3DPoint const p = element->GetRotationPivot();
        pivot = VS_Vector(p.GetX(), p.GetY(), 0.f);
    } else if (dynamic_cast<AS_PegLevelObj*>(m_peg) && !m_peg->GetPivotAppliesToScaling()) {
        C3DPoint const p = m_peg->GetPegPivotPointValueAt(frame, false);
        pivot = VS_Vector(p.GetX(), p.GetY(), 0.f);
    }
    return true;
}

// Fills the returned arms and m_childPositions in step, so one index serves both. A child hidden
// at this frame still takes a slot, with a zero position, so the handle numbers of the children
// after it do not change.
std::vector<DC_InteractiveRotatePegCommand::ChildArm>
DC_InteractiveRotatePegCommand::ScanChildren(int frame, VS_Matrix const& m, VS_Vector const& pivot,
                                             double& zmin, double& zmax)
{
    std::vector<ChildArm> arms;
    m_childPositions.clear();
    // The depth range starts at 0, the level's own plane, and can only widen. Children at depths 2
    // and 5 give 0 to 5, not 2 to 5.
    zmin = zmax = 0.0;
    AS_SPCompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
    if (!order || !m_level)
        return arms;
    int const node = order->GetIdxFromLevelId(m_level->GetLevelId());
    if (node < 0)
        return arms;
    AS_CompositionOrder::NoPegRecursionChildScanner scanner(order, node);
    for (int child = order->GetNextChild(scanner); child >= 0; child = order->GetNextChild(scanner)) {
        AS_DopeSheetLevelObj* level = order->GetLevelPtr(static_cast<unsigned int>(child));
        C3DPoint off;
        // A child without an offset gets no slot at all, so slots count the children that pass
        // this test and not the scanner's steps.
        if (!level || !SP_Utils::GetObjectOffset(level, off))
            continue;
        ChildArm arm;
        arm.visible = order->IsSceneVisible(child) && IsVisibleAt(level, frame);
        VS_Vector q(0.f, 0.f, 0.f);
        if (arm.visible) {
            zmin = std::min(zmin, double(off.GetZ()));
            zmax = std::max(zmax, double(off.GetZ()));
            q = m.TransformVector(ToVector(off));
            // The pivot carried to the child's depth: the child's arm is drawn from here, in the
            // child's plane.
            arm.depthPivot = m.TransformVector(VS_Vector(pivot.x, pivot.y, off.GetZ()));
        }
        arms.push_back(arm);
        m_childPositions.push_back(q);
    }
    return arms;
}

void DC_InteractiveRotatePegCommand::DrawPivotMark(CGraphicOps& ops, VS_Vector& at, int handle)
{
    // One flag sets both the colour and what the pick is told: a pivot that also applies to
    // scaling is drawn grey.
    bool const movable = !m_peg->GetPivotAppliesToScaling();
    SP_HandlePick pick(ops, handle, movable);
    if (pick.Picking())
        SetDefaultColor(ops.GetVisualBuilder(), ops);
    SP_Utils::DrawPivotPoint(ops, at, ops.ApplyColor(movable ? kMovablePivot : kGrey), kMarkSize,
                             pick.Picking());
}

void DC_InteractiveRotatePegCommand::DrawSquare(CGraphicOps& ops, VS_Vector& at, int handle, double turn)
{
    SP_HandlePick pick(ops, handle, true);
    if (pick.Picking())
        SetDefaultColor(ops.GetVisualBuilder(), ops);
    SP_Utils::DrawFixedSizeFilledSquare(ops, at, turn, ops.ApplyColor(kBlack), kMarkSize);
}

void DC_InteractiveRotatePegCommand::DrawDepthAxis(CGraphicOps& ops, VS_CanvasObjBuilder* builder,
                                                   VS_Matrix const& m, VS_Vector const& pivot, double zmin,
                                                   double zmax)
{
    VS_Vector const a = m.TransformVector(VS_Vector(pivot.x, pivot.y, float(zmin)));
    VS_Vector const b = m.TransformVector(VS_Vector(pivot.x, pivot.y, float(zmax)));
    VS_Vector da;
    VS_Vector db;
    ops.WorldToDevice(a, da);
    ops.WorldToDevice(b, db);
    // One small circle for every four device units of axis length: 100 units give 25. Under four
    // units n is 0, and a plain line is drawn instead, which also keeps the division below away
    // from zero.
    int const n = int(Length2D(db - da) * 0.25);
    VS_RGBA const axis = ops.ApplyColor(kDepthAxis);
    if (n == 0) {
        Paint(builder, axis);
        Line(builder, a, b);
        return;
    }
    double const step = (zmax - zmin) / n;
    VS_Vector top(pivot.x, pivot.y, float(zmax));
    VS_Vector size;
    SP_Utils::ScreenSizeToWorld(ops, top, 8, 0, size);
    double const radius = size.Magnitude();
    VU_Circle circle;
    // Stops one step short of zmax: with a range of 0 to 10 and 25 circles the step is 0.4 and the
    // last circle sits at 9.6.
    for (int k = 0; k < n; ++k) {
        VS_Vector const c = m.TransformVector(VS_Vector(pivot.x, pivot.y, float(zmin + k * step)));
        circle.BuildFilledOutline(builder, c, VS_Vector(0.f, 0.f, 1.f), radius, 3, ops.ApplyColor(kWhite),
                                  axis);
    }
}

// Draws all the handles for view type 1 and leaves their world positions behind for the drag. The
// current level is looked up again on each call, so the handles follow a change of level.
void DC_InteractiveRotatePegCommand::Draw(CGraphicOps& ops, bool)
{
    if (ops.CurrentViewType() != 1)
        return;
    SetLevelObj(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr());
    int const frame = RotateFrame();
    VS_Matrix m;
    VS_Vector pivot;
    if (!Placement(frame, m, pivot))
        return;
    // Behind the eye: nothing to see.
    if (double(m.GetTranslation().z) > m_eyeDepth)
        return;
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!builder)
        return;
    // The points below are already in world coordinates, so the model matrix must be the identity
    // while they are drawn. The saved one goes back at the end.
    m_savedModel = ops.GetModelMatrix();
    ops.SetModelMatrix(VS_Matrix::CreateIdentity());
    SetDefaultColor(builder, ops);
    VS_Vector p = m.TransformVector(pivot);
    VS_Vector o = m.TransformVector(VS_Vector(0.f, 0.f, 0.f));
    double angle = m_peg->GetPegRotationAngleValueAt(frame);
    AdjustForScaling(frame, m_level, angle);
    // From here on `o` is the arm end as drawn, perhaps lengthened, so the square and the stored
    // m_armEnd match what the user sees and grabs.
    o = DrawRotationArmsAndCircle(ops, builder, p, o, angle);

    // Cleared even when element arms are off. A child handle number left from an earlier draw then
    // fails the range check in MoveHandle instead of using an old position.
    m_childPositions.clear();
    std::vector<ChildArm> arms;
    if (m_settings && m_settings->ShowElementArms()) {
        double zmin = 0.0;
        double zmax = 0.0;
        arms = ScanChildren(frame, m, pivot, zmin, zmax);
        Paint(builder, ops.ApplyColor(kGrey));
        for (std::size_t i = 0; i < arms.size(); ++i)
            if (arms[i].visible)
                Line(builder, arms[i].depthPivot, m_childPositions[i]);
        if (zmin != zmax)
            DrawDepthAxis(ops, builder, m, pivot, zmin, zmax);
        for (std::size_t i = 0; i < arms.size(); ++i) {
            if (!arms[i].visible)
                continue;
            VS_Vector const d = arms[i].depthPivot - m_childPositions[i];
            double const a = std::atan2(double(d.y), double(d.x)) * 180.0 / kPi;
            // Child 0 gets 3 for its pivot and 4 for its end, child 1 gets 5 and 6. MoveHandle
            // undoes this with (handle - 1) / 2 - 1, so both must change together.
            int const id = 3 + 2 * int(i);
            DrawPivotMark(ops, arms[i].depthPivot, id);
            DrawSquare(ops, m_childPositions[i], id + 1, -a);
        }
    }
    DrawPivotMark(ops, p, 1);
    DrawSquare(ops, o, 2, -angle);
    // Stored for the next move, which measures its angle from this arm and pivot.
    m_armEnd = o;
    m_worldPivot = p;
    ops.SetModelMatrix(m_savedModel);
}

// Draws the pivot marks without arms, circle or squares, but refreshes the same stored positions
// as Draw. The child pivots appear whatever the element-arms setting, and the stored arm end is
// the level's true origin, not a lengthened one.
void DC_InteractiveRotatePegCommand::DrawOnlyPivot(CGraphicOps& ops)
{
    if (ops.CurrentViewType() != 1)
        return;
    SetLevelObj(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr());
    int const frame = RotateFrame();
    VS_Matrix m;
    VS_Vector pivot;
    if (!Placement(frame, m, pivot) || !ops.GetVisualBuilder())
        return;
    m_savedModel = ops.GetModelMatrix();
    ops.SetModelMatrix(VS_Matrix::CreateIdentity());
    SetDefaultColor(ops.GetVisualBuilder(), ops);
    VS_Vector p = m.TransformVector(pivot);
    VS_Vector const o = m.TransformVector(VS_Vector(0.f, 0.f, 0.f));
    double zmin = 0.0;
    double zmax = 0.0;
    std::vector<ChildArm> arms = ScanChildren(frame, m, pivot, zmin, zmax);
    for (std::size_t i = 0; i < arms.size(); ++i)
        if (arms[i].visible)
            DrawPivotMark(ops, arms[i].depthPivot, 3 + 2 * int(i));
    DrawPivotMark(ops, p, 1);
    m_armEnd = o;
    m_worldPivot = p;
    ops.SetModelMatrix(m_savedModel);
}

// Draws the arm at its present angle in black, the arm as it would lie without the rotation in
// grey, then the cue between them, the anchor and the circle. Returns the end actually drawn,
// which differs from armEnd when the arm had to be lengthened.
VS_Vector DC_InteractiveRotatePegCommand::DrawRotationArmsAndCircle(CGraphicOps& ops,
                                                                    VS_CanvasObjBuilder* builder,
                                                                    VS_Vector& pivot, VS_Vector& armEnd,
                                                                    double angle)
{
    VS_Vector end = armEnd;
    VS_Vector dp;
    VS_Vector dg;
    ops.WorldToDevice(pivot, dp);
    ops.WorldToDevice(armEnd, dg);
    VS_Vector d(dg.x - dp.x, dg.y - dp.y, 0.f);
    double const length = Length2D(d);
    VS_Matrix const back = TurnBack(angle);
    bool lengthened = false;
    if (length < kMinArmPixels) {
        // Keeps the arm's direction on screen when it has one: 20 pixels to the right become 50 to
        // the right. Under one pixel the direction means nothing, and dividing by the length could
        // fail, so a turned unit x axis is used.
        VS_Vector dir = length < 1.0 ? back.TransformFloatingVector(VS_Vector(1.f, 0.f, 0.f))
                                     : VS_Vector(float(d.x / length), float(d.y / length), 0.f);
        VS_Vector const device(float(dp.x + kMinArmPixels * dir.x), float(dp.y + kMinArmPixels * dir.y),
                               dp.z);
        ops.DeviceToWorld(device, end);
        // The end was moved on screen, so its depth is put back to the arm's own.
        end.z = armEnd.z;
        lengthened = true;
    }
    Paint(builder, ops.ApplyColor(kBlack));
    Line(builder, pivot, end);
    VS_Vector const turned = back.TransformFloatingVector(end - pivot);
    VS_Vector start(pivot.x + turned.x, pivot.y + turned.y, pivot.z);
    Paint(builder, ops.ApplyColor(kGrey));
    Line(builder, pivot, start);
    DrawRotationCue(ops, builder, pivot, start, end, angle, false);
    // The anchor uses the true arm end and not the lengthened one, so it marks where the level's
    // origin would lie without the rotation.
    VS_Vector const origin = back.TransformFloatingVector(armEnd - pivot);
    VS_Vector anchor(pivot.x + origin.x, pivot.y + origin.y, pivot.z);
    SP_Utils::DrawAnchor(ops, anchor);
    DrawRotationCircle(ops, builder, pivot, (end - pivot).Magnitude(), lengthened);
    return end;
}

// Draws an arc at half the arm's length from the unrotated arm to the present one, with an arrow
// head at its end. Below 3 degrees nothing is drawn, below 13 the arrow is left out, and from 360
// a full circle takes the place of the arc.
void DC_InteractiveRotatePegCommand::DrawRotationCue(CGraphicOps& ops, VS_CanvasObjBuilder* builder,
                                                     VS_Vector& centre, VS_Vector& start, VS_Vector& end,
                                                     double angle, bool)
{
    VS_Vector const a = (start - centre) / 2.f;
    VS_Vector const b = (end - centre) / 2.f;
    double const r = a.Magnitude();
    double const size = std::fabs(angle);
    if (size < 3.0)
        return;
    if (size >= 360.0) {
        VU_Circle().Build(builder, centre, VS_Vector(0.f, 0.f, 1.f), r, 5);
    } else {
        double const f = std::fmod(angle, 360.0);
        // One segment for each two degrees. At 90 degrees n is 45, which gives 46 points because
        // both ends are included; the smallest arc, 3 degrees, still gets one segment.
        int const n = int(std::fabs(f * 0.5));
        double const t0 = std::atan2(double(a.y), double(a.x));
        builder->BeginPolyline();
        for (int k = 0; k <= n; ++k) {
            // A positive angle lowers t, so the arc runs clockwise with x to the right and y up,
            // the same sense in which MoveHandle counts a positive turn.
            double const t = t0 - Radians(f) * k / n;
            builder->AddVertice(
                VS_Vector(float(centre.x + r * std::cos(t)), float(centre.y + r * std::sin(t)), centre.z));
        }
        builder->EndObject();
    }
    // A zero arm length would divide by zero in the arrow head below.
    double const bl = b.Magnitude();
    if (size < 13.0 || bl <= 0.0)
        return;
    // The middle of the present arm, where the arc ends; it becomes the tip of the arrow.
    VS_Vector const mid = end - b;
    VS_Vector size7;
    VS_Vector at(end.x, end.y, 0.f);
    SP_Utils::ScreenSizeToWorld(ops, at, 7, 0, size7);
    double const h = size7.Magnitude();
    // Puts the base of the arrow on the side the arc comes from. For an arm along x and a positive
    // angle the base lies above the tip, so the arrow points down, along a clockwise turn.
    VS_Vector const perpendicular = angle > 0.0 ? VS_Vector(-b.y, b.x, 0.f) : VS_Vector(b.y, -b.x, 0.f);
    VS_Vector const p = perpendicular * float(h / bl);
    VS_Vector const u = b * float(1.0 / bl);
    builder->BeginTriangleStrip();
    builder->AddVertice(mid + p + u * float(h / 2));
    builder->AddVertice(mid + p - u * float(h / 2));
    builder->AddVertice(mid);
    builder->EndObject();
}

void DC_InteractiveRotatePegCommand::DrawRotationCircle(CGraphicOps& ops, VS_CanvasObjBuilder* builder,
                                                        VS_Vector& centre, double radius, bool lengthened)
{
    // The darker green shows that the radius is that of a lengthened arm.
    Paint(builder, ops.ApplyColor(lengthened ? kDarkCircleGreen : kCircleGreen));
    VU_Circle().Build(builder, centre, VS_Vector(0.f, 0.f, 1.f), radius, 5);
}

// A child handle turns about the same pivot but in the child's plane, so only the depth is
// replaced. Handle 6 gives (6 - 1) / 2 - 1 = 1, the second child; an index past the stored
// children keeps the level's own depth.
VS_Vector DC_InteractiveRotatePegCommand::GetPivotWorldCoordinates(CGraphicOps&)
{
    VS_Vector p = m_worldPivot;
    if (m_selectedHandle >= 3) {
        std::size_t const i = std::size_t((m_selectedHandle - 1) / 2 - 1);
        if (i < m_childPositions.size())
            p.z = m_childPositions[i].z;
    }
    return p;
}

// Starts a drag. Anything but a peg level returns before a member changes, so IsInteractive tells
// nothing new in that case and the later calls still see the earlier state.
void DC_InteractiveRotatePegCommand::Initialize(CAnimationSetObj* project, AS_DopeSheetLevelObj* level)
{
    AS_PegLevelBase* peg = dynamic_cast<AS_PegLevelBase*>(level);
    if (!peg)
        return;
    delete m_undo;
    m_undo = new UT_ComplexCommand;
    int const frame = RotateFrame();
    // Runs before the curves are copied, so the saved state already includes this adjustment. Its
    // reverse goes into the undo step first, which lets one undo take back both it and the drag.
    if (UT_Command* reverse =
            DC_UpdatePegCommand::fixPegStartNDuration(peg, frame - peg->GetStartFrame(), project))
        m_undo->AddCommand(reverse);
    m_project = project;
    m_level = level;
    m_peg = peg;
    m_childPositions.clear();
    FreeSaved();
    // Both copies belong to this command until FreeSaved deletes them.
    m_savedRotation = peg->GetPegRotationAngle()->Duplicate(true);
    m_savedPivot = peg->GetPegPivotPoint()->Duplicate(true);
    m_accumulated = 0.0;
    m_interactive = true;
    m_editAtLastFrame = false;
    m_pivotMove = false;
    if (auto* element = dynamic_cast<AS_BaseLevelElement*>(peg)) {
        C3DPoint const p = element->GetRotationPivot();
        m_savedElementPivot[0] = p.GetX();
        m_savedElementPivot[1] = p.GetY();
        m_savedElementPivot[2] = p.GetZ();
    }
}

// Says whether the drag holds the level itself instead of a handle. Null switches that off; the
// level or one of its descendants switches it on. An unrelated element returns false and leaves
// the flag as it was.
bool DC_InteractiveRotatePegCommand::SetDraggedElement(AS_PegLevelBase* element)
{
    if (!element) {
        m_draggingLevel = false;
        return true;
    }
    if (element == m_peg) {
        m_draggingLevel = true;
        return true;
    }
    AS_SPCompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
    if (!order || !m_level)
        return false;
    int const node = order->GetIdxFromLevelId(m_level->GetLevelId());
    if (node < 0)
        return false;
    AS_CompositionOrder::AllChildScanner scanner(order, node);
    for (int child = order->GetNextChild(scanner); child >= 0; child = order->GetNextChild(scanner)) {
        if (dynamic_cast<AS_PegLevelBase*>(order->GetLevelPtr(static_cast<unsigned int>(child))) == element) {
            m_draggingLevel = true;
            return true;
        }
    }
    return false;
}

// Either moves the whole pivot path so that it passes through the target at this frame, or sets a
// key at this frame alone. An empty path has nothing to shift and gets a key in both cases.
void DC_InteractiveRotatePegCommand::KeyPivot(VS_Vector const& pivot, bool shiftWhole)
{
    int const frame = RotateFrame();
    int const offset = int(frame - m_peg->FirstPegFrame());
    C3DFunction* path = m_peg->GetPegPivotPoint();
    C3DPoint const target = ToPoint(pivot);
    if (shiftWhole && !path->GetPointList().empty()) {
        C3DPoint const now = m_peg->GetPegPivotPointValueAt(frame, false);
        // Shifts by the difference at the current frame: from (2, 3) to a target of (5, 1) every
        // point moves by (3, -2), and depth stays.
        path->OffsetFunction(C3DPoint(target.GetX() - now.GetX(), target.GetY() - now.GetY(), 0.f));
        return;
    }
    // Asked before the path is edited, because the edit itself could change the answer.
    bool const snap = m_peg->ShouldSnapLastFrame(SP_PIVOT_PATH);
    // Offsets count from 0 at the first peg frame, so with a duration of 10 the last frame is
    // offset 9. The flag then stays set until the next Initialize, and Finalize passes it on with
    // the change.
    if (offset == m_peg->GetPegDuration() - 1)
        m_editAtLastFrame = true;
    short k = path->GetKeyPointNumber(offset);
    if (path->IsKeyPoint(offset)) {
        double at = offset;
        path->MovePoint(k, target, at);
    } else {
        path->AddPoint(PR_Preferences::GetInstance().m_createConstantKeyFrame, target, offset, k, false,
                       false, 0.0);
    }
    if (snap && !m_editAtLastFrame)
        m_peg->SnapLastFrame(SP_PIVOT_PATH);
}

// Applies one mouse move to the grabbed handle and announces the change. With an element's pivot,
// `point` comes back in the element's local space; the other cases return it as it came.
VS_Vector DC_InteractiveRotatePegCommand::MoveHandle(CGraphicOps& ops, VS_Vector& point, bool snap)
{
    if (!m_peg || !m_interactive)
        return point;
    if (m_draggingLevel) {
        if (!m_peg->GetPivotAppliesToScaling() &&
            (dynamic_cast<AS_BaseLevelElement*>(m_peg) || !CarriesViewCamera(m_level)))
            MovePivotThroughElement(ops, point);
        return point;
    }
    if (m_selectedHandle < 0)
        return point;
    m_pivotMove = (m_selectedHandle % 2) == 1;
    auto* element = dynamic_cast<AS_BaseLevelElement*>(m_peg);
    // The pivot of such a peg also governs its scaling, so it is not moved here; elements are let
    // through.
    if (m_pivotMove && !element && m_peg->GetPivotAppliesToScaling())
        return point;
    int const frame = RotateFrame();
    int const offset = int(frame - m_peg->FirstPegFrame());
    bool elementPivot = false;
    if (!m_pivotMove) {
        VS_Vector p = m_worldPivot;
        VS_Vector o = m_armEnd;
        if (m_selectedHandle >= 3) {
            std::size_t const i = std::size_t((m_selectedHandle - 1) / 2 - 1);
            if (i >= m_childPositions.size())
                return point;
            o = m_childPositions[i];
            p.z = o.z;
        }
        VS_Vector const v = point - p;
        VS_Vector const w = o - p;
        double const vl = Length2D(v);
        double const wl = Length2D(w);
        // Without a length there is no direction to measure, for instance with the mouse exactly
        // on the pivot.
        if (vl < 1e-15 || wl < 1e-15)
            return point;
        double const vx = v.x / vl, vy = v.y / vl, wx = w.x / wl, wy = w.y / wl;
        // The angle from the mouse direction to the arm, so clockwise is positive: with the arm at
        // (1, 0) and the mouse at (0, -1) the cross term is 1 and the dot term 0, which gives +90.
        double delta = std::atan2(vx * wy - vy * wx, vx * wx + vy * wy) * 180.0 / kPi;
        if (snap)
            delta = SnapTo15(delta);
        AdjustForScaling(frame, m_level, delta);
        // The angle is measured from the arm as last drawn, so the moves add up and a drag can go
        // past a full turn. It needs a redraw between moves; without one the same stretch would be
        // counted twice.
        m_accumulated += delta;
        CFunctionBase* f = m_peg->GetPegRotationAngle();
        // Starts again from the saved curve, so the keys of earlier moves do not pile up. With 30
        // saved and moves of 10 and 5, the key goes from 40 to 45.
        f->MakeCopy(m_savedRotation, true);
        double const value = f->ValueAt(offset) + m_accumulated;
        bool const snapLast = m_peg->ShouldSnapLastFrame(SP_ROTATION);
        if (offset == m_peg->GetPegDuration() - 1)
            m_editAtLastFrame = true;
        f->MakeKeyPoint(offset, value, false, 0.0, true);
        if (snapLast && !m_editAtLastFrame)
            m_peg->SnapLastFrame(SP_ROTATION);
    } else if (element) {
        VS_Matrix t;
        element->GetTranslationMatrix(t, frame);
        VS_Matrix parent;
        SP_Utils::GetParentMatrix(parent, frame, m_level);
        VS_Matrix inverse;
        // The matrix leaves out the element's own rotation: the pivot is defined before that turn,
        // so the mouse point is taken back through the translation and the parent alone.
        if (!inverse.MatrixInverse(t * parent))
            return point;
        VS_Vector const local = inverse.TransformVector(point);
        C3DPoint const old = element->GetRotationPivot();
        // The mouse sets east-west and north-south; the pivot's depth is kept.
        element->SetRotationPivot(C3DPoint(local.x, local.y, old.GetZ()));
        point = local;
        elementPivot = true;
    } else {
        // Moving the pivot of a peg above the view camera would move the camera, and with it the
        // point under the mouse.
        if (CarriesViewCamera(m_level))
            return point;
        C3DPoint off;
        SP_Utils::GetObjectOffset(m_level, off);
        VS_Matrix t = VS_Matrix::CreateTranslate(ToVector(m_peg->GetPegMotionPathValueAt(frame)));
        t.Translate(ToVector(off));
        VS_Matrix parent;
        SP_Utils::GetParentMatrix(parent, frame, m_level);
        VS_Matrix inverse;
        if (!inverse.MatrixInverse(t * parent))
            return point;
        VS_Vector const local = inverse.TransformVector(point);
        // Restored first so that each move is worked out from the path as it was at the press.
        // Without Shift the whole path is shifted; with Shift a key is set at this frame.
        m_peg->GetPegPivotPoint()->MakeCopy(m_savedPivot);
        KeyPivot(VS_Vector(local.x, local.y, 0.f), !PL_Keyboard::Flags(true).IsShiftPressed());
    }
    // Marked dirty before the notice, so that observers which read the peg in response do not get
    // values from before the move.
    DC_UpdatePegCommand::makePegDirty(m_peg);
    DC_SceneCommandTarget::Announce(m_project, m_level,
                                    elementPivot ? AS_DopeSheetUpdateData::eElementPlacementChanged
                                                 : AS_DopeSheetUpdateData::ePegMotionChanged);
    return point;
}

// Finds the pivot that makes the content follow the mouse while the rotation stays as it is. It
// works from the button-down point and the saved pivot, so the moves of a drag do not build up
// error.
void DC_InteractiveRotatePegCommand::MovePivotThroughElement(CGraphicOps& ops, VS_Vector& point)
{
    if (!m_peg || !m_draggingLevel)
        return;
    int const frame = RotateFrame();
    int const offset = int(frame - m_peg->FirstPegFrame());
    auto* element = dynamic_cast<AS_BaseLevelElement*>(m_peg);
    double const r =
        std::fmod(m_peg->GetPegRotationAngleValueAt(frame) + m_peg->GetPegStaticRotation(), 360.0);
    double const skew = m_peg->GetPegSkewingAngleValueAt(frame) + m_peg->GetPegStaticSkewing();
    // Near no turn the pivot would run off to infinity.
    if (std::fabs(r) < 10.0)
        return;
    VS_Matrix parent;
    SP_Utils::GetParentMatrix(parent, frame, m_level);
    VS_Matrix parentInverse;
    if (!parentInverse.MatrixInverse(parent))
        return;
    C3DPoint position;
    if (element)
        position = C3DPoint(float(element->GetOffsetEW()), float(element->GetOffsetNS()),
                            float(element->GetOffsetFB()));
    else
        position = m_peg->GetPegMotionPathValueAt(frame);
    // Takes world points into the space where the pivot applies: through the parent's inverse,
    // then less the level's own position.
    VS_Matrix back = parentInverse;
    back.Translate(-ToVector(position));
    VS_Matrix own;
    m_peg->GetMatrix(own, frame);
    VS_Matrix const w = own * parent;
    VS_Vector origin;
    // The press is known in device coordinates without a depth. The device depth of the level's
    // origin is borrowed, so that the press is placed in the level's plane.
    ops.WorldToDevice(w.TransformVector(VS_Vector(0.f, 0.f, 0.f)), origin);
    VS_Vector down;
    ops.DeviceToWorld(VS_Vector(m_buttonDown.x, m_buttonDown.y, origin.z), down);
    VS_Vector const a = back.TransformVector(down);
    VS_Vector const b = back.TransformVector(VS_Vector(point.x, point.y, down.z));
    // The rotation pivot enters the level's matrix after its scales, so only
    // the skew and the turn act on it: moving the pivot by d moves the
    // content by d - d * (skew * turn).
    VS_Matrix s = VS_Matrix::CreateIdentity();
    s.SkewX(float(Radians(skew)));
    s.RotateZ(float(Radians(r)));
    VS_Vector c0(0.f, 0.f, 0.f);
    if (element)
        c0 = VS_Vector(m_savedElementPivot[0], m_savedElementPivot[1], 0.f);
    else if (m_savedPivot) {
        C3DPoint const at = m_savedPivot->ValueAt(offset);
        c0 = VS_Vector(at.GetX(), at.GetY(), 0.f);
    }
    // Solves p * (s - 1) = (a - b) + c0 * (s - 1) for the new pivot p. At a half turn without
    // skew, s - 1 is -2 in x and y, so a mouse move of 10 to the right shifts the pivot by 5, and
    // the content moves by 5 - (-5) = 10.
    VS_Vector const f = (a - b) - c0 + s.TransformFloatingVector(c0);
    VS_Matrix n = s;
    // Subtracts 1 from the x and y diagonal entries. The depth entry stays, otherwise the matrix
    // would have a zero row and no inverse.
    n[0] -= 1.f;
    n[5] -= 1.f;
    VS_Matrix nInverse;
    if (!nInverse.MatrixInverse(n))
        return;
    VS_Vector const p = nInverse.TransformFloatingVector(f);
    if (element) {
        C3DPoint const old = element->GetRotationPivot();
        element->SetRotationPivot(C3DPoint(p.x, p.y, old.GetZ()));
        DC_SceneCommandTarget::Announce(m_project, m_level, AS_DopeSheetUpdateData::eElementPlacementChanged);
        return;
    }
    C3DFunction* path = m_peg->GetPegPivotPoint();
    C3DPoint const target(p.x, p.y, 0.f);
    // Shifts the whole path so that its value at this frame is the target; the present value is
    // read on each move, so earlier shifts are taken into account. An empty path gets one key
    // instead.
    if (!path->GetPointList().empty()) {
        C3DPoint const now = m_peg->GetPegPivotPointValueAt(frame, false);
        path->OffsetFunction(C3DPoint(target.GetX() - now.GetX(), target.GetY() - now.GetY(), 0.f));
    } else {
        short k = path->GetKeyPointNumber(offset);
        path->AddPoint(PR_Preferences::GetInstance().m_createConstantKeyFrame, target, offset, k, false,
                       false, 0.0);
    }
    DC_UpdatePegCommand::makePegDirty(m_peg);
    DC_SceneCommandTarget::Announce(m_project, m_level, AS_DopeSheetUpdateData::ePegMotionChanged);
}

// Ends the drag. The edited value is taken aside, the saved one put back, and an ordinary command
// makes the change again, so that the reverse it returns leads back to the state at the press and
// not to the last mouse move.
void DC_InteractiveRotatePegCommand::Finalize(SP_ToolContext& context)
{
    if (!m_peg || !m_interactive) {
        m_interactive = m_draggingLevel = false;
        return;
    }
    UT_UndoRedoManager* undo = UndoOf(context, m_project);
    // Either way of moving a pivot counts: an odd handle or a drag of the level itself. What
    // remains is recorded as a rotation.
    bool const movedPivot = m_pivotMove || m_draggingLevel;
    UT_String label;
    auto* element = dynamic_cast<AS_BaseLevelElement*>(m_peg);
    if (element && movedPivot) {
        C3DPoint const now = element->GetRotationPivot();
        DC_UpdateElementCommand::stElementData_t data;
        data.point.x = now.GetX();
        data.point.y = now.GetY();
        data.point.z = now.GetZ();
        // Must come before the command runs; otherwise the command would find the dragged pivot
        // already in place and its reverse would restore that.
        element->SetRotationPivot(
            C3DPoint(m_savedElementPivot[0], m_savedElementPivot[1], m_savedElementPivot[2]));
        DC_UpdateElementCommand command(m_project, element->GetLevelId(),
                                        DC_UpdateElementCommand::eElementRotationPivot, data,
                                        SceneOf(m_project));
        if (UT_Command* reverse = command.Execute())
            m_undo->AddCommand(reverse);
        label = command.GetLabel();
    } else {
        DC_UpdatePegCommand::stPegData_t data;
        DC_UpdatePegCommand::enPegDataType kind;
        if (movedPivot) {
            // The duplicate has to be taken before the next line, which overwrites the edited path
            // with the saved one.
            data.function3D = m_peg->GetPegPivotPoint()->Duplicate(true);
            m_peg->GetPegPivotPoint()->MakeCopy(m_savedPivot);
            kind = DC_UpdatePegCommand::ePegPivotPath;
        } else {
            data.function = m_peg->GetPegRotationAngle()->Duplicate(true);
            m_peg->GetPegRotationAngle()->MakeCopy(m_savedRotation, true);
            kind = DC_UpdatePegCommand::ePegRotation;
        }
        data.editAtLastFrame = m_editAtLastFrame;
        DC_UpdatePegCommand command(m_project, m_peg->GetLevelId(), kind, data, SceneOf(m_project));
        if (UT_Command* reverse = command.Execute())
            m_undo->AddCommand(reverse);
        label = command.GetLabel();
    }
    FreeSaved();
    // The undo manager takes over the joined command, so the member is cleared below and the
    // destructor does not delete it again. Without a manager it is deleted here; the change stays
    // but has no undo step.
    if (undo)
        undo->AddUndo(m_undo, label);
    else
        delete m_undo;
    m_undo = nullptr;
    m_interactive = false;
    m_draggingLevel = false;
}
