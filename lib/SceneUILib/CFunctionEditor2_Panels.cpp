// What the function editor's panels show for the function and the
// selection on its curve: value fields, the constant box, the tools that
// apply, the ease presets and the axis of a path.

#include "CFunctionEditor2.h"

#include "C3DFunctionAdapter.h"
#include "CCurvePickerDlg.h"
#include "CProjectionDlg.h"
#include "CReshapeDlg.h"
#include "CToolsDlg.h"
#include "CViewArea.h"
#include "GUT_LineEdit.h"
#include "PR_Preferences.h"
#include "UT_LoadString.h"

#include <QCheckBox>

namespace {
UT_String SUI_PanelText(char const* id)
{
    return UT_LoadString(UT_String(id), "SceneUI_Strings");
}

// The result is null both for a null function and for one that is not an adapter, so callers test
// it before asking what the function allows.
CFunctionAdapterBase* SUI_AdapterBase(CFunctionBase* f)
{
    return dynamic_cast<CFunctionAdapterBase*>(f);
}
} // namespace

// Enabled state and tick are set together. Passing false for both keeps a disabled box from
// showing the tick of the previous selection.
void CFunctionEditor2::SetConstantBox(bool enabled, bool checked)
{
    if (!m_constantBox)
        return;
    m_constantBox->setEnabled(enabled);
    m_constantBox->setChecked(checked);
}

// To clear a field, callers pass 0 with blank set, as for the handle fields when no key point is
// selected. Without the dialog the call does nothing.
void CFunctionEditor2::SetValuesField(CValuesDlg::enFields_t field, double value, bool blank)
{
    if (m_values)
        m_values->SetField(field, value, blank);
}

void CFunctionEditor2::Set1DField(C1DValuesDlg::enFields_t field, double value, bool blank)
{
    if (m_pathValues)
        m_pathValues->SetField(field, value, blank);
}

// Leaves the function panels in their state for no selection: value fields disabled and blank,
// constant box unticked. OnSelChangedFunctionEditor enables them again once something on the curve
// is selected.
void CFunctionEditor2::OnInitDialogFunctionEditor()
{
    if (m_tools)
        m_tools->SetIs1DEditor(false);
    ShowTool(kToolsGroup, true);
    ShowTool(kPickerGroup, true);
    ShowTool(kProjectionGroup, false);
    if (m_pathValues)
        m_pathValues->hide();
    RefreshReshapeButtons();
    ShowTool(kReshapeGroup, true);
    if (m_values)
        m_values->show();
    ShowTool(kCurveTypeGroup, true);

    if (m_values) {
        // Both loops walk the enum by number, so reordering or inserting values in
        // CValuesDlg::enFields_t changes which fields are disabled and which are blanked.
        for (int f = CValuesDlg::kValue; f <= CValuesDlg::kAngle2; ++f)
            m_values->EnableField(CValuesDlg::enFields_t(f), false);
        for (int f = CValuesDlg::kFrame; f <= CValuesDlg::kAngle2; ++f)
            m_values->SetField(CValuesDlg::enFields_t(f), 0, true);
    }
    if (m_constantBox)
        m_constantBox->setChecked(false);
    UpdateFrameValue(0, 0);

    if (m_curveType) {
        m_curveType->EnableCurveType(m_curveTypeEnabled, m_curveTypeInterpolation, m_curveTypeSpline,
                                     m_curveTypeVelocity);
        // The current type is selected only when the choice is enabled and the function is an
        // adapter, since a plain CFunctionBase is not asked for one.
        if (m_curveTypeEnabled)
            if (CFunctionAdapterBase* adapter = SUI_AdapterBase(m_working))
                m_curveType->SelectCurveType(adapter->GetCurveType());
    }

    // Conversion is switched off first, so settings from a path or an angle function do not carry
    // over to a function that needs none. The members and the canvas hold the same settings, so a
    // change to one has to be made to the other.
    m_unitConversion = false;
    m_angleConversion = false;
    m_functionUnit = 0;
    m_displayUnit = 0;
    m_canvas->SetConversionParameter(false, 0, 0);
    m_canvas->SetUseAngleForConversion(false);
    const bool angle =
        m_spec.kind == SP_ROTATION || m_spec.kind == SP_SKEW || m_spec.kind == SP_FIELD_OF_VIEW;
    // Only rotation, skew and field of view are converted, and only when the angle unit is 1. With
    // any other unit the values appear as the function stores them.
    if (angle && AngleUnit() == 1) {
        m_unitConversion = true;
        m_angleConversion = true;
        m_functionUnit = 0;
        m_displayUnit = 1;
        m_canvas->SetConversionParameter(true, 0, 1);
        m_canvas->SetUseAngleForConversion(true);
    }
}

// Swaps the function panels for the path ones. The conversion, axis labels and selection are not
// set here but in ReflectProjection, which therefore has to come last, once m_projection is valid.
void CFunctionEditor2::OnInitDialog1DEditor()
{
    if (m_tools)
        m_tools->SetIs1DEditor(true);
    ShowTool(kToolsGroup, true);
    ShowTool(kPickerGroup, true);
    ShowTool(kReshapeGroup, false);
    if (m_values)
        m_values->hide();
    ShowTool(kCurveTypeGroup, false);
    ShowTool(kProjectionGroup, true);
    if (m_pathValues)
        m_pathValues->show();

    // Front/back is offered for motion paths only.
    if (m_spec.kind == SP_MOTION_PATH) {
        if (m_projectionDlg)
            m_projectionDlg->EnableProjection(CProjectionDlg::kFrontBack, true);
    } else {
        if (m_projectionDlg)
            m_projectionDlg->EnableProjection(CProjectionDlg::kFrontBack, false);
        // m_projection may still hold front/back, which has just been disabled. It falls back to
        // north/south before the dialog and ReflectProjection use it, so neither is given a choice
        // that is not on offer.
        if (m_projection == CProjectionDlg::kFrontBack)
            m_projection = CProjectionDlg::kNorthSouth;
    }
    if (m_projectionDlg)
        m_projectionDlg->SelectProjection(CProjectionDlg::enProjection_t(m_projection));
    ReflectProjection(m_projection);
}

void CFunctionEditor2::OnProjectionChanged(int projection)
{
    ReflectProjection(projection);
}

// Switches the path to another axis and brings everything that depends on it into line: labels,
// peg offset, units and shown values. A working function that is not a C3DFunctionAdapter leaves
// all of it unchanged, m_projection included.
void CFunctionEditor2::ReflectProjection(int projection)
{
    auto* path = dynamic_cast<C3DFunctionAdapter*>(m_working);
    if (!path)
        return;
    const bool motion = m_spec.kind == SP_MOTION_PATH;
    // The canvas must drop the offset of the old axis before m_pegOffset is replaced. The new one
    // is added further down, after SetPegOffset; otherwise the curve would be shifted by the wrong
    // amount.
    if (motion)
        m_canvas->RemovePegOffset();
    m_projection = projection;
    // Projection 0 takes the y part of the peg offset, 1 the x part and 2 the z part.
    switch (projection) {
    case 0:
        path->SetAxis(C3DFunctionAdapter::kNorthSouth);
        m_canvas->SetNegPosLabel(true, SUI_PanelText("IDS_SUI_S"), SUI_PanelText("IDS_SUI_N"));
        if (motion)
            m_pegOffset = m_spec.pegOffset.GetY();
        break;
    case 1:
        path->SetAxis(C3DFunctionAdapter::kEastWest);
        m_canvas->SetNegPosLabel(true, SUI_PanelText("IDS_SUI_W"), SUI_PanelText("IDS_SUI_E"));
        if (motion)
            m_pegOffset = m_spec.pegOffset.GetX();
        break;
    case 2:
        path->SetAxis(C3DFunctionAdapter::kFrontBack);
        m_canvas->SetNegPosLabel(true, SUI_PanelText("IDS_SUI_B"), SUI_PanelText("IDS_SUI_F"));
        if (motion)
            m_pegOffset = m_spec.pegOffset.GetZ();
        break;
    default:
        break;
    }
    // Coordinate units 0 to 2 are used directly as the display unit. For any other, the unit
    // depends on the axis: with CoordinateUnit() at 3, projection 0 gives 4, projection 1 gives 3
    // and projection 2 gives 5.
    const int unit = CoordinateUnit();
    short display = 2;
    if (unit >= 0 && unit <= 2)
        display = short(unit);
    else
        display = m_projection == 0 ? 4 : m_projection == 1 ? 3 : 5;
    m_unitConversion = true;
    m_angleConversion = false;
    m_functionUnit = 2;
    m_displayUnit = display;
    m_canvas->SetUseAngleForConversion(false);
    m_canvas->SetConversionParameter(true, 2, display);
    if (motion) {
        m_canvas->SetPegOffset(m_pegOffset);
        m_canvas->AddPegOffset();
    }
    // The fields still show the old axis. Selecting the current frame and refilling the fields
    // works only after the axis, offset and conversion are set, because the new values are
    // computed from them.
    m_canvas->SetSelection(m_canvas->GetAbsoluteFrameNumber(), 0, false);
    OnSelChanged1DEditor(m_canvas->GetSelectionType());
}

// Fills the fields and enables the tools that suit the selection. The value can be edited only at
// a key point or one of its control points; on a plain frame it is shown but disabled. An unknown
// selection kind returns early and changes nothing.
void CFunctionEditor2::OnSelChangedFunctionEditor(unsigned int selection)
{
    CFunctionAdapterBase* adapter = SUI_AdapterBase(m_working);
    if (!m_working)
        return;
    // Index of the last key point: 2 for three points, -1 for an empty list, which also disables
    // deleting.
    const int last = int(m_working->GetPointList().size()) - 1;
    switch (selection) {
    case CViewArea::kSelKeyPoint:
    case CViewArea::kSelControlPoint: {
        const int n = m_canvas->GetPointNumber();
        CFunctionPoint* key = m_working->GetKeyPoint(short(n));
        if (!key)
            return;
        if (m_values)
            m_values->EnableField(CValuesDlg::kValue, true);
        // Only the enabled state is set here. The tick follows in DisplayFunctionEditorValues,
        // which knows whether a segment starts at this key point.
        if (m_constantBox)
            m_constantBox->setEnabled(adapter && adapter->AllowConstantKeyFrame());
        if (m_values)
            m_values->EnableBezierFields(m_working->AllowReshape());
        EnableTool(SUI_FECommon::kAdd, false);
        EnableTool(SUI_FECommon::kDelete, n >= 0 && n <= last);
        DisplayFunctionEditorValues(n, key);
        break;
    }
    case CViewArea::kSelFrame: {
        if (m_values) {
            m_values->EnableField(CValuesDlg::kValue, false);
            m_values->EnableBezierFields(false);
        }
        const int f = m_canvas->GetRelativeFrameNumber();
        const double v = m_working->ValueAt(f);
        // Frames count from 0 inside the function and from 1 on screen: with m_startFrame 4,
        // relative frame 0 is shown as 5.
        UpdateFrameValue(m_startFrame + f + 1, FtoD(v));
        SetValuesField(CValuesDlg::kFrame, m_startFrame + f + 1, false);
        SetValuesField(CValuesDlg::kValue, FtoD(v), false);
        for (int field = CValuesDlg::kDist1; field <= CValuesDlg::kAngle2; ++field)
            SetValuesField(CValuesDlg::enFields_t(field), 0, true);
        SetConstantBox(false, false);
        bool canAdd = m_canvas->GetAbsoluteFrameNumber() >= 0;
        // A velocity function takes new key points only within its duration: with a duration of
        // 10, frames 0 to 9 qualify and 10 does not. Other kinds accept any frame whose absolute
        // number is not negative.
        if (m_spec.kind == SP_VELOCITY)
            canAdd = canAdd && f >= 0 && f < m_working->GetDuration();
        EnableTool(SUI_FECommon::kAdd, canAdd);
        EnableTool(SUI_FECommon::kDelete, false);
        break;
    }
    // Only the handle fields are blanked; frame and value keep what they last showed.
    case CViewArea::kSelNone:
        for (int field = CValuesDlg::kDist1; field <= CValuesDlg::kAngle2; ++field)
            SetValuesField(CValuesDlg::enFields_t(field), 0, true);
        SetConstantBox(false, false);
        if (m_values) {
            m_values->EnableField(CValuesDlg::kValue, false);
            m_values->EnableBezierFields(false);
        }
        EnableTool(SUI_FECommon::kAdd, false);
        EnableTool(SUI_FECommon::kDelete, false);
        break;
    default:
        return;
    }
    RefreshReshapeButtons();
}

// Shows a key point and its two handles as distance and angle. The key must not be null, as it is
// used without a test; both callers check it first.
void CFunctionEditor2::DisplayFunctionEditorValues(int number, CFunctionPoint* key)
{
    const double frame = m_startFrame + key->GetFrame() + 1;
    const double value = FtoD(key->GetValue());
    UpdateFrameValue(frame, value);
    SetValuesField(CValuesDlg::kFrame, frame, false);
    SetValuesField(CValuesDlg::kValue, value, false);
    // The first key point has no segment to its left, so its left handle is blanked even if a
    // control point exists.
    if (CUIControlPoint* left = key->GetLeftControlPoint(); left && number > 0) {
        SetValuesField(CValuesDlg::kDist1, Distance(key, left), false);
        SetValuesField(CValuesDlg::kAngle1, Angle(key, left), false);
    } else {
        SetValuesField(CValuesDlg::kDist1, 0, true);
        SetValuesField(CValuesDlg::kAngle1, 0, true);
    }
    // Without a working function this is -1, and the right side is blanked.
    const int last = m_working ? int(m_working->GetPointList().size()) - 1 : -1;
    if (CUIControlPoint* right = key->GetRightControlPoint(); right && m_working && number < last) {
        SetValuesField(CValuesDlg::kDist2, Distance(key, right), false);
        SetValuesField(CValuesDlg::kAngle2, Angle(key, right), false);
        // The constant flag concerns the segment to the right of the key point, so the last one is
        // shown unticked. With three points, number 2 gets blank right-hand fields and no tick.
        if (m_constantBox)
            m_constantBox->setChecked(key->IsConstantKeyFrame());
    } else {
        SetValuesField(CValuesDlg::kDist2, 0, true);
        SetValuesField(CValuesDlg::kAngle2, 0, true);
        if (m_constantBox)
            m_constantBox->setChecked(false);
    }
}

void CFunctionEditor2::OnSelChanged1DEditor(unsigned int selection)
{
    auto* path = dynamic_cast<C3DFunctionAdapter*>(m_working);
    if (!m_working)
        return;
    const int last = int(m_working->GetPointList().size()) - 1;
    switch (selection) {
    case CViewArea::kSelKeyPoint: {
        const int n = m_canvas->GetPointNumber();
        CFunctionPoint* key = m_working->GetKeyPoint(short(n));
        // Leaves the switch rather than the method, so the ease presets are still refreshed.
        if (!key)
            break;
        if (m_pathValues)
            m_pathValues->EnableField(C1DValuesDlg::kValue, true);
        // On a path, a key point can be constant only while it is locked in time. An unlocked one
        // gets a disabled, unticked box whatever its own flag says.
        const bool locked = path && path->GetLockedInTime(short(n));
        if (path && path->AllowConstantKeyFrame())
            SetConstantBox(locked, locked && key->IsConstantKeyFrame());
        else
            SetConstantBox(false, false);
        const double frame = m_startFrame + key->GetFrame() + 1;
        // The peg offset is added before the conversion because it is in the function's own units:
        // a value of 1.5 with an offset of 0.5 is shown as FtoD(2.0).
        const double value = FtoD(key->GetValue() + m_pegOffset);
        UpdateFrameValue(frame, value);
        Set1DField(C1DValuesDlg::kFrame, frame, false);
        Set1DField(C1DValuesDlg::kValue, value, false);
        if (m_tools) {
            EnableTool(SUI_FECommon::kAdd, false);
            EnableTool(SUI_FECommon::kDelete, true);
            // The lock of the two end points cannot be changed: with four points, only numbers 1
            // and 2 enable the tool.
            EnableTool(SUI_FECommon::kLockInTime, n != 0 && n != last);
            m_tools->ToggleButton(SUI_FECommon::kLockInTime, locked);
        }
        break;
    }
    case CViewArea::kSelFrame: {
        if (m_pathValues)
            m_pathValues->EnableField(C1DValuesDlg::kValue, false);
        const int f = m_canvas->GetRelativeFrameNumber();
        const double v = m_working->ValueAt(f);
        const double frame = m_startFrame + f + 1;
        const double value = FtoD(v + m_pegOffset);
        UpdateFrameValue(frame, value);
        Set1DField(C1DValuesDlg::kFrame, frame, false);
        Set1DField(C1DValuesDlg::kValue, value, false);
        SetConstantBox(false, false);
        if (m_tools) {
            EnableTool(SUI_FECommon::kAdd, m_canvas->GetAbsoluteFrameNumber() >= 0);
            EnableTool(SUI_FECommon::kDelete, false);
            EnableTool(SUI_FECommon::kLockInTime, false);
        }
        break;
    }
    case CViewArea::kSelNone:
        if (m_pathValues)
            m_pathValues->EnableField(C1DValuesDlg::kValue, false);
        SetConstantBox(false, false);
        if (m_tools) {
            EnableTool(SUI_FECommon::kAdd, false);
            EnableTool(SUI_FECommon::kDelete, false);
            EnableTool(SUI_FECommon::kLockInTime, false);
        }
        break;
    default:
        break;
    }
    RefreshReshapeButtons();
}

// Rereads the values of the selected key point without changing which fields and editing tools are
// enabled. That suits a changed curve under the same selection; a new selection needs the
// OnSelChanged methods.
void CFunctionEditor2::RefreshControls()
{
    RefreshReshapeButtons();
    if (!m_working) {
        SetConstantBox(false, false);
        return;
    }
    CFunctionAdapterBase* adapter = SUI_AdapterBase(m_working);
    if (m_constantBox)
        m_constantBox->setEnabled(adapter && adapter->AllowConstantKeyFrame());
    const int n = m_canvas->GetPointNumber();
    // A negative point number means that no key point is selected, so the lookup is skipped and
    // the constant box cleared.
    CFunctionPoint* key = n >= 0 ? m_working->GetKeyPoint(short(n)) : nullptr;
    if (!key) {
        SetConstantBox(false, false);
        return;
    }
    if (m_pathAxis) {
        const double frame = m_startFrame + key->GetFrame() + 1;
        const double value = FtoD(key->GetValue() + m_pegOffset);
        UpdateFrameValue(frame, value);
        Set1DField(C1DValuesDlg::kFrame, frame, false);
        Set1DField(C1DValuesDlg::kValue, value, false);
        auto* path = dynamic_cast<C3DFunctionAdapter*>(m_working);
        const bool locked = path && path->GetLockedInTime(short(n));
        if (m_constantBox)
            m_constantBox->setChecked(locked && key->IsConstantKeyFrame());
    } else {
        DisplayFunctionEditorValues(n, key);
    }
}

// Presets act on a segment, so the whole group is disabled when GetSegRightMostKeyPointId finds
// none; the id itself is not used here.
void CFunctionEditor2::RefreshReshapeButtons()
{
    if (!m_reshape)
        return;
    m_reshape->setEnabled(m_spec.kind != SP_NO_FUNCTION);
    CFunctionAdapterBase* adapter = SUI_AdapterBase(m_working);
    bool shape = adapter && adapter->AllowReshape();
    bool constant = adapter && adapter->AllowReshapeConstant();
    short segment = -1;
    if (!GetSegRightMostKeyPointId(segment)) {
        m_reshape->setEnabled(false);
        shape = false;
        constant = false;
    }
    // Constant has its own permission, apart from the seven other presets. If a function allows
    // only constant, shape is false, constant is true and same is false.
    const bool same = shape == constant;
    m_reshape->EnableReshape(CReshapeDlg::kConstant, constant, same);
    for (auto preset : {CReshapeDlg::kLinear, CReshapeDlg::kEaseInOut, CReshapeDlg::kExtremeEaseInOut,
                        CReshapeDlg::kFastInOut, CReshapeDlg::kExtremeFastInOut,
                        CReshapeDlg::kSlowAcceleration, CReshapeDlg::kSlowDeceleration})
        m_reshape->EnableReshape(preset, shape, same);
}

// Tab on the canvas moves the keyboard focus to the value of the selected key point, with its text
// selected so that typing replaces it. For other selections nothing happens.
void CFunctionEditor2::OnViewAreaTab()
{
    if (m_canvas->GetSelectionType() != CViewArea::kSelKeyPoint)
        return;
    GUT_LineEdit* edit = nullptr;
    if (m_pathAxis)
        edit = m_pathValues ? m_pathValues->GetLineEdit(C1DValuesDlg::kValue) : nullptr;
    else
        edit = m_values ? m_values->GetLineEdit(CValuesDlg::kValue) : nullptr;
    if (!edit)
        return;
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
}
