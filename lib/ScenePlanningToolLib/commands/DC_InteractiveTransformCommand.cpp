/*
 * Transforms the selected pegs, elements and cameras by a matrix in two ways: the dynamic command
 * writes key points into the pegs' animated functions at the current frame, the static one writes
 * offsets and static values. Both expect Initialize, then ApplyTransform for the drag steps, then
 * Finalize or Abandon. Initialize saves one record per target; later calls walk the selection
 * again and pair targets with records by index, so the selection and its order have to stay as
 * they were at the press. ApplyTransform without a complex command changes the live levels, and
 * with one it fills the undo step instead.
 */
#include "DC_InteractiveTransformCommand.h"
#include "DC_Command.h"
#include "DC_InteractiveHelpers.h"

#include "AS_BaseLevelElement.h"
#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"
#include "CGraphicOps.h"
#include "DC_SceneCommandTarget.h"
#include "DC_UpdateCameraCommand.h"
#include "DC_UpdatePegCommand.h"
#include "GR_PickingColorTransform.h"
#include "SP_ToolContext.h"
#include "SP_Utils.h"
#include "UT_ComplexCommand.h"
#include "UT_UndoRedoManager.h"
#include "VS_CanvasObjBuilder.h"

#include <cmath>
#include <memory>

namespace {

using namespace DC_Interactive;

constexpr char const* kTransformLabel = "IDS_SC_TRANSFORM";

// One target of a pass over the selection: a level with peg motion, or a
// camera (static targets only).
struct TransformTarget
{
    AS_PegLevelBase* peg = nullptr;
    AS_DopeSheetLevelObj* camera = nullptr;
};

AS_PegLevelBase* ParentPegBase(AS_CellIterator const& walk, AS_DopeSheetLevelObj* level)
{
    AS_SPCompositionOrder* order = walk.GetSPCompositionOrder();
    return order && level ? dynamic_cast<AS_PegLevelBase*>(order->GetParent(level)) : nullptr;
}

// The targets of the selection in the order of the global position's walk.
std::vector<TransformTarget> Targets(bool staticMode)
{
    std::vector<TransformTarget> targets;
    // The walk runs on a local copy, so that FirstLevel and NextLevel leave the global position
    // where it is.
    AS_CellIterator walk = static_cast<AS_CellIterator const&>(AS_GlobalCellIteratorObservable);
    if (!walk.GetSPCompositionOrder() || walk.IsEmptySelection() || !walk.FirstLevel())
        return targets;
    do {
        AS_DopeSheetLevelObj* level = walk.GetCurrentLevelPtr();
        TransformTarget target;
        // A level with its own peg motion wins in both modes. Otherwise the dynamic mode takes the
        // parent peg whatever the level is, while the static mode takes it only for elements; a
        // static camera becomes a target itself because its offsets can be changed directly.
        if (AS_PegLevelBase* own = walk.GetCurrentPegLevelBasePtr())
            target.peg = own;
        else if (!staticMode)
            target.peg = ParentPegBase(walk, level);
        else if (AS_PegLevelBase* parent = ParentPegBase(walk, level);
                 parent && dynamic_cast<AS_BaseLevelElement*>(level))
            target.peg = parent;
        else if (dynamic_cast<AS_CameraLevelObj*>(level))
            target.camera = level;
        // A level that leads to neither, such as a dynamic camera without a parent peg, gets no
        // entry, so an index in this list is not a position in the selection.
        if (target.peg || target.camera)
            targets.push_back(target);
    } while (walk.NextLevel());
    return targets;
}

int CurrentFrame()
{
    return AS_GlobalCellIteratorObservable.GetCurrentFrame();
}

CAnimationSetObj* ProjectOf(SP_ToolContext& context)
{
    return context.GetAnimationSet() ? context.GetAnimationSet() : CAnimationSetObj::s_pAS;
}

UT_UndoRedoManager* TransformUndoOf(SP_ToolContext& context)
{
    return UndoOf(context, ProjectOf(context));
}

// The context's drawing context, or one of no view for headless callers.
CGraphicOps& OpsOf(SP_ToolContext& context, std::unique_ptr<CGraphicOps>& fallback)
{
    // The caller has to keep fallback alive as long as it uses the returned reference, which
    // points into it when the context has no drawing context.
    if (context.GetGrOps())
        return *context.GetGrOps();
    fallback = std::make_unique<CGraphicOps>(CGraphicOps::DefaultRenderer());
    return *fallback;
}

void LevelMatrices(AS_PegLevelBase& peg, int frame, VS_Matrix& level, VS_Matrix& world)
{
    peg.GetMatrix(level, frame, false);
    VS_Matrix parent;
    SP_Utils::GetParentMatrix(nullptr, frame, peg.GetLevelId(), SP_Utils::kFullMatrix, parent, -1);
    world = level * parent;
}

// Pegs turn and scale about their pivot, drawing elements about their own two.
void Pivots(AS_PegLevelBase& peg, int frame, C3DPoint& rotation, C3DPoint& scale)
{
    rotation = scale = C3DPoint();
    if (auto* element = dynamic_cast<AS_BaseLevelElement*>(&peg)) {
        rotation = element->GetRotationPivot();
        scale = element->GetScalePivot();
    } else if (dynamic_cast<AS_PegLevelObj*>(&peg)) {
        // A peg has one pivot, and GetPivotAppliesToScaling picks the output that gets it: scale
        // when true, rotation when false. The other output stays at the origin.
        C3DPoint const pivot = peg.GetPegPivotPointValueAt(frame, false);
        (peg.GetPivotAppliesToScaling() ? scale : rotation) = pivot;
    }
}

template <class Function> Function* Copy(Function* f)
{
    return f ? f->Duplicate(true) : nullptr;
}

AS_DopeSheetLevelObj* LevelOf(AS_PegLevelBase& peg)
{
    return dynamic_cast<AS_DopeSheetLevelObj*>(&peg);
}

void Announce(CAnimationSetObj* project, AS_DopeSheetLevelObj* level, bool camera)
{
    DC_SceneCommandTarget::Announce(project, level,
                                    camera ? AS_DopeSheetUpdateData::eCameraChanged
                                           : AS_DopeSheetUpdateData::ePegMotionChanged);
}

// The live function takes the place of the record's field; the copy goes
// back into the peg (or, keeping the peg, a copy of the live one is taken).
template <class Function, class Get, class Set>
void BackUp(AS_PegLevelBase& peg, Function*& field, Function*& copy, Get get, Set set, bool keep)
{
    Function* live = (peg.*get)();
    if (keep) {
        field = Copy(live);
        return;
    }
    field = live;
    (peg.*set)(copy);
    // The peg now holds the copy, so the record lets go of it; otherwise ClearRecords would delete
    // a function still in use.
    copy = nullptr;
}

// A target that scales proportionally gets one size on both axes when the
// drag ends (the switch applies each scale to the other): the size of the
// axis the drag changed more, each axis keeping its own sign, so that a
// drag of one side or a mirror is not undone by the other axis.
void ProportionalScales(double& ew, double& ns, double ewAtStart, double nsAtStart)
{
    // Change is the absolute logarithm of the ratio, so doubling and halving count alike and a
    // change of sign alone counts as none. A zero on either side also counts as no change, which
    // keeps the logarithm finite.
    auto change = [](double now, double start) {
        return now != 0.0 && start != 0.0 ? std::fabs(std::log(std::fabs(now / start))) : 0.0;
    };
    // Going from 1 and 1 to 2 and -1, ew changed by about 0.69 and ns by 0, so the size is 2 and
    // the result is 2 and -2. The comparison is strict, so a tie takes the size of ns.
    double const size = change(ew, ewAtStart) > change(ns, nsAtStart) ? std::fabs(ew) : std::fabs(ns);
    ew = std::copysign(size, ew);
    ns = std::copysign(size, ns);
}

} // namespace

// Base ---------------------------------------------------------------------

void DC_InteractiveTransformCommand::ApplyTransform(SP_ToolContext& context, VS_Matrix& matrix, bool flipEW,
                                                    bool flipNS, bool depthAllowed, bool skewOnly)
{
    ApplyTransform(context, matrix, flipEW, flipNS, depthAllowed, nullptr, skewOnly);
}

void DC_InteractiveTransformCommand::SetDefaultColor(VS_CanvasObjBuilder* builder, CGraphicOps& ops)
{
    if (!builder)
        return;
    // Without a colour transform, or with the default one, the plain colour 0 is set. A picking
    // transform needs the code of 0 instead, and under any other transform the builder keeps the
    // colour it has.
    if (!ops.GetColorTransform() || ops.IsDefaultColorTransform())
        builder->SetColor(VS_RGBA(0));
    else if (ops.GetPickingTransform())
        builder->SetColor(GR_PickingColorTransform::CodeOf(0));
}

// Dynamic ------------------------------------------------------------------

DC_InteractiveDynamicTransformCommand::~DC_InteractiveDynamicTransformCommand()
{
    ClearRecords();
    delete m_complex;
}

void DC_InteractiveDynamicTransformCommand::ClearRecords()
{
    for (pegProperties& r : m_records) {
        delete r.motionPathCopy;
        delete r.rotationCopy;
        delete r.skewCopy;
        delete r.scaleEWCopy;
        delete r.scaleNSCopy;
    }
    m_records.clear();
}

void DC_InteractiveDynamicTransformCommand::Initialize()
{
    // A press that follows an unfinished drag first drops the old records and step, so that they
    // neither leak nor mix with the new ones.
    ClearRecords();
    delete m_complex;
    m_complex = new UT_ComplexCommand;
    m_interactive = true;
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    int const frame = CurrentFrame();
    for (TransformTarget const& target : Targets(false)) {
        AS_PegLevelBase& peg = *target.peg;
        // This runs before the rest is read from the peg, and what it returns goes into the step
        // first, so that the step can also take back the change of start and duration. The
        // argument counts from the old start, while r below is worked out after the call, from the
        // start as it then is.
        m_complex->AddCommand(
            DC_UpdatePegCommand::fixPegStartNDuration(&peg, frame - peg.GetStartFrame(), project));
        int const r = frame - peg.GetStartFrame();
        pegProperties p;
        p.levelId = peg.GetLevelId();
        p.proportionalScaling = peg.GetProportionalScaling();
        // Frames count from the peg's start: with start 5 and duration 8, frame 12 gives r = 7,
        // the last one. There the drag edits the last frame itself, so the snap questions are
        // asked only for other frames.
        if (r != peg.GetPegDuration() - 1) {
            p.snapMotionPath = peg.ShouldSnapLastFrame(SP_MOTION_PATH);
            p.snapRotation = peg.ShouldSnapLastFrame(SP_ROTATION);
            p.snapSkew = peg.ShouldSnapLastFrame(SP_SKEW);
            p.snapScaleNS = peg.ShouldSnapLastFrame(SP_SCALE_NS);
            p.snapScaleEW = peg.ShouldSnapLastFrame(SP_SCALE_EW);
        }
        LevelMatrices(peg, frame, p.levelMatrix, p.worldMatrix);
        // The copies keep the functions as they were at the press. Drag steps compute from them,
        // and the closing pass puts them back into the peg before its command runs.
        p.motionPathCopy = Copy(peg.GetPegMotionPath());
        p.rotationCopy = Copy(peg.GetPegRotationAngle());
        p.skewCopy = Copy(peg.GetPegSkewingAngle());
        p.scaleEWCopy = Copy(peg.GetPegScaleEW());
        p.scaleNSCopy = Copy(peg.GetPegScaleNS());
        C3DPoint const path = peg.GetPegMotionPathValueAt(frame);
        // Animated and static parts are joined here: path and offset add up, as do rotations and
        // skews, while scales multiply. An animated scale of 2 with a static scale of 1.5 starts
        // the drag at 3.
        p.positionAtStart =
            C3DPoint(float(path.GetX() + peg.GetOffsetEW()), float(path.GetY() + peg.GetOffsetNS()),
                     float(path.GetZ() + peg.GetOffsetFB()));
        Pivots(peg, frame, p.rotationPivot, p.scalePivot);
        p.rotationAtStart = peg.GetPegRotationAngleValueAt(frame) + peg.GetPegStaticRotation();
        p.skewAtStart = peg.GetPegSkewingAngleValueAt(frame) + peg.GetPegStaticSkewing();
        p.scalesAtStart.x = float(peg.GetPegScaleEWValueAt(frame) * peg.GetPegStaticScaleEW());
        p.scalesAtStart.y = float(peg.GetPegScaleNSValueAt(frame) * peg.GetPegStaticScaleNS());
        p.scalesAtStart.z = 1.f;
        m_records.push_back(p);
    }
}

void DC_InteractiveDynamicTransformCommand::ApplyTransform(SP_ToolContext& context, VS_Matrix& matrix,
                                                           bool flipEW, bool flipNS, bool depthAllowed,
                                                           UT_ComplexCommand* complex, bool skewOnly)
{
    CAnimationSetObj* project = ProjectOf(context);
    std::unique_ptr<CGraphicOps> fallback;
    CGraphicOps& ops = OpsOf(context, fallback);
    int const frame = CurrentFrame();
    std::vector<TransformTarget> const targets = Targets(false);
    for (std::size_t i = 0; i < targets.size() && i < m_records.size(); ++i) {
        AS_PegLevelBase& peg = *targets[i].peg;
        pegProperties& rec = m_records[i];
        int const r = frame - peg.GetStartFrame();
        // The closing pass does not use the matrix or the flips: the last drag step already left
        // its result in the live functions, which now move into the command's data.
        if (complex) {
            DC_UpdatePegCommand::stPegData_t data;
            data.editAtLastFrame = r == peg.GetPegDuration() - 1;
            data.flag1 = false;
            // Skew is exchanged in either case. With skewOnly the other four functions stay in the
            // peg and the command gets copies of them.
            BackUp(peg, data.backupSkew, rec.skewCopy, &AS_PegLevelBase::GetPegSkewingAngle,
                   &AS_PegLevelBase::SetPegSkewingAngle, false);
            BackUp(peg, data.backupScaleEW, rec.scaleEWCopy, &AS_PegLevelBase::GetPegScaleEW,
                   &AS_PegLevelBase::SetPegScaleEW, skewOnly);
            BackUp(peg, data.backupScaleNS, rec.scaleNSCopy, &AS_PegLevelBase::GetPegScaleNS,
                   &AS_PegLevelBase::SetPegScaleNS, skewOnly);
            BackUp(peg, data.backupMotionPath, rec.motionPathCopy, &AS_PegLevelBase::GetPegMotionPath,
                   &AS_PegLevelBase::SetPegMotionPath, skewOnly);
            BackUp(peg, data.backupRotation, rec.rotationCopy, &AS_PegLevelBase::GetPegRotationAngle,
                   &AS_PegLevelBase::SetPegRotationAngle, skewOnly);
            DC_UpdatePegCommand command(project, rec.levelId, DC_UpdatePegCommand::ePegTransform, data,
                                        SceneOf(project));
            // The command runs at once, while the peg holds the functions of the press, and what
            // Execute returns joins the undo step.
            complex->AddCommand(command.Execute());
            continue;
        }
        // A peg that lacked one of the five functions at the press is passed over as a whole,
        // because the values below are read from the copies.
        if (!rec.skewCopy || !rec.scaleEWCopy || !rec.scaleNSCopy || !rec.rotationCopy || !rec.motionPathCopy)
            continue;
        // The side the level had at the press, turned round by a flip. A start scale of 1 gives
        // false without a flip and true with one, -1 gives the reverse, and 0 gives false either
        // way.
        bool const mirrorEW = flipEW ? rec.scalesAtStart.x > 0.f : rec.scalesAtStart.x < 0.f;
        bool const mirrorNS = flipNS ? rec.scalesAtStart.y > 0.f : rec.scalesAtStart.y < 0.f;
        VS_Vector d;
        double rotation = rec.rotationAtStart;
        double skew = rec.skewAtStart;
        VS_Vector ratio(rec.scalesAtStart.x, rec.scalesAtStart.y, rec.scalesAtStart.z);
        SP_Utils::GetEquivalentTransform(ops, rec.worldMatrix, rec.levelMatrix, ToVector(rec.positionAtStart),
                                         ToVector(rec.scalePivot), ToVector(rec.rotationPivot), mirrorEW,
                                         mirrorNS, matrix, d, rotation, skew, ratio);
        // With the switch on, each scale would be applied to the other, so it stays off while the
        // two axes are written separately. Finalize and Abandon set the saved value again.
        peg.SetProportionalScaling(false);
        // Adding to the copy's value instead of the live one keeps steps from piling up: with 10
        // in the copy, a skew of 5 writes 15 and a later 8 writes 18, not 23. The scales, rotation
        // and path below follow the same rule.
        if (CFunctionBase* f = peg.GetPegSkewingAngle())
            f->MakeKeyPoint(r, rec.skewCopy->ValueAt(r) + skew, false, 0.0, true);
        if (!skewOnly) {
            if (CFunctionBase* f = peg.GetPegScaleEW())
                f->MakeKeyPoint(r, ratio.x * rec.scaleEWCopy->ValueAt(r), false, 0.0, true);
            if (CFunctionBase* f = peg.GetPegScaleNS())
                f->MakeKeyPoint(r, ratio.y * rec.scaleNSCopy->ValueAt(r), false, 0.0, true);
            if (CFunctionBase* f = peg.GetPegRotationAngle())
                f->MakeKeyPoint(r, rec.rotationCopy->ValueAt(r) + rotation, false, 0.0, true);
            if (C3DFunction* path = peg.GetPegMotionPath()) {
                // The depth part of the move is dropped unless depthAllowed is set, so the key
                // then keeps the depth the path had at the press.
                C3DPoint const at = rec.motionPathCopy->ValueAt(r, false, nullptr, nullptr);
                C3DPoint const point(at.GetX() + d.x, at.GetY() + d.y,
                                     at.GetZ() + (depthAllowed ? d.z : 0.f));
                short index = -1;
                path->MakeKeyPoint(point, r, index, true, false, 0.0);
            }
        }
        struct Snap
        {
            bool on;
            enSPFunctionType kind;
        };
        // Snapping comes after the keys are written and goes by the answers saved at the press, so
        // the choice stays the same for the whole drag although the functions have changed since.
        for (Snap s : {Snap{rec.snapMotionPath, SP_MOTION_PATH}, Snap{rec.snapRotation, SP_ROTATION},
                       Snap{rec.snapSkew, SP_SKEW}, Snap{rec.snapScaleNS, SP_SCALE_NS},
                       Snap{rec.snapScaleEW, SP_SCALE_EW}})
            if (s.on)
                peg.SnapLastFrame(s.kind);
        DC_UpdatePegCommand::makePegDirty(&peg);
        Announce(project, LevelOf(peg), false);
    }
}

void DC_InteractiveDynamicTransformCommand::Finalize(SP_ToolContext& context, VS_Matrix& matrix, bool flipEW,
                                                     bool flipNS, bool depthAllowed)
{
    std::vector<TransformTarget> const targets = Targets(false);
    for (std::size_t i = 0; i < targets.size() && i < m_records.size(); ++i)
        targets[i].peg->SetProportionalScaling(m_records[i].proportionalScaling);
    if (!m_complex)
        m_complex = new UT_ComplexCommand;
    ApplyTransform(context, matrix, flipEW, flipNS, depthAllowed, m_complex, false);
    // Ownership passes to the local pointer and from there to the undo manager or to delete, so
    // the destructor cannot free the step a second time.
    UT_ComplexCommand* step = m_complex;
    m_complex = nullptr;
    UT_UndoRedoManager* undo = TransformUndoOf(context);
    // Without a target the step holds nothing to undo.
    if (undo && !step->IsEmpty())
        undo->AddUndo(step, DC_SceneCommandTarget::Label(kTransformLabel));
    else
        delete step;
    ClearRecords();
    m_interactive = false;
}

// Records no undo step: the pending step is run to take back the change of the press, and both it
// and the command it returns are deleted.
void DC_InteractiveDynamicTransformCommand::Abandon()
{
    std::vector<TransformTarget> const targets = Targets(false);
    for (std::size_t i = 0; i < targets.size() && i < m_records.size(); ++i)
        targets[i].peg->SetProportionalScaling(m_records[i].proportionalScaling);
    // The start and duration the press fixed go back.
    if (m_complex)
        delete m_complex->Execute();
    delete m_complex;
    m_complex = nullptr;
    ClearRecords();
    m_interactive = false;
}

// Static -------------------------------------------------------------------

void DC_InteractiveStaticTransformCommand::Initialize()
{
    m_interactive = true;
    m_records.clear();
    int const frame = CurrentFrame();
    for (TransformTarget const& target : Targets(true)) {
        staticProperties p;
        if (target.peg) {
            AS_PegLevelBase& peg = *target.peg;
            p.levelId = peg.GetLevelId();
            p.proportionalScaling = peg.GetProportionalScaling();
            LevelMatrices(peg, frame, p.levelMatrix, p.worldMatrix);
            // Only the static part is saved here, without the path's value or the animated angles;
            // ApplyTransformToPeg reads those from the live peg at each step.
            p.offsetAtStart =
                C3DPoint(float(peg.GetOffsetEW()), float(peg.GetOffsetNS()), float(peg.GetOffsetFB()));
            p.staticRotationAtStart = peg.GetPegStaticRotation();
            p.staticSkewAtStart = peg.GetPegStaticSkewing();
            p.staticScaleEWAtStart = peg.GetPegStaticScaleEW();
            p.staticScaleNSAtStart = peg.GetPegStaticScaleNS();
            Pivots(peg, frame, p.rotationPivot, p.scalePivot);
        } else {
            auto& camera = dynamic_cast<AS_CameraLevelObj&>(*target.camera);
            p.levelId = camera.GetLevelId();
            // A camera's own matrix is taken as identity, which makes worldMatrix that of its
            // parents alone. The record's rotation, skew, scale and pivot fields keep their
            // defaults, as the camera pass does not read them.
            p.levelMatrix.IdentityMatrix();
            VS_Matrix parent;
            SP_Utils::GetParentMatrix(nullptr, frame, camera.GetLevelId(), SP_Utils::kFullMatrix, parent, -1);
            p.worldMatrix = p.levelMatrix * parent;
            p.offsetAtStart = C3DPoint(float(camera.GetOffsetEW()), float(camera.GetOffsetNS()),
                                       float(camera.GetOffsetFB()));
        }
        m_records.push_back(p);
    }
}

void DC_InteractiveStaticTransformCommand::ApplyTransform(SP_ToolContext& context, VS_Matrix& matrix,
                                                          bool flipEW, bool flipNS, bool depthAllowed,
                                                          UT_ComplexCommand* complex, bool skewOnly)
{
    std::vector<TransformTarget> const targets = Targets(true);
    for (std::size_t i = 0; i < targets.size() && i < m_records.size(); ++i) {
        if (targets[i].peg)
            ApplyTransformToPeg(context, *targets[i].peg, i, matrix, flipEW, flipNS, depthAllowed, complex,
                                skewOnly);
        else
            ApplyTransformToCamera(context, *targets[i].camera, i, matrix, depthAllowed, complex);
    }
}

void DC_InteractiveStaticTransformCommand::ApplyTransformToPeg(SP_ToolContext& context, AS_PegLevelBase& peg,
                                                               std::size_t record, VS_Matrix& matrix,
                                                               bool flipEW, bool flipNS, bool depthAllowed,
                                                               UT_ComplexCommand* complex, bool skewOnly)
{
    staticProperties const& rec = m_records[record];
    CAnimationSetObj* project = ProjectOf(context);
    int const frame = CurrentFrame();
    if (complex) {
        AS_DopeSheetId const scene = SceneOf(project);
        // Each dragged value is read into a command first, and then the value of the press is put
        // back. The commands run only later, in Finalize, so what they replace, and what undo
        // returns to, is the state of the press.
        DC_UpdatePegCommand::stPegData_t offsets;
        offsets.offset.x = peg.GetOffsetEW();
        offsets.offset.y = peg.GetOffsetNS();
        offsets.offset.z = peg.GetOffsetFB();
        peg.SetOffsetEW(rec.offsetAtStart.GetX());
        peg.SetOffsetNS(rec.offsetAtStart.GetY());
        peg.SetOffsetFB(rec.offsetAtStart.GetZ());
        complex->AddCommand(
            new DC_UpdatePegCommand(project, rec.levelId, DC_UpdatePegCommand::ePegOffset, offsets, scene));
        auto add = [&](DC_UpdatePegCommand::enPegDataType kind, double present) {
            DC_UpdatePegCommand::stPegData_t data;
            data.value = present;
            complex->AddCommand(new DC_UpdatePegCommand(project, rec.levelId, kind, data, scene));
        };
        // Whole turns are dropped from the recorded angle and its sign is kept: 450 becomes 90 and
        // -450 becomes -90.
        add(DC_UpdatePegCommand::ePegStaticRotation, std::fmod(peg.GetPegStaticRotation(), 360.0));
        peg.SetPegStaticRotation(rec.staticRotationAtStart);
        add(DC_UpdatePegCommand::ePegStaticSkew, peg.GetPegStaticSkewing());
        peg.SetPegStaticSkewing(rec.staticSkewAtStart);
        // Both scales are read before either is put back. Finalize has already restored the
        // proportional setting, so writing one scale could change the other.
        double scaleNS = peg.GetPegStaticScaleNS();
        double scaleEW = peg.GetPegStaticScaleEW();
        if (rec.proportionalScaling)
            ProportionalScales(scaleEW, scaleNS, rec.staticScaleEWAtStart, rec.staticScaleNSAtStart);
        add(DC_UpdatePegCommand::ePegStaticScaleNS, scaleNS);
        peg.SetPegStaticScaleNS(rec.staticScaleNSAtStart);
        add(DC_UpdatePegCommand::ePegStaticScaleEW, scaleEW);
        peg.SetPegStaticScaleEW(rec.staticScaleEWAtStart);
        return;
    }
    std::unique_ptr<CGraphicOps> fallback;
    CGraphicOps& ops = OpsOf(context, fallback);
    // The mirror test needs the animated scale times the static one, since a negative value in
    // either mirrors the peg and two negatives cancel out.
    double const liveEW = peg.GetPegScaleEWValueAt(frame);
    double const liveNS = peg.GetPegScaleNSValueAt(frame);
    double const totalEW = liveEW * rec.staticScaleEWAtStart;
    double const totalNS = liveNS * rec.staticScaleNSAtStart;
    bool const mirrorEW = flipEW ? totalEW > 0.0 : totalEW < 0.0;
    bool const mirrorNS = flipNS ? totalNS > 0.0 : totalNS < 0.0;
    VS_Vector d;
    double rotation = rec.staticRotationAtStart;
    double skew = rec.staticSkewAtStart;
    VS_Vector ratio(float(rec.staticScaleEWAtStart), float(rec.staticScaleNSAtStart), 1.f);
    SP_Utils::GetEquivalentTransform(ops, rec.worldMatrix, rec.levelMatrix, ToVector(rec.offsetAtStart),
                                     ToVector(rec.scalePivot), ToVector(rec.rotationPivot), mirrorEW,
                                     mirrorNS, matrix, d, rotation, skew, ratio);
    peg.SetProportionalScaling(false);
    peg.SetPegStaticSkewing(rec.staticSkewAtStart + skew - peg.GetPegSkewingAngleValueAt(frame));
    if (!skewOnly) {
        // An animated scale of 0 cannot be divided out, so the value is then used as it is.
        // Otherwise 3 over an animated 1.5 gives a static 2.
        auto divided = [](double value, double by) { return by != 0.0 ? value / by : value; };
        peg.SetPegStaticScaleEW(divided(ratio.x * rec.staticScaleEWAtStart, liveEW));
        peg.SetPegStaticScaleNS(divided(ratio.y * rec.staticScaleNSAtStart, liveNS));
        peg.SetPegStaticRotation(rec.staticRotationAtStart + rotation -
                                 peg.GetPegRotationAngleValueAt(frame));
        C3DPoint const path = peg.GetPegMotionPathValueAt(frame);
        peg.SetOffsetEW(double(rec.offsetAtStart.GetX()) + d.x - path.GetX());
        peg.SetOffsetNS(double(rec.offsetAtStart.GetY()) + d.y - path.GetY());
        // Without depthAllowed the depth offset is set to that of the press, and the path's depth
        // is not subtracted.
        peg.SetOffsetFB(depthAllowed ? double(rec.offsetAtStart.GetZ()) + d.z - path.GetZ()
                                     : double(rec.offsetAtStart.GetZ()));
    }
    Announce(project, LevelOf(peg), false);
}

void DC_InteractiveStaticTransformCommand::ApplyTransformToCamera(SP_ToolContext& context,
                                                                  AS_DopeSheetLevelObj& level,
                                                                  std::size_t record, VS_Matrix& matrix,
                                                                  bool depthAllowed,
                                                                  UT_ComplexCommand* complex)
{
    auto& camera = dynamic_cast<AS_CameraLevelObj&>(level);
    staticProperties const& rec = m_records[record];
    CAnimationSetObj* project = ProjectOf(context);
    if (complex) {
        DC_UpdateCameraCommand::stCAMERA_DATA_t data;
        data.offset.x = camera.GetOffsetEW();
        data.offset.y = camera.GetOffsetNS();
        data.offset.z = camera.GetOffsetFB();
        camera.SetOffsetEW(rec.offsetAtStart.GetX());
        camera.SetOffsetNS(rec.offsetAtStart.GetY());
        camera.SetOffsetFB(rec.offsetAtStart.GetZ());
        complex->AddCommand(new DC_UpdateCameraCommand(
            project, rec.levelId, DC_UpdateCameraCommand::eCameraOffset, data, SceneOf(project)));
        return;
    }
    std::unique_ptr<CGraphicOps> fallback;
    CGraphicOps& ops = OpsOf(context, fallback);
    VS_Vector d;
    // A camera takes only the move d from this call: it goes in unrotated, unscaled, unflipped and
    // with both pivots at the origin, and the rotation, skew and scale that come out are not used.
    double rotation = 0.0;
    double skew = 0.0;
    VS_Vector scale(1.f, 1.f, 1.f);
    VS_Vector const zero(0.f, 0.f, 0.f);
    SP_Utils::GetEquivalentTransform(ops, rec.worldMatrix, rec.levelMatrix, ToVector(rec.offsetAtStart), zero,
                                     zero, false, false, matrix, d, rotation, skew, scale);
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    int const viewType = ops.CurrentViewType() ? ops.CurrentViewType() : context.GetViewType();
    if (scene && scene->GetCurrentCamera() == &camera && viewType == 1) {
        // The tool passes the move since the previous mouse position here.
        VS_Vector const t = matrix.GetTranslation();
        // Such moves are added to the live offset, not to the one of the press: from 2, steps of
        // 0.5 and 0.25 lead to 2.75.
        camera.SetOffsetEW(camera.GetOffsetEW() + t.x);
        camera.SetOffsetNS(camera.GetOffsetNS() + t.y);
        if (depthAllowed)
            camera.SetOffsetFB(camera.GetOffsetFB() + t.z);
    } else {
        C3DPoint const& p = rec.offsetAtStart;
        camera.SetOffsetEW(double(p.GetX()) + (double(p.GetX()) + d.x));
        camera.SetOffsetNS(double(p.GetY()) + (double(p.GetY()) + d.y));
        if (depthAllowed)
            camera.SetOffsetFB(double(p.GetZ()) + (double(p.GetZ()) + d.z));
    }
    Announce(project, &camera, true);
}

void DC_InteractiveStaticTransformCommand::Abandon()
{
    std::vector<TransformTarget> const targets = Targets(true);
    for (std::size_t i = 0; i < targets.size() && i < m_records.size(); ++i)
        if (targets[i].peg)
            targets[i].peg->SetProportionalScaling(m_records[i].proportionalScaling != 0);
    m_records.clear();
    m_interactive = false;
}

void DC_InteractiveStaticTransformCommand::Finalize(SP_ToolContext& context, VS_Matrix& matrix, bool flipEW,
                                                    bool flipNS, bool depthAllowed)
{
    std::vector<TransformTarget> const targets = Targets(true);
    // The setting is restored before the closing pass, so that the recorded scales are applied
    // under the peg's own setting. Camera targets have none and are skipped.
    for (std::size_t i = 0; i < targets.size() && i < m_records.size(); ++i)
        if (targets[i].peg)
            targets[i].peg->SetProportionalScaling(m_records[i].proportionalScaling != 0);
    UT_ComplexCommand step;
    // This pass only collects commands and leaves the levels at the values of the press;
    // DC_ExecuteAndAddUndo then runs the step, which brings the dragged values back and makes them
    // undoable as one.
    ApplyTransform(context, matrix, flipEW, flipNS, depthAllowed, &step, false);
    if (UT_UndoRedoManager* undo = TransformUndoOf(context))
        DC_ExecuteAndAddUndo(step, *undo, DC_SceneCommandTarget::Label(kTransformLabel));
    m_records.clear();
    m_interactive = false;
}
