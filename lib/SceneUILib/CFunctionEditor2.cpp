// The function editor's construction, the function chosen per level and
// kind, the view's reset, the title, the units, the observers and the
// navigation of the view.

#include "CFunctionEditor2.h"

#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_PegLevelObj.h"
#include "C3DFunction.h"
#include "C3DFunctionAdapter.h"
#include "CAnimationSetObj.h"
#include "CCurvePickerDlg.h"
#include "CDopeSheetObj.h"
#include "CFOVFunctionAdapter.h"
#include "CProjectionDlg.h"
#include "CReshapeDlg.h"
#include "CRotationFunctionAdapter.h"
#include "CRuler.h"
#include "CScaleFunctionAdapter.h"
#include "CShearingFunctionAdapter.h"
#include "CToolsDlg.h"
#include "CVelocityFunctionAdapter.h"
#include "CViewArea.h"
#include "GUT_NullTarget.h"
#include "PR_Preferences.h"
#include "RM_Image.h"
#include "SUI_FunctionEditorWnd.h"
#include "SUI_PlaybackLink.h"
#include "SUI_Strings.h"
#include "UI_DialogController.h"
#include "UT_Angle.h"
#include "UT_Coordinate.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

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
UT_String SUI_Text(char const* id)
{
    return UT_LoadString(UT_String(id), "SceneUI_Strings");
}

template <class Value, class Units> double SUI_ConvertUnits(double v, short from, short to)
{
    Value value;
    value.SetValue(v, static_cast<Units>(from));
    return value.GetValue(static_cast<Units>(to));
}

// Sets a widget's value with its signals held back.
template <class Widget> void SUI_SetQuietly(Widget* widget, int value)
{
    if (!widget)
        return;
    const bool blocked = widget->blockSignals(true);
    widget->setValue(value);
    widget->blockSignals(blocked);
}
} // namespace

CFunctionEditor2::CFunctionEditor2(CAnimationSetObj* project, SPO_SettingsMgr* settings, QWidget* parent,
                                   CToolsDlg* tools, CCurvePickerDlg* picker, CCurveTypeDlg* curveType,
                                   CReshapeDlg* reshape, CProjectionDlg* projection, QCheckBox* syncFrame,
                                   QCheckBox* constantKeyframe, CValuesDlg* values, C1DValuesDlg* pathValues)
    : QWidget(parent), m_project(project), m_settings(settings), m_parentWindow(parent), m_tools(tools),
      m_picker(picker), m_constantBox(constantKeyframe), m_syncBox(syncFrame), m_reshape(reshape),
      m_values(values), m_curveType(curveType), m_projectionDlg(projection), m_pathValues(pathValues),
      m_prefs(&PR_Preferences::GetInstance())
{
    setFocusPolicy(Qt::StrongFocus);
    m_resetFrame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    m_syncFrame = m_prefs->LoadUserPref(UT_String("Scene"), UT_String("SyncFrame"), 1) != 0;
    if (m_syncBox)
        m_syncBox->setChecked(m_syncFrame);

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

    BuildLayout();
    UI_DialogController::LoadToolTips(this);
    m_canvas->SetWindowPosition(0, 0, 10, 10);
    m_canvas->AdjustWindowPosition();
    InitForLevel(CurrentLevel());
}

CFunctionEditor2::~CFunctionEditor2()
{
    RemoveObservers();
    if (m_canvas)
        m_canvas->SetAdapter(nullptr);
    delete m_spec.adapter;
    m_spec.adapter = nullptr;
    m_working = nullptr;
    DestroyBackups();
    m_project = nullptr;
    if (m_prefs)
        m_prefs->StoreUserPref(UT_String("Scene"), UT_String("SyncFrame"), m_syncFrame ? 1 : 0);
    m_prefs = nullptr;
}

void CFunctionEditor2::BuildLayout()
{
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_mainLayout->setSizeConstraint(QLayout::SetNoConstraint);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_mainLayout->addLayout(grid);
    m_mainLayout->addSpacing(0);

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

void CFunctionEditor2::AddObservers()
{
    if (!m_project || m_observing)
        return;
    if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
        hub->AddObserver(this);
    AS_GlobalCellIteratorObservable.AddObserver(this);
    m_observing = true;
}

void CFunctionEditor2::RemoveObservers()
{
    if (!m_observing)
        return;
    if (m_project)
        if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
            hub->RemoveObserver(this);
    AS_GlobalCellIteratorObservable.RemoveObserver(this);
    m_observing = false;
}

AS_DopeSheetLevelObj* CFunctionEditor2::CurrentLevel() const
{
    return m_project ? AS_GlobalCellIteratorObservable.GetCurrentLevelPtr() : nullptr;
}

AS_PegLevelBase* CFunctionEditor2::Peg() const
{
    return dynamic_cast<AS_PegLevelBase*>(m_spec.level);
}

// Choosing the function ---------------------------------------------------

void CFunctionEditor2::InitForLevel(AS_DopeSheetLevelObj* level)
{
    const bool changed = level != m_spec.level;
    m_spec.level = level;
    if (auto* peg = dynamic_cast<AS_PegLevelBase*>(level)) {
        if (m_picker)
            m_picker->EnableCurvePicker(true,
                                        dynamic_cast<AS_PegLevelObj*>(level)
                                            ? CCurvePickerDlg::kPeg
                                            : CCurvePickerDlg::kDrawingElement,
                                        peg->GetProportionalScaling());
        m_startFrame = peg->GetStartFrame();
        m_durationFallback = 0;
        if (peg->GetProportionalScaling() && m_lastKind == SP_SCALE_NS) {
            InitForScaling(true);
            m_lastKind = SP_SCALE_EW;
        } else if (changed) {
            switch (m_lastKind) {
            case SP_SCALE_NS:
                InitForScaling(false);
                break;
            case SP_SCALE_EW:
                InitForScaling(true);
                break;
            case SP_ROTATION:
                InitForRotation();
                break;
            case SP_SKEW:
                InitForSkewing();
                break;
            case SP_VELOCITY:
                InitForVelocity();
                break;
            case SP_PIVOT_PATH:
                InitForPivotPath();
                break;
            default:
                InitForMotion();
                break;
            }
        }
    } else if (auto* camera = dynamic_cast<AS_CameraLevelObj*>(level)) {
        if (m_picker)
            m_picker->EnableCurvePicker(true, CCurvePickerDlg::kCamera, false);
        m_startFrame = int(camera->FirstFrame());
        m_durationFallback = camera->GetDuration();
        InitForFOV();
    } else {
        if (m_picker)
            m_picker->EnableCurvePicker(false, CCurvePickerDlg::kNone, false);
        m_startFrame = 0;
        m_durationFallback = 10;
        InitForEmpty();
    }
    ResetForCurrent(changed, changed);
}

void CFunctionEditor2::ReplaceAdapter(CFunctionBase* adapter)
{
    if (m_canvas && m_canvas->GetAdapter() == m_spec.adapter)
        m_canvas->SetAdapter(nullptr);
    if (m_working == m_spec.adapter)
        m_working = nullptr;
    delete m_spec.adapter;
    m_spec.adapter = adapter;
}

void CFunctionEditor2::DestroyBackups()
{
    delete m_backup1D;
    m_backup1D = nullptr;
    delete m_backup3D;
    m_backup3D = nullptr;
}

void CFunctionEditor2::SetUpKind(enSPFunctionType kind, CFunctionBase* adapter, int notifKind,
                                 UT_String const& vLabel, bool pathAxis, bool lockHidden, bool enabled,
                                 bool interpolation, bool spline, bool velocityBased)
{
    m_pathAxis = pathAxis;
    m_lockHidden = lockHidden;
    m_spec.kind = kind;
    ReplaceAdapter(adapter);
    m_spec.notification = AS_DopeSheetUpdateData();
    m_spec.notification.level = m_spec.level;
    m_spec.notification.subject = AS_DopeSheetUpdateData::eScenePlanningSubject;
    m_spec.notification.kind = static_cast<AS_DopeSheetUpdateData::enNotifKind>(notifKind);
    m_spec.pegOffset = C3DPoint();
    if (pathAxis)
        if (AS_PegLevelBase* peg = Peg())
            m_spec.pegOffset =
                C3DPoint(float(peg->GetOffsetEW()), float(peg->GetOffsetNS()), float(peg->GetOffsetFB()));
    m_spec.hLabel = SUI_Text("IDS_SUI_FRAMES");
    m_spec.vLabel = vLabel;
    m_curveTypeEnabled = enabled;
    m_curveTypeInterpolation = interpolation;
    m_curveTypeSpline = spline;
    m_curveTypeVelocity = velocityBased;
    DestroyBackups();
    BackupFunction(false);
}

void CFunctionEditor2::InitForMotion()
{
    AS_PegLevelBase* peg = Peg();
    if (!peg)
        return;
    SetUpKind(SP_MOTION_PATH,
              new C3DFunctionAdapter(peg->GetPegMotionPathBox(), false, C3DFunctionAdapter::kEastWest),
              AS_DopeSheetUpdateData::ePegMotionChanged, CoordinateUnitName(), true, false, false, false,
              false, false);
}

void CFunctionEditor2::InitForPivotPath()
{
    AS_PegLevelBase* peg = Peg();
    if (!peg)
        return;
    SetUpKind(SP_PIVOT_PATH,
              new C3DFunctionAdapter(peg->GetPegPivotPointBox(), false, C3DFunctionAdapter::kEastWest),
              AS_DopeSheetUpdateData::ePegMotionChanged, CoordinateUnitName(), true, true, false, false,
              false, false);
}

void CFunctionEditor2::InitForVelocity()
{
    AS_PegLevelBase* peg = Peg();
    if (!peg)
        return;
    SetUpKind(SP_VELOCITY, new CVelocityFunctionAdapter(peg->GetPegVelocityBox()),
              AS_DopeSheetUpdateData::eMotionPointChanged, UT_String(u"%"), false, true, false, false, true,
              false);
}

void CFunctionEditor2::InitForScaling(bool horizontal)
{
    AS_PegLevelBase* peg = Peg();
    if (!peg)
        return;
    // A proportional peg is scaled through its east-west function alone.
    if (peg->GetProportionalScaling())
        horizontal = true;
    CFunctionBox* box = horizontal ? peg->GetPegScaleEWBox() : peg->GetPegScaleNSBox();
    SetUpKind(horizontal ? SP_SCALE_EW : SP_SCALE_NS,
              new CScaleFunctionAdapter(box, peg->GetPegVelocityBox()),
              AS_DopeSheetUpdateData::ePegMotionChanged, SUI_Text("IDS_SUI_SCALE_FACTOR"), false, true, true,
              false, true, true);
}

void CFunctionEditor2::InitForRotation()
{
    AS_PegLevelBase* peg = Peg();
    if (!peg)
        return;
    SetUpKind(SP_ROTATION, new CRotationFunctionAdapter(peg->GetPegRotationAngleBox()),
              AS_DopeSheetUpdateData::ePegMotionChanged, AngleUnitName(), false, true, false, false, true,
              false);
}

void CFunctionEditor2::InitForSkewing()
{
    AS_PegLevelBase* peg = Peg();
    if (!peg)
        return;
    SetUpKind(SP_SKEW, new CShearingFunctionAdapter(peg->GetPegSkewingAngleBox()),
              AS_DopeSheetUpdateData::ePegMotionChanged, AngleUnitName(), false, true, false, false, true,
              false);
}

void CFunctionEditor2::InitForFOV()
{
    auto* camera = dynamic_cast<AS_CameraLevelObj*>(m_spec.level);
    if (!camera)
        return;
    if (camera->IsStaticFOV()) {
        InitForEmpty();
        return;
    }
    SetUpKind(SP_FIELD_OF_VIEW, new CFOVFunctionAdapter(&camera->GetFOVFunctionBox()),
              AS_DopeSheetUpdateData::eCameraFOVChanged, AngleUnitName(), false, true, false, false, true,
              false);
}

void CFunctionEditor2::InitForEmpty()
{
    m_pathAxis = false;
    m_lockHidden = false;
    m_spec.kind = SP_NO_FUNCTION;
    ReplaceAdapter(nullptr);
    m_spec.pegOffset = C3DPoint();
    m_spec.hLabel = SUI_Text("IDS_SUI_FRAMES");
    m_spec.vLabel = UT_String();
    m_curveTypeEnabled = false;
    m_curveTypeInterpolation = false;
    m_curveTypeSpline = true;
    m_curveTypeVelocity = false;
    DestroyBackups();
}

void CFunctionEditor2::InitKind(enSPFunctionType kind)
{
    switch (kind) {
    case SP_NO_FUNCTION:
        InitForEmpty();
        break;
    case SP_SCALE_NS:
        InitForScaling(false);
        break;
    case SP_SCALE_EW:
        InitForScaling(true);
        break;
    case SP_ROTATION:
        InitForRotation();
        break;
    case SP_SKEW:
        InitForSkewing();
        break;
    case SP_VELOCITY:
        InitForVelocity();
        break;
    case SP_MOTION_PATH:
        InitForMotion();
        break;
    case SP_PIVOT_PATH:
        InitForPivotPath();
        break;
    default:
        break;
    }
}

void CFunctionEditor2::OnCurveChanged(enSPFunctionType kind)
{
    if (kind == m_spec.kind)
        return;
    InitKind(kind);
    ResetForCurrent(false, true);
    if (QLayout* l = layout()) {
        l->invalidate();
        l->update();
        l->activate();
    }
    if (minimumSizeHint().width() > width())
        resize(minimumSizeHint().width(), height());
}

void CFunctionEditor2::ResetForCurrent(bool resetFrames, bool resetValues)
{
    if (m_spec.kind != SP_NO_FUNCTION)
        m_lastKind = m_spec.kind;
    m_unitConversion = false;
    m_angleConversion = false;
    m_functionUnit = 0;
    m_displayUnit = 0;
    m_resetFrame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    m_pegOffset = 0.f;
    m_working = m_spec.adapter;
    RefreshWindowName();

    const bool empty = m_spec.kind == SP_NO_FUNCTION;
    for (QWidget* w : {static_cast<QWidget*>(m_hScroll), static_cast<QWidget*>(m_vScroll),
                       static_cast<QWidget*>(m_hSlider), static_cast<QWidget*>(m_vSlider)})
        w->setEnabled(!empty);
    EnableTool(SUI_FECommon::kSelect, true);
    EnableTool(SUI_FECommon::kGrid, true);
    for (auto tool :
         {SUI_FECommon::kZoom, SUI_FECommon::kGrabber, SUI_FECommon::kFit, SUI_FECommon::kLockInTime})
        EnableTool(tool, !empty);
    EnableTool(SUI_FECommon::kAdd, false);
    EnableTool(SUI_FECommon::kDelete, false);

    if (m_firstReset || empty) {
        m_firstReset = false;
        m_tool = SUI_FECommon::kSelect;
        if (m_tools)
            m_tools->ToggleButton(SUI_FECommon::kSelect, true);
    } else if (m_tools) {
        m_tools->ToggleButton(m_tool, true);
    }
    m_canvas->SetTool(m_tool);

    m_canvas->InitArea(false);
    m_canvas->ActivateHRuler(m_spec.hLabel);
    m_canvas->ActivateVRuler(m_spec.vLabel);
    m_canvas->computeMatrices();
    m_canvas->SetNegPosLabel(false, UT_String(), UT_String());
    m_canvas->SetPegOffset(0);
    m_canvas->SetStartFrame(m_startFrame);
    m_canvas->Set1DEditor(m_pathAxis);
    m_canvas->SetAdapter(m_working);
    if (m_tools)
        m_tools->ShowButton(SUI_FECommon::kLockInTime, !m_lockHidden);

    if (m_pathAxis)
        OnInitDialog1DEditor();
    else
        OnInitDialogFunctionEditor();
    if (m_spec.kind == SP_MOTION_PATH)
        m_canvas->AddPegOffset();
    if (m_picker)
        m_picker->SelectCurve(m_spec.kind);

    double x = 0, y = 0, w = 0, h = 0, tx = 0, ty = 0;
    m_canvas->GetWindowPosition(x, y, w, h);
    m_canvas->GetTranslate(tx, ty);
    const bool degrees = AngleUnit() == 0;
    if (resetFrames) {
        tx = 0;
        x = m_startFrame;
        if (!m_spec.adapter) {
            w = m_durationFallback;
        } else {
            const auto& keys = m_spec.adapter->GetPointList();
            if (!keys.empty())
                w = keys.back()->GetFrame() + 1;
        }
        w = std::max(w, 10.0);
    }
    if (resetValues) {
        ty = 0;
        y = 0;
        switch (m_spec.kind) {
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
        if (degrees &&
            (m_spec.kind == SP_ROTATION || m_spec.kind == SP_SKEW || m_spec.kind == SP_FIELD_OF_VIEW))
            m_canvas->m_angleAxis = true;
    }
    if (resetFrames || resetValues) {
        m_canvas->SetTranslate(tx, ty);
        if (resetFrames && resetValues) {
            m_canvas->AdjustWindowPosition();
            InitSliders();
            InitScrollbars();
        } else {
            m_canvas->SetWindowPosition(x, y, w, h);
        }
    }
    m_canvas->SetSelection(m_resetFrame, 0, false);
    OnViewAreaExpand();
    RefreshControls();
}

void CFunctionEditor2::RefreshWindowName()
{
    static char const* const kTitles[] = {"IDS_SUI_EMPTY_FUNCTION_EDITOR_DLG_TITLE",
                                          "IDS_SUI_VSCALE_FUNCTION_EDITOR_DLG_TITLE",
                                          "IDS_SUI_HSCALE_FUNCTION_EDITOR_DLG_TITLE",
                                          "IDS_SUI_ROTATION_FUNCTION_EDITOR_DLG_TITLE",
                                          "IDS_SUI_SKEWING_FUNCTION_EDITOR_DLG_TITLE",
                                          "IDS_SUI_VELOCITY_FUNCTION_EDITOR_DLG_TITLE",
                                          "IDS_SUI_FOV_FUNCTION_EDITOR_DLG_TITLE",
                                          "IDS_SUI_MOTION_DLG_TITLE",
                                          "IDS_SUI_PIVOT_DLG_TITLE"};
    const int kind = int(m_spec.kind);
    if (kind == 0) {
        m_spec.title = SUI_Text(kTitles[0]);
    } else if (kind > 0 && kind <= 8 && m_spec.level) {
        const UT_String text = SUI_Text(kTitles[kind]);
        const UT_String name = m_spec.level->GetLevelName();
        m_spec.title = UT_FormatMessage(text.c_str(), name.c_str());
    }
    setWindowTitle(m_spec.title.ToQString());
}

// Units ------------------------------------------------------------------

int CFunctionEditor2::AngleUnit() const
{
    return m_prefs ? m_prefs->LoadUserPref(UT_String("UIUnits"), UT_String("angleUnit"), 0) : 0;
}

int CFunctionEditor2::CoordinateUnit() const
{
    return m_prefs ? m_prefs->LoadUserPref(UT_String("UIUnits"), UT_String("coordinateUnit"), 2) : 2;
}

bool CFunctionEditor2::CreateConstantKeyFramePref() const
{
    return m_prefs && m_prefs->LoadUserPref(UT_String("Scene"), UT_String("CreateConstantKeyFrame"), 0) != 0;
}

bool CFunctionEditor2::UseLinearSplinePref() const
{
    return m_prefs && m_prefs->LoadUserPref(UT_String("Scene"), UT_String("useLinearSpline"), 0) != 0;
}

UT_String CFunctionEditor2::AngleUnitName() const
{
    return SUI_Text(AngleUnit() != 0 ? "IDS_SUI_RADIAN" : "IDS_SUI_DEGREE");
}

UT_String CFunctionEditor2::CoordinateUnitName() const
{
    switch (CoordinateUnit()) {
    case 0:
        return SUI_Text("IDS_SUI_CM");
    case 1:
        return SUI_Text("IDS_SUI_INCH");
    case 2:
        return SUI_Text("IDS_SUI_WU");
    default:
        return SUI_Text("IDS_SUI_FIELD");
    }
}

double CFunctionEditor2::FtoD(double value) const
{
    if (!m_unitConversion)
        return value;
    if (m_angleConversion)
        return SUI_ConvertUnits<UT_Angle, UT_Angle::Units>(value, m_functionUnit, m_displayUnit);
    return SUI_ConvertUnits<UT_Coordinate, UT_Coordinate::Units>(value, m_functionUnit, m_displayUnit);
}

double CFunctionEditor2::DtoF(double value) const
{
    if (!m_unitConversion)
        return value;
    if (m_angleConversion)
        return SUI_ConvertUnits<UT_Angle, UT_Angle::Units>(value, m_displayUnit, m_functionUnit);
    return SUI_ConvertUnits<UT_Coordinate, UT_Coordinate::Units>(value, m_displayUnit, m_functionUnit);
}

void CFunctionEditor2::ClipValue(double& value)
{
    value = std::clamp(value, -100000.0, 100000.0);
}

double CFunctionEditor2::Distance(C2DPoint* a, C2DPoint* b) const
{
    const double dx = b->GetEW() - a->GetEW();
    const double dy = FtoD(b->GetNS()) - FtoD(a->GetNS());
    return std::sqrt(dx * dx + dy * dy);
}

double CFunctionEditor2::Angle(C2DPoint* a, C2DPoint* b) const
{
    const double angle = -std::atan2(FtoD(b->GetNS()) - FtoD(a->GetNS()), b->GetEW() - a->GetEW());
    return AngleUnit() != 0 ? angle : angle * 180.0 / std::numbers::pi;
}

// Observers --------------------------------------------------------------

bool CFunctionEditor2::IsShownLevel(DopeSheetLevelId id) const
{
    return m_spec.level && m_spec.level->GetLevelId() == id;
}

void CFunctionEditor2::OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data)
{
    if (data.kind == AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged || m_ignoreNotifications ||
        data.subject > AS_DopeSheetUpdateData::ePreferencesSubject)
        return;
    switch (data.subject) {
    case AS_DopeSheetUpdateData::eSceneSubject:
        if (data.kind == AS_DopeSheetUpdateData::eDopeSheetAboutToBeDeleted ||
            data.kind == AS_DopeSheetUpdateData::eCurrentDopeSheetChanged)
            InitForLevel(nullptr);
        break;
    case AS_DopeSheetUpdateData::eLevelSubject:
        if (data.kind == AS_DopeSheetUpdateData::eLevelNameChanged) {
            RefreshWindowName();
        } else if (data.kind == AS_DopeSheetUpdateData::eLevelsRemoved) {
            // Sent before the levels go: the adapter must not outlive the
            // function it shows.
            const bool shown = (data.level && data.level == m_spec.level) ||
                               std::any_of(data.levelIds.begin(), data.levelIds.end(),
                                           [this](DopeSheetLevelId id) { return IsShownLevel(id); });
            if (shown)
                InitForLevel(nullptr);
        } else if (data.kind == AS_DopeSheetUpdateData::eLevelRemoved ||
                   data.kind == AS_DopeSheetUpdateData::eLevelsAdded ||
                   data.kind == AS_DopeSheetUpdateData::eLevelCreated) {
            InitForLevel(CurrentLevel());
        }
        break;
    case AS_DopeSheetUpdateData::eTimingSubject:
        FullRefresh();
        break;
    case AS_DopeSheetUpdateData::eScenePlanningSubject:
        if (!data.level || data.level != m_spec.level)
            break;
        if (data.kind == AS_DopeSheetUpdateData::eCameraChanged)
            InitForLevel(data.level);
        else if (data.kind == AS_DopeSheetUpdateData::ePegMotionChanged ||
                 (data.kind >= AS_DopeSheetUpdateData::eCameraFOVChanged &&
                  data.kind <= AS_DopeSheetUpdateData::eMotionPointDeleted))
            FullRefresh();
        break;
    case AS_DopeSheetUpdateData::ePreferencesSubject:
        m_canvas->Refresh();
        break;
    default:
        break;
    }
}

void CFunctionEditor2::FullRefresh()
{
    InitForLevel(m_spec.level);
    BackupFunction(true);
    m_canvas->Refresh();
    RefreshControls();
}

void CFunctionEditor2::OnUpdateCellIterator(const AS_CellIteratorObserverData& data)
{
    if (!m_ignoreNotifications && data.kind == AS_CellIteratorObserverData::ePositionOrSelectionChanged)
        InitForLevel(CurrentLevel());
}

void CFunctionEditor2::OnUpdateSPSettings(const SPO_SettingsUpdateData&) {}

void CFunctionEditor2::UpdateFunctionObservers()
{
    if (!m_project)
        return;
    if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
        hub->UpdateAllObserver(this, m_spec.notification);
}

// Frame synchronisation --------------------------------------------------

void CFunctionEditor2::SyncFrame()
{
    if (!m_syncFrame || !m_spec.adapter || SUI_PlaybackLink::PlaybackRunning())
        return;
    const int f = m_canvas->GetAbsoluteFrameNumber();
    if (f < 0 || f == AS_GlobalCellIteratorObservable.GetCurrentFrame())
        return;
    AS_GlobalCellIteratorObservable.SetCurrentFrame(f);
    AS_GlobalCellIteratorObservable.SetSelectionToCurrentPos();
    AS_CellIteratorObserverData data;
    data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    data.value = -1;
    AS_GlobalCellIteratorObservable.UpdateAllObserver(this, data);
}

void CFunctionEditor2::OnCheckBoxSyncFrame()
{
    if (m_syncBox)
        m_syncFrame = m_syncBox->isChecked();
    SyncFrame();
}

void CFunctionEditor2::OnViewAreaSelChanged(unsigned int selection)
{
    SyncFrame();
    if (m_pathAxis)
        OnSelChanged1DEditor(selection);
    else
        OnSelChangedFunctionEditor(selection);
}

// Navigation -------------------------------------------------------------

void CFunctionEditor2::OnHScrollBarValueChanged(int value)
{
    double x = 0, y = 0, w = 0, h = 0, tx = 0, ty = 0;
    m_canvas->GetWindowPosition(x, y, w, h);
    m_canvas->GetTranslate(tx, ty);
    m_canvas->SetTranslate(-0.001 * w * value, ty);
}

void CFunctionEditor2::OnVScrollBarValueChanged(int value)
{
    double x = 0, y = 0, w = 0, h = 0, tx = 0, ty = 0;
    m_canvas->GetWindowPosition(x, y, w, h);
    m_canvas->GetTranslate(tx, ty);
    m_canvas->SetTranslate(tx, 0.001 * h * value);
}

void CFunctionEditor2::OnHSliderValueChanged(int value)
{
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
        bar->setRange(-1000, 1000);
        bar->setValue(0);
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
    const auto whole = [](double v) { return std::isfinite(v) ? int(std::clamp(v, -1e9, 1e9)) : 0; };
    SUI_SetQuietly(m_vScroll, h != 0 ? whole(1000 * ty / h) : 0);
    SUI_SetQuietly(m_hScroll, w != 0 ? whole(-1000 * tx / w) : 0);
    SUI_SetQuietly(m_vSlider, whole(1000 * sy));
    SUI_SetQuietly(m_hSlider, whole(1000 * sx));
}

void CFunctionEditor2::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    if (event->modifiers() == Qt::ControlModifier) {
        const int d = delta.y() != 0 ? delta.y() : delta.x();
        if (d != 0) {
            const char* slot = d > 0 ? "1OnCanvasZoomIn()" : "1OnCanvasZoomOut()";
            if (GUT_NullTarget::RespondsToSlot(this, slot))
                GUT_NullTarget::PerformSlot(this, slot);
        }
        event->accept();
        return;
    }
    if (delta.y() != 0)
        m_vScroll->setValue(m_vScroll->value() - delta.y());
    else
        m_hScroll->setValue(m_hScroll->value() - delta.x());
    event->accept();
}

void CFunctionEditor2::keyPressEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat() || m_spec.kind == SP_NO_FUNCTION) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space && !m_spaceHeld) {
        m_spaceHeld = true;
        m_toolBeforeSpace = m_tool;
        OnToolBtnClicked(SUI_FECommon::kGrabber);
    }
    event->ignore();
}

void CFunctionEditor2::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat() && m_swallowAutoRepeat) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space) {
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
        m_tool = tool;
        m_canvas->SetTool(tool);
        break;
    case SUI_FECommon::kGrid:
        m_canvas->SetGrid(!m_canvas->GetGrid());
        break;
    case SUI_FECommon::kFit:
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
    if (m_spec.kind != SP_NO_FUNCTION)
        OnToolBtnClicked(SUI_FECommon::kFit);
}

void CFunctionEditor2::OnResetCanvasCenter()
{
    if (m_spec.kind != SP_NO_FUNCTION)
        m_canvas->ResetCenter();
}

void CFunctionEditor2::OnResetCanvasZoom()
{
    if (m_spec.kind != SP_NO_FUNCTION)
        m_canvas->ResetZoom();
}

void CFunctionEditor2::OnCenterOnMouse()
{
    if (m_spec.kind != SP_NO_FUNCTION)
        m_canvas->CenterOnMouse();
}

void CFunctionEditor2::OnShowHideGrid()
{
    OnToolBtnClicked(SUI_FECommon::kGrid);
}

void CFunctionEditor2::OnCanvasZoomIn()
{
    if (m_spec.kind != SP_NO_FUNCTION)
        m_canvas->Zoom(false, true);
}

void CFunctionEditor2::OnCanvasZoomOut()
{
    if (m_spec.kind != SP_NO_FUNCTION)
        m_canvas->Zoom(true, true);
}

// The window's pieces ----------------------------------------------------

void CFunctionEditor2::ShowTool(enToolsGroup group, bool show)
{
    if (auto* window = dynamic_cast<SUI_FunctionEditorWnd*>(m_parentWindow))
        window->ShowTool(group, show);
}

void CFunctionEditor2::UpdateFrameValue(double frame, double value)
{
    if (auto* window = dynamic_cast<SUI_FunctionEditorWnd*>(m_parentWindow))
        window->UpdateFrameValue(frame, value);
}

void CFunctionEditor2::EnableTool(SUI_FECommon::enFEDTools_t tool, bool enable)
{
    if (m_tools)
        m_tools->EnableButton(tool, enable);
}
