/*
 * Turns entries in the panel's controls into undoable commands and shows the selected effect's
 * state in them. Refresh takes the current element, copies its effect into the number members and
 * writes these to the edits; an edit that loses focus goes the other way, through IsDataChanged, a
 * snapshot of the effect and RunCommand. The handlers leave the change itself to the command and
 * run none while the held element has no drop shadow. During a slider drag only the shown alpha
 * follows the handle; the release runs the command.
 */
#include "FXUI_DropShadow.h"

#include "AS_CellIteratorObservable.h"
#include "AS_EffectLevel.h"
#include "CAnimationSetObj.h"
#include "FXUI_Panel.h"
#include "FX_DropShadow.h"
#include "FX_UpdateDropShadowCommand.h"
#include "PR_Preferences.h"
#include "UI_ColorLabel.h"
#include "UI_DialogController.h"
#include "VS_RGBA.h"
#include "signalBlockerHelper.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

using Cmd = FX_UpdateDropShadowCommand;

void Write(QLineEdit* edit, const GUT_NumericalData& value)
{
    if (!edit)
        return;
    // Signals stay blocked while the panel sets the text itself, so that no slot takes it for an
    // entry by the user.
    const signalBlockerHelper<QLineEdit> blocker(edit);
    edit->setText(value.OutputValue().ToQString().trimmed());
}

void Read(QLineEdit* edit, GUT_NumericalData& value)
{
    if (edit)
        value.InputValue(UT_String(edit->text()));
}

// Runs the command for the element, made in the current scene, through the project's undo manager.
void RunCommand(GUT_Document* document, AS_EffectLevel* element, Cmd::enDSDataType type,
                const Cmd::DropShadowData& data)
{
    CAnimationSetObj* project = FXUI_Panel::ProjectOf(document);
    if (!project || !element)
        return;
    FXUI_Panel::Run(project,
                    new Cmd(project, element->GetLevelId(), type, data, FXUI_Panel::CurrentScene(project)),
                    "IDS_FXUI_CHANGE_DROP_SHADOW");
}

} // namespace

FXUI_DropShadow::FXUI_DropShadow(QWidget* parent, const char* name) : GUT_PropertyPanel(parent, name) {}

void FXUI_DropShadow::FinishCreate()
{
    UI_DialogController::LoadToolTips(this);
    m_sliderPressed = false;

    m_xAxisXEdit = findChild<QLineEdit*>("_xAxisXLE");
    // This edit stands for all six projection fields: without it the other five are not looked up
    // and stay null, which Read and Write accept.
    if (m_xAxisXEdit) {
        m_xAxisYEdit = findChild<QLineEdit*>("_xAxisYLE");
        m_yAxisXEdit = findChild<QLineEdit*>("_yAxisXLE");
        m_yAxisYEdit = findChild<QLineEdit*>("_yAxisYLE");
        m_originXEdit = findChild<QLineEdit*>("_originXLE");
        m_originYEdit = findChild<QLineEdit*>("_originYLE");
    }
    m_alphaEdit = findChild<QLineEdit*>("_alphaLineEdit");
    for (QLineEdit* edit :
         {m_xAxisXEdit, m_xAxisYEdit, m_yAxisXEdit, m_yAxisYEdit, m_originXEdit, m_originYEdit, m_alphaEdit})
        if (edit)
            connect(edit, &QLineEdit::editingFinished, this, &GUT_BasePanelDlg::OnLineEditLostFocus);

    m_alphaSlider = findChild<QSlider*>("_alphaSlider");
    if (m_alphaSlider) {
        // The range comes before the connections, so a value it forces on the slider does not
        // reach OnSliderChange.
        m_alphaSlider->setRange(0, 255);
        connect(m_alphaSlider, &QSlider::valueChanged, this, &FXUI_DropShadow::OnSliderChange);
        connect(m_alphaSlider, &QSlider::sliderPressed, this, &FXUI_DropShadow::OnSliderPressed);
        connect(m_alphaSlider, &QSlider::sliderMoved, this, &FXUI_DropShadow::OnSliderMoved);
        connect(m_alphaSlider, &QSlider::sliderReleased, this, &FXUI_DropShadow::OnSliderReleased);
    }
    m_hideElements = findChild<QCheckBox*>("_hideElements");
    if (m_hideElements)
        connect(m_hideElements, &QCheckBox::stateChanged, this, &FXUI_DropShadow::OnHideElementsStateChanged);
    m_colorLabel = findChild<UI_ColorLabel*>("_colorLabel");
    if (m_colorLabel) {
        connect(m_colorLabel, &UI_ColorLabel::ColorChanged, this, &FXUI_DropShadow::OnColorChanged);
        // This runs after the connection, but until Refresh has stored an element Effect returns
        // null, so a ColorChanged signal from here runs no command.
        m_colorLabel->SetColor(Qt::black);
    }
    m_reset = findChild<QPushButton*>("_resetB");
    if (m_reset)
        connect(m_reset, &QPushButton::pressed, this, &FXUI_DropShadow::OnReset);

    for (GUT_Number* axis : {&m_xAxisX, &m_xAxisY, &m_yAxisX, &m_yAxisY})
        axis->SetUnit(UT_Number::eDecimal);
    // Starting units for the origin. UpdateFieldUnits, called at the end, replaces them when the
    // preference is 0 to 3 and leaves them for another value.
    m_originX.SetUnit(UT_Coordinate::eFieldEastWest);
    m_originY.SetUnit(UT_Coordinate::eFieldNorthSouth);
    m_alpha.SetUnit(UT_Number::eWhole);
    for (QLineEdit* edit :
         {m_xAxisXEdit, m_xAxisYEdit, m_yAxisXEdit, m_yAxisYEdit, m_originXEdit, m_originYEdit, m_alphaEdit})
        if (edit) {
            const signalBlockerHelper<QLineEdit> blocker(edit);
            edit->setText("0");
        }
    UI_DialogController::CorrectCustomFont(this);
    UpdateFieldUnits();
}

void FXUI_DropShadow::UpdateFieldUnits()
{
    const PR_Preferences& preferences = PR_Preferences::GetInstance();
    m_originX.ShowUnit(preferences.m_showUnits);
    m_originY.ShowUnit(preferences.m_showUnits);
    switch (preferences.m_coordinateUnit) {
    case 0:
    case 1:
    case 2: {
        // Preferences 0 to 2 serve directly as the unit of both coordinates; 3 needs a case of its
        // own because X and Y then get different units.
        const auto unit = UT_Coordinate::Units(preferences.m_coordinateUnit);
        m_originX.SetUnit(unit);
        m_originY.SetUnit(unit);
        break;
    }
    case 3:
        m_originX.SetUnit(UT_Coordinate::eFieldEastWest);
        m_originY.SetUnit(UT_Coordinate::eFieldNorthSouth);
        break;
    default:
        break;
    }
}

FX_DropShadow* FXUI_DropShadow::Effect() const
{
    return m_element ? dynamic_cast<FX_DropShadow*>(m_element->GetEffect()) : nullptr;
}

void FXUI_DropShadow::Refresh()
{
    AS_EffectLevel* element = AS_GlobalCellIteratorObservable.GetCurrentEffectLevelPtr();
    if (!element || !FXUI_Panel::ProjectOf(GetWorkingDoc()))
        return;
    UpdateFieldUnits();
    // Stored before the effect is checked: when the element carries another kind of effect, Effect
    // returns null and the handlers run no command, while the controls keep what they last showed.
    m_element = element;
    FX_DropShadow* effect = Effect();
    if (!effect)
        return;
    m_xAxisX.SetValue(effect->GetXAxis().x);
    m_xAxisY.SetValue(effect->GetXAxis().y);
    m_yAxisX.SetValue(effect->GetYAxis().x);
    m_yAxisY.SetValue(effect->GetYAxis().y);
    m_originX.SetValue(effect->GetOrigin().x, UT_Coordinate::eWorld);
    m_originY.SetValue(effect->GetOrigin().y, UT_Coordinate::eWorld);
    if (m_colorLabel) {
        const signalBlockerHelper<UI_ColorLabel> blocker(m_colorLabel);
        m_colorLabel->SetColor(VS_RGBA::COLORREFToQColor(effect->GetColor()));
    }
    if (m_hideElements) {
        const signalBlockerHelper<QCheckBox> blocker(m_hideElements);
        m_hideElements->setChecked(effect->GetHideElements());
    }
    // While the slider is held, the shown alpha is passed back in, so SetAlpha returns at once and
    // a refresh does not pull the handle away from the user.
    SetAlpha(m_sliderPressed ? m_shownAlpha : Cmd::Snapshot(*effect).alpha);
    // Still needed after SetAlpha, which writes no field when the alpha is unchanged.
    UpdateData(false);
}

void FXUI_DropShadow::UpdateData(bool fromControls)
{
    const std::pair<QLineEdit*, GUT_NumericalData*> fields[] = {
        {m_xAxisXEdit, &m_xAxisX}, {m_xAxisYEdit, &m_xAxisY},   {m_yAxisXEdit, &m_yAxisX},
        {m_yAxisYEdit, &m_yAxisY}, {m_originXEdit, &m_originX}, {m_originYEdit, &m_originY},
        {m_alphaEdit, &m_alpha}};
    for (const auto& [edit, value] : fields) {
        if (fromControls)
            Read(edit, *value);
        else
            Write(edit, *value);
    }
}

void FXUI_DropShadow::SetAlpha(int alpha)
{
    if (alpha == m_shownAlpha)
        return;
    if (m_alphaSlider) {
        // Without the blocker, setValue would emit valueChanged and OnSliderChange would run a
        // command for a mere refresh.
        const signalBlockerHelper<QSlider> blocker(m_alphaSlider);
        m_alphaSlider->setValue(alpha);
    }
    m_alpha.SetValue(alpha);
    m_shownAlpha = alpha;
    UpdateData(false);
}

bool FXUI_DropShadow::IsDataChanged(const char* editName)
{
    const QString name = QString::fromLatin1(editName ? editName : "");
    const std::pair<const char*, GUT_Number*> axes[] = {{"_xAxisXLE", &m_xAxisX},
                                                        {"_xAxisYLE", &m_xAxisY},
                                                        {"_yAxisXLE", &m_yAxisX},
                                                        {"_yAxisYLE", &m_yAxisY}};
    for (const auto& [axisName, number] : axes) {
        if (name == axisName) {
            const double remembered = number->GetValue();
            UpdateData(true);
            return std::fabs(number->GetValue() - remembered) > 0.001;
        }
    }
    for (GUT_Coordinate* origin : {&m_originX, &m_originY}) {
        if (name == (origin == &m_originX ? "_originXLE" : "_originYLE")) {
            // Compared in the unit on show, so the tolerance applies to the number the user sees,
            // not to world coordinates.
            const double remembered = origin->GetValue(origin->GetUnit());
            UpdateData(true);
            return std::fabs(origin->GetValue(origin->GetUnit()) - remembered) > 0.001;
        }
    }
    if (name == "_alphaLineEdit") {
        const int remembered = static_cast<int>(m_alpha.GetValue());
        UpdateData(true);
        // Clamped as in OnEditLostFocus: with 200 remembered, a typed 300 counts as 255 and is a
        // change.
        const int entered = static_cast<int>(std::clamp(m_alpha.GetValue(), 0.0, 255.0));
        return std::abs(entered - remembered) > 0;
    }
    return true;
}

void FXUI_DropShadow::OnEditLostFocus()
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit || !Effect())
        return;
    const QByteArray name = edit->objectName().toLatin1();
    if (!IsDataChanged(name.constData())) {
        UpdateData(false);
        return;
    }
    // The rest of the snapshot is the effect's present state; the type chosen below tells the
    // command which one field to apply.
    Cmd::DropShadowData data = Cmd::Snapshot(*Effect());
    Cmd::enDSDataType type;
    // This bound is for the axes: a typed 12000 becomes 9999, while the origin is passed on as
    // entered.
    auto axis = [](const GUT_Number& n) { return std::clamp(n.GetValue(), -kAxisBound, kAxisBound); };
    if (edit == m_xAxisXEdit) {
        type = Cmd::eXAxisX;
        data.xAxisX = axis(m_xAxisX);
    } else if (edit == m_xAxisYEdit) {
        type = Cmd::eXAxisY;
        data.xAxisY = axis(m_xAxisY);
    } else if (edit == m_yAxisXEdit) {
        type = Cmd::eYAxisX;
        data.yAxisX = axis(m_yAxisX);
    } else if (edit == m_yAxisYEdit) {
        type = Cmd::eYAxisY;
        data.yAxisY = axis(m_yAxisY);
    } else if (edit == m_originXEdit) {
        type = Cmd::eOriginX;
        data.originX = m_originX.GetValue(UT_Coordinate::eWorld);
    } else if (edit == m_originYEdit) {
        type = Cmd::eOriginY;
        data.originY = m_originY.GetValue(UT_Coordinate::eWorld);
    } else if (edit == m_alphaEdit) {
        type = Cmd::eAlpha;
        data.alpha = static_cast<int>(std::clamp(m_alpha.GetValue(), 0.0, 255.0));
    } else {
        return;
    }
    RunCommand(GetWorkingDoc(), m_element, type, data);
}

void FXUI_DropShadow::OnSliderPressed()
{
    m_sliderPressed = true;
}

void FXUI_DropShadow::OnSliderReleased()
{
    // Cleared first, or OnSliderChange would return early and the drag would not reach the effect.
    m_sliderPressed = false;
    if (m_alphaSlider)
        OnSliderChange(m_alphaSlider->value());
}

void FXUI_DropShadow::OnSliderMoved(int position)
{
    // sender() is still the slider when this is reached by a direct call from a slot that the
    // slider's signal started.
    if (sender() == m_alphaSlider) {
        m_alpha.SetValue(position);
        m_shownAlpha = position;
        UpdateData(false);
    }
    FXUI_Panel::AnnounceEffect(FXUI_Panel::ProjectOf(GetWorkingDoc()), m_element);
}

void FXUI_DropShadow::OnSliderChange(int position)
{
    // A slider with tracking on emits valueChanged at each step of a drag; these are dropped so
    // that a drag gives one command, run on release.
    if (m_sliderPressed)
        return;
    OnSliderMoved(position);
    FX_DropShadow* effect = Effect();
    if (!effect)
        return;
    // Set again because OnSliderMoved has announced the effect while it still had its old alpha,
    // and a Refresh in answer to that would put the old value back.
    m_alpha.SetValue(position);
    UpdateData(false);
    Cmd::DropShadowData data = Cmd::Snapshot(*effect);
    data.alpha = position;
    RunCommand(GetWorkingDoc(), m_element, Cmd::eAlpha, data);
}

void FXUI_DropShadow::OnHideElementsStateChanged(int state)
{
    if (FX_DropShadow* effect = Effect()) {
        Cmd::DropShadowData data = Cmd::Snapshot(*effect);
        data.hideElements = state == Qt::Checked;
        RunCommand(GetWorkingDoc(), m_element, Cmd::eHideElements, data);
    }
}

void FXUI_DropShadow::OnColorChanged(QColor colour)
{
    if (FX_DropShadow* effect = Effect()) {
        Cmd::DropShadowData data = Cmd::Snapshot(*effect);
        // A COLORREF keeps red in the low byte: pure red becomes 255, pure blue 16711680.
        data.color = static_cast<unsigned int>(VS_RGBA::QColorToCOLORREF(colour));
        RunCommand(GetWorkingDoc(), m_element, Cmd::eColor, data);
    }
}

void FXUI_DropShadow::OnReset()
{
    if (FX_DropShadow* effect = Effect()) {
        // eAll applies every field, so the snapshot has to supply the alpha, colour and hide flag
        // that a reset must keep.
        Cmd::DropShadowData data = Cmd::Snapshot(*effect);
        data.xAxisX = 1.0;
        data.xAxisY = 0.0;
        data.yAxisX = 1.0;
        data.yAxisY = 1.0;
        data.originX = 0.0;
        data.originY = 0.0;
        RunCommand(GetWorkingDoc(), m_element, Cmd::eAll, data);
    }
}
