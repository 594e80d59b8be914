// The edit commands of the scene views: the motion-point clipboard and the
// layer clipboard.

#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelBase.h"
#include "C3DFunction.h"
#include "C3DFunctionPoint.h"
#include "C3DPoint.h"
#include "CAnimationSetObj.h"
#include "CCatmullPoint.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"
#include "DC_UpdateSplineCommand.h"
#include "DC_UpdateSplinePointCommand.h"
#include "GUT_CmdUI.h"
#include "SP_CanvasControlPointTool.h"
#include "SP_CanvasTool.h"
#include "SP_CopyPaste.h"
#include "SP_PointPasteSpecialAsker.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_SplinePointClipboard.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

namespace {

// Each edit command chooses between two clipboards: one for a single motion-path point and one for
// layers. Copy and cut go by whether a path point is selected, while paste goes by whether a point
// record is available. Copying a point gathers its motion, spline shape, pivot, rotation and scale
// into one record, and PerformPastePoint hands that record to the selected tool with a spec of the
// wanted parts. The PastePoint methods turn parts of a record into project commands, which
// AddPasteCommand either collects in a complex command or executes at once and records for undo.
// The update handlers set the state and text of the menu items.
UT_String ScenePlanningEditText(char const* id)
{
    return UT_LoadString(UT_String(id), "SPT_Strings");
}

UT_String DopeSheetEditText(char const* id)
{
    return UT_LoadString(UT_String(id), "DS_Strings");
}

// The selected point of the current peg's motion path, or none.
C3DFunctionPoint* SelectedPathPoint(AS_PegLevelBase*& peg)
{
    // The peg is set even when no point is returned, so callers test the point, not the peg. A
    // returned point implies a non-null peg.
    peg = AS_GlobalCellIteratorObservable.GetCurrentPegLevelBasePtr();
    if (!peg || AS_GlobalCellIteratorObservable.GetSelectionType() != AS_CellIterator::kSplinePointBit)
        return nullptr;
    return AS_GlobalCellIteratorObservable.GetSelectedSplinePoint();
}

} // namespace

bool SP_ScenePlanningToolManager::HasSelectedPathPoint() const
{
    AS_PegLevelBase* peg = nullptr;
    return SelectedPathPoint(peg) != nullptr;
}

// The result may be null, so callers test it before asking the tool whether it can paste.
SP_CanvasTool* SP_ScenePlanningToolManager::GetPasteReceivingTool() const
{
    return GetTool(m_selectedId);
}

// A selected path point takes precedence over the layers. Everything after the early return can
// use peg without a test, because SelectedPathPoint returns a point only along with its peg.
void SP_ScenePlanningToolManager::copy()
{
    AS_PegLevelBase* peg = nullptr;
    C3DFunctionPoint* point = SelectedPathPoint(peg);
    if (!point) {
        m_layerClipboard->Copy();
        return;
    }
    // The point's frame counts from the start of the peg, while the value getters below take the
    // scene frame. A point at 4 on a peg that starts at 11 is read at frame 15.
    double const frame = point->GetFrame() + peg->GetStartFrame();
    SP_SplinePointClipboardInfo info;
    C3DPoint const motion = peg->GetPegMotionPathValueAt(frame);
    // The peg's offsets are added so that the record doesn't depend on this peg; PastePointMotion
    // subtracts those of the receiving peg. A path value of 2 with an offset of 3 is stored as 5,
    // and becomes 4 on a peg whose offset is 1.
    info.motionX = static_cast<float>(motion.GetX() + peg->GetOffsetEW());
    info.motionY = static_cast<float>(motion.GetY() + peg->GetOffsetNS());
    info.motionZ = static_cast<float>(motion.GetZ() + peg->GetOffsetFB());
    if (C3DFunction* path = peg->GetPegMotionPath()) {
        short const key = path->GetKeyPointNumber(frame);
        if (key >= 0 && key < static_cast<short>(path->GetPointList().size()))
            if (auto const* catmull = dynamic_cast<CCatmullPoint const*>(path->GetPointList()[key])) {
                // Only Catmull points carry these three values. For another kind of point, or when
                // no key is found, the record keeps the values it was constructed with.
                info.tension = catmull->GetTension();
                info.continuity = catmull->GetContinuity();
                info.bias = catmull->GetBias();
            }
    }
    // Unlike the motion, the pivot is stored without the peg's offsets, and PastePointPivot writes
    // it back without subtracting any. Both sides must stay in step.
    C3DPoint const pivot = peg->GetPegPivotPointValueAt(frame, false);
    info.pivotX = pivot.GetX();
    info.pivotY = pivot.GetY();
    info.pivotZ = pivot.GetZ();
    info.rotation = static_cast<float>(peg->GetPegRotationAngleValueAt(frame));
    info.scaleEW = static_cast<float>(peg->GetPegScaleEWValueAt(frame));
    info.scaleNS = static_cast<float>(peg->GetPegScaleNSValueAt(frame));
    SP_SplinePointClipboard::Put(info);
}

// Tests in the same order as copy(), so that the text names what the command would take: the point
// first, then the cells.
void SP_ScenePlanningToolManager::updateCopy(GUT_CmdUI* cmd)
{
    if (HasSelectedPathPoint()) {
        cmd->SetEnabled(true);
        cmd->SetText(ScenePlanningEditText("IDS_SPT_COPY_POINT"));
        return;
    }
    bool const can = m_layerClipboard->CanCopy();
    cmd->SetEnabled(can);
    cmd->SetText(can ? DopeSheetEditText("IDS_DS_COPY_CELLS")
                     : ScenePlanningEditText("IDS_SPT_COPY_NOTHING"));
}

void SP_ScenePlanningToolManager::cut()
{
    if (!HasSelectedPathPoint()) {
        m_layerClipboard->Cut();
        return;
    }
    // The copy has to come first, because it reads the selected point that the deletion below
    // removes.
    copy();
    // Deleting a path point belongs to the motion tool, whichever tool is
    // selected.
    if (auto* motion = dynamic_cast<SP_CanvasControlPointTool*>(GetTool(SP_Tool::kMotion)))
        motion->DeleteControlPoint(GetToolContext(), true);
}

void SP_ScenePlanningToolManager::updateCut(GUT_CmdUI* cmd)
{
    AS_PegLevelBase* peg = nullptr;
    if (SelectedPathPoint(peg)) {
        C3DFunction* path = peg->GetPegMotionPath();
        // A missing path gives 0, which no index can satisfy in the test below. With five points
        // last is 4, so indices 1 to 3 can be cut.
        int const last = path ? static_cast<int>(path->GetPointList().size()) - 1 : 0;
        int const index = AS_GlobalCellIteratorObservable.GetSelectedSplinePointIndex();
        // The first and last points cannot be cut.
        if (index > 0 && index < last) {
            cmd->SetEnabled(true);
            cmd->SetText(ScenePlanningEditText("IDS_SPT_CUT_POINT"));
            return;
        }
    }
    bool const can = m_layerClipboard->CanCut();
    cmd->SetEnabled(can);
    cmd->SetText(can ? DopeSheetEditText("IDS_DS_CUT_CELLS") : ScenePlanningEditText("IDS_SPT_CUT_NOTHING"));
}

// What is on the point clipboard decides here, not what is selected: layers are pasted only while
// no point record is available.
void SP_ScenePlanningToolManager::paste()
{
    if (SP_SplinePointClipboard::IsAvailable())
        PerformPastePoint(false);
    else
        m_layerClipboard->Paste(false, false);
}

void SP_ScenePlanningToolManager::updatePaste(GUT_CmdUI* cmd)
{
    if (SP_SplinePointClipboard::IsAvailable()) {
        SP_CanvasTool* tool = GetPasteReceivingTool();
        // The same condition guards PerformPastePoint, so an enabled item matches a paste that
        // will get as far as the tool. Keep the two together when either changes.
        bool const can = tool && tool->CanPerformPastePoint();
        cmd->SetEnabled(can);
        cmd->SetText(ScenePlanningEditText(can ? "IDS_SPT_PASTE_POINT" : "IDS_SPT_PASTE_NOTHING"));
        return;
    }
    bool const can = m_layerClipboard->CanPaste();
    cmd->SetEnabled(can);
    cmd->SetText(can ? DopeSheetEditText("IDS_DS_PASTE_CELLS")
                     : ScenePlanningEditText("IDS_SPT_PASTE_NOTHING"));
}

// The true passed for a point makes PerformPastePoint ask which parts to paste instead of taking
// the tool's own specs.
void SP_ScenePlanningToolManager::OnEditPasteSpecial()
{
    if (SP_SplinePointClipboard::IsAvailable())
        PerformPastePoint(true);
    else
        m_layerClipboard->Paste(true, true);
}

// Only the enabled state is set here; the item's text is left as it is, unlike in updatePaste.
void SP_ScenePlanningToolManager::OnUpdateEditPasteSpecial(GUT_CmdUI* cmd)
{
    if (SP_SplinePointClipboard::IsAvailable()) {
        SP_CanvasTool* tool = GetPasteReceivingTool();
        cmd->SetEnabled(tool && tool->CanPerformPastePoint());
        return;
    }
    cmd->SetEnabled(m_layerClipboard->CanPaste());
}

// Goes straight to the layer clipboard, even while a point record is available. The second
// argument is false here and true in OnEditPasteSpecial; the update handler below likewise looks
// at the layer clipboard alone.
void SP_ScenePlanningToolManager::OnEditPasteSpecialAgain()
{
    m_layerClipboard->Paste(true, false);
}

void SP_ScenePlanningToolManager::OnUpdateEditPasteSpecialAgain(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(m_layerClipboard->CanPaste());
}

void SP_ScenePlanningToolManager::PerformPastePoint(bool special)
{
    SP_CanvasTool* tool = GetPasteReceivingTool();
    // The tool is tested before the user is asked anything, so no question is put for a paste that
    // can't take place.
    if (!tool || !tool->CanPerformPastePoint())
        return;
    SP_SplinePointPasteSpec spec;
    if (special) {
        SP_PointPasteSpecialAsker* asker = UT_Link<SP_PointPasteSpecialAsker>::Get();
        AS_PegLevelBase* peg = nullptr;
        C3DFunctionPoint* point = SelectedPathPoint(peg);
        // Without an asker, or when it returns false, nothing is pasted. The peg may be null here
        // and the lock flag is false when no point is selected, since the paste goes by the
        // clipboard and not by a selected point.
        if (!asker || !asker->AskPointPasteSpecial(spec, peg, point && point->GetLockedInTime()))
            return;
    } else {
        // An ordinary paste asks nothing: the receiving tool itself says which parts it takes.
        tool->GetPasteSpecs(spec);
    }
    SP_SplinePointClipboardInfo info;
    // Only a whole record of finite numbers is pasted.
    if (!SP_SplinePointClipboard::Get(info))
        return;
    // The tool gets the whole record whatever the spec says, and the spec tells it which parts are
    // wanted.
    tool->PerformPastePoint(GetToolContext(), info, special, spec);
}

// Makes one position command for the point, or none when no axis is wanted. A null complex is
// allowed: AddPasteCommand then executes the command directly.
void SP_ScenePlanningToolManager::PastePointMotion(UT_ComplexCommand* complex, C3DPoint const& motion,
                                                   SP_SplinePointPasteSpec& spec, AS_PegLevelBase* peg,
                                                   C3DFunctionPoint* point)
{
    if (!peg || !point || !m_project || !m_project->GetCurrentDopeSheet())
        return;
    if (!spec.shouldPasteMotionX && !spec.shouldPasteMotionY && !spec.shouldPasteMotionZ)
        return;
    DC_UpdateSplinePointCommand::splinePointData_t data;
    data.pointIndex = point->GetPointNumber();
    // The command sets all three coordinates together, so an axis that isn't wanted is filled with
    // the point's present value. For a point at (1, 2, 3) and a pasted motion of (9, 9, 9) without
    // offsets, pasting X alone gives (9, 2, 3).
    float const x =
        spec.shouldPasteMotionX ? static_cast<float>(motion.GetX() - peg->GetOffsetEW()) : point->GetX();
    float const y =
        spec.shouldPasteMotionY ? static_cast<float>(motion.GetY() - peg->GetOffsetNS()) : point->GetY();
    float const z =
        spec.shouldPasteMotionZ ? static_cast<float>(motion.GetZ() - peg->GetOffsetFB()) : point->GetZ();
    data.position = C3DPoint(x, y, z);
    AddPasteCommand(
        complex, new DC_UpdateSplinePointCommand(m_project, peg->GetLevelId(),
                                                 DC_UpdateSplinePointCommand::eSplinePointPosition, false,
                                                 data, m_project->GetCurrentDopeSheet()->GetDopeSheetId()));
}

// Takes over the command in both cases. With a complex command it is only added, not executed
// here; without one it is executed and deleted at once, so callers must not use it afterwards.
void SP_ScenePlanningToolManager::AddPasteCommand(UT_ComplexCommand* complex, UT_Command* command)
{
    if (complex) {
        complex->AddCommand(command);
        return;
    }
    // Execute returns the command that reverses the edit, and that one, not the executed command,
    // goes to the undo manager.
    UT_Command* reverse = command->Execute();
    delete command;
    UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
    // When there is no undo manager the edit stands but can't be undone, and the reverse command
    // is freed here. Deleting a null reverse does nothing.
    if (undo && reverse)
        undo->AddUndo(reverse, ScenePlanningEditText("IDS_SPT_PASTE_POINT"));
    else
        delete reverse;
}

// Adds up to three commands, one for each wanted part, so a complex command is required here,
// unlike in the other paste methods; without one nothing is done.
void SP_ScenePlanningToolManager::PastePointMotionProperties(UT_ComplexCommand* complex,
                                                             SP_SplinePointClipboardInfo info,
                                                             SP_SplinePointPasteSpec& spec,
                                                             AS_PegLevelBase* peg, C3DFunctionPoint* point)
{
    if (!complex || !peg || !point || !m_project || !m_project->GetCurrentDopeSheet())
        return;
    struct Part
    {
        bool wanted;
        float value;
        DC_UpdateSplinePointCommand::enSplinePointDataType kind;
    };
    for (Part const& part :
         {Part{spec.shouldPasteTension, info.tension, DC_UpdateSplinePointCommand::eSplinePointTension},
          Part{spec.shouldPasteContinuity, info.continuity,
               DC_UpdateSplinePointCommand::eSplinePointContinuity},
          Part{spec.shouldPasteBias, info.bias, DC_UpdateSplinePointCommand::eSplinePointBias}}) {
        if (!part.wanted)
            continue;
        DC_UpdateSplinePointCommand::splinePointData_t data;
        // Each part gets its own data with the same point number, and the kind tells the command
        // which property the value is for.
        data.pointIndex = point->GetPointNumber();
        data.value = part.value;
        complex->AddCommand(
            new DC_UpdateSplinePointCommand(m_project, peg->GetLevelId(), part.kind, false, data,
                                            m_project->GetCurrentDopeSheet()->GetDopeSheetId()));
    }
}

namespace {

// The key numbers and frames of a paste onto the point: relative frame
// truncated, and the scene frame.
struct SP_PasteFrames
{
    int relative;
    int absolute;
};

// For a point at frame 7.9 on a peg that starts at 11, truncation gives a relative frame of 7 and
// a scene frame of 18. Neither pointer is tested, so callers must have done so.
SP_PasteFrames PasteFramesOf(AS_PegLevelBase* peg, C3DFunctionPoint* point)
{
    int const r = static_cast<int>(point->GetFrame());
    return {r, r + peg->GetStartFrame()};
}

} // namespace

void SP_ScenePlanningToolManager::PastePointPivot(UT_ComplexCommand* complex, C3DPoint const& pivot,
                                                  SP_SplinePointPasteSpec& spec, AS_PegLevelBase* peg,
                                                  C3DFunctionPoint* point)
{
    if (!spec.shouldPastePivotPoint || !peg || !point || !m_project || !m_project->GetCurrentDopeSheet())
        return;
    SP_PasteFrames const f = PasteFramesOf(peg, point);
    DC_UpdateSplineCommand::unSplineData_t data;
    // The command takes the scene frame, whereas the key number below is looked up by the relative
    // frame. Exchanging the two would go wrong on every peg that doesn't start at frame 0.
    data.frame = f.absolute;
    data.remove = false;
    data.point = pivot;
    C3DFunction* pivotPath = peg->GetPegPivotPoint();
    // An index of -1 stands for a peg without a pivot function, so that the command can still be
    // made.
    data.index = pivotPath ? pivotPath->GetKeyPointNumber(f.relative) : short(-1);
    AddPasteCommand(complex, new DC_UpdateSplineCommand(m_project, peg->GetLevelId(),
                                                        DC_UpdateSplineCommand::eSplinePivot, data,
                                                        m_project->GetCurrentDopeSheet()->GetDopeSheetId()));
}

// Works as PastePointPivot does, but the value is a single number, looked up in the peg's rotation
// function.
void SP_ScenePlanningToolManager::PastePointRotation(UT_ComplexCommand* complex, float rotation,
                                                     SP_SplinePointPasteSpec& spec, AS_PegLevelBase* peg,
                                                     C3DFunctionPoint* point)
{
    if (!spec.shouldPasteRotation || !peg || !point || !m_project || !m_project->GetCurrentDopeSheet())
        return;
    SP_PasteFrames const f = PasteFramesOf(peg, point);
    DC_UpdateSplineCommand::unSplineData_t data;
    data.frame = f.absolute;
    data.remove = false;
    data.value = rotation;
    data.point = C3DPoint(0.f, 0.f, 0.f);
    CFunctionBase* angle = peg->GetPegRotationAngle();
    data.index = angle ? angle->GetKeyPointNumber(f.relative) : short(-1);
    AddPasteCommand(complex, new DC_UpdateSplineCommand(m_project, peg->GetLevelId(),
                                                        DC_UpdateSplineCommand::eSplineRotation, data,
                                                        m_project->GetCurrentDopeSheet()->GetDopeSheetId()));
}

// Makes a single command even when both axes are wanted, so that a paste without a complex command
// is one undo step.
void SP_ScenePlanningToolManager::PastePointScale(UT_ComplexCommand* complex, float scaleEW, float scaleNS,
                                                  SP_SplinePointPasteSpec& spec, AS_PegLevelBase* peg,
                                                  C3DFunctionPoint* point)
{
    if ((!spec.shouldPasteScaleX && !spec.shouldPasteScaleY) || !peg || !point || !m_project ||
        !m_project->GetCurrentDopeSheet())
        return;
    SP_PasteFrames const f = PasteFramesOf(peg, point);
    DC_UpdateSplineCommand::unSplineData_t data;
    data.frame = f.absolute;
    data.removeNS = data.removeEW = false;
    // A value is filled in only for a wanted axis. The kind chosen below must agree with these two
    // tests, so that the command isn't told to use a value that wasn't set here.
    if (spec.shouldPasteScaleX)
        data.valueEW = scaleEW;
    if (spec.shouldPasteScaleY)
        data.valueNS = scaleNS;
    CFunctionBase* ns = peg->GetPegScaleNS();
    CFunctionBase* ew = peg->GetPegScaleEW();
    // Each axis has its own function, and so its own key number: the same frame may be key 2 in
    // one and key 5 in the other.
    data.indexNS = ns ? ns->GetKeyPointNumber(f.relative) : short(-1);
    data.indexEW = ew ? ew->GetKeyPointNumber(f.relative) : short(-1);
    // The early return has ruled out the case where neither axis is wanted, so the last branch
    // means the NS axis alone.
    auto const kind = spec.shouldPasteScaleX && spec.shouldPasteScaleY ? DC_UpdateSplineCommand::eSplineScale
                      : spec.shouldPasteScaleX ? DC_UpdateSplineCommand::eSplineScaleEW
                                               : DC_UpdateSplineCommand::eSplineScaleNS;
    AddPasteCommand(complex, new DC_UpdateSplineCommand(m_project, peg->GetLevelId(), kind, data,
                                                        m_project->GetCurrentDopeSheet()->GetDopeSheetId()));
}
