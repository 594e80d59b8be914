/*
 * Edits the static placement of a drawing element through a table that ties each field name to its
 * line edit and its value holder. Refresh takes the current element, fills the holders in world
 * units, degrees or plain scales, and writes the table out to the form. When an edit ends, the
 * sender's name finds the table entry, the text is read back, and a real change becomes one
 * DC_UpdateElementCommand through RunElement. The check box and the type list run their commands
 * the same way. FinishCreate builds the table that the other methods search, so it has to run
 * before them.
 */
#include "CElementTabDlg.h"

#include "AS_BaseLevelElement.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "CAnimationSetObj.h"
#include "DC_UpdateElementCommand.h"
#include "GUT_Action.h"
#include "PR_Preferences.h"
#include "SP_Utils.h"
#include "UI_Accelerators.h"
#include "UI_DialogController.h"
#include "signalBlockerHelper.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using ElementCmd = DC_UpdateElementCommand;

void SetLabelText(QWidget* panel, const char* name, const QString& text)
{
    if (auto* label = panel->findChild<QLabel*>(name))
        label->setText(text);
}

// The value of a holder in the unit it shows.
double InShownUnit(const GUT_NumericalData* value)
{
    // The table stores base pointers, so the concrete holder type is found at run time. A further
    // holder type needs its own branch here, or its value comes out as NaN.
    if (const auto* coordinate = dynamic_cast<const GUT_Coordinate*>(value))
        return coordinate->GetValue(coordinate->GetUnit());
    if (const auto* angle = dynamic_cast<const GUT_Angle*>(value))
        return angle->GetValue(angle->GetUnit());
    if (const auto* number = dynamic_cast<const GUT_Number*>(value))
        return number->GetValue();
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

CElementTabDlg::CElementTabDlg(QWidget* parent, const char* name) : GUT_PropertyPanel(parent, name) {}

void CElementTabDlg::SetWorkingDoc(GUT_Document* document)
{
    m_project = SUI_Panel::ProjectOf(document);
    m_element.Clear();
}

// Finds the level again from the stored reference at each call. The result is null when the lookup
// fails or when the level found is not an AS_BaseLevelElement, and each edit handler stops in that
// case.
AS_BaseLevelElement* CElementTabDlg::Element() const
{
    AS_DopeSheetLevelObj* level = nullptr;
    if (!m_element.Peg(m_project, &level))
        return nullptr;
    return dynamic_cast<AS_BaseLevelElement*>(level);
}

void CElementTabDlg::FinishCreate()
{
    UI_DialogController::LoadToolTips(this);
    SUI_Panel::SetDirectionIcon(this, "NS", "icons/SceneUILib/NS_on.png", QPalette::Button);
    SUI_Panel::SetDirectionIcon(this, "EW", "icons/SceneUILib/EW_on.png", QPalette::Button);
    SUI_Panel::SetDirectionIcon(this, "FB", "icons/SceneUILib/FB_on.png", QPalette::Button);

    m_propScale = findChild<QCheckBox*>("propScale");
    // toggled also fires when code changes the box, unlike clicked, which is why Refresh blocks
    // the box's signals while setting it.
    if (m_propScale)
        connect(m_propScale, &QCheckBox::toggled, this, &CElementTabDlg::OnPropScaling);

    // The names must match the object names in the form and the strings tested in OnEditLostFocus.
    // The last column points at members of this panel, so the entries stay valid as long as the
    // panel does.
    m_fields = {{"offsetNS", nullptr, &m_offsetNS},
                {"offsetEW", nullptr, &m_offsetEW},
                {"offsetFB", nullptr, &m_offsetFB},
                {"rotPivotNS", nullptr, &m_rotPivotNS},
                {"rotPivotEW", nullptr, &m_rotPivotEW},
                {"scalePivotNS", nullptr, &m_scalePivotNS},
                {"scalePivotEW", nullptr, &m_scalePivotEW},
                {"scaleNS", nullptr, &m_scaleNS},
                {"scaleEW", nullptr, &m_scaleEW},
                {"rotation", nullptr, &m_rotation},
                {"skew", nullptr, &m_skew}};
    // Return and the loss of focus both end an edit; the second finds no change.
    for (Field& field : m_fields) {
        // Stored through a reference, so the widget lands in the table itself. A field absent from
        // the form stays null and gets no connection.
        field.edit = findChild<QLineEdit*>(field.name);
        if (field.edit)
            connect(field.edit, &QLineEdit::editingFinished, this, &GUT_BasePanelDlg::OnLineEditLostFocus);
    }
    // The lookup result is used without a test, which relies on the table above containing
    // "scaleEW". With proportional scaling on, this field is locked and only the NS scale can be
    // typed.
    if (QLineEdit* scaleEW = FieldNamed("scaleEW")->edit; scaleEW && m_propScale)
        connect(m_propScale, &QCheckBox::toggled, scaleEW, &QWidget::setDisabled);

    m_elementType = findChild<QComboBox*>("elementType");
    // activated reports choices made by the user, including picking the same entry again, and not
    // setCurrentIndex.
    if (m_elementType)
        connect(m_elementType, &QComboBox::activated, this, &CElementTabDlg::OnSelchangeElemType);

    if (auto* velocity = findChild<QToolButton*>("m_btnEditVelocity")) {
        const UI_Accelerators* table = UI_Accelerators::GetApplicationTable();
        // The action belongs to the application's table and is only attached to the button here.
        // Without the table or the action the button still gets its look, but no action.
        if (GUT_Action* action = table ? table->GetAction(QStringLiteral("EditVelocityCurve")) : nullptr)
            action->addTo(velocity);
        velocity->setAutoRaise(true);
        const int side = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
        velocity->setIconSize(QSize(side, side));
        velocity->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }

    for (GUT_Coordinate* value : {&m_offsetEW, &m_rotPivotEW, &m_scalePivotEW})
        value->SetUnit(UT_Coordinate::eFieldEastWest);
    for (GUT_Coordinate* value : {&m_offsetNS, &m_rotPivotNS, &m_scalePivotNS})
        value->SetUnit(UT_Coordinate::eFieldNorthSouth);
    m_offsetFB.SetUnit(UT_Coordinate::eFieldFrontBack);
    for (GUT_Number* scale : {&m_scaleEW, &m_scaleNS})
        scale->SetUnit(UT_Number::eDecimal);
    for (GUT_Angle* angle : {&m_rotation, &m_skew}) {
        angle->SetUnit(UT_Angle::eDegrees);
        angle->ShowUnit(true);
    }
    // Runs after the units are set, so that each holder takes its starting text in the unit of its
    // own axis or kind.
    for (Field& field : m_fields)
        field.value->InputValue(UT_String("0.00"));
    UI_DialogController::CorrectCustomFont(this);
    UpdateFieldUnits();
}

void CElementTabDlg::UpdateFieldUnits()
{
    const std::pair<GUT_Coordinate*, UT_Coordinate::Units> lengths[] = {
        {&m_offsetEW, UT_Coordinate::eFieldEastWest},     {&m_rotPivotEW, UT_Coordinate::eFieldEastWest},
        {&m_scalePivotEW, UT_Coordinate::eFieldEastWest}, {&m_offsetNS, UT_Coordinate::eFieldNorthSouth},
        {&m_rotPivotNS, UT_Coordinate::eFieldNorthSouth}, {&m_scalePivotNS, UT_Coordinate::eFieldNorthSouth},
        {&m_offsetFB, UT_Coordinate::eFieldFrontBack}};
    for (const auto& [value, unit] : lengths)
        SUI_Panel::ApplyCoordinateUnit(*value, int(unit));
    // Preference 0 shows degrees and any other value radians. This affects display only: Refresh
    // and OnEditLostFocus name degrees explicitly when they exchange angles with the element.
    const UT_Angle::Units angle =
        PR_Preferences::GetInstance().m_angleUnit == 0 ? UT_Angle::eDegrees : UT_Angle::eRadians;
    m_rotation.SetUnit(angle);
    m_skew.SetUnit(angle);
}

// The pointer returned leads into m_fields, so it must not be kept across a rebuild of the table.
// An unknown name gives null.
CElementTabDlg::Field* CElementTabDlg::FieldNamed(const QString& name)
{
    for (Field& field : m_fields)
        if (name == QLatin1String(field.name))
            return &field;
    return nullptr;
}

double CElementTabDlg::Shown(const Field& field) const
{
    return InShownUnit(field.value);
}

void CElementTabDlg::UpdateData(bool fromFields)
{
    // Reading takes in every field, not just the one edited. Writing skips missing widgets and
    // trims the formatted text, so no blanks surround the number.
    for (const Field& field : m_fields) {
        if (fromFields)
            SUI_Panel::Read(field.edit, *field.value);
        else if (field.edit)
            field.edit->setText(field.value->OutputValue().ToQString().trimmed());
    }
}

bool CElementTabDlg::IsDataChanged(const char* fieldName)
{
    const QString name = QString::fromLatin1(fieldName);
    Field* field = FieldNamed(name);
    if (!field)
        return false;
    // Must be taken before UpdateData overwrites the holder. For a rotation held at 10 degrees
    // with 25 typed, before is 10 and after is 25, and the holder keeps 25 for the command.
    const double before = Shown(*field);
    UpdateData(true);
    double after = Shown(*field);
    // Scales are compared as if limited to the allowed range, so typing a scale beyond the bound
    // when the holder is already at the bound counts as no change. Only the compared number is
    // clamped here, not the holder.
    if (field->value == &m_scaleNS || field->value == &m_scaleEW)
        after = std::clamp(after, -SUI_Panel::kScaleBound, SUI_Panel::kScaleBound);
    return SUI_Panel::Differs(before, after);
}

void CElementTabDlg::Refresh()
{
    AS_BaseLevelElement* element = AS_GlobalCellIteratorObservable.GetCurrentBaseLevelElementPtr();
    // With no current element the panel keeps what it shows and the reference it had.
    if (!element)
        return;
    AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    m_element.Set(m_project, level);
    UpdateFieldUnits();
    if (level) {
        SetLabelText(this, "elementName", level->GetDecoratedLevelName().ToQString());
        // Frames count from 0 in the level and from 1 on screen, so a first frame of 0 is shown as
        // 1. The duration is a count and needs no shift.
        SetLabelText(this, "elementStartFrame", QString::number(level->FirstFrame() + 1));
        SetLabelText(this, "elementDuration", QString::number(level->Range()));
    }
    if (m_elementType) {
        const signalBlockerHelper<QComboBox> blocker(m_elementType);
        m_elementType->setCurrentIndex(int(element->GetElementType()));
    }
    const bool proportional = element->GetProportionalScaling();
    if (m_propScale) {
        // Without the blocker, loading an element whose setting differs from the box would call
        // OnPropScaling and run a command nobody asked for.
        const signalBlockerHelper<QCheckBox> blocker(m_propScale);
        m_propScale->setChecked(proportional);
    }

    // All holders are filled before the single UpdateData below. Writing the form between two of
    // these calls would show values of the previous element beside the new ones.
    m_rotation.SetValue(element->GetPegStaticRotation(), UT_Angle::eDegrees);
    m_skew.SetValue(element->GetPegStaticSkewing(), UT_Angle::eDegrees);
    m_offsetNS.SetValue(element->GetOffsetNS(), UT_Coordinate::eWorld);
    m_offsetEW.SetValue(element->GetOffsetEW(), UT_Coordinate::eWorld);
    m_offsetFB.SetValue(element->GetOffsetFB(), UT_Coordinate::eWorld);
    // For both pivots X is the east-west coordinate and Y the north-south one.
    m_rotPivotEW.SetValue(element->GetRotationPivot().GetX(), UT_Coordinate::eWorld);
    m_rotPivotNS.SetValue(element->GetRotationPivot().GetY(), UT_Coordinate::eWorld);
    m_scalePivotEW.SetValue(element->GetScalePivot().GetX(), UT_Coordinate::eWorld);
    m_scalePivotNS.SetValue(element->GetScalePivot().GetY(), UT_Coordinate::eWorld);
    m_scaleNS.SetValue(element->GetPegStaticScaleNS());
    m_scaleEW.SetValue(element->GetPegStaticScaleEW());
    UpdateData(false);

    // A parent peg that takes its pivot from this drawing places it itself.
    bool firstChild = false;
    // firstChild is there because the call requires it; its value is not used. The pivot fields
    // are left out of the list below, so they stay editable under such a parent.
    const bool linked = level && SP_Utils::HasPivotLinkedParent(level, firstChild);
    for (const char* name : {"rotation", "skew", "offsetNS", "offsetEW", "offsetFB", "scaleNS"})
        if (Field* field = FieldNamed(QString::fromLatin1(name)); field && field->edit)
            field->edit->setEnabled(!linked);
    if (m_propScale)
        m_propScale->setEnabled(!linked);
    // Set by hand because the blocked toggled signal did not reach the connection that normally
    // disables this field.
    if (Field* field = FieldNamed(QStringLiteral("scaleEW")); field && field->edit)
        field->edit->setEnabled(!proportional);
}

void CElementTabDlg::RunElement(int kind, const void* record)
{
    // The parameters are untyped because the header does not name the command's types. The record
    // must point to an stElementData_t and live until the call returns; the cast cannot check it.
    const auto& data = *static_cast<const ElementCmd::stElementData_t*>(record);
    ElementCmd command(m_project, m_element.GetLevelId(), ElementCmd::enElementDataType(kind), data,
                       SUI_Panel::CurrentScene(m_project));
    SUI_Panel::Run(m_project, command, command.GetLabel());
}

void CElementTabDlg::OnEditLostFocus()
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    AS_BaseLevelElement* element = Element();
    if (!edit || !element)
        return;
    const QString name = edit->objectName();
    if (!IsDataChanged(name.toLatin1().constData())) {
        // Puts the holder's own formatting back over text that was retyped with the same value.
        UpdateData(false);
        return;
    }
    using W = UT_Coordinate;
    ElementCmd::stElementData_t data;
    // Stays -1 when the name matches no branch, and then no command runs.
    int kind = -1;
    if (name == "rotation") {
        data.value = m_rotation.GetValue(UT_Angle::eDegrees);
        kind = ElementCmd::eElementRotation;
    } else if (name == "skew") {
        data.value = m_skew.GetValue(UT_Angle::eDegrees);
        kind = ElementCmd::eElementSkew;
    } else if (name == "offsetEW" || name == "offsetNS" || name == "offsetFB") {
        // The offset command takes all three axes at once, so the unedited ones come from the
        // element. Typing 5 for NS on an element at (1, 2, 3) sends (1, 5, 3).
        data.point.x = name == "offsetEW" ? m_offsetEW.GetValue(W::eWorld) : element->GetOffsetEW();
        data.point.y = name == "offsetNS" ? m_offsetNS.GetValue(W::eWorld) : element->GetOffsetNS();
        data.point.z = name == "offsetFB" ? m_offsetFB.GetValue(W::eWorld) : element->GetOffsetFB();
        kind = ElementCmd::eElementOffset;
    } else if (name == "rotPivotNS") {
        // Each pivot axis has its own command kind, so one value is enough here, unlike for the
        // offset.
        data.value = m_rotPivotNS.GetValue(W::eWorld);
        kind = ElementCmd::eElementRotationPivotNS;
    } else if (name == "rotPivotEW") {
        data.value = m_rotPivotEW.GetValue(W::eWorld);
        kind = ElementCmd::eElementRotationPivotEW;
    } else if (name == "scalePivotNS") {
        data.value = m_scalePivotNS.GetValue(W::eWorld);
        kind = ElementCmd::eElementScalingPivotNS;
    } else if (name == "scalePivotEW") {
        data.value = m_scalePivotEW.GetValue(W::eWorld);
        kind = ElementCmd::eElementScalingPivotEW;
    } else if (name == "scaleNS") {
        // The typed scale goes through CommittedScale, since the clamp in IsDataChanged never
        // reached the holder.
        data.value = SUI_Panel::CommittedScale(m_scaleNS.GetValue());
        kind = ElementCmd::eElementScaleNS;
    } else if (name == "scaleEW") {
        data.value = SUI_Panel::CommittedScale(m_scaleEW.GetValue());
        kind = ElementCmd::eElementScaleEW;
    }
    if (kind >= 0)
        RunElement(kind, &data);
}

void CElementTabDlg::OnPropScaling(bool on)
{
    AS_BaseLevelElement* element = Element();
    if (!element)
        return;
    ElementCmd::stElementData_t data;
    data.flag = on;
    // Releasing the proportions sends the element's present EW scale with the flag. Turning them
    // on sends the flag alone.
    if (!on)
        data.value = element->GetPegStaticScaleEW();
    RunElement(ElementCmd::eElementKeepProportions, &data);
}

void CElementTabDlg::OnSelchangeElemType(int index)
{
    if (!Element())
        return;
    ElementCmd::stElementData_t data;
    // An index outside 0 to 2, such as the -1 of an empty selection, falls back to type 0.
    data.elementType = index >= 0 && index <= 2 ? index : 0;
    RunElement(ElementCmd::eElementType, &data);
}
