/*
 * Shows the static values and flags of the current peg and turns an edit of them into a peg
 * command. Refresh copies the peg into number holders and writes those to the line edits; an ended
 * edit goes the other way, is compared with the value the holder had before, and reaches the peg
 * through RunPeg. The peg is remembered as a level reference and looked up again when needed, so
 * an edit has a target only after Refresh has set that reference. Check boxes are set from the peg
 * with their signals blocked, so showing a state does not run a command.
 */
#include "CPegTabDlg.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_PegLevelBase.h"
#include "CAnimationSetObj.h"
#include "CCatmullCurve.h"
#include "DC_UpdatePegCommand.h"
#include "GUT_Action.h"
#include "PR_Preferences.h"
#include "UI_Accelerators.h"
#include "UI_DialogController.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "signalBlockerHelper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using PegCmd = DC_UpdatePegCommand;

void SetLabel(QWidget* panel, const char* name, const QString& text)
{
    if (auto* label = panel->findChild<QLabel*>(name))
        label->setText(text);
}

// Blocks the button's signals while it is set. Without that, Refresh would emit toggled for a flag
// that differs from the box, and the connected slot would run a command for a change nobody made.
void SetChecked(QAbstractButton* button, bool checked)
{
    if (!button)
        return;
    const signalBlockerHelper<QAbstractButton> blocker(button);
    button->setChecked(checked);
}

} // namespace

CPegTabDlg::CPegTabDlg(QWidget* parent, const char* name) : GUT_PropertyPanel(parent, name) {}

// The level reference was taken in the former project, so it is dropped with it; the next Refresh
// with a current peg sets it again.
void CPegTabDlg::SetWorkingDoc(GUT_Document* document)
{
    m_project = SUI_Panel::ProjectOf(document);
    m_peg.Clear();
}

AS_PegLevelBase* CPegTabDlg::Peg() const
{
    return m_peg.Peg(m_project);
}

// The object names are needed twice: here to find the widgets, and in StoredValue, which gets them
// back from the sending field. Renaming a line edit in the form means changing both places.
void CPegTabDlg::FinishCreate()
{
    UI_DialogController::LoadToolTips(this);
    SUI_Panel::SetDirectionIcon(this, "NS", "icons/SceneUILib/NS_on.png", QPalette::Button);
    SUI_Panel::SetDirectionIcon(this, "EW", "icons/SceneUILib/EW_on.png", QPalette::Button);

    m_scaleNSField = findChild<QLineEdit*>("scaleNS");
    m_scaleEWField = findChild<QLineEdit*>("scaleEW");
    m_rotationField = findChild<QLineEdit*>("rotation");
    m_skewField = findChild<QLineEdit*>("skewing");
    // Return and the loss of focus both end an edit; the second finds no change.
    for (QLineEdit* field : {m_scaleNSField, m_scaleEWField, m_rotationField, m_skewField})
        if (field)
            connect(field, &QLineEdit::editingFinished, this, &GUT_BasePanelDlg::OnLineEditLostFocus);

    m_propScale = findChild<QCheckBox*>("propScale");
    if (m_propScale)
        connect(m_propScale, &QCheckBox::toggled, this, &CPegTabDlg::OnPropScaling);
    auto* pivotBox = findChild<QWidget*>("pivotApplyToScaling");
    // The ids carry the meaning: 1 says that the pivot applies to scaling, 0 that it does not.
    // Refresh picks the button by the same ids.
    m_pivotType = new QButtonGroup(pivotBox ? pivotBox : this);
    if (auto* first = findChild<QRadioButton*>("radioButton1"))
        m_pivotType->addButton(first, 0);
    if (auto* second = findChild<QRadioButton*>("radioButton2"))
        m_pivotType->addButton(second, 1);
    connect(m_pivotType, &QButtonGroup::idClicked, this, &CPegTabDlg::OnTogglePivotAppliesToScaling);
    m_constantZ = findChild<QCheckBox*>("constantZ");
    if (m_constantZ)
        connect(m_constantZ, &QCheckBox::toggled, this, &CPegTabDlg::OnConstantZ);
    m_orientRotation = findChild<QCheckBox*>("orientRotation");
    if (m_orientRotation)
        connect(m_orientRotation, &QCheckBox::toggled, this, &CPegTabDlg::OnRotationOrientedToPath);

    m_editVelocity = findChild<QToolButton*>("m_btnEditVelocity");
    if (m_editVelocity) {
        const UI_Accelerators* table = UI_Accelerators::GetApplicationTable();
        if (GUT_Action* action = table ? table->GetAction(QStringLiteral("EditVelocityCurve")) : nullptr)
            action->addTo(m_editVelocity);
        m_editVelocity->setAutoRaise(true);
        m_editVelocity->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        const int side = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
        m_editVelocity->setIconSize(QSize(side, side));
    }

    // Gives the holders a unit and a zero to compare with before the first Refresh. The angle unit
    // set here is provisional: UpdateFieldUnits below replaces it by the preferred one.
    for (GUT_Angle* angle : {&m_rotation, &m_skew}) {
        angle->ShowUnit(true);
        angle->SetUnit(UT_Angle::eDegrees);
        angle->InputValue(UT_String("0.00"));
    }
    for (GUT_Number* scale : {&m_scaleEW, &m_scaleNS}) {
        scale->SetUnit(UT_Number::eDecimal);
        scale->InputValue(UT_String("0.00"));
    }
    m_start = 0;
    m_duration = 0;
    UpdateFieldUnits();
    UI_DialogController::CorrectCustomFont(this);
}

// An angle preference of 0 means degrees, any other value radians. Values pass between panel and
// peg in degrees whatever is chosen here, as Refresh and OnEditLostFocus name eDegrees themselves.
// Refresh calls this before it writes the fields, so a changed preference shows up in the text.
void CPegTabDlg::UpdateFieldUnits()
{
    const PR_Preferences& preferences = PR_Preferences::GetInstance();
    m_rotation.ShowUnit(preferences.m_showUnits);
    m_skew.ShowUnit(true);
    const UT_Angle::Units unit = preferences.m_angleUnit == 0 ? UT_Angle::eDegrees : UT_Angle::eRadians;
    m_rotation.SetUnit(unit);
    m_skew.SetUnit(unit);
}

// With true the widgets are read into the holders, with false the holders are written to the
// widgets. Reading replaces the former values of all four holders, so whoever needs an old value
// must take it first.
void CPegTabDlg::UpdateData(bool read)
{
    const std::pair<QLineEdit*, GUT_NumericalData*> fields[] = {{m_rotationField, &m_rotation},
                                                                {m_skewField, &m_skew},
                                                                {m_scaleEWField, &m_scaleEW},
                                                                {m_scaleNSField, &m_scaleNS}};
    for (const auto& [field, value] : fields) {
        if (read)
            SUI_Panel::Read(field, *value);
        else
            SUI_Panel::Write(field, *value);
    }
}

double CPegTabDlg::StoredValue(const QString& name) const
{
    if (name == "rotation")
        return m_rotation.GetValue(UT_Angle::eDegrees);
    if (name == "skewing")
        return m_skew.GetValue(UT_Angle::eDegrees);
    if (name == "scaleNS")
        return m_scaleNS.GetValue();
    if (name == "scaleEW")
        return m_scaleEW.GetValue();
    // NaN marks a name that has no holder; IsDataChanged takes it as no change.
    return std::numeric_limits<double>::quiet_NaN();
}

// Compares the holder before and after reading the widgets, so the order of the steps matters.
// With 1.0 in the holder and 1.50 typed, it compares 1.0 with 1.5. The typed value then stays in
// the holder, where OnEditLostFocus picks it up.
bool CPegTabDlg::IsDataChanged(const char* fieldName)
{
    const QString name = QString::fromLatin1(fieldName);
    const double before = StoredValue(name);
    if (std::isnan(before))
        return false;
    UpdateData(true);
    return SUI_Panel::Differs(before, StoredValue(name));
}

// Without a current peg the panel keeps what it shows, and the remembered level stays too.
void CPegTabDlg::Refresh()
{
    AS_PegLevelBase* peg = AS_GlobalCellIteratorObservable.GetCurrentPegLevelBasePtr();
    if (!peg)
        return;
    m_peg.Set(m_project, AS_GlobalCellIteratorObservable.GetCurrentLevelPtr());
    UpdateFieldUnits();
    if (const AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr())
        SetLabel(this, "name", level->GetDecoratedLevelName().ToQString());
    // Frames count from 0 in the peg and from 1 on screen: a peg that starts at frame 0 shows 1.
    m_start = peg->GetStartFrame() + 1;
    SetLabel(this, "start", QString::number(m_start));
    m_duration = peg->GetPegDuration();
    SetLabel(this, "duration", QString::number(m_duration));
    m_rotation.SetValue(peg->GetPegStaticRotation(), UT_Angle::eDegrees);
    m_skew.SetValue(peg->GetPegStaticSkewing(), UT_Angle::eDegrees);
    const UT_String looped =
        peg->GetLoopFlag()
            ? UT_FormatMessage(UT_LoadString(UT_String("IDS_SUI_LOOP_OVER"), "SceneUI_Strings"),
                               peg->PegRange())
            : UT_LoadString(UT_String("IDS_SUI_NOT_LOOP"), "SceneUI_Strings");
    SetLabel(this, "looped", looped.ToQString());
    if (m_pivotType)
        SetChecked(m_pivotType->button(peg->GetPivotAppliesToScaling() ? 1 : 0), true);
    m_scaleNS.SetValue(peg->GetPegStaticScaleNS());
    m_scaleEW.SetValue(peg->GetPegStaticScaleEW());
    SetChecked(m_propScale, peg->GetProportionalScaling());
    if (m_scaleEWField)
        m_scaleEWField->setEnabled(!peg->GetProportionalScaling());
    // A motion path of another type, or none at all, shows the box unchecked.
    const auto* curve = dynamic_cast<const CCatmullCurve*>(peg->GetPegMotionPath());
    SetChecked(m_constantZ, curve && curve->IsConstantZ());
    SetChecked(m_orientRotation, peg->IsRotationOrientedToPath());
    UpdateData(false);
}

// The kind is a plain int because the header does not include the command; it must be one of the
// ePeg values. A kind that works with a flag leaves the value at 0.0.
void CPegTabDlg::RunPeg(int kind, bool flag, double value)
{
    AS_PegLevelBase* peg = Peg();
    if (!peg)
        return;
    PegCmd::stPegData_t data;
    data.flag1 = flag;
    data.value = value;
    PegCmd command(m_project, m_peg.GetLevelId(), PegCmd::enPegDataType(kind), data,
                   SUI_Panel::CurrentScene(m_project));
    SUI_Panel::Run(m_project, command, command.GetLabel());
}

// Finds the edited field through sender(), so a call made outside a signal does nothing.
void CPegTabDlg::OnEditLostFocus()
{
    auto* field = qobject_cast<QLineEdit*>(sender());
    if (!field || !Peg())
        return;
    const QByteArray name = field->objectName().toLatin1();
    // Nothing to commit: the holders are written back, which replaces the typed text by the
    // holder's own form of it.
    if (!IsDataChanged(name.constData())) {
        UpdateData(false);
        return;
    }
    const auto scale = [](const GUT_Number& n) { return SUI_Panel::CommittedScale(n.GetValue()); };
    if (field == m_rotationField)
        RunPeg(PegCmd::ePegStaticRotation, false, m_rotation.GetValue(UT_Angle::eDegrees));
    else if (field == m_skewField)
        RunPeg(PegCmd::ePegStaticSkew, false, m_skew.GetValue(UT_Angle::eDegrees));
    else if (field == m_scaleNSField)
        RunPeg(PegCmd::ePegStaticScaleNS, false, scale(m_scaleNS));
    else if (field == m_scaleEWField)
        RunPeg(PegCmd::ePegStaticScaleEW, false, scale(m_scaleEW));
}

void CPegTabDlg::OnPropScaling(bool on)
{
    AS_PegLevelBase* peg = Peg();
    if (!peg)
        return;
    if (m_scaleEWField)
        m_scaleEWField->setEnabled(!on);
    // Switching proportions off passes the peg's present east-west scale along; switching them on
    // passes 0.0.
    RunPeg(PegCmd::ePegKeepProportions, on, on ? 0.0 : peg->GetPegStaticScaleEW());
}

void CPegTabDlg::OnTogglePivotAppliesToScaling(int id)
{
    RunPeg(PegCmd::ePegPivotType, id == 1);
}

// Takes no argument from toggled but reads the box, which already has its new state when the
// signal arrives.
void CPegTabDlg::OnConstantZ()
{
    RunPeg(PegCmd::ePegConstantZ, m_constantZ && m_constantZ->isChecked());
}

void CPegTabDlg::OnRotationOrientedToPath()
{
    RunPeg(PegCmd::ePegOrientToPath, m_orientRotation && m_orientRotation->isChecked());
}

void CPegTabDlg::OnGroupOnExport(bool on)
{
    RunPeg(PegCmd::ePegGroupOnExport, on);
}

void CPegTabDlg::OnAddCompositeForGroup(bool on)
{
    RunPeg(PegCmd::ePegAddCompositeForGroup, on);
}

// Mirrors the north-south text while proportions are kept. setText emits no editingFinished, so
// the mirrored field starts no command of its own.
void CPegTabDlg::OnChangeScaleNS(const QString& text)
{
    if (m_propScale && m_propScale->isChecked() && m_scaleEWField)
        m_scaleEWField->setText(text);
}
