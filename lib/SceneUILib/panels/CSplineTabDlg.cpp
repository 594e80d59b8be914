/*
 * Shows the selected motion-path point of the current peg and edits it. Refresh remembers the
 * level and fills the holders and widgets; an ended edit is compared with its holder and then
 * becomes a point command for position, tension, continuity and bias, or a key command for
 * rotation, pivot and scales. The selected point comes from the global cell iterator and the peg
 * from the remembered level, so an edit needs both. Frames are counted in three ways: from the
 * peg's start in the path, from 0 in the scene and from 1 on screen. With a peg starting at scene
 * frame 10, path frame 5 is scene frame 15 and shows as 16.
 */
#include "CSplineTabDlg.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_PegLevelBase.h"
#include "AddControlPointDlg.h"
#include "C3DFunction.h"
#include "C3DFunctionPoint.h"
#include "CAnimationSetObj.h"
#include "CFunctionBase.h"
#include "DC_AddSplinePointCommand.h"
#include "DC_UpdateSplineCommand.h"
#include "PR_Preferences.h"
#include "RM_IconSet.h"
#include "UI_DialogController.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "signalBlockerHelper.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <cmath>
#include <limits>

namespace {

using PointCmd = DC_UpdateSplinePointCommand;
using KeyCmd = DC_UpdateSplineCommand;

UT_String Text(const char* id)
{
    return UT_LoadString(UT_String(id), "SceneUI_Strings");
}

// Tests for equality, not for the bit, so a selection type that combines this bit with others does
// not count.
bool IsMotionPointSelection()
{
    return AS_GlobalCellIteratorObservable.GetSelectionType() == AS_CellIterator::kSplinePointBit;
}

// The selected motion-path point, when the selection is one.
C3DFunctionPoint* SelectedPoint()
{
    return IsMotionPointSelection() ? AS_GlobalCellIteratorObservable.GetSelectedSplinePoint() : nullptr;
}

// The key of a 1D function exactly at a peg frame, -1 without one.
short KeyAt(const CFunctionBase* function, double frame)
{
    return function ? function->GetKeyPointNumber(frame) : short(-1);
}

// The point before a frame of the path that is no key; the last point for a
// frame after every point (the path's own search finds none there).
short PointBefore(const C3DFunction& path, double frame)
{
    // With points at 0, 10 and 20, frame 25 has no next point and gives the number of the last
    // one, while frame 12 goes on to the path's own search and gives the point at 10. A path
    // without points gives -1.
    if (path.GetNextPoint(frame) < 0)
        return path.GetPointList().empty() ? short(-1) : path.GetPointList().back()->GetPointNumber();
    return path.GetPreviousPoint(frame);
}

} // namespace

CSplineTabDlg::CSplineTabDlg(QWidget* parent, const char* name) : GUT_PropertyPanel(parent, name) {}

// The remembered level was set under the former project, so it is dropped; Refresh sets it again.
void CSplineTabDlg::SetWorkingDoc(GUT_Document* document)
{
    m_project = SUI_Panel::ProjectOf(document);
    m_level.Clear();
}

AS_PegLevelBase* CSplineTabDlg::Peg() const
{
    return m_level.Peg(m_project);
}

// The object names tie the form to the code. The edit fields' names come back through sender()
// into IsDataChanged and StoredValue, so a renamed field must be changed there as well.
void CSplineTabDlg::FinishCreate()
{
    UI_DialogController::LoadToolTips(this);
    SUI_Panel::SetDirectionIcon(this, "NS", "icons/SceneUILib/NS_on.png", QPalette::Button);
    SUI_Panel::SetDirectionIcon(this, "EW", "icons/SceneUILib/EW_on.png", QPalette::Button);
    SUI_Panel::SetDirectionIcon(this, "FB", "icons/SceneUILib/FB_on.png", QPalette::Button);

    const auto edit = [this](const char* name) { return findChild<QLineEdit*>(name); };
    m_frameField = edit("frame");
    m_offsetNSField = edit("offsetNS");
    m_offsetEWField = edit("offsetEW");
    m_offsetFBField = edit("offsetFB");
    m_pivotNSField = edit("pivotNS");
    m_pivotEWField = edit("pivotEW");
    m_scaleNSField = edit("scaleNS");
    m_scaleEWField = edit("scaleEW");
    m_rotationField = edit("rotation");
    m_tensionField = edit("tension");
    m_continuityField = edit("continuity");
    m_biasField = edit("bias");
    // Return and the loss of focus both end an edit; the second finds no change.
    for (QLineEdit* field :
         {m_frameField, m_offsetNSField, m_offsetEWField, m_offsetFBField, m_pivotNSField, m_pivotEWField,
          m_scaleNSField, m_scaleEWField, m_rotationField, m_tensionField, m_continuityField, m_biasField})
        if (field)
            connect(field, &QLineEdit::editingFinished, this, &GUT_BasePanelDlg::OnLineEditLostFocus);

    const unsigned int button = palette().color(QPalette::Button).rgb();
    // Finds a button, connects its click and gives it an icon set made for the palette's button
    // colour. A button that the form lacks comes back as null, which EnableByPlace accepts.
    const auto push = [this, button](const char* name, const char* icon, void (CSplineTabDlg::*slot)()) {
        auto* widget = findChild<QPushButton*>(name);
        if (widget) {
            connect(widget, &QPushButton::clicked, this, slot);
            widget->setIcon(RM_LoadFadeWhiteIconSet(UT_String(icon), button));
        }
        return widget;
    };
    m_addPoint = push("addPoint", "icons/add.png", &CSplineTabDlg::OnAddControlPoint);
    m_removePoint = push("removePoint", "icons/delete.png", &CSplineTabDlg::OnRemoveControlPoint);
    m_nextPoint = push("nextPoint", "icons/next.png", &CSplineTabDlg::OnNextControlPoint);
    m_previousPoint = push("previousPoint", "icons/previous.png", &CSplineTabDlg::OnPreviousControlPoint);

    m_lockInTime = findChild<QCheckBox*>("lockInTime");
    if (m_lockInTime)
        connect(m_lockInTime, &QCheckBox::toggled, this, &CSplineTabDlg::OnLockInTime);
    m_constantKeyFrame = findChild<QCheckBox*>("constantKeyFrame");
    if (m_constantKeyFrame)
        connect(m_constantKeyFrame, &QCheckBox::toggled, this, &CSplineTabDlg::OnConstantKeyFrame);

    // Connects four signals because they tell different things: valueChanged comes with any change
    // of the value, also from keys or code, while pressed, moved and released belong to a drag.
    // Together they let a drag be told from a single step.
    const auto slider = [this](const char* name, void (CSplineTabDlg::*change)(int),
                               void (CSplineTabDlg::*pressed)(), void (CSplineTabDlg::*moved)(int),
                               void (CSplineTabDlg::*released)()) {
        auto* widget = findChild<QSlider*>(name);
        if (widget) {
            connect(widget, &QSlider::valueChanged, this, change);
            connect(widget, &QSlider::sliderPressed, this, pressed);
            connect(widget, &QSlider::sliderMoved, this, moved);
            connect(widget, &QSlider::sliderReleased, this, released);
        }
        return widget;
    };
    m_tensionSlider =
        slider("tensionSlider", &CSplineTabDlg::OnTensionSliderChange, &CSplineTabDlg::OnTensionSliderPressed,
               &CSplineTabDlg::OnTensionSliderMoved, &CSplineTabDlg::OnTensionSliderReleased);
    m_continuitySlider =
        slider("continuitySlider", &CSplineTabDlg::OnContinuitySliderChange,
               &CSplineTabDlg::OnContinuitySliderPressed, &CSplineTabDlg::OnContinuitySliderMoved,
               &CSplineTabDlg::OnContinuitySliderReleased);
    m_biasSlider =
        slider("biasSlider", &CSplineTabDlg::OnBiasSliderChange, &CSplineTabDlg::OnBiasSliderPressed,
               &CSplineTabDlg::OnBiasSliderMoved, &CSplineTabDlg::OnBiasSliderReleased);

    // Gives the coordinates a field unit of their own axis and a zero to compare with before the
    // first Refresh. UpdateFieldUnits, called further down, then applies the units to be shown.
    const std::pair<GUT_Coordinate*, UT_Coordinate::Units> coordinates[] = {
        {&m_offsetEW, UT_Coordinate::eFieldEastWest},
        {&m_offsetFB, UT_Coordinate::eFieldFrontBack},
        {&m_offsetNS, UT_Coordinate::eFieldNorthSouth},
        {&m_pivotNS, UT_Coordinate::eFieldNorthSouth},
        {&m_pivotEW, UT_Coordinate::eFieldEastWest}};
    for (const auto& [coordinate, unit] : coordinates) {
        coordinate->SetUnit(unit);
        coordinate->InputValue(UT_String("0.00"));
    }
    m_rotation.SetUnit(UT_Angle::eDegrees);
    m_rotation.InputValue(UT_String("0.00"));
    for (GUT_Number* number : {&m_scaleEW, &m_scaleNS, &m_tension, &m_continuity, &m_bias}) {
        number->SetUnit(UT_Number::eDecimal);
        number->InputValue(UT_String("0.00"));
    }
    UpdateFieldUnits();
    UI_DialogController::CorrectCustomFont(this);

    // The three curve parameters share one minimum width, measured in the tension field's font:
    // room for a sign, one digit, two decimals and a small margin.
    if (m_tensionField) {
        const int width =
            QFontMetrics(m_tensionField->font()).horizontalAdvance(QStringLiteral("-0.00  ")) + 4;
        for (QLineEdit* field : {m_tensionField, m_continuityField, m_biasField})
            if (field)
                field->setMinimumWidth(width);
    }
}

// Passes the axis with each coordinate, as the unit to show depends on it. This concerns the
// display: StoredValue and the commands ask for world units and degrees by name, so the units
// chosen here do not reach the peg. Refresh calls it before filling the fields.
void CSplineTabDlg::UpdateFieldUnits()
{
    SUI_Panel::ApplyCoordinateUnit(m_offsetEW, int(UT_Coordinate::eFieldEastWest));
    SUI_Panel::ApplyCoordinateUnit(m_pivotEW, int(UT_Coordinate::eFieldEastWest));
    SUI_Panel::ApplyCoordinateUnit(m_offsetNS, int(UT_Coordinate::eFieldNorthSouth));
    SUI_Panel::ApplyCoordinateUnit(m_pivotNS, int(UT_Coordinate::eFieldNorthSouth));
    SUI_Panel::ApplyCoordinateUnit(m_offsetFB, int(UT_Coordinate::eFieldFrontBack));
    m_rotation.ShowUnit(true);
    m_rotation.SetUnit(PR_Preferences::GetInstance().m_angleUnit == 0 ? UT_Angle::eDegrees
                                                                      : UT_Angle::eRadians);
}

// With true the widgets are read into the holders, with false the holders are written to the
// widgets. Either way all fields are handled, not just the one being edited. An old value must
// therefore be taken before a read, and text typed but not yet read is lost on a write.
void CSplineTabDlg::UpdateData(bool read)
{
    const std::pair<QLineEdit*, GUT_NumericalData*> fields[] = {
        {m_offsetNSField, &m_offsetNS},     {m_offsetEWField, &m_offsetEW}, {m_offsetFBField, &m_offsetFB},
        {m_pivotNSField, &m_pivotNS},       {m_pivotEWField, &m_pivotEW},   {m_scaleNSField, &m_scaleNS},
        {m_scaleEWField, &m_scaleEW},       {m_rotationField, &m_rotation}, {m_tensionField, &m_tension},
        {m_continuityField, &m_continuity}, {m_biasField, &m_bias}};
    for (const auto& [field, value] : fields) {
        if (read)
            SUI_Panel::Read(field, *value);
        else
            SUI_Panel::Write(field, *value);
    }
    // The frame has no number holder; its text is kept as typed and turned into a number by
    // GetFrame.
    if (!m_frameField)
        return;
    if (read) {
        m_frameText = UT_String(m_frameField->text());
    } else {
        const signalBlockerHelper<QLineEdit> blocker(m_frameField);
        m_frameField->setText(m_frameText.ToQString());
    }
}

// The holder of a numeric field in stored units; NaN for other names.
double CSplineTabDlg::StoredValue(const QString& name) const
{
    // Coordinates are compared in world units and the rotation in degrees, whatever units the
    // fields show.
    if (name == "offsetNS")
        return m_offsetNS.GetValue(UT_Coordinate::eWorld);
    if (name == "offsetEW")
        return m_offsetEW.GetValue(UT_Coordinate::eWorld);
    if (name == "offsetFB")
        return m_offsetFB.GetValue(UT_Coordinate::eWorld);
    if (name == "pivotNS")
        return m_pivotNS.GetValue(UT_Coordinate::eWorld);
    if (name == "pivotEW")
        return m_pivotEW.GetValue(UT_Coordinate::eWorld);
    if (name == "rotation")
        return m_rotation.GetValue(UT_Angle::eDegrees);
    if (name == "scaleNS")
        return m_scaleNS.GetValue();
    if (name == "scaleEW")
        return m_scaleEW.GetValue();
    if (name == "tension")
        return m_tension.GetValue();
    if (name == "continuity")
        return m_continuity.GetValue();
    if (name == "bias")
        return m_bias.GetValue();
    return std::numeric_limits<double>::quiet_NaN();
}

// Takes the old value, reads the widgets and compares, in that order. Afterwards the holders
// contain what was typed, and OnEditLostFocus relies on this when it builds its command. The frame
// is compared as text, the other fields as numbers.
bool CSplineTabDlg::IsDataChanged(const char* fieldName)
{
    const QString name = QString::fromLatin1(fieldName);
    if (name == "frame") {
        const UT_String before = m_frameText;
        UpdateData(true);
        return !(before == m_frameText);
    }
    const double before = StoredValue(name);
    if (std::isnan(before))
        return false;
    UpdateData(true);
    return SUI_Panel::Differs(before, StoredValue(name));
}

// Defines a getter and setter pair for one holder. The getter reads the widgets first, so it
// returns what is typed now; the setter writes the holders to all fields, not just its own. The
// optional arguments name the unit: for OffsetNS the call becomes SetValue(value,
// UT_Coordinate::eWorld), for ScaleNS plain SetValue(value), since __VA_OPT__ adds the comma only
// when a unit is given.
#define SUI_VALUE_ACCESS(Name, holder, ...)                                                                  \
    double CSplineTabDlg::Get##Name()                                                                        \
    {                                                                                                        \
        UpdateData(true);                                                                                    \
        return holder.GetValue(__VA_ARGS__);                                                                 \
    }                                                                                                        \
    void CSplineTabDlg::Set##Name(double value)                                                              \
    {                                                                                                        \
        holder.SetValue(value __VA_OPT__(, ) __VA_ARGS__);                                                   \
        UpdateData(false);                                                                                   \
    }

// Callers of these pairs pass and get world units for the offsets and the pivot, degrees for the
// rotation and plain factors for the scales.
SUI_VALUE_ACCESS(OffsetNS, m_offsetNS, UT_Coordinate::eWorld)
SUI_VALUE_ACCESS(OffsetEW, m_offsetEW, UT_Coordinate::eWorld)
SUI_VALUE_ACCESS(OffsetFB, m_offsetFB, UT_Coordinate::eWorld)
SUI_VALUE_ACCESS(PivPntNS, m_pivotNS, UT_Coordinate::eWorld)
SUI_VALUE_ACCESS(PivPntEW, m_pivotEW, UT_Coordinate::eWorld)
SUI_VALUE_ACCESS(ScaleNS, m_scaleNS)
SUI_VALUE_ACCESS(ScaleEW, m_scaleEW)
SUI_VALUE_ACCESS(RotationAngle, m_rotation, UT_Angle::eDegrees)

#undef SUI_VALUE_ACCESS

double CSplineTabDlg::GetFrame()
{
    // The result is the number as shown, counted from 1; OnEditLostFocus takes off 1 to get the
    // scene frame.
    UpdateData(true);
    return UT_W2Float(m_frameText);
}

UT_String CSplineTabDlg::GetFrameStr()
{
    UpdateData(true);
    return m_frameText;
}

// Expects the number to show, counted from 1. Whole frames appear without decimals, others with
// two: 12 gives "12" and 12.5 gives "12.50".
void CSplineTabDlg::SetFrame(double frame)
{
    m_frameText = UT_String(frame == std::floor(frame) ? QString::asprintf("%.0f", frame)
                                                       : QString::asprintf("%.2f", frame));
    UpdateData(false);
}

void CSplineTabDlg::SetName(const UT_String& name)
{
    if (auto* label = findChild<QLabel*>("name"))
        label->setText(name.ToQString());
}

// The signal must stay blocked: OnLockInTime would run a command and call Refresh, which comes
// back here.
void CSplineTabDlg::SetLockInTime(bool locked)
{
    if (!m_lockInTime)
        return;
    const signalBlockerHelper<QCheckBox> blocker(m_lockInTime);
    m_lockInTime->setChecked(locked);
}

// Blocked for the same reason as the lock box: OnConstantKeyFrame runs a command and refreshes the
// panel.
void CSplineTabDlg::SetConstantKeyframe(bool constant)
{
    if (!m_constantKeyFrame)
        return;
    const signalBlockerHelper<QCheckBox> blocker(m_constantKeyFrame);
    m_constantKeyFrame->setChecked(constant);
}

void CSplineTabDlg::Refresh()
{
    AS_PegLevelBase* peg = AS_GlobalCellIteratorObservable.GetCurrentPegLevelBasePtr();
    if (!peg)
        return;
    // The level is remembered before the selection is tested, so it follows the current peg even
    // when no motion point is selected and the rest of the panel stays as it is.
    m_level.Set(m_project, AS_GlobalCellIteratorObservable.GetCurrentLevelPtr());
    if (!IsMotionPointSelection())
        return;
    UpdateFieldUnits();
    const C3DFunctionPoint* point = SelectedPoint();
    if (!point)
        return;
    const bool locked = point->GetLockedInTime();
    for (QLineEdit* field : {m_frameField, m_offsetNSField, m_offsetEWField, m_offsetFBField})
        if (field)
            field->setEnabled(true);
    // Rotation, pivot and scales are written as keys at a frame and not into the point, so their
    // fields open only when the point is locked in time.
    for (QLineEdit* field : {m_rotationField, m_pivotNSField, m_pivotEWField, m_scaleNSField})
        if (field)
            field->setEnabled(locked);
    // With proportional scaling the north-south field sets both scales, so this one stays closed.
    if (m_scaleEWField)
        m_scaleEWField->setEnabled(locked && !peg->GetProportionalScaling());

    // The point's frame counts from the peg's start. The sum is the scene frame, which the value
    // lookups below take; the field shows one more.
    const double frame = peg->GetStartFrame() + point->GetFrame();
    SetFrame(frame + 1.0);
    if (const AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr())
        SetName(level->GetDecoratedLevelName());
    // The fields show totals. The rotation adds the static and the animated part, so 30 and 15
    // show as 45; the offsets add the peg's offset to the path's coordinate; the scales multiply,
    // so a static 2 and an animated 1.5 show as 3. OnEditLostFocus undoes these sums and products
    // before it stores anything, so the two places must be changed together.
    SetRotationAngle(peg->GetPegStaticRotation() + peg->GetPegRotationAngleValueAt(frame));
    SetOffsetEW(point->GetX() + peg->GetOffsetEW());
    SetOffsetNS(point->GetY() + peg->GetOffsetNS());
    SetOffsetFB(point->GetZ() + peg->GetOffsetFB());
    // X of the pivot is its east-west part and Y its north-south part, as with the offsets above.
    const C3DPoint pivot = peg->GetPegPivotPointValueAt(frame, false);
    SetPivPntNS(pivot.GetY());
    SetPivPntEW(pivot.GetX());
    SetScaleEW(peg->GetPegStaticScaleEW() * peg->GetPegScaleEWValueAt(frame));
    SetScaleNS(peg->GetPegStaticScaleNS() * peg->GetPegScaleNSValueAt(frame));
    SetLockInTime(locked);
    SetConstantKeyframe(point->GetConstantInterval());
    if (const CCatmullPoint* tcb = SelectedCatmullPoint()) {
        SetBias(ValueOf(*tcb, PointCmd::eSplinePointBias));
        SetContinuity(ValueOf(*tcb, PointCmd::eSplinePointContinuity));
        SetTension(ValueOf(*tcb, PointCmd::eSplinePointTension));
        // While a slider is held or a value change is being handled, the committed values are left
        // alone. A Refresh in the middle of a drag then keeps the values from before it, instead
        // of replacing them by the ones passing by.
        if (!m_sliderPressed && !m_inValueChange) {
            m_committedTension = m_currentTension;
            m_committedContinuity = m_currentContinuity;
            m_committedBias = m_currentBias;
        }
    }
    EnableByPlace(*peg, *point);
}

// Sets what can be used by the point's place on the path. Path frames count from 0, so with a
// duration of 60 the last one is 59. The first and last points cannot be removed or change their
// lock or curve parameters here, and there is no step beyond them.
void CSplineTabDlg::EnableByPlace(const AS_PegLevelBase& peg, const C3DFunctionPoint& point)
{
    const bool first = point.GetFrame() == 0.0;
    const bool last = point.GetFrame() == double(peg.GetPegDuration() - 1);
    const auto enable = [](QWidget* widget, bool on) {
        if (widget)
            widget->setEnabled(on);
    };
    const bool end = first || last;
    enable(m_previousPoint, !first);
    enable(m_nextPoint, !last);
    enable(m_removePoint, !end);
    enable(m_lockInTime, !end);
    // Reads the check box and not the point, so Refresh has to set the lock box before it calls
    // this.
    enable(m_constantKeyFrame, end || (m_lockInTime && m_lockInTime->isChecked()));
    for (QWidget* widget : std::initializer_list<QWidget*>{m_tensionSlider, m_continuitySlider, m_biasSlider,
                                                           m_tensionField, m_continuityField, m_biasField})
        enable(widget, !end);
    enable(m_addPoint, true);
}

// Addresses the peg by its level id and the point by data.pointIndex, so the caller has to fill in
// the index as well as the value that belongs to the kind.
void CSplineTabDlg::RunPointCommand(PointKind kind,
                                    const DC_UpdateSplinePointCommand::splinePointData_t& data,
                                    bool allPoints)
{
    PointCmd command(m_project, m_level.GetLevelId(), kind, allPoints, data,
                     SUI_Panel::CurrentScene(m_project));
    SUI_Panel::Run(m_project, command, command.GetLabel());
}

// Commits the field that ended its edit, found through sender(); a call made outside a signal does
// nothing. Once IsDataChanged has read the widgets, the holders have the typed values, and the
// branches below turn these back into what the path or the key functions store.
void CSplineTabDlg::OnEditLostFocus()
{
    auto* field = qobject_cast<QLineEdit*>(sender());
    AS_PegLevelBase* peg = Peg();
    if (!field || !peg)
        return;
    const QByteArray name = field->objectName().toLatin1();
    if (!IsDataChanged(name.constData())) {
        UpdateData(false);
        return;
    }
    const C3DFunctionPoint* point = SelectedPoint();
    if (!point)
        return;
    const int start = peg->GetStartFrame();
    // The cast drops a fraction, but the key branches that use this frame belong to fields opened
    // for locked points, and OnLockInTime puts those on whole frames.
    const int frame = int(start + point->GetFrame());
    const short number = point->GetPointNumber();

    // A typed frame does not move the point: it selects the point nearest to that frame.
    if (field == m_frameField) {
        SetNewFrame(GetFrame() - 1.0);
        return;
    }
    if (field == m_offsetNSField || field == m_offsetEWField || field == m_offsetFBField) {
        // The command takes a whole position, so the two coordinates not edited are sent too, from
        // their holders. The peg's offsets are taken off again: a shown 3.0 with an offset of 1.0
        // is stored as 2.0.
        PointCmd::splinePointData_t data;
        data.pointIndex = number;
        data.position = C3DPoint(float(m_offsetEW.GetValue(UT_Coordinate::eWorld) - peg->GetOffsetEW()),
                                 float(m_offsetNS.GetValue(UT_Coordinate::eWorld) - peg->GetOffsetNS()),
                                 float(m_offsetFB.GetValue(UT_Coordinate::eWorld) - peg->GetOffsetFB()));
        RunPointCommand(PointCmd::eSplinePointPosition, data, false);
        return;
    }
    if (field == m_tensionField || field == m_continuityField || field == m_biasField) {
        CommitTypedParameter(field == m_tensionField      ? PointCmd::eSplinePointTension
                             : field == m_continuityField ? PointCmd::eSplinePointContinuity
                                                          : PointCmd::eSplinePointBias);
        return;
    }

    KeyCmd::unSplineData_t data;
    KeyCmd::enSplineDataType kind;
    data.frame = frame;
    // Keys are looked up by the frame within the peg, while the command gets the scene frame in
    // data.frame. Mixing up the two goes unnoticed on a peg that starts at 0.
    const double atPeg = frame - start;
    // A static scale of 0 would make any typed scale infinite: the typed
    // value then goes to the key as it is.
    const auto unscaled = [](double value, double staticScale) {
        return staticScale == 0.0 ? value : value / staticScale;
    };
    if (field == m_rotationField) {
        kind = KeyCmd::eSplineRotation;
        // An index of -1 says that the function has no key at this frame. The value is the
        // animated part alone: with a static rotation of 30, a typed 50 is stored as 20.
        data.index = KeyAt(peg->GetPegRotationAngle(), atPeg);
        data.value = m_rotation.GetValue(UT_Angle::eDegrees) - peg->GetPegStaticRotation();
    } else if (field == m_pivotNSField || field == m_pivotEWField) {
        kind = KeyCmd::eSplinePivot;
        data.index = peg->GetPegPivotPoint() ? peg->GetPegPivotPoint()->GetKeyPointNumber(atPeg) : short(-1);
        // The panel has no field for the pivot's depth, so the present Z is sent along to keep it.
        // No static part is taken off here, as Refresh shows the pivot without one.
        data.point = C3DPoint(float(m_pivotEW.GetValue(UT_Coordinate::eWorld)),
                              float(m_pivotNS.GetValue(UT_Coordinate::eWorld)),
                              peg->GetPegPivotPointValueAt(frame, false).GetZ());
    } else if (field == m_scaleNSField) {
        data.indexNS = KeyAt(peg->GetPegScaleNS(), atPeg);
        // Divides out the static scale that Refresh multiplied in: a typed 3 with a static scale
        // of 2 is stored as 1.5. With proportional scaling the same index and value go to both
        // axes, under the kind that sets the two at once.
        data.valueNS = unscaled(m_scaleNS.GetValue(), peg->GetPegStaticScaleNS());
        kind = KeyCmd::eSplineScaleNS;
        if (peg->GetProportionalScaling()) {
            data.indexEW = data.indexNS;
            data.valueEW = data.valueNS;
            kind = KeyCmd::eSplineScale;
        }
    } else if (field == m_scaleEWField) {
        data.indexEW = KeyAt(peg->GetPegScaleEW(), atPeg);
        data.valueEW = unscaled(m_scaleEW.GetValue(), peg->GetPegStaticScaleEW());
        kind = KeyCmd::eSplineScaleEW;
        if (peg->GetProportionalScaling()) {
            data.indexNS = data.indexEW;
            data.valueNS = data.valueEW;
            kind = KeyCmd::eSplineScale;
        }
    } else {
        return;
    }
    KeyCmd command(m_project, m_level.GetLevelId(), kind, data, SUI_Panel::CurrentScene(m_project));
    SUI_Panel::Run(m_project, command, command.GetLabel());
}

// Selects the point first and notifies the observers afterwards, so that they find the new
// selection when they look. If the remembered level no longer leads to a peg, nothing is selected
// and nobody is notified.
void CSplineTabDlg::SelectPoint(short number)
{
    AS_DopeSheetLevelObj* level = nullptr;
    if (!m_level.Peg(m_project, &level))
        return;
    AS_GlobalCellIteratorObservable.SelectSplinePoint(level, number);
    AS_CellIteratorObserverData data;
    data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    data.value = -1;
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, data);
}

// Selects the point at a scene frame or, when there is none, the nearer neighbour. With points at
// scene frames 10 and 20, frame 13 is 3 away from one and 7 from the other and selects the first.
// At 15 the distances are equal, the strict comparison fails and the later point is taken.
void CSplineTabDlg::SetNewFrame(double frame)
{
    AS_PegLevelBase* peg = Peg();
    const C3DFunction* path = peg ? peg->GetPegMotionPath() : nullptr;
    if (!path)
        return;
    const int start = peg->GetStartFrame();
    // A frame outside the peg is moved to its first or last frame, so it leads to a point near
    // that end.
    const double f = std::clamp(frame, double(start), double(start + peg->GetPegDuration() - 1));
    const double r = f - start;
    short chosen = -1;
    if (path->IsKeyPoint(r)) {
        chosen = path->GetKeyPointNumber(r);
    } else {
        const short previous = PointBefore(*path, r);
        const short next = path->GetNextPoint(r);
        // A missing neighbour gets a frame far outside, so the one that exists comes out nearer.
        // If both are missing, the choice stays -1 and the selection does not change.
        const auto absolute = [&](short number, double missing) {
            const C3DFunctionPoint* p = number >= 0 ? path->GetFunctionPoint(number) : nullptr;
            return p ? start + p->GetFrame() : missing;
        };
        const double before = absolute(previous, -99999.0);
        const double after = absolute(next, 99999.0);
        chosen = after - f > f - before ? previous : next;
    }
    if (chosen >= 0)
        SelectPoint(chosen);
}

// Starts the program's own action instead of building a command here, and the two step buttons
// below do likewise. What happens to the selection is thus decided in one place for the panel and
// other users of the action.
void CSplineTabDlg::OnRemoveControlPoint()
{
    if (SelectedPoint())
        SUI_Panel::ActivateAction("deleteSplinePoint");
}

void CSplineTabDlg::OnNextControlPoint()
{
    if (SelectedPoint())
        SUI_Panel::ActivateAction("navNextSplinePoint");
}

void CSplineTabDlg::OnPreviousControlPoint()
{
    if (SelectedPoint())
        SUI_Panel::ActivateAction("navPrevSplinePoint");
}

// Takes a scene frame. The index must be read after the command has run; OnAddControlPoint takes a
// negative one to mean that no point was added.
short CSplineTabDlg::AddControlPoint(const C3DPoint& position, double frame, bool key)
{
    const PR_Preferences& preferences = PR_Preferences::GetInstance();
    DC_AddSplinePointCommand command(m_project, m_level.GetLevelId(), position, frame, key,
                                     SUI_Panel::CurrentScene(m_project), preferences.m_createConstantKeyFrame,
                                     preferences.m_useLinearSpline, false);
    SUI_Panel::Run(m_project, command, command.GetLabel());
    return command.GetIndex();
}

// Asks for a frame and a kind of point, and asks again until a point is added, the dialog ends
// with something other than 1, or the peg or its path is gone. The dialog object lives through all
// rounds.
void CSplineTabDlg::OnAddControlPoint()
{
    AS_PegLevelBase* peg = Peg();
    if (!SelectedPoint() || !peg || !peg->GetPegMotionPath())
        return;
    AddControlPointDlg dialog(this, peg->GetStartFrame() + 1);
    while (dialog.Exec() == 1) {
        // The dialog's answers may be read after commands that change the peg.
        peg = Peg();
        const C3DFunction* path = peg ? peg->GetPegMotionPath() : nullptr;
        if (!path)
            return;
        const int start = peg->GetStartFrame();
        const double f = dialog.GetFrame() - 1.0;
        // Unlike SetNewFrame, this refuses a frame outside the peg instead of moving it. A peg
        // starting at 10 with a duration of 60 accepts scene frames 10 to 69, shown as 11 to 70.
        if (f < start || f > start + peg->GetPegDuration() - 1) {
            UT_WarningMessage(Text("IDS_SUI_VALID_FRAME_NUMBER"));
            continue;
        }
        const double r = f - start;
        const char* refusal = nullptr;
        short added = -1;
        // Type 1 asks for a key on a whole frame. The test for an existing point uses the frame
        // rounded down and comes first: for scene frame 12.5 on a peg starting at 0, a point at 12
        // gives the message that one exists, and without it the user is told to enter a whole
        // number.
        if (dialog.GetType() == 1) {
            if (path->IsKeyPoint(std::floor(r)))
                refusal = "IDS_SUI_KEY_FRAME_ALREADY_EXIST";
            else if (f != std::floor(f))
                refusal = "IDS_SUI_FRAME_NUMBER_INTEGER";
            else
                added = AddControlPoint(peg->GetPegMotionPathValueAt(std::floor(f)), f, true);
        } else if (dialog.GetType() == 0) {
            // Type 0 may lie between frames, so the exact frame is tested. The position is read
            // from the present path at that frame, so the new point starts out on the curve.
            if (path->IsKeyPoint(r))
                refusal = "IDS_SUI_KEY_FRAME_ALREADY_EXIST";
            else
                added = AddControlPoint(peg->GetPegMotionPathValueAt(f), f, false);
        }
        if (added >= 0) {
            SelectPoint(added);
            Refresh();
            return;
        }
        if (refusal)
            UT_WarningMessage(Text(refusal));
        // After a refusal or a command that gave no point, the selection goes to the first point
        // and the dialog opens again. A frame outside the peg skips this and leaves the selection
        // as it was.
        SelectPoint(0);
        Refresh();
    }
}

// The frame is a scene frame and travels with the lock, so locking can also move the point to a
// whole frame; unlocking passes the frame where it already is.
void CSplineTabDlg::LockInTime(short pointNumber, double frame, bool locked)
{
    PointCmd::splinePointData_t data;
    data.pointIndex = pointNumber;
    data.frame = frame;
    data.lock = locked;
    RunPointCommand(PointCmd::eSplinePointLockInTime, data, false);
}

// A point can be locked on a whole frame, so locking looks for the nearest free one and unlocking
// leaves the point in place.
void CSplineTabDlg::OnLockInTime(bool on)
{
    const C3DFunctionPoint* point = SelectedPoint();
    AS_PegLevelBase* peg = Peg();
    if (!point || !peg || !peg->GetPegMotionPath())
        return;
    const int start = peg->GetStartFrame();
    const double at = start + point->GetFrame();
    const short number = point->GetPointNumber();
    if (!on) {
        LockInTime(number, at, false);
    } else {
        // The candidates are the whole frames on both sides, the nearer one first. 12.3 gives 12
        // and then 13; 12.5 rounds up and gives 13 and then 12. A point already at 12 gives 12,
        // which it occupies itself, so it stays.
        const double nearest = std::floor(at + 0.5);
        const double other = nearest == std::floor(at) + 1.0 ? std::floor(at) : std::floor(at) + 1.0;
        const C3DFunction& path = *peg->GetPegMotionPath();
        // A whole frame is free when no other point lies there: a point
        // already on a whole frame stays on it.
        const auto free = [&](double frame) {
            const short there = path.GetKeyPointNumber(frame - start);
            return there < 0 || there == number;
        };
        // No frame further away is tried. If other points hold both candidates, there is a beep
        // and no command.
        if (free(nearest))
            LockInTime(number, nearest, true);
        else if (free(other))
            LockInTime(number, other, true);
        else
            SUI_Panel::Beep();
    }
    // Needed after a refusal too: the click has already checked the box, and Refresh sets it back
    // from the point. After a change it opens or closes the fields that depend on the lock.
    Refresh();
}

void CSplineTabDlg::OnConstantKeyFrame(bool on)
{
    const C3DFunctionPoint* point = SelectedPoint();
    if (!point)
        return;
    // The flag belongs to the selected point. Refresh then reads it back, so the box shows what
    // the point has after the command, not what was clicked.
    PointCmd::splinePointData_t data;
    data.pointIndex = point->GetPointNumber();
    data.constantInterval = on;
    RunPointCommand(PointCmd::eSplinePointConstantInterval, data, false);
    Refresh();
}
