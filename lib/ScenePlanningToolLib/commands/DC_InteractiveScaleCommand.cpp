/*
 * Runs the scale tool's drag on one peg, from press to release, changing the live model at every
 * mouse move. Initialize copies the peg's scale and pivot functions, Scale and MovePivot rebuild
 * the live ones from those copies on each call, and Finalize puts the press state back before it
 * runs the undoable commands. Scale and MovePivot do nothing unless Initialize has set up a peg
 * first. A level that is also an element keeps its pivot as a single point, so the pivot steps
 * branch on that type.
 */
#include "DC_InteractiveScaleCommand.h"
#include "DC_Command.h"
#include "DC_InteractiveHelpers.h"

#include "AS_BaseLevelElement.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetUpdateData.h"
#include "C3DFunction.h"
#include "CFunctionBase.h"
#include "DC_SceneCommandTarget.h"
#include "DC_UpdateElementCommand.h"
#include "DC_UpdatePegCommand.h"
#include "PL_Keyboard.h"
#include "PR_Preferences.h"
#include "UT_ComplexCommand.h"
#include "UT_UndoRedoManager.h"
#include "VS_Vector.h"

#include <memory>

namespace {

using namespace DC_Interactive;

int ScaleFrame()
{
    return AS_GlobalCellIteratorObservable.GetCurrentFrame();
}

// Resets the live function to the press state and keys the value at the
// offset; the last frame snaps as before unless the drag keyed it.
void KeyScale(AS_PegLevelBase& peg, CFunctionBase* live, CFunctionBase const* saved, enSPFunctionType kind,
              int offset, double value, bool editAtLastFrame)
{
    // Starting again from the press state keeps keys set by earlier moves of the same drag from
    // piling up.
    live->MakeCopy(saved, true);
    // Asked before the key is added, since the new key could change the answer.
    bool const snap = peg.ShouldSnapLastFrame(kind);
    live->MakeKeyPoint(offset, value, false, 0.0, true);
    if (snap && !editAtLastFrame)
        peg.SnapLastFrame(kind);
}

} // namespace

DC_InteractiveScalePegCommand::DC_InteractiveScalePegCommand(SPO_SettingsMgr* settings,
                                                             AS_DopeSheetLevelObj* level)
    : DC_InteractiveScaleCommand(settings), m_level(level)
{
}

// Frees what an unfinished gesture still holds. The level and project are not deleted here, as
// they belong to others.
DC_InteractiveScalePegCommand::~DC_InteractiveScalePegCommand()
{
    FreeSaved();
    delete m_undo;
}

// Null when there is no level or it is not a peg; callers test for this before touching the model.
AS_PegLevelBase* DC_InteractiveScalePegCommand::Peg() const
{
    return dynamic_cast<AS_PegLevelBase*>(m_level);
}

// Nulls the pointers after deleting, so it can run again from Initialize, Finalize and the
// destructor.
void DC_InteractiveScalePegCommand::FreeSaved()
{
    delete m_savedScaleEW;
    delete m_savedScaleNS;
    delete m_savedPivot;
    m_savedScaleEW = m_savedScaleNS = nullptr;
    m_savedPivot = nullptr;
}

void DC_InteractiveScalePegCommand::Initialize(CAnimationSetObj* project, AS_DopeSheetLevelObj* level)
{
    auto* peg = dynamic_cast<AS_PegLevelBase*>(level);
    if (!peg)
        return;
    delete m_undo;
    m_undo = new UT_ComplexCommand;
    // Runs before the functions are copied, so the saved press state already includes any change
    // to the peg's start or duration. Its reverse goes first into the undo command that Finalize
    // completes.
    if (UT_Command* reverse =
            DC_UpdatePegCommand::fixPegStartNDuration(peg, ScaleFrame() - peg->GetStartFrame(), project))
        m_undo->AddCommand(reverse);
    m_project = project;
    m_level = level;
    FreeSaved();
    m_savedScaleEW = peg->GetPegScaleEW()->Duplicate(true);
    m_savedScaleNS = peg->GetPegScaleNS()->Duplicate(true);
    m_savedPivot = peg->GetPegPivotPoint()->Duplicate(true);
    m_interactive = true;
    m_editAtLastFrame = false;
    // The element's pivot point is not part of the copied functions, so it is saved on its own.
    if (auto* element = dynamic_cast<AS_BaseLevelElement*>(peg)) {
        C3DPoint const p = element->GetScalePivot();
        m_savedElementPivot[0] = p.GetX();
        m_savedElementPivot[1] = p.GetY();
        m_savedElementPivot[2] = p.GetZ();
    }
}

void DC_InteractiveScalePegCommand::Scale(double scaleNS, double scaleEW, int frame)
{
    AS_PegLevelBase* peg = Peg();
    if (!peg || !m_interactive || !m_savedScaleEW || !m_savedScaleNS)
        return;
    int const offset = frame - peg->GetStartFrame();
    // Offsets count from the peg's start: with start 10 and duration 20, frame 29 gives offset 19,
    // the last one. The flag then holds until the next Initialize, and Finalize passes it on to
    // the commands.
    if (offset == peg->GetPegDuration() - 1)
        m_editAtLastFrame = true;
    KeyScale(*peg, peg->GetPegScaleEW(), m_savedScaleEW, SP_SCALE_EW, offset, scaleEW, m_editAtLastFrame);
    KeyScale(*peg, peg->GetPegScaleNS(), m_savedScaleNS, SP_SCALE_NS, offset, scaleNS, m_editAtLastFrame);
    DC_SceneCommandTarget::Announce(m_project, m_level, AS_DopeSheetUpdateData::ePegMotionChanged);
}

void DC_InteractiveScalePegCommand::MovePivot(VS_Vector& point, int frame)
{
    AS_PegLevelBase* peg = Peg();
    if (!peg || !m_interactive || !m_savedPivot)
        return;
    if (auto* element = dynamic_cast<AS_BaseLevelElement*>(peg)) {
        C3DPoint const old = element->GetScalePivot();
        // Only x and y follow the mouse; the element keeps its depth.
        element->SetScalePivot(C3DPoint(point.x, point.y, old.GetZ()));
        DC_SceneCommandTarget::Announce(m_project, m_level, AS_DopeSheetUpdateData::eElementPlacementChanged);
        return;
    }
    C3DPoint const target(point.x, point.y, 0.f);
    C3DFunction* path = peg->GetPegPivotPoint();
    path->MakeCopy(m_savedPivot);
    int const offset = frame - peg->GetStartFrame();
    // With no keys yet, or with Shift held, the pivot is keyed at this frame alone; otherwise the
    // whole path shifts.
    if (path->GetPointList().empty() || PL_Keyboard::Flags(true).IsShiftPressed()) {
        if (offset == peg->GetPegDuration() - 1)
            m_editAtLastFrame = true;
        short k = path->GetKeyPointNumber(offset);
        if (path->IsKeyPoint(offset)) {
            double at = offset;
            path->MovePoint(k, target, at);
        } else {
            path->AddPoint(PR_Preferences::GetInstance().m_createConstantKeyFrame, target, offset, k, false,
                           false, 0.0);
        }
    } else {
        // The path was just restored, so the shift is measured from the press state. A pivot at
        // (2, 1) dragged to (5, 3) moves every key by (3, 2).
        C3DPoint const now = peg->GetPegPivotPointValueAt(frame, false);
        path->OffsetFunction(C3DPoint(target.GetX() - now.GetX(), target.GetY() - now.GetY(), 0.f));
    }
    DC_UpdatePegCommand::makePegDirty(peg);
    DC_SceneCommandTarget::Announce(m_project, m_level, AS_DopeSheetUpdateData::ePegMotionChanged);
}

void DC_InteractiveScalePegCommand::Finalize(SP_ToolContext& context)
{
    AS_PegLevelBase* peg = Peg();
    if (!peg || !m_interactive || !m_savedScaleEW || !m_savedScaleNS || !m_savedPivot) {
        m_interactive = false;
        return;
    }
    // The final state is duplicated before the live functions are reset. Copies not released to a
    // command below are freed on return.
    std::unique_ptr<CFunctionBase> scaleEW(peg->GetPegScaleEW()->Duplicate(true));
    std::unique_ptr<CFunctionBase> scaleNS(peg->GetPegScaleNS()->Duplicate(true));
    std::unique_ptr<C3DFunction> pivot(peg->GetPegPivotPoint()->Duplicate(true));
    // The commands must run from the press state, so that their reverses lead back to it and not
    // to the last mouse move.
    peg->GetPegScaleEW()->MakeCopy(m_savedScaleEW, true);
    peg->GetPegScaleNS()->MakeCopy(m_savedScaleNS, true);
    peg->GetPegPivotPoint()->MakeCopy(m_savedPivot);
    DC_UpdatePegCommand::makePegDirty(peg);
    UT_UndoRedoManager* undo = UndoOf(context, m_project);
    AS_DopeSheetId const scene = SceneOf(m_project);
    // Hands the undo command to the manager, or deletes it when there is none. Clearing the
    // pointer keeps the destructor from deleting it again.
    auto record = [&](UT_String const& label) {
        if (undo)
            undo->AddUndo(m_undo, label);
        else
            delete m_undo;
        m_undo = nullptr;
    };
    // As unsigned, a negative handle becomes a huge number, so it fails the test against kBoth and
    // ends in the last branch.
    unsigned int const mode = static_cast<unsigned int>(m_selectedHandle);
    if (mode <= kBoth) {
        // The two scales are recorded as separate commands; the mark groups them into one undo
        // step under the first one's label.
        if (undo)
            undo->OpenUndoMark();
        DC_UpdatePegCommand::stPegData_t north;
        north.function = scaleNS.release();
        north.editAtLastFrame = m_editAtLastFrame;
        DC_UpdatePegCommand first(m_project, peg->GetLevelId(), DC_UpdatePegCommand::ePegScaleNS, north,
                                  scene);
        if (UT_Command* reverse = first.Execute())
            m_undo->AddCommand(reverse);
        record(first.GetLabel());
        DC_UpdatePegCommand::stPegData_t east;
        east.function = scaleEW.release();
        east.editAtLastFrame = m_editAtLastFrame;
        DC_UpdatePegCommand second(m_project, peg->GetLevelId(), DC_UpdatePegCommand::ePegScaleEW, east,
                                   scene);
        if (undo) {
            DC_ExecuteAndAddUndo(second, *undo, second.GetLabel());
            undo->CloseUndoMark(first.GetLabel());
        } else {
            // Still executed without a manager, because the live function was reset above; only
            // the reverse is discarded.
            delete second.Execute();
        }
    } else if (mode == kPivot) {
        if (auto* element = dynamic_cast<AS_BaseLevelElement*>(peg)) {
            C3DPoint const now = element->GetScalePivot();
            // Puts the press point back after reading the final one, for the same reason as the
            // functions above.
            element->SetScalePivot(
                C3DPoint(m_savedElementPivot[0], m_savedElementPivot[1], m_savedElementPivot[2]));
            DC_UpdateElementCommand::stElementData_t data;
            data.point.x = now.GetX();
            data.point.y = now.GetY();
            data.point.z = now.GetZ();
            DC_UpdateElementCommand command(m_project, element->GetLevelId(),
                                            DC_UpdateElementCommand::eElementScalingPivot, data, scene);
            if (UT_Command* reverse = command.Execute())
                m_undo->AddCommand(reverse);
            record(command.GetLabel());
        } else {
            DC_UpdatePegCommand::stPegData_t data;
            data.function3D = pivot.release();
            data.editAtLastFrame = m_editAtLastFrame;
            DC_UpdatePegCommand command(m_project, peg->GetLevelId(), DC_UpdatePegCommand::ePegPivotPath,
                                        data, scene);
            if (UT_Command* reverse = command.Execute())
                m_undo->AddCommand(reverse);
            record(command.GetLabel());
        }
    } else {
        // No drag: put back a peg extension made at the press.
        if (m_undo) {
            // Executing the reverse undoes the extension; the command it returns is not needed.
            delete m_undo->Execute();
            delete m_undo;
            m_undo = nullptr;
        }
    }
    FreeSaved();
    // With no level, further Scale and MovePivot calls return at once until the next Initialize.
    m_level = nullptr;
    m_interactive = false;
}
