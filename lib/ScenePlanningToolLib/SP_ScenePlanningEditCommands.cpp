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
#include "DC_UpdateSplinePointCommand.h"
#include "GUT_CmdUI.h"
#include "SP_CanvasTool.h"
#include "SP_CopyPaste.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_SplinePointClipboard.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

namespace {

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

SP_CanvasTool* SP_ScenePlanningToolManager::GetPasteReceivingTool() const
{
    return GetTool(m_selectedId);
}

void SP_ScenePlanningToolManager::copy()
{
    AS_PegLevelBase* peg = nullptr;
    C3DFunctionPoint* point = SelectedPathPoint(peg);
    if (!point) {
        m_layerClipboard->Copy();
        return;
    }
    double const frame = point->GetFrame() + peg->GetStartFrame();
    SP_SplinePointClipboardInfo info;
    C3DPoint const motion = peg->GetPegMotionPathValueAt(frame);
    info.motionX = static_cast<float>(motion.GetX() + peg->GetOffsetEW());
    info.motionY = static_cast<float>(motion.GetY() + peg->GetOffsetNS());
    info.motionZ = static_cast<float>(motion.GetZ() + peg->GetOffsetFB());
    if (C3DFunction* path = peg->GetPegMotionPath()) {
        short const key = path->GetKeyPointNumber(frame);
        if (key >= 0 && key < static_cast<short>(path->GetPointList().size()))
            if (auto const* catmull = dynamic_cast<CCatmullPoint const*>(path->GetPointList()[key])) {
                info.tension = catmull->GetTension();
                info.continuity = catmull->GetContinuity();
                info.bias = catmull->GetBias();
            }
    }
    C3DPoint const pivot = peg->GetPegPivotPointValueAt(frame, false);
    info.pivotX = pivot.GetX();
    info.pivotY = pivot.GetY();
    info.pivotZ = pivot.GetZ();
    info.rotation = static_cast<float>(peg->GetPegRotationAngleValueAt(frame));
    info.scaleEW = static_cast<float>(peg->GetPegScaleEWValueAt(frame));
    info.scaleNS = static_cast<float>(peg->GetPegScaleNSValueAt(frame));
    SP_SplinePointClipboard::Put(info);
}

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
    // Points are cut by the motion tool, which is not here yet: only layers.
    if (!HasSelectedPathPoint())
        m_layerClipboard->Cut();
}

void SP_ScenePlanningToolManager::updateCut(GUT_CmdUI* cmd)
{
    if (HasSelectedPathPoint()) {
        cmd->SetEnabled(false);
        cmd->SetText(ScenePlanningEditText("IDS_SPT_CUT_NOTHING"));
        return;
    }
    bool const can = m_layerClipboard->CanCut();
    cmd->SetEnabled(can);
    cmd->SetText(can ? DopeSheetEditText("IDS_DS_CUT_CELLS") : ScenePlanningEditText("IDS_SPT_CUT_NOTHING"));
}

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

void SP_ScenePlanningToolManager::OnEditPasteSpecial()
{
    if (SP_SplinePointClipboard::IsAvailable())
        PerformPastePoint(true);
    else
        m_layerClipboard->Paste(true, true);
}

void SP_ScenePlanningToolManager::OnUpdateEditPasteSpecial(GUT_CmdUI* cmd)
{
    if (SP_SplinePointClipboard::IsAvailable()) {
        SP_CanvasTool* tool = GetPasteReceivingTool();
        cmd->SetEnabled(tool && tool->CanPerformPastePoint());
        return;
    }
    cmd->SetEnabled(m_layerClipboard->CanPaste());
}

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
    if (!tool || !tool->CanPerformPastePoint())
        return;
    SP_SplinePointPasteSpec spec;
    // The choice of parts for a special paste needs its dialog, which the
    // scene user interface brings; until then a special paste takes nothing.
    if (special)
        return;
    tool->GetPasteSpecs(spec);
    SP_SplinePointClipboardInfo info;
    // Only a whole record of finite numbers is pasted.
    if (!SP_SplinePointClipboard::Get(info))
        return;
    tool->PerformPastePoint(GetToolContext(), info, special, spec);
}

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
    float const x =
        spec.shouldPasteMotionX ? static_cast<float>(motion.GetX() - peg->GetOffsetEW()) : point->GetX();
    float const y =
        spec.shouldPasteMotionY ? static_cast<float>(motion.GetY() - peg->GetOffsetNS()) : point->GetY();
    float const z =
        spec.shouldPasteMotionZ ? static_cast<float>(motion.GetZ() - peg->GetOffsetFB()) : point->GetZ();
    data.position = C3DPoint(x, y, z);
    auto* command = new DC_UpdateSplinePointCommand(m_project, peg->GetLevelId(),
                                                    DC_UpdateSplinePointCommand::eSplinePointPosition, false,
                                                    data, m_project->GetCurrentDopeSheet()->GetDopeSheetId());
    if (complex) {
        complex->AddCommand(command);
        return;
    }
    UT_Command* reverse = command->Execute();
    delete command;
    if (UT_UndoRedoManager* undo = m_project->GetUndoRedoManager())
        undo->AddUndo(reverse, ScenePlanningEditText("IDS_SPT_PASTE_POINT"));
    else
        delete reverse;
}
