/*
 * Translates the state of the model and the canvas into what the editor's widgets show and allow.
 * InitForCurve or InitForPath sets up the panels for one kind of function; after that the
 * selection methods fill the fields and switch the tools as the selection moves, and
 * RefreshControls rereads the selected key. Model values pass through the model's FtoD before they
 * are displayed, and frames are shown counting from 1 on top of the start frame. SetCanvas has to
 * come before the Init methods, which work on the canvas directly, whereas a null widget is
 * skipped.
 */
#include "SUI_FunctionEditorPanels.h"

#include "C3DFunctionAdapter.h"
#include "CCurvePickerDlg.h"
#include "CProjectionDlg.h"
#include "CReshapeDlg.h"
#include "CToolsDlg.h"
#include "CViewArea.h"
#include "GUT_LineEdit.h"
#include "SUI_FunctionEditorModel.h"
#include "SUI_FunctionEditorWnd.h"
#include "UT_LoadString.h"

#include <QCheckBox>

namespace {
UT_String SUI_PanelText(char const* id)
{
    return UT_LoadString(UT_String(id), "SceneUI_Strings");
}

// Null for a null function as well as for one that is no adapter; callers take either as "not
// allowed".
CFunctionAdapterBase* SUI_AdapterBase(CFunctionBase* f)
{
    return dynamic_cast<CFunctionAdapterBase*>(f);
}
} // namespace

// The model is held by reference and the widgets by plain pointers, so they must outlive this
// object or at least its last call.
SUI_FunctionEditorPanels::SUI_FunctionEditorPanels(SUI_FunctionEditorModel& model, Widgets widgets,
                                                   QWidget* window)
    : m_model(model), m_widgets(widgets), m_window(window)
{
}

void SUI_FunctionEditorPanels::ShowTool(int group, bool show)
{
    // With no window, or one of another class, the call does nothing.
    if (auto* window = dynamic_cast<SUI_FunctionEditorWnd*>(m_window))
        window->ShowTool(SUI_FECommon::enToolsGroup(group), show);
}

void SUI_FunctionEditorPanels::UpdateFrameValue(double frame, double value)
{
    if (auto* window = dynamic_cast<SUI_FunctionEditorWnd*>(m_window))
        window->UpdateFrameValue(frame, value);
}

void SUI_FunctionEditorPanels::EnableTool(SUI_FECommon::enFEDTools_t tool, bool enable)
{
    if (m_widgets.tools)
        m_widgets.tools->EnableButton(tool, enable);
}

void SUI_FunctionEditorPanels::SetConstantBox(bool enabled, bool checked)
{
    if (!m_widgets.constantKeyframe)
        return;
    m_widgets.constantKeyframe->setEnabled(enabled);
    // setChecked emits toggled when the state changes but never clicked, so a slot on toggled also
    // hears changes made from here.
    m_widgets.constantKeyframe->setChecked(checked);
}

void SUI_FunctionEditorPanels::SetValuesField(CValuesDlg::enFields_t field, double value, bool blank)
{
    if (m_widgets.values)
        m_widgets.values->SetField(field, value, blank);
}

void SUI_FunctionEditorPanels::Set1DField(C1DValuesDlg::enFields_t field, double value, bool blank)
{
    if (m_widgets.pathValues)
        m_widgets.pathValues->SetField(field, value, blank);
}

double SUI_FunctionEditorPanels::GetValuesField(CValuesDlg::enFields_t field) const
{
    return m_widgets.values ? m_widgets.values->GetField(field) : 0.0;
}

bool SUI_FunctionEditorPanels::IsConstantChecked() const
{
    return m_widgets.constantKeyframe && m_widgets.constantKeyframe->isChecked();
}

// Call this after the model has settled its conversion: the canvas is handed the settings as they
// are now and has to be given them again when they change.
void SUI_FunctionEditorPanels::ApplyConversionToCanvas()
{
    m_canvas->SetUseAngleForConversion(m_model.IsAngleConversion());
    m_canvas->SetConversionParameter(m_model.IsUnitConversion(), m_model.GetFunctionUnit(),
                                     m_model.GetDisplayUnit());
}

void SUI_FunctionEditorPanels::InitForCurve()
{
    if (m_widgets.tools)
        m_widgets.tools->SetIs1DEditor(false);
    ShowTool(SUI_FECommon::kToolsGroup, true);
    ShowTool(SUI_FECommon::kPickerGroup, true);
    ShowTool(SUI_FECommon::kProjectionGroup, false);
    if (m_widgets.pathValues)
        m_widgets.pathValues->hide();
    RefreshReshapeButtons();
    ShowTool(SUI_FECommon::kReshapeGroup, true);
    if (m_widgets.values)
        m_widgets.values->show();
    ShowTool(SUI_FECommon::kCurveTypeGroup, true);

    if (CValuesDlg* values = m_widgets.values) {
        // The two loops start at different fields: the frame field is blanked with the rest, but
        // whether it is enabled is left alone. Both rely on the field values running without gaps
        // up to kAngle2.
        for (int f = CValuesDlg::kValue; f <= CValuesDlg::kAngle2; ++f)
            values->EnableField(CValuesDlg::enFields_t(f), false);
        for (int f = CValuesDlg::kFrame; f <= CValuesDlg::kAngle2; ++f)
            values->SetField(CValuesDlg::enFields_t(f), 0, true);
    }
    if (m_widgets.constantKeyframe)
        m_widgets.constantKeyframe->setChecked(false);
    UpdateFrameValue(0, 0);

    if (CCurveTypeDlg* curveType = m_widgets.curveType) {
        const SUI_FunctionEditorModel::CurveTypes& types = m_model.GetCurveTypes();
        curveType->EnableCurveType(types.enabled, types.interpolation, types.spline, types.velocityBased);
        // Without enabled curve types no type is selected, so the dialog is not given one that it
        // cannot offer.
        if (types.enabled)
            if (CFunctionAdapterBase* adapter = SUI_AdapterBase(m_model.GetWorkingAdapter()))
                curveType->SelectCurveType(adapter->GetCurveType());
    }

    // The model picks the conversion first; the other way round the canvas would be given the
    // settings of the function shown before.
    m_model.ConvertForCurve();
    ApplyConversionToCanvas();
}

void SUI_FunctionEditorPanels::InitForPath()
{
    if (m_widgets.tools)
        m_widgets.tools->SetIs1DEditor(true);
    ShowTool(SUI_FECommon::kToolsGroup, true);
    ShowTool(SUI_FECommon::kPickerGroup, true);
    ShowTool(SUI_FECommon::kReshapeGroup, false);
    if (m_widgets.values)
        m_widgets.values->hide();
    ShowTool(SUI_FECommon::kCurveTypeGroup, false);
    ShowTool(SUI_FECommon::kProjectionGroup, true);
    if (m_widgets.pathValues)
        m_widgets.pathValues->show();

    // The front-back axis is offered for a motion path and for no other curve.
    if (m_widgets.projection)
        m_widgets.projection->EnableProjection(CProjectionDlg::kFrontBack,
                                               m_model.GetCurrentCurve() == SP_MOTION_PATH);
    // The projection is read after this call, so the selected button and the axis shown on the
    // canvas come from the same number.
    m_model.KeepProjectionOfPath();
    if (m_widgets.projection)
        m_widgets.projection->SelectProjection(
            CProjectionDlg::enProjection_t(m_model.GetCurrentProjection()));
    ReflectProjection(m_model.GetCurrentProjection());
}

void SUI_FunctionEditorPanels::ReflectProjection(int projection)
{
    // If the model turns the projection down, the labels, the offset and the fields all stay as
    // they were.
    if (!m_model.ChooseProjection(projection))
        return;
    // One row per projection, the negative end first: projection 1 puts IDS_SUI_W at the negative
    // end and IDS_SUI_E at the positive one. Another number keeps the labels already there.
    static char const* const kLabels[][2] = {
        {"IDS_SUI_S", "IDS_SUI_N"}, {"IDS_SUI_W", "IDS_SUI_E"}, {"IDS_SUI_B", "IDS_SUI_F"}};
    if (projection >= 0 && projection <= 2)
        m_canvas->SetNegPosLabel(true, SUI_PanelText(kLabels[projection][0]),
                                 SUI_PanelText(kLabels[projection][1]));
    ApplyConversionToCanvas();
    // The offset is set before it is added, so that the canvas adds the model's present one.
    if (m_model.GetCurrentCurve() == SP_MOTION_PATH) {
        m_canvas->SetPegOffset(m_model.GetPegOffset());
        m_canvas->AddPegOffset();
    }
    m_canvas->SetSelection(m_canvas->GetAbsoluteFrameNumber(), 0, false);
    // The fields still hold numbers of the previous axis, so they are filled here from whatever
    // selection the canvas now reports.
    ShowPathSelection(m_canvas->GetSelectionType());
}

void SUI_FunctionEditorPanels::ShowCurveSelection(unsigned int selection)
{
    CFunctionBase* working = m_model.GetWorkingAdapter();
    CFunctionAdapterBase* adapter = SUI_AdapterBase(working);
    // Without a function no widget is touched, not even the ease presets.
    if (!working)
        return;
    CValuesDlg* values = m_widgets.values;
    // An empty point list gives -1, and then no point number passes the range test for deleting.
    const int last = int(working->GetPointList().size()) - 1;
    const int startFrame = m_model.GetStartFrame();
    switch (selection) {
    case CViewArea::kSelKeyPoint:
    // A selected handle is shown as its key: the canvas's point number is looked up as a key
    // number in both cases.
    case CViewArea::kSelControlPoint: {
        const int n = m_canvas->GetPointNumber();
        CFunctionPoint* key = working->GetKeyPoint(short(n));
        if (!key)
            return;
        if (values)
            values->EnableField(CValuesDlg::kValue, true);
        // Whether the box can be used depends on the function's type; whether it is checked is
        // decided per key in DisplayKey.
        if (m_widgets.constantKeyframe)
            m_widgets.constantKeyframe->setEnabled(adapter && adapter->AllowConstantKeyFrame());
        if (values)
            values->EnableBezierFields(working->AllowReshape());
        EnableTool(SUI_FECommon::kAdd, false);
        // With four points last is 3, so the numbers 0 to 3 can be deleted.
        EnableTool(SUI_FECommon::kDelete, n >= 0 && n <= last);
        DisplayKey(n, key);
        break;
    }
    case CViewArea::kSelFrame: {
        if (values) {
            values->EnableField(CValuesDlg::kValue, false);
            values->EnableBezierFields(false);
        }
        const int f = m_canvas->GetRelativeFrameNumber();
        const double v = working->ValueAt(f);
        // The canvas counts from 0 within the function: with a start frame of 10, relative frame 4
        // is shown as 15.
        UpdateFrameValue(startFrame + f + 1, m_model.FtoD(v));
        SetValuesField(CValuesDlg::kFrame, startFrame + f + 1, false);
        SetValuesField(CValuesDlg::kValue, m_model.FtoD(v), false);
        // A frame is not a key and has no handles, so their four fields are blanked rather than
        // shown as zero.
        for (int field = CValuesDlg::kDist1; field <= CValuesDlg::kAngle2; ++field)
            SetValuesField(CValuesDlg::enFields_t(field), 0, true);
        SetConstantBox(false, false);
        bool canAdd = m_canvas->GetAbsoluteFrameNumber() >= 0;
        // A velocity takes new keys only inside its own span: with a duration of 10, relative
        // frame 9 qualifies and frame 10 does not.
        if (m_model.GetCurrentCurve() == SP_VELOCITY)
            canAdd = canAdd && f >= 0 && f < working->GetDuration();
        EnableTool(SUI_FECommon::kAdd, canAdd);
        EnableTool(SUI_FECommon::kDelete, false);
        break;
    }
    case CViewArea::kSelNone:
        // Only the handle fields are blanked; the frame and the value keep their last numbers,
        // though the value can no longer be edited.
        for (int field = CValuesDlg::kDist1; field <= CValuesDlg::kAngle2; ++field)
            SetValuesField(CValuesDlg::enFields_t(field), 0, true);
        SetConstantBox(false, false);
        if (values) {
            values->EnableField(CValuesDlg::kValue, false);
            values->EnableBezierFields(false);
        }
        EnableTool(SUI_FECommon::kAdd, false);
        EnableTool(SUI_FECommon::kDelete, false);
        break;
    default:
        // An unknown selection leaves here without the refresh below, so the controls keep their
        // state.
        return;
    }
    RefreshReshapeButtons();
}

// Fills the fields from one key, whose number decides which sides exist: the first key has no left
// side and the last no right side. It enables nothing; that is up to the caller.
void SUI_FunctionEditorPanels::DisplayKey(int number, CFunctionPoint* key)
{
    const double frame = m_model.GetStartFrame() + key->GetFrame() + 1;
    const double value = m_model.FtoD(key->GetValue());
    UpdateFrameValue(frame, value);
    SetValuesField(CValuesDlg::kFrame, frame, false);
    SetValuesField(CValuesDlg::kValue, value, false);
    // The first key's left fields stay blank even if it has a left handle, since no segment lies
    // before it.
    if (CUIControlPoint* left = key->GetLeftControlPoint(); left && number > 0) {
        SetValuesField(CValuesDlg::kDist1, m_model.Distance(key, left), false);
        SetValuesField(CValuesDlg::kAngle1, m_model.Angle(key, left), false);
    } else {
        SetValuesField(CValuesDlg::kDist1, 0, true);
        SetValuesField(CValuesDlg::kAngle1, 0, true);
    }
    CFunctionBase* working = m_model.GetWorkingAdapter();
    const int last = working ? int(working->GetPointList().size()) - 1 : -1;
    // The constant setting goes with the segment to the right of the key, so the box is read only
    // where that side exists. With four points key 3 shows it cleared, whatever the key itself
    // says.
    if (CUIControlPoint* right = key->GetRightControlPoint(); right && working && number < last) {
        SetValuesField(CValuesDlg::kDist2, m_model.Distance(key, right), false);
        SetValuesField(CValuesDlg::kAngle2, m_model.Angle(key, right), false);
        if (m_widgets.constantKeyframe)
            m_widgets.constantKeyframe->setChecked(key->IsConstantKeyFrame());
    } else {
        SetValuesField(CValuesDlg::kDist2, 0, true);
        SetValuesField(CValuesDlg::kAngle2, 0, true);
        if (m_widgets.constantKeyframe)
            m_widgets.constantKeyframe->setChecked(false);
    }
}

// The counterpart of ShowCurveSelection for a path's axis: there are no handle fields, the peg
// offset is part of the shown value, and keys can be locked in time.
void SUI_FunctionEditorPanels::ShowPathSelection(unsigned int selection)
{
    CFunctionBase* working = m_model.GetWorkingAdapter();
    auto* path = dynamic_cast<C3DFunctionAdapter*>(working);
    if (!working)
        return;
    C1DValuesDlg* pathValues = m_widgets.pathValues;
    const int last = int(working->GetPointList().size()) - 1;
    const int startFrame = m_model.GetStartFrame();
    const double offset = m_model.GetPegOffset();
    switch (selection) {
    case CViewArea::kSelKeyPoint: {
        const int n = m_canvas->GetPointNumber();
        CFunctionPoint* key = working->GetKeyPoint(short(n));
        // Leaves the switch and not the method, so the ease presets are still refreshed.
        if (!key)
            break;
        if (pathValues)
            pathValues->EnableField(C1DValuesDlg::kValue, true);
        // The constant box can be used only on a locked key, and a key that is not locked shows it
        // cleared even if its constant flag is set.
        const bool locked = path && path->GetLockedInTime(short(n));
        if (path && path->AllowConstantKeyFrame())
            SetConstantBox(locked, locked && key->IsConstantKeyFrame());
        else
            SetConstantBox(false, false);
        const double frame = startFrame + key->GetFrame() + 1;
        // The offset is in the function's units, so it is added before the conversion: a value of
        // 1.5 with an offset of 0.5 is shown as FtoD(2.0).
        const double value = m_model.FtoD(key->GetValue() + offset);
        UpdateFrameValue(frame, value);
        Set1DField(C1DValuesDlg::kFrame, frame, false);
        Set1DField(C1DValuesDlg::kValue, value, false);
        if (m_widgets.tools) {
            EnableTool(SUI_FECommon::kAdd, false);
            EnableTool(SUI_FECommon::kDelete, true);
            // The lock can be switched only on inner keys: with four points these are 1 and 2. The
            // end keys still show their state through the toggle below.
            EnableTool(SUI_FECommon::kLockInTime, n != 0 && n != last);
            m_widgets.tools->ToggleButton(SUI_FECommon::kLockInTime, locked);
        }
        break;
    }
    case CViewArea::kSelFrame: {
        if (pathValues)
            pathValues->EnableField(C1DValuesDlg::kValue, false);
        const int f = m_canvas->GetRelativeFrameNumber();
        const double v = working->ValueAt(f);
        const double frame = startFrame + f + 1;
        const double value = m_model.FtoD(v + offset);
        UpdateFrameValue(frame, value);
        Set1DField(C1DValuesDlg::kFrame, frame, false);
        Set1DField(C1DValuesDlg::kValue, value, false);
        SetConstantBox(false, false);
        if (m_widgets.tools) {
            // A path has no duration test here; an absolute frame of 0 or more is enough to add a
            // key.
            EnableTool(SUI_FECommon::kAdd, m_canvas->GetAbsoluteFrameNumber() >= 0);
            EnableTool(SUI_FECommon::kDelete, false);
            EnableTool(SUI_FECommon::kLockInTime, false);
        }
        break;
    }
    case CViewArea::kSelNone:
        if (pathValues)
            pathValues->EnableField(C1DValuesDlg::kValue, false);
        SetConstantBox(false, false);
        if (m_widgets.tools) {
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

// Rereads the selected key after its data has changed. The add, delete and lock tools are not
// touched, as they follow the selection and not the values.
void SUI_FunctionEditorPanels::RefreshControls()
{
    // This comes first so that the presets are updated on the early returns too, with no function
    // or no key selected.
    RefreshReshapeButtons();
    CFunctionBase* working = m_model.GetWorkingAdapter();
    if (!working) {
        SetConstantBox(false, false);
        return;
    }
    CFunctionAdapterBase* adapter = SUI_AdapterBase(working);
    if (m_widgets.constantKeyframe)
        m_widgets.constantKeyframe->setEnabled(adapter && adapter->AllowConstantKeyFrame());
    const int n = m_canvas->GetPointNumber();
    // A negative number means that no point is selected and must not reach the lookup.
    CFunctionPoint* key = n >= 0 ? working->GetKeyPoint(short(n)) : nullptr;
    if (!key) {
        SetConstantBox(false, false);
        return;
    }
    // A path's axis has its own fields and adds the peg offset, so DisplayKey, which does neither,
    // serves only the curves.
    if (m_model.IsPathAxisMode()) {
        const double frame = m_model.GetStartFrame() + key->GetFrame() + 1;
        const double value = m_model.FtoD(key->GetValue() + m_model.GetPegOffset());
        UpdateFrameValue(frame, value);
        Set1DField(C1DValuesDlg::kFrame, frame, false);
        Set1DField(C1DValuesDlg::kValue, value, false);
        auto* path = dynamic_cast<C3DFunctionAdapter*>(working);
        const bool locked = path && path->GetLockedInTime(short(n));
        if (m_widgets.constantKeyframe)
            m_widgets.constantKeyframe->setChecked(locked && key->IsConstantKeyFrame());
    } else {
        DisplayKey(n, key);
    }
}

// The ease presets need both a function type that allows them and a segment to act on; the
// constant preset has a permission of its own.
void SUI_FunctionEditorPanels::RefreshReshapeButtons()
{
    CReshapeDlg* reshape = m_widgets.reshape;
    if (!reshape)
        return;
    reshape->setEnabled(m_model.GetCurrentCurve() != SP_NO_FUNCTION);
    CFunctionAdapterBase* adapter = SUI_AdapterBase(m_model.GetWorkingAdapter());
    bool shape = adapter && adapter->AllowReshape();
    bool constant = adapter && adapter->AllowReshapeConstant();
    short segment = -1;
    // Only success or failure counts here, not the segment's number. The test comes after
    // setEnabled above because a missing segment overrules it.
    if (!m_model.Edits().GetSegRightMostKeyPointId(segment)) {
        reshape->setEnabled(false);
        shape = false;
        constant = false;
    }
    // True when both permissions agree, so also when both are refused for want of a segment; if
    // only one is granted it is false.
    const bool same = shape == constant;
    reshape->EnableReshape(CReshapeDlg::kConstant, constant, same);
    for (auto preset : {CReshapeDlg::kLinear, CReshapeDlg::kEaseInOut, CReshapeDlg::kExtremeEaseInOut,
                        CReshapeDlg::kFastInOut, CReshapeDlg::kExtremeFastInOut,
                        CReshapeDlg::kSlowAcceleration, CReshapeDlg::kSlowDeceleration})
        reshape->EnableReshape(preset, shape, same);
}

void SUI_FunctionEditorPanels::ReflectCurveType()
{
    auto* adapter = SUI_AdapterBase(m_model.GetWorkingAdapter());
    // The handle fields follow the same permission as the ease presets, AllowReshape.
    if (adapter && m_widgets.values) {
        if (m_widgets.constantKeyframe)
            m_widgets.constantKeyframe->setEnabled(adapter->AllowConstantKeyFrame());
        m_widgets.values->EnableBezierFields(adapter->AllowReshape());
    }
    RefreshReshapeButtons();
}

void SUI_FunctionEditorPanels::FocusValueField()
{
    // A selected handle or frame does not move the focus, as the value to be typed belongs to a
    // key.
    if (m_canvas->GetSelectionType() != CViewArea::kSelKeyPoint)
        return;
    GUT_LineEdit* edit = nullptr;
    if (m_model.IsPathAxisMode())
        edit = m_widgets.pathValues ? m_widgets.pathValues->GetLineEdit(C1DValuesDlg::kValue) : nullptr;
    else
        edit = m_widgets.values ? m_widgets.values->GetLineEdit(CValuesDlg::kValue) : nullptr;
    if (!edit)
        return;
    edit->setFocus(Qt::TabFocusReason);
    // With the whole number selected, the first digit typed replaces it.
    edit->selectAll();
}
