// The function editor's window side: its layout, what the model asks of
// it (the function shown again, the curve's selection), the navigation of
// the view and the user's tools, keys and commands handed to the model.

#include "CFunctionEditor2.h"

#include "AS_CellIteratorObservable.h"
#include "CCurvePickerDlg.h"
#include "CProjectionDlg.h"
#include "CReshapeDlg.h"
#include "CRuler.h"
#include "CToolsDlg.h"
#include "CViewArea.h"
#include "GUT_NullTarget.h"
#include "RM_Image.h"
#include "SUI_Strings.h"
#include "UI_DialogController.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Sets a widget's value with its signals held back.
template <class Widget> void SUI_SetQuietly(Widget* widget, int value)
{
    if (!widget)
        return;
    // Putting back the earlier state, and not simply false, keeps a widget blocked if a caller had
    // already blocked it.
    const bool blocked = widget->blockSignals(true);
    widget->setValue(value);
    widget->blockSignals(blocked);
}
} // namespace

CFunctionEditor2::CFunctionEditor2(CAnimationSetObj* project, SPO_SettingsMgr* settings, QWidget* parent,
                                   CToolsDlg* tools, CCurvePickerDlg* picker, CCurveTypeDlg* curveType,
                                   CReshapeDlg* reshape, CProjectionDlg* projection, QCheckBox* syncFrame,
                                   QCheckBox* constantKeyframe, CValuesDlg* values, C1DValuesDlg* pathValues)
    : QWidget(parent), m_model(project, settings), m_parentWindow(parent), m_tools(tools), m_picker(picker),
      m_constantBox(constantKeyframe), m_syncBox(syncFrame), m_reshape(reshape), m_values(values),
      m_curveType(curveType), m_projectionDlg(projection), m_pathValues(pathValues),
      m_panels(m_model, {tools, curveType, reshape, projection, constantKeyframe, values, pathValues}, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // setChecked does not raise clicked, so showing the model's setting here does not write it
    // back to the model.
    if (m_syncBox)
        m_syncBox->setChecked(m_model.IsSyncFrame());

    // The control widgets are handed in from outside and each of them may be null, so every
    // connection tests its pointer first.
    if (m_tools)
        connect(m_tools, &CToolsDlg::ToolBtnClicked, this, &CFunctionEditor2::OnToolBtnClicked);
    if (m_picker)
        connect(m_picker, &CCurvePickerDlg::CurveSelected, this, &CFunctionEditor2::OnCurveChanged);
    if (m_curveType) {
        connect(m_curveType, &QComboBox::activated, this, &CFunctionEditor2::OnCurveTypeChanged);
        m_curveType->setWhatsThis(SUI_HelpString("IDS_WHATSTHIS_F1DE_CURVETYPE"));
    }
    if (m_reshape) {
        connect(m_reshape, &CReshapeDlg::ReshapeClicked, this, &CFunctionEditor2::OnReshapeClicked);
        m_reshape->setWhatsThis(SUI_HelpString("IDS_WHATSTHIS_F1DE_RESHAPE"));
    }
    if (m_projectionDlg)
        connect(m_projectionDlg, &CProjectionDlg::pressed, this, &CFunctionEditor2::OnProjectionChanged);
    if (m_values)
        connect(m_values, &CValuesDlg::ValuesChanged, this, &CFunctionEditor2::OnValuesChanged);
    if (m_pathValues)
        connect(m_pathValues, &C1DValuesDlg::ValuesChanged, this, &CFunctionEditor2::On1DValuesChanged);
    if (m_syncBox)
        connect(m_syncBox, &QCheckBox::clicked, this, &CFunctionEditor2::OnCheckBoxSyncFrame);
    if (m_constantBox)
        connect(m_constantBox, &QCheckBox::clicked, this, &CFunctionEditor2::OnCheckBoxConstantKeyframe);

    // The order matters. BuildLayout creates the canvas, scroll bars and sliders, which calls such
    // as RefreshCurve and ShowFunction use without a null test, so it must run before the model is
    // given this window as its view and is started on a level.
    BuildLayout();
    m_panels.SetCanvas(m_canvas);
    UI_DialogController::LoadToolTips(this);
    m_canvas->SetWindowPosition(0, 0, 10, 10);
    m_canvas->AdjustWindowPosition();
    m_model.SetView(this);
    // Without a project the model starts with no level, and the global observable is not asked.
    m_model.InitForLevel(project ? AS_GlobalCellIteratorObservable.GetCurrentLevelPtr() : nullptr);
}

CFunctionEditor2::~CFunctionEditor2()
{
    // Observers are removed first, so that no scene change reaches the model while the window is
    // being taken down. The canvas then drops its adapter pointer: m_model is a member and dies
    // before the QWidget base deletes its child widgets, so a canvas that is still there would
    // otherwise hold a dead adapter.
    m_model.RemoveObservers();
    if (m_canvas)
        m_canvas->SetAdapter(nullptr);
    // The model's adapter goes with it; the canvas may be gone by then.
    m_model.SetView(nullptr);
}

void CFunctionEditor2::BuildLayout()
{
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    // The layout puts no size limits on the window, so nothing enlarges it by itself when its
    // contents need more room; OnCurveChanged does that by hand.
    m_mainLayout->setSizeConstraint(QLayout::SetNoConstraint);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_mainLayout->addLayout(grid);
    m_mainLayout->addSpacing(0);

    // The canvas wants the ruler in its constructor, so the ruler is first made as a child of this
    // window and then moved onto the canvas, where a layout without margins holds it.
    m_ruler = new CRuler(CRuler::eBoth, this, "ruler");
    m_canvas = new CViewArea(m_ruler, this, "canvas");
    auto* onCanvas = new QVBoxLayout(m_canvas);
    onCanvas->setSpacing(0);
    onCanvas->setContentsMargins(0, 0, 0, 0);
    m_ruler->setParent(m_canvas);
    onCanvas->addWidget(m_ruler);
    grid->addWidget(m_canvas, 0, 0);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    bottom->setContentsMargins(0, 0, 0, 0);
    m_hScroll = new QScrollBar(Qt::Horizontal, this);
    m_hScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_hSlider = new QSlider(Qt::Horizontal, this);
    m_hSlider->setFixedWidth(100);
    bottom->addWidget(m_hScroll);
    bottom->addWidget(m_hSlider);
    grid->addLayout(bottom, 1, 0);

    auto* side = new QVBoxLayout;
    side->setSpacing(0);
    side->setContentsMargins(0, 0, 0, 0);
    m_vScroll = new QScrollBar(Qt::Vertical, this);
    m_vScroll->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_vSlider = new QSlider(Qt::Vertical, this);
    m_vSlider->setFixedHeight(100);
    side->addWidget(m_vScroll);
    side->addWidget(m_vSlider);
    grid->addLayout(side, 0, 1);

    // The magnifier fills the corner of the grid, where the column of vertical bars meets the row
    // of horizontal ones; both sliders beside it control the zoom.
    auto* magnifier = new QLabel(this);
    magnifier->setPixmap(RM_LoadPixmap(UT_String("icons/magnifier.png")));
    grid->addWidget(magnifier, 1, 1);

    connect(m_canvas, &CViewArea::ViewAreaSelChanged, this, &CFunctionEditor2::OnViewAreaSelChanged);
    connect(m_canvas, &CViewArea::ViewAreaExpand, this, &CFunctionEditor2::OnViewAreaExpand);
    connect(m_hScroll, &QScrollBar::valueChanged, this, &CFunctionEditor2::OnHScrollBarValueChanged);
    connect(m_vScroll, &QScrollBar::valueChanged, this, &CFunctionEditor2::OnVScrollBarValueChanged);
    connect(m_hSlider, &QSlider::valueChanged, this, &CFunctionEditor2::OnHSliderValueChanged);
    connect(m_vSlider, &QSlider::valueChanged, this, &CFunctionEditor2::OnVSliderValueChanged);
}

// What the model asks of its window ---------------------------------------

void CFunctionEditor2::OfferFunctions(int set, bool proportional)
{
    // The set number is cast straight to the picker's enum, so the model's numbers must stay equal
    // to it: 1 camera, 2 peg, 3 drawing element. Another number makes the picker show its single
    // no-function item.
    if (m_picker)
        m_picker->EnableCurvePicker(set != SUI_FunctionEditorModel::kNoFunctions,
                                    CCurvePickerDlg::enCurveSet(set), proportional);
}

void CFunctionEditor2::ForgetAdapter(CFunctionBase* adapter)
{
    // Only the adapter being forgotten is detached; if the canvas already shows another one, that
    // one stays.
    if (m_canvas && m_canvas->GetAdapter() == adapter)
        m_canvas->SetAdapter(nullptr);
}

void CFunctionEditor2::ShowTitle(const UT_String& title)
{
    setWindowTitle(title.ToQString());
}

void CFunctionEditor2::RefreshCurve()
{
    m_canvas->Refresh();
}

void CFunctionEditor2::RefreshControls()
{
    m_panels.RefreshControls();
}

void CFunctionEditor2::ShowSelection()
{
    m_panels.ShowSelection(m_canvas->GetSelectionType(), m_model.IsPathAxisMode());
}

void CFunctionEditor2::Refuse()
{
    QApplication::beep();
}

SUI_CurveSelection CFunctionEditor2::GetCurveSelection() const
{
    // The selection lives in the canvas. The model gets a snapshot of it, which has to be fetched
    // again after the selection changes.
    SUI_CurveSelection selection;
    selection.type = m_canvas->GetSelectionType();
    selection.point = m_canvas->GetPointNumber();
    selection.controlPoint = m_canvas->GetControlPointNumber();
    selection.absoluteFrame = m_canvas->GetAbsoluteFrameNumber();
    selection.relativeFrame = m_canvas->GetRelativeFrameNumber();
    return selection;
}

void CFunctionEditor2::SelectOnCurve(double frame, double value, bool useValue)
{
    m_canvas->SetSelection(frame, value, useValue);
}

void CFunctionEditor2::ShowFunction(bool resetFrames, bool resetValues)
{
    // Brings the whole window into line with the model's current function: first the tools, then
    // the canvas and its adapter, the panels, the visible range and finally the selection. The two
    // flags say whether the frame axis and the value axis start afresh; an axis that is not reset
    // keeps its place.
    const enSPFunctionType kind = m_model.GetCurrentCurve();
    const bool empty = kind == SP_NO_FUNCTION;
    for (QWidget* w : {static_cast<QWidget*>(m_hScroll), static_cast<QWidget*>(m_vScroll),
                       static_cast<QWidget*>(m_hSlider), static_cast<QWidget*>(m_vSlider)})
        w->setEnabled(!empty);
    // Select and the grid stay usable even when there is no function; the tools enabled after them
    // need a curve to work on.
    EnableTool(SUI_FECommon::kSelect, true);
    EnableTool(SUI_FECommon::kGrid, true);
    for (auto tool :
         {SUI_FECommon::kZoom, SUI_FECommon::kGrabber, SUI_FECommon::kFit, SUI_FECommon::kLockInTime})
        EnableTool(tool, !empty);
    EnableTool(SUI_FECommon::kAdd, false);
    EnableTool(SUI_FECommon::kDelete, false);

    // The user's tool survives a change from one function to another, so Zoom stays Zoom from
    // rotation to scale. The first display and an empty function go back to Select, and since
    // m_tool itself is overwritten, the earlier tool does not return with the next function.
    if (m_firstReset || empty) {
        m_firstReset = false;
        m_tool = SUI_FECommon::kSelect;
        if (m_tools)
            m_tools->ToggleButton(SUI_FECommon::kSelect, true);
    } else if (m_tools) {
        m_tools->ToggleButton(m_tool, true);
    }
    m_canvas->SetTool(m_tool);

    const CFunctionSpec& spec = m_model.GetSpec();
    m_canvas->InitArea(false);
    m_canvas->ActivateHRuler(spec.hLabel);
    m_canvas->ActivateVRuler(spec.vLabel);
    m_canvas->computeMatrices();
    m_canvas->SetNegPosLabel(false, UT_String(), UT_String());
    m_canvas->SetPegOffset(0);
    m_canvas->SetStartFrame(m_model.GetStartFrame());
    m_canvas->Set1DEditor(m_model.IsPathAxisMode());
    m_canvas->SetAdapter(m_model.GetWorkingAdapter());
    if (m_tools)
        m_tools->ShowButton(SUI_FECommon::kLockInTime, !m_model.IsLockToolHidden());

    if (m_model.IsPathAxisMode())
        OnInitDialog1DEditor();
    else
        OnInitDialogFunctionEditor();
    // The offset was set to 0 above for every kind and is added again for the motion path only, so
    // the offset of a motion path shown earlier does not carry over to another function.
    if (kind == SP_MOTION_PATH)
        m_canvas->AddPegOffset();
    if (m_picker)
        m_picker->SelectCurve(kind);

    // The present window and translation are read first, so that an axis that is not being reset
    // can be written back with its own numbers.
    double x = 0, y = 0, w = 0, h = 0, tx = 0, ty = 0;
    m_canvas->GetWindowPosition(x, y, w, h);
    m_canvas->GetTranslate(tx, ty);
    const bool degrees = m_model.AngleUnit() == 0;
    if (resetFrames) {
        tx = 0;
        x = m_model.GetStartFrame();
        // The width runs from 0 to one frame past the last key and is at least 10: a last key at
        // frame 24 gives 25, while one at frame 3 gives 4, raised to 10. Without an adapter the
        // model's fallback duration is used, and an adapter without keys leaves the width it had.
        if (!spec.adapter) {
            w = m_model.GetDurationFallback();
        } else {
            const auto& keys = spec.adapter->GetPointList();
            if (!keys.empty())
                w = keys.back()->GetFrame() + 1;
        }
        w = std::max(w, 10.0);
    }
    if (resetValues) {
        ty = 0;
        y = 0;
        // The height suits the unit of the function. Rotation and skew get one full turn, which is
        // 360 when the angle unit is 0 (degrees) and 2 * pi, about 6.28, otherwise.
        switch (kind) {
        case SP_SCALE_NS:
        case SP_SCALE_EW:
            h = 5;
            break;
        case SP_ROTATION:
        case SP_SKEW:
            h = degrees ? 360 : 2 * std::numbers::pi;
            break;
        case SP_VELOCITY:
            h = 100;
            break;
        case SP_FIELD_OF_VIEW:
            h = degrees ? 150 : 2;
            break;
        case SP_MOTION_PATH:
        case SP_PIVOT_PATH:
            h = 6;
            break;
        default:
            h = 10;
            break;
        }
        if (degrees && (kind == SP_ROTATION || kind == SP_SKEW || kind == SP_FIELD_OF_VIEW))
            m_canvas->m_angleAxis = true;
    }
    if (resetFrames || resetValues) {
        m_canvas->SetTranslate(tx, ty);
        if (resetFrames && resetValues) {
            m_canvas->AdjustWindowPosition();
            InitSliders();
            InitScrollbars();
        } else {
            // When only one axis is reset, the numbers of the other go back exactly as they were
            // read above.
            m_canvas->SetWindowPosition(x, y, w, h);
        }
    }
    // The selection is set once the adapter and the range are in place. OnViewAreaExpand then
    // moves the bars and sliders to match the canvas, with their signals held back so that they do
    // not change the view in turn.
    m_canvas->SetSelection(m_model.GetResetFrame(), 0, false);
    OnViewAreaExpand();
    RefreshControls();
}

// Panels ------------------------------------------------------------------

void CFunctionEditor2::OnInitDialogFunctionEditor()
{
    m_panels.InitForCurve();
}

void CFunctionEditor2::OnInitDialog1DEditor()
{
    m_panels.InitForPath();
}

void CFunctionEditor2::OnProjectionChanged(int projection)
{
    ReflectProjection(projection);
}

void CFunctionEditor2::ReflectProjection(int projection)
{
    m_panels.ReflectProjection(projection);
}

void CFunctionEditor2::OnSelChangedFunctionEditor(unsigned int selection)
{
    m_panels.ShowCurveSelection(selection);
}

void CFunctionEditor2::OnSelChanged1DEditor(unsigned int selection)
{
    m_panels.ShowPathSelection(selection);
}

void CFunctionEditor2::DisplayFunctionEditorValues(int number, CFunctionPoint* key)
{
    m_panels.DisplayKey(number, key);
}

void CFunctionEditor2::RefreshReshapeButtons()
{
    m_panels.RefreshReshapeButtons();
}

void CFunctionEditor2::OnViewAreaTab()
{
    m_panels.FocusValueField();
}

void CFunctionEditor2::OnCurveChanged(enSPFunctionType kind)
{
    // When the model does not take the choice, the layout and the window size are left alone.
    if (!m_model.ChooseKind(kind))
        return;
    // The controls may need a different width for the new function. The layout is recomputed at
    // once so that minimumSizeHint is up to date, and the window then only ever grows: with a hint
    // of 420 a width of 400 becomes 420, and a width of 500 stays.
    if (QLayout* l = layout()) {
        l->invalidate();
        l->update();
        l->activate();
    }
    if (minimumSizeHint().width() > width())
        resize(minimumSizeHint().width(), height());
}

// Frame synchronisation --------------------------------------------------

void CFunctionEditor2::OnCheckBoxSyncFrame()
{
    // The setting is stored first, so that SyncFrame runs with the new state in place.
    if (m_syncBox)
        m_model.SetSyncFrame(m_syncBox->isChecked());
    m_model.SyncFrame();
}

void CFunctionEditor2::OnViewAreaSelChanged(unsigned int selection)
{
    m_model.SyncFrame();
    m_panels.ShowSelection(selection, m_model.IsPathAxisMode());
}

// Edits ------------------------------------------------------------------

void CFunctionEditor2::ViewAreaSelectionWillMove(bool moving)
{
    m_model.Edits().SelectionWillMove(moving);
}

void CFunctionEditor2::ViewAreaSelectionHasMoved(bool moved)
{
    m_model.Edits().SelectionHasMoved(moved);
}

void CFunctionEditor2::ViewAreaSelectionEndMove(bool atSelection)
{
    ApplyChanges(atSelection);
}

void CFunctionEditor2::OnUndo()
{
    m_model.Edits().Undo();
}

void CFunctionEditor2::OnRedo()
{
    m_model.Edits().Redo();
}

void CFunctionEditor2::OnClear()
{
    DeleteKeyPoint();
}

void CFunctionEditor2::OnCheckBoxConstantKeyframe()
{
    if (m_constantBox)
        m_model.Edits().SetConstantKeyFrame(m_constantBox->isChecked());
}

void CFunctionEditor2::OnReshapeClicked(int preset, bool allSegments)
{
    m_model.Edits().Reshape(preset, allSegments);
}

void CFunctionEditor2::OnCurveTypeChanged(int index)
{
    if (!m_curveType)
        return;
    // Only a change that was carried out updates the curve type controls; otherwise just the
    // reshape buttons are refreshed.
    if (m_model.Edits().ChangeCurveType(m_curveType->GetCurveType(index)))
        m_panels.ReflectCurveType();
    else
        m_panels.RefreshReshapeButtons();
    // The selection is set again at the frame it was on, so that it refers to the curve as it is
    // after the change; then the view transform is reset and the curve redrawn.
    m_canvas->SetSelection(m_canvas->GetAbsoluteFrameNumber(), 0, false);
    m_canvas->ResetTransform();
    m_canvas->Refresh();
}

void CFunctionEditor2::OnUniformLeftKeyframe()
{
    // The keyframe commands do nothing while no function is shown. Their two flags name the sides:
    // true, false is left, false, true is right, and true, true is both.
    if (m_model.GetCurrentCurve() != SP_NO_FUNCTION)
        UniformKeyFrame(true, false);
}

void CFunctionEditor2::OnUniformRightKeyframe()
{
    if (m_model.GetCurrentCurve() != SP_NO_FUNCTION)
        UniformKeyFrame(false, true);
}

void CFunctionEditor2::OnAddLeftKeyframe()
{
    if (m_model.GetCurrentCurve() != SP_NO_FUNCTION)
        AddKeyFrame(true, false);
}

void CFunctionEditor2::OnAddRightKeyframe()
{
    if (m_model.GetCurrentCurve() != SP_NO_FUNCTION)
        AddKeyFrame(false, true);
}

void CFunctionEditor2::OnAddBothKeyframe()
{
    if (m_model.GetCurrentCurve() != SP_NO_FUNCTION)
        AddKeyFrame(true, true);
}

// Typed values -----------------------------------------------------------

void CFunctionEditor2::On1DValuesChanged(C1DValuesDlg::enFields_t field, double value)
{
    if (!m_model.GetWorkingAdapter())
        return;
    // The field is rewritten with the number the edit returns, which need not be the number typed.
    double shown = value;
    if (field == C1DValuesDlg::kFrame)
        shown = m_model.Edits().TypeFrame(value);
    else if (field == C1DValuesDlg::kValue)
        shown = m_model.Edits().TypeValue(value);
    m_panels.Set1DField(field, shown, false);
    m_canvas->Refresh();
}

void CFunctionEditor2::OnValuesChanged(CValuesDlg::enFields_t field, double value)
{
    CFunctionBase* working = m_model.GetWorkingAdapter();
    if (!working)
        return;
    // The selected point decides which handle fields mean anything. Breaking out of a case below
    // still reaches the redraw at the end.
    const int n = m_canvas->GetPointNumber();
    switch (field) {
    case CValuesDlg::kFrame:
        m_panels.SetValuesField(field, m_model.Edits().TypeFrame(value), false);
        break;
    case CValuesDlg::kValue:
        m_panels.SetValuesField(field, m_model.Edits().TypeValue(value), false);
        break;
    case CValuesDlg::kDist1:
    case CValuesDlg::kAngle1:
    case CValuesDlg::kDist2:
    case CValuesDlg::kAngle2: {
        const bool left = field == CValuesDlg::kDist1 || field == CValuesDlg::kAngle1;
        const bool isDistance = field == CValuesDlg::kDist1 || field == CValuesDlg::kDist2;
        const int last = int(working->GetPointList().size()) - 1;
        // The first key has no left handle and the last key has no right one, so the field goes
        // blank and nothing is edited. With five keys last is 4: kDist1 at point 0 and kAngle2 at
        // point 4 are blanked, while kDist2 at point 0 goes on to the edit.
        if ((left && n == 0) || (!left && n == last)) {
            m_panels.SetValuesField(field, value, true);
            break;
        }
        // Without a values panel the other half of the handle cannot be read, so the handle is not
        // edited.
        if (!m_panels.HasValuesPanel()) {
            m_panels.SetValuesField(field, value, false);
            break;
        }
        const CValuesDlg::enFields_t distanceField = left ? CValuesDlg::kDist1 : CValuesDlg::kDist2;
        const CValuesDlg::enFields_t angleField = left ? CValuesDlg::kAngle1 : CValuesDlg::kAngle2;
        // A handle is edited as a distance and an angle together. The typed number gives one and
        // the panel gives the other: 45 typed into kAngle2 while kDist2 shows 3 calls TypeHandle
        // with left false, distance 3 and angle 45.
        double distance = isDistance ? value : m_panels.GetValuesField(distanceField);
        double angle = isDistance ? m_panels.GetValuesField(angleField) : value;
        m_model.Edits().TypeHandle(left, distance, angle);
        m_panels.SetValuesField(field, isDistance ? distance : angle, false);
        break;
    }
    default:
        m_panels.SetValuesField(field, value, false);
        break;
    }
    m_canvas->Refresh();
}

// Navigation -------------------------------------------------------------

void CFunctionEditor2::OnHScrollBarValueChanged(int value)
{
    double x = 0, y = 0, w = 0, h = 0, tx = 0, ty = 0;
    m_canvas->GetWindowPosition(x, y, w, h);
    m_canvas->GetTranslate(tx, ty);
    // The bar counts in thousandths of the window's width, and the sign is turned round because
    // scrolling right moves the curve left. With w 50 a value of 200 gives a translation of -10;
    // OnViewAreaExpand does the reverse and gets 200 again.
    m_canvas->SetTranslate(-0.001 * w * value, ty);
}

void CFunctionEditor2::OnVScrollBarValueChanged(int value)
{
    double x = 0, y = 0, w = 0, h = 0, tx = 0, ty = 0;
    m_canvas->GetWindowPosition(x, y, w, h);
    m_canvas->GetTranslate(tx, ty);
    // The vertical bar keeps its sign: with h 10 a value of 300 gives a translation of 3. The
    // horizontal translation is passed through unchanged.
    m_canvas->SetTranslate(tx, 0.001 * h * value);
}

void CFunctionEditor2::OnHSliderValueChanged(int value)
{
    // Sliders hold the scale in thousandths, so 1500 means 1.5. A value of 0 or less is ignored,
    // since it would flatten or mirror the view.
    if (value <= 0)
        return;
    double sx = 1, sy = 1;
    m_canvas->GetScale(sx, sy);
    m_canvas->SetScale(value * 0.001, sy);
}

void CFunctionEditor2::OnVSliderValueChanged(int value)
{
    if (value <= 0)
        return;
    double sx = 1, sy = 1;
    m_canvas->GetScale(sx, sy);
    m_canvas->SetScale(sx, value * 0.001);
}

void CFunctionEditor2::InitScrollbars()
{
    int widthPixels = 0, heightPixels = 0;
    double frames = 0, values = 0;
    m_canvas->GetPixelStats(widthPixels, heightPixels, frames, values);
    double x = 0, y = 0, w = 1, h = 1;
    m_canvas->GetWindowPosition(x, y, w, h);
    const auto steps = [](QScrollBar* bar, double visible, double extent) {
        const bool blocked = bar->blockSignals(true);
        // Zero is the untranslated view, and the ends lie one whole window size away on either
        // side. Signals are blocked so that setting up the bar does not move the canvas.
        bar->setRange(-1000, 1000);
        bar->setValue(0);
        // An extent of 0 or a ratio that is not finite leaves the steps as they were. A ratio of
        // 0.5 gives a single step of 31 and a page step of 62; very small ratios still give 1, so
        // the arrows keep working. Clamping comes before the conversion to int, which is undefined
        // for numbers that do not fit.
        if (extent > 0 && std::isfinite(visible / extent)) {
            bar->setSingleStep(std::max(1, int(std::clamp(62.5 * visible / extent, 0.0, 2000.0))));
            bar->setPageStep(std::max(1, int(std::clamp(125.0 * visible / extent, 0.0, 2000.0))));
        }
        bar->blockSignals(blocked);
    };
    steps(m_hScroll, frames, w);
    steps(m_vScroll, values, h);
}

void CFunctionEditor2::InitSliders()
{
    for (QSlider* slider : {m_hSlider, m_vSlider}) {
        const bool blocked = slider->blockSignals(true);
        // The range stands for scales from 0.1 to 2, with 1000 as the neutral scale of 1. Moving
        // the slider here does not scale the canvas, because its signals are blocked.
        slider->setRange(100, 2000);
        slider->setValue(1000);
        slider->blockSignals(blocked);
    }
}

void CFunctionEditor2::OnViewAreaExpand()
{
    double x = 0, y = 0, w = 1, h = 1, tx = 0, ty = 0, sx = 1, sy = 1;
    m_canvas->GetWindowPosition(x, y, w, h);
    m_canvas->GetTranslate(tx, ty);
    m_canvas->GetScale(sx, sy);
    // Numbers that are not finite become 0 and very large ones are cut to 1e9, which fits an int.
    // The widgets then limit the result to their own range: a canvas scale of 3 gives 3000, the
    // slider stops at 2000, and the canvas keeps its 3 because no signal goes back.
    const auto whole = [](double v) { return std::isfinite(v) ? int(std::clamp(v, -1e9, 1e9)) : 0; };
    SUI_SetQuietly(m_vScroll, h != 0 ? whole(1000 * ty / h) : 0);
    SUI_SetQuietly(m_hScroll, w != 0 ? whole(-1000 * tx / w) : 0);
    SUI_SetQuietly(m_vSlider, whole(1000 * sy));
    SUI_SetQuietly(m_hSlider, whole(1000 * sx));
}

void CFunctionEditor2::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // Control must be the only modifier; together with Shift, for example, the wheel scrolls.
    if (event->modifiers() == Qt::ControlModifier) {
        // Some platforms report a wheel turn as horizontal while a modifier is held, so the x
        // delta stands in when y is 0.
        const int d = delta.y() != 0 ? delta.y() : delta.x();
        if (d != 0) {
            // The leading 1 is what Qt's SLOT macro puts before a signature. The zoom is called by
            // name, so renaming either slot means changing these strings too; the compiler will
            // not notice.
            const char* slot = d > 0 ? "1OnCanvasZoomIn()" : "1OnCanvasZoomOut()";
            if (GUT_NullTarget::RespondsToSlot(this, slot))
                GUT_NullTarget::PerformSlot(this, slot);
        }
        event->accept();
        return;
    }
    // These setValue calls do raise valueChanged, and that is what moves the canvas. A usual wheel
    // notch of 120 shifts the bar by 120 thousandths, or 12 percent of the window size, until the
    // bar reaches its end.
    if (delta.y() != 0)
        m_vScroll->setValue(m_vScroll->value() - delta.y());
    else
        m_hScroll->setValue(m_hScroll->value() - delta.x());
    event->accept();
}

void CFunctionEditor2::keyPressEvent(QKeyEvent* event)
{
    // Repeated presses are swallowed, as is every key while no function is shown, so Space cannot
    // switch tools then.
    if (event->isAutoRepeat() || m_model.GetCurrentCurve() == SP_NO_FUNCTION) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space && !m_spaceHeld) {
        m_spaceHeld = true;
        // The tool is saved before OnToolBtnClicked overwrites m_tool, and only on the first
        // press, so the grabber is never saved as the tool to return to merely because Space is
        // still down.
        m_toolBeforeSpace = m_tool;
        OnToolBtnClicked(SUI_FECommon::kGrabber);
    }
    event->ignore();
}

void CFunctionEditor2::keyReleaseEvent(QKeyEvent* event)
{
    // A key held down can send repeated release events. While m_swallowAutoRepeat is set they are
    // dropped here, so that holding Space does not end the grabber early.
    if (event->isAutoRepeat() && m_swallowAutoRepeat) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space) {
        // A release of Space without a press that was taken above changes no tool, for instance
        // when the press came while no function was shown.
        if (m_spaceHeld) {
            m_spaceHeld = false;
            OnToolBtnClicked(m_toolBeforeSpace);
        }
        event->accept();
    } else if (event->key() == Qt::Key_Tab) {
        OnViewAreaTab();
        event->accept();
    } else {
        event->ignore();
    }
}

void CFunctionEditor2::OnToolBtnClicked(SUI_FECommon::enFEDTools_t tool)
{
    switch (tool) {
    case SUI_FECommon::kSelect:
    case SUI_FECommon::kZoom:
    case SUI_FECommon::kGrabber:
        // Only these three are lasting modes kept in m_tool. The other cases act once and leave
        // the current tool as it is.
        m_tool = tool;
        m_canvas->SetTool(tool);
        break;
    case SUI_FECommon::kGrid:
        m_canvas->SetGrid(!m_canvas->GetGrid());
        break;
    case SUI_FECommon::kFit:
        // The sliders and bars return to neutral quietly and the canvas resets its own transform,
        // so the two agree without the bars driving the canvas.
        InitSliders();
        InitScrollbars();
        m_canvas->ResetTransform();
        break;
    case SUI_FECommon::kAdd:
        AddKeyPoint();
        break;
    case SUI_FECommon::kDelete:
        DeleteKeyPoint();
        break;
    case SUI_FECommon::kLockInTime: {
        bool locked = false;
        LockInTime(locked);
        break;
    }
    default:
        break;
    }
}

void CFunctionEditor2::OnResetCanvasTransform()
{
    // ShowFunction disables the Fit button when there is no function, but this command does not
    // come through the button, so it has to test for itself. The centre, mouse and zoom commands
    // below test for the same reason.
    if (m_model.GetCurrentCurve() != SP_NO_FUNCTION)
        OnToolBtnClicked(SUI_FECommon::kFit);
}

void CFunctionEditor2::OnResetCanvasCenter()
{
    if (m_model.GetCurrentCurve() != SP_NO_FUNCTION)
        m_canvas->ResetCenter();
}

void CFunctionEditor2::OnResetCanvasZoom()
{
    if (m_model.GetCurrentCurve() != SP_NO_FUNCTION)
        m_canvas->ResetZoom();
}

void CFunctionEditor2::OnCenterOnMouse()
{
    if (m_model.GetCurrentCurve() != SP_NO_FUNCTION)
        m_canvas->CenterOnMouse();
}

void CFunctionEditor2::OnShowHideGrid()
{
    // There is no test for a function here, in line with ShowFunction, which leaves the grid tool
    // enabled without one.
    OnToolBtnClicked(SUI_FECommon::kGrid);
}

void CFunctionEditor2::OnCanvasZoomIn()
{
    // The first argument gives the direction: false zooms in and true, in OnCanvasZoomOut, zooms
    // out. Control with the wheel arrives at these two slots as well.
    if (m_model.GetCurrentCurve() != SP_NO_FUNCTION)
        m_canvas->Zoom(false, true);
}

void CFunctionEditor2::OnCanvasZoomOut()
{
    if (m_model.GetCurrentCurve() != SP_NO_FUNCTION)
        m_canvas->Zoom(true, true);
}

// The window's pieces ----------------------------------------------------

void CFunctionEditor2::EnableTool(SUI_FECommon::enFEDTools_t tool, bool enable)
{
    m_panels.EnableTool(tool, enable);
}
