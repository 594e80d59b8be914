/*
 * Shows the current camera in four line edits and two radio buttons, and turns each user change
 * into a DC_UpdateCameraCommand. Refresh loads the camera into value holders, in world units or
 * degrees, and the holders write themselves to the fields in the display unit. A finished edit
 * goes the other way: the text is read into the holder, compared with what it held before, and
 * sent as a command only if the two differ. SetWorkingDoc supplies the project and drops the
 * remembered camera, which Refresh sets again.
 */
#include "CCameraTabDlg.h"

#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "CAnimationSetObj.h"
#include "CFunctionBase.h"
#include "DC_UpdateCameraCommand.h"
#include "PR_Preferences.h"
#include "SUI_Strings.h"
#include "UI_DialogController.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using Camera = DC_UpdateCameraCommand;

// Runs the change of the camera in the current scene, under the command's
// own label unless another is given.
void RunCameraCommand(CAnimationSetObj* project, const AS_CameraLevelObj& camera,
                      Camera::enCameraDataType kind, const Camera::stCAMERA_DATA_t& data,
                      const UT_String* label = nullptr)
{
    Camera command(project, camera.GetLevelId(), kind, data, SUI_Panel::CurrentScene(project));
    SUI_Panel::Run(project, command, label ? *label : command.GetLabel());
}

// A copy of the camera's field-of-view function, for the command to own.
CFunctionBase* FunctionCopy(const AS_CameraLevelObj& camera)
{
    // A camera without a function puts null in the record.
    return camera.GetFOVFunction() ? camera.GetFOVFunction()->Duplicate(true) : nullptr;
}

} // namespace

CCameraTabDlg::CCameraTabDlg(QWidget* parent, const char* name) : GUT_PropertyPanel(parent, name) {}

void CCameraTabDlg::SetWorkingDoc(GUT_Document* document)
{
    m_project = SUI_Panel::ProjectOf(document);
    m_camera.Clear();
}

// Resolves the reference stored by Refresh against the project at each call, so no camera pointer
// is kept between events. Both edit handlers take null to mean there is nothing to change.
AS_CameraLevelObj* CCameraTabDlg::Camera() const
{
    return m_camera.Camera(m_project);
}

void CCameraTabDlg::FinishCreate()
{
    UI_DialogController::LoadToolTips(this);
    SUI_Panel::SetDirectionIcon(this, "NS", "icons/SceneUILib/NS_on.png", QPalette::Window);
    SUI_Panel::SetDirectionIcon(this, "EW", "icons/SceneUILib/EW_on.png", QPalette::Window);
    SUI_Panel::SetDirectionIcon(this, "FB", "icons/SceneUILib/FB_on.png", QPalette::Window);

    // IsDataChanged compares against these same object names, since OnEditLostFocus passes it the
    // sender's name. A field renamed in the form must be renamed in both places.
    m_editNS = findChild<QLineEdit*>("offsetNS");
    m_editEW = findChild<QLineEdit*>("offsetEW");
    m_editFB = findChild<QLineEdit*>("offsetFB");
    m_editFOV = findChild<QLineEdit*>("staticFOV");
    // Return and the loss of focus both end an edit; the second finds no change.
    for (QLineEdit* edit : {m_editNS, m_editEW, m_editFB, m_editFOV})
        if (edit)
            connect(edit, &QLineEdit::editingFinished, this, &GUT_BasePanelDlg::OnLineEditLostFocus);

    // The group has a parent in either case, so Qt deletes it with the panel. Its ids carry
    // meaning: 0 is static and 1 is animated, here, in Refresh and in OnChangeFOVType.
    m_fovType =
        new QButtonGroup(findChild<QWidget*>("buttonGroup") ? findChild<QWidget*>("buttonGroup") : this);
    if (auto* staticButton = findChild<QRadioButton*>("radioButton1"))
        m_fovType->addButton(staticButton, 0);
    if (auto* animatedButton = findChild<QRadioButton*>("radioButton2"))
        m_fovType->addButton(animatedButton, 1);
    // idClicked answers clicks only, not setChecked, so Refresh can select a button without
    // running a command.
    connect(m_fovType, &QButtonGroup::idClicked, this, &CCameraTabDlg::OnChangeFOVType);

    m_offsetEW.SetUnit(UT_Coordinate::eFieldEastWest);
    m_offsetNS.SetUnit(UT_Coordinate::eFieldNorthSouth);
    m_offsetFB.SetUnit(UT_Coordinate::eFieldFrontBack);
    for (GUT_Coordinate* offset : {&m_offsetEW, &m_offsetNS, &m_offsetFB})
        offset->InputValue(UT_String("0.00"));
    m_staticFOV.SetUnit(UT_Angle::eDegrees);
    m_staticFOV.InputValue(UT_String("0.00"));
    UpdateFieldUnits();
    m_staticFOV.ShowUnit(true);
    const int angleUnit = PR_Preferences::GetInstance().m_angleUnit;
    if (angleUnit == 0 || angleUnit == 1)
        m_staticFOV.SetUnit(UT_Angle::Units(angleUnit));
    UI_DialogController::CorrectCustomFont(this);
}

void CCameraTabDlg::UpdateFieldUnits()
{
    SUI_Panel::ApplyCoordinateUnit(m_offsetEW, int(UT_Coordinate::eFieldEastWest));
    SUI_Panel::ApplyCoordinateUnit(m_offsetNS, int(UT_Coordinate::eFieldNorthSouth));
    SUI_Panel::ApplyCoordinateUnit(m_offsetFB, int(UT_Coordinate::eFieldFrontBack));
    const int angleUnit = PR_Preferences::GetInstance().m_angleUnit;
    // Only 0 and 1 are cast to a unit; with another preference value the angle keeps the unit it
    // had.
    if (angleUnit == 0 || angleUnit == 1)
        m_staticFOV.SetUnit(UT_Angle::Units(angleUnit));
}

void CCameraTabDlg::SetName(const UT_String& name)
{
    if (auto* label = findChild<QLabel*>("name"))
        label->setText(name.ToQString());
}

void CCameraTabDlg::SetResolution(int width, int height)
{
    if (auto* label = findChild<QLabel*>("resolution"))
        label->setText(
            UT_FormatMessage(UT_LoadString(UT_String("IDS_SUI_RESOLUTION"), "SceneUI_Strings"), width, height)
                .ToQString());
}

void CCameraTabDlg::UpdateData(bool fromFields)
{
    const std::pair<QLineEdit*, GUT_NumericalData*> fields[] = {
        {m_editEW, &m_offsetEW}, {m_editNS, &m_offsetNS}, {m_editFB, &m_offsetFB}, {m_editFOV, &m_staticFOV}};
    // All four pairs move together. A getter that wants one value also reads the other three
    // fields, and a setter for one value rewrites the text of all four from the holders.
    for (const auto& [edit, value] : fields) {
        if (fromFields)
            SUI_Panel::Read(edit, *value);
        else
            SUI_Panel::Write(edit, *value);
    }
}

void CCameraTabDlg::SetOffsetNS(double value)
{
    m_offsetNS.SetValue(value, UT_Coordinate::eWorld);
    UpdateData(false);
}

void CCameraTabDlg::SetOffsetEW(double value)
{
    m_offsetEW.SetValue(value, UT_Coordinate::eWorld);
    UpdateData(false);
}

void CCameraTabDlg::SetOffsetFB(double value)
{
    m_offsetFB.SetValue(value, UT_Coordinate::eWorld);
    UpdateData(false);
}

void CCameraTabDlg::SetStaticAngle(double degrees)
{
    m_staticFOV.SetValue(degrees, UT_Angle::eDegrees);
    UpdateData(false);
}

// Not a plain accessor: the field's text overwrites the holder first, so whoever needs the earlier
// value must take it from the holder before calling. The other three getters work the same way.
double CCameraTabDlg::GetOffsetNS()
{
    UpdateData(true);
    return m_offsetNS.GetValue(UT_Coordinate::eWorld);
}

double CCameraTabDlg::GetOffsetEW()
{
    UpdateData(true);
    return m_offsetEW.GetValue(UT_Coordinate::eWorld);
}

double CCameraTabDlg::GetOffsetFB()
{
    UpdateData(true);
    return m_offsetFB.GetValue(UT_Coordinate::eWorld);
}

double CCameraTabDlg::GetStaticAngle()
{
    UpdateData(true);
    return m_staticFOV.GetValue(UT_Angle::eDegrees);
}

// Takes the camera from the global iterator and remembers it for later edits. With no current
// camera the panel keeps its previous contents and reference.
void CCameraTabDlg::Refresh()
{
    AS_CameraLevelObj* camera = AS_GlobalCellIteratorObservable.GetCurrentCameraLevelPtr();
    if (!camera)
        return;
    m_camera.Set(m_project, camera);
    // The units come first, so that the setters below write their text in the units now preferred.
    UpdateFieldUnits();
    SetName(camera->GetDecoratedLevelName());
    SetResolution(int(camera->GetWidth()), int(camera->GetHeight()));
    SetOffsetNS(camera->GetOffsetNS());
    SetOffsetEW(camera->GetOffsetEW());
    SetOffsetFB(camera->GetOffsetFB());
    SetStaticAngle(camera->GetStaticAngle());
    const bool isStatic = camera->IsStaticFOV();
    if (QAbstractButton* button = m_fovType ? m_fovType->button(isStatic ? 0 : 1) : nullptr)
        button->setChecked(true);
    // The angle can be typed only while the field of view is static; OnChangeFOVType keeps the
    // same rule.
    if (m_editFOV)
        m_editFOV->setEnabled(isStatic);
}

bool CCameraTabDlg::IsDataChanged(const char* fieldName)
{
    const QString name = QString::fromLatin1(fieldName);
    double held = 0.0;
    double now = 0.0;
    if (name == "offsetNS") {
        // The held value must be read before the getter replaces it. With 50 degrees held and 60
        // typed, held is 50 and now is 60; the holder then stays at 60, so a second call compares
        // 60 with 60.
        held = m_offsetNS.GetValue(UT_Coordinate::eWorld);
        now = GetOffsetNS();
    } else if (name == "offsetEW") {
        held = m_offsetEW.GetValue(UT_Coordinate::eWorld);
        now = GetOffsetEW();
    } else if (name == "offsetFB") {
        held = m_offsetFB.GetValue(UT_Coordinate::eWorld);
        now = GetOffsetFB();
    } else if (name == "staticFOV") {
        held = m_staticFOV.GetValue(UT_Angle::eDegrees);
        now = GetStaticAngle();
    } else {
        return false;
    }
    return SUI_Panel::Differs(held, now);
}

void CCameraTabDlg::OnEditLostFocus()
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    const QByteArray name = edit->objectName().toLatin1();
    if (!IsDataChanged(name.constData())) {
        // Rewrites the text even without a change, so that a number typed in another form returns
        // to the holder's own format.
        UpdateData(false);
        return;
    }
    AS_CameraLevelObj* camera = Camera();
    if (!camera)
        return;
    Camera::stCAMERA_DATA_t data;
    Camera::enCameraDataType kind = Camera::eCameraOffset;
    // An offset command carries all three axes, so the two that were not edited are filled from
    // the camera. Typing 3 for EW on a camera at (1, 2, 4) sends (3, 2, 4).
    data.offset.x = camera->GetOffsetEW();
    data.offset.y = camera->GetOffsetNS();
    data.offset.z = camera->GetOffsetFB();
    if (edit == m_editEW) {
        data.offset.x = m_offsetEW.GetValue(UT_Coordinate::eWorld);
    } else if (edit == m_editNS) {
        data.offset.y = m_offsetNS.GetValue(UT_Coordinate::eWorld);
    } else if (edit == m_editFB) {
        data.offset.z = m_offsetFB.GetValue(UT_Coordinate::eWorld);
    } else if (edit == m_editFOV) {
        // Starts from a fresh record to drop the offsets filled in above. The current mode is
        // passed along in flag1, so editing the angle does not switch between static and animated.
        data = Camera::stCAMERA_DATA_t();
        kind = Camera::eCameraFOV;
        data.flag1 = camera->IsStaticFOV();
        data.value = m_staticFOV.GetValue(UT_Angle::eDegrees);
        data.function = FunctionCopy(*camera);
    } else {
        return;
    }
    RunCameraCommand(m_project, *camera, kind, data);
}

void CCameraTabDlg::OnChangeFOVType(int id)
{
    AS_CameraLevelObj* camera = Camera();
    if (!camera || (id != 0 && id != 1))
        return;
    const bool toStatic = id == 0;
    // A click on the button that is already selected also arrives here; returning now keeps it
    // from adding a command that changes nothing.
    if (camera->IsStaticFOV() == toStatic)
        return;
    if (m_editFOV)
        m_editFOV->setEnabled(toStatic);
    Camera::stCAMERA_DATA_t data;
    data.flag1 = toStatic;
    // The angle comes from the field rather than the camera, so text typed there goes along with
    // the change of mode.
    data.value = GetStaticAngle();
    data.function = FunctionCopy(*camera);
    // Angle edits and mode changes are both sent as eCameraFOV; the separate label tells them
    // apart.
    const UT_String label = UT_LoadString(UT_String("IDS_SUI_CAMERA_MODE"), "SceneUI_Strings");
    RunCameraCommand(m_project, *camera, Camera::eCameraFOV, data, &label);
}
