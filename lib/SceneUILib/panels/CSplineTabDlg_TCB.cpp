// Tension, continuity and bias of the motion-point panel: a slider drag
// previews on the model without a command and commits one step when it
// ends; with Shift held the value goes to every point, and letting go of
// Shift first puts the other points back. Typed values are checked against
// -1 to 1.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_PegLevelBase.h"
#include "C3DFunction.h"
#include "CCatmullPoint.h"
#include "CSplineTabDlg.h"
#include "DC_SceneCommandTarget.h"
#include "PL_Keyboard.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "signalBlockerHelper.h"

#include <QLineEdit>
#include <QSlider>

using PointCmd = DC_UpdateSplinePointCommand;

// The returned pointers lead into the panel's own members, so writing through current or committed
// changes the panel even when the Parameter itself is const. A kind that is neither tension nor
// continuity is treated as bias, and ValueOf and SetValueOf fall back the same way.
CSplineTabDlg::Parameter CSplineTabDlg::ParameterOf(PointKind kind)
{
    switch (kind) {
    case PointCmd::eSplinePointTension:
        return {kind, &m_tension, m_tensionSlider, m_tensionField, &m_currentTension, &m_committedTension};
    case PointCmd::eSplinePointContinuity:
        return {kind,
                &m_continuity,
                m_continuitySlider,
                m_continuityField,
                &m_currentContinuity,
                &m_committedContinuity};
    default:
        return {
            PointCmd::eSplinePointBias, &m_bias, m_biasSlider, m_biasField, &m_currentBias, &m_committedBias};
    }
}

float CSplineTabDlg::ValueOf(const CCatmullPoint& point, PointKind kind)
{
    switch (kind) {
    case PointCmd::eSplinePointTension:
        return point.GetTension();
    case PointCmd::eSplinePointContinuity:
        return point.GetContinuity();
    default:
        return point.GetBias();
    }
}

void CSplineTabDlg::SetValueOf(CCatmullPoint& point, PointKind kind, float value)
{
    switch (kind) {
    case PointCmd::eSplinePointTension:
        point.SetTension(value);
        break;
    case PointCmd::eSplinePointContinuity:
        point.SetContinuity(value);
        break;
    default:
        point.SetBias(value);
        break;
    }
}

// Null when the selection is anything other than a spline point, and also when the selected point
// is of another type than CCatmullPoint. Callers test the result before they touch the model.
CCatmullPoint* CSplineTabDlg::SelectedCatmullPoint() const
{
    if (AS_GlobalCellIteratorObservable.GetSelectionType() != AS_CellIterator::kSplinePointBit)
        return nullptr;
    return dynamic_cast<CCatmullPoint*>(AS_GlobalCellIteratorObservable.GetSelectedSplinePoint());
}

// Shows a value without touching the model or the committed value. The current values start at -2,
// outside the range -1 to 1, so the first real value is not mistaken for an unchanged one.
void CSplineTabDlg::SetParameter(PointKind kind, float value)
{
    const Parameter p = ParameterOf(kind);
    if (value == *p.current)
        return;
    if (p.slider) {
        // Signals are blocked because a slider moved from here must not come back as a user change
        // and commit a command. The position drops fractions: 0.5 gives 750 exactly, while 0.333
        // gives 666, which reads back as 0.332. The holder therefore takes the value itself and
        // not the slider's.
        const signalBlockerHelper<QSlider> blocker(p.slider);
        p.slider->setValue(SliderPosition(value));
    }
    p.holder->SetValue(value);
    *p.current = value;
    UpdateData(false);
}

void CSplineTabDlg::SetTension(float value)
{
    SetParameter(PointCmd::eSplinePointTension, value);
}

void CSplineTabDlg::SetContinuity(float value)
{
    SetParameter(PointCmd::eSplinePointContinuity, value);
}

void CSplineTabDlg::SetBias(float value)
{
    SetParameter(PointCmd::eSplinePointBias, value);
}

float CSplineTabDlg::GetTension()
{
    UpdateData(true);
    return float(m_tension.GetValue());
}

float CSplineTabDlg::GetContinuity()
{
    UpdateData(true);
    return float(m_continuity.GetValue());
}

float CSplineTabDlg::GetBias()
{
    UpdateData(true);
    return float(m_bias.GetValue());
}

// The limits themselves pass: with -1 to 1, a value of 1 is accepted, while 1.2 warns with the
// limit 1 and answers false.
bool CSplineTabDlg::IsValidEntry(float value, float min, float max)
{
    const auto warn = [](const char* id, float limit) {
        UT_WarningMessage(UT_FormatMessage(UT_LoadString(UT_String(id), "SceneUI_Strings"), double(limit)));
        return false;
    };
    if (min > value)
        return warn("IDS_SUI_MIN_VALUE", min);
    if (value > max)
        return warn("IDS_SUI_MAX_VALUE", max);
    return true;
}

// Views redraw the path at once and the panel refreshes.
void CSplineTabDlg::AnnouncePathChange()
{
    AS_DopeSheetLevelObj* level = nullptr;
    AS_PegLevelBase* peg = m_level.Peg(m_project, &level);
    if (!peg)
        return;
    // The path is marked dirty before the announcement, so that whoever reacts to it finds the
    // path already flagged. A peg without a motion path is still announced.
    if (C3DFunction* path = peg->GetPegMotionPath())
        path->MakeDirty();
    DC_SceneCommandTarget::Announce(m_project, level, AS_DopeSheetUpdateData::eMotionPointChanged);
}

// Acts only when the Shift state differs from m_multiPoint. Pressing Shift saves the parameter of
// the path's points once, and further steps with Shift held leave that backup alone, since by then
// the points carry preview values. Letting go writes the backup back and drops it.
void CSplineTabDlg::CheckForMultiPointSlider(PointKind kind)
{
    AS_PegLevelBase* peg = Peg();
    C3DFunction* path = peg ? peg->GetPegMotionPath() : nullptr;
    if (!path)
        return;
    const bool shift = PL_Keyboard::Flags(true).IsShiftPressed();
    if (shift && !m_multiPoint) {
        PointCmd::CopyAllPointParams(path->GetPointList(), m_backup, kind);
        m_multiPoint = true;
    } else if (!shift && m_multiPoint) {
        PointCmd::ApplyAllPointParams(path->GetPointList(), m_backup, kind);
        path->MakeDirty();
        m_backup.clear();
        m_multiPoint = false;
    }
}

// One preview step: it changes the model directly and adds nothing to the undo history. It does
// nothing without a selected CCatmullPoint and a motion path.
void CSplineTabDlg::LiveStep(PointKind kind, int position)
{
    CCatmullPoint* point = SelectedCatmullPoint();
    AS_PegLevelBase* peg = Peg();
    C3DFunction* path = peg ? peg->GetPegMotionPath() : nullptr;
    if (!point || !path)
        return;
    const Parameter p = ParameterOf(kind);
    // The selected point goes back to its committed value before the Shift check, because that
    // check may take the backup. If the committed value is 0 and the drag has already previewed
    // 0.4, the backup must hold 0, or undo would return to 0.4.
    SetValueOf(*point, kind, *p.committed);
    CheckForMultiPointSlider(kind);
    *p.current = SliderValue(position);
    p.holder->SetValue(*p.current);
    if (m_multiPoint) {
        // Points of another type have none of these parameters and are skipped.
        for (C3DFunctionPoint* each : path->GetPointList())
            if (auto* tcb = dynamic_cast<CCatmullPoint*>(each))
                SetValueOf(*tcb, kind, *p.current);
    } else {
        SetValueOf(*point, kind, *p.current);
    }
    AnnouncePathChange();
}

// Previews the position and commits it at once, as one undo step. While the slider is held down it
// returns immediately, so a drag does not add a step for each position; Release commits the final
// one.
void CSplineTabDlg::ValueChange(PointKind kind, int position)
{
    if (m_sliderPressed)
        return;
    // Raised before LiveStep, since the announcement made there already refreshes the panel, and
    // lowered only after the command has run.
    m_inValueChange = true;
    LiveStep(kind, position);
    if (const CCatmullPoint* point = SelectedCatmullPoint()) {
        const Parameter p = ParameterOf(kind);
        *p.current = SliderValue(position);
        // Current value and holder are set again after LiveStep, so the commit uses the slider
        // position whatever the refresh in between wrote to them.
        p.holder->SetValue(*p.current);
        PointCmd::splinePointData_t data;
        data.pointIndex = point->GetPointNumber();
        data.value = *p.current;
        PointKind committed = kind;
        OnReleaseSlider(committed, data);
    }
    m_inValueChange = false;
}

void CSplineTabDlg::Release(PointKind kind)
{
    // Must be cleared first, or ValueChange would return without committing the drag.
    m_sliderPressed = false;
    const Parameter p = ParameterOf(kind);
    if (p.slider)
        ValueChange(kind, p.slider->value());
}

// Ends an interaction: the model is put back, the command applies the new value, and the current
// values become the committed ones. For a drag from 0 to 0.5 the point returns to 0 first, so the
// command records 0 as the value to undo to.
void CSplineTabDlg::OnReleaseSlider(PointKind& kind, PointCmd::splinePointData_t& data)
{
    AS_PegLevelBase* peg = Peg();
    C3DFunction* path = peg ? peg->GetPegMotionPath() : nullptr;
    if (!path)
        return;
    const bool allPoints = m_multiPoint;
    if (allPoints) {
        PointCmd::RestoreAndSetAllPointParams(path->GetPointList(), m_backup, kind, data.value);
        // The backup is handed to the command before it is cleared below.
        data.points = m_backup;
    } else if (CCatmullPoint* point = SelectedCatmullPoint()) {
        // The model goes back first, so that the reverse restores the values
        // from before the interaction.
        point->SetTension(m_committedTension);
        // All three parameters go back, not just the one that moved, so the committed values must
        // match the model whenever an interaction starts.
        point->SetContinuity(m_committedContinuity);
        point->SetBias(m_committedBias);
        data.pointIndex = point->GetPointNumber();
    }
    RunPointCommand(kind, data, allPoints);
    // Taken over only after the command, because the restore above still needs the old committed
    // values.
    m_committedTension = m_currentTension;
    m_committedContinuity = m_currentContinuity;
    m_committedBias = m_currentBias;
    m_backup.clear();
    // With the flag down, the next interaction with Shift takes a fresh backup.
    m_multiPoint = false;
}

// A valid entry becomes one command on the selected point alone, whatever the state of Shift. A
// rejected one, such as 1.5, puts the current value, the holder and the point back to the
// committed value and selects the text for retyping.
void CSplineTabDlg::CommitTypedParameter(PointKind kind)
{
    CCatmullPoint* point = SelectedCatmullPoint();
    if (!point)
        return;
    const Parameter p = ParameterOf(kind);
    const float value = float(p.holder->GetValue());
    if (IsValidEntry(value, -1.0f, 1.0f)) {
        PointCmd::splinePointData_t data;
        data.pointIndex = point->GetPointNumber();
        data.value = value;
        // The command's refresh shows the new value and moves the slider.
        RunPointCommand(kind, data, false);
    } else {
        *p.current = *p.committed;
        p.holder->SetValue(*p.committed);
        SetValueOf(*point, kind, *p.committed);
        AnnouncePathChange();
        // Selected last: the refresh the announcement causes rewrites the text.
        UpdateData(false);
        if (p.field) {
            p.field->selectAll();
            p.field->setFocus(Qt::OtherFocusReason);
        }
    }
    *p.committed = *p.current;
}

void CSplineTabDlg::OnTensionSliderChange(int position)
{
    ValueChange(PointCmd::eSplinePointTension, position);
}

void CSplineTabDlg::OnTensionSliderPressed()
{
    // Until the release, ValueChange ignores position changes and only LiveStep follows the drag.
    // The three sliders share this one flag.
    m_sliderPressed = true;
}

void CSplineTabDlg::OnTensionSliderMoved(int position)
{
    LiveStep(PointCmd::eSplinePointTension, position);
}

void CSplineTabDlg::OnTensionSliderReleased()
{
    Release(PointCmd::eSplinePointTension);
}

// The continuity and bias slots take the same route as those for tension and differ only in the
// kind they pass on.
void CSplineTabDlg::OnContinuitySliderChange(int position)
{
    ValueChange(PointCmd::eSplinePointContinuity, position);
}

void CSplineTabDlg::OnContinuitySliderPressed()
{
    m_sliderPressed = true;
}

void CSplineTabDlg::OnContinuitySliderMoved(int position)
{
    LiveStep(PointCmd::eSplinePointContinuity, position);
}

void CSplineTabDlg::OnContinuitySliderReleased()
{
    Release(PointCmd::eSplinePointContinuity);
}

void CSplineTabDlg::OnBiasSliderChange(int position)
{
    ValueChange(PointCmd::eSplinePointBias, position);
}

void CSplineTabDlg::OnBiasSliderPressed()
{
    m_sliderPressed = true;
}

void CSplineTabDlg::OnBiasSliderMoved(int position)
{
    LiveStep(PointCmd::eSplinePointBias, position);
}

// The committed position is read from the slider itself, so the release needs no argument.
void CSplineTabDlg::OnBiasSliderReleased()
{
    Release(PointCmd::eSplinePointBias);
}
