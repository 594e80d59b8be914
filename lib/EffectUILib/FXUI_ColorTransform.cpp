/*
 * Shows the eight channel values at the current frame and turns user input into commands. Refresh
 * picks up the current element and loads its values into the numbers, sliders and edits; sliders
 * and edits lead back through RunChannelCommand, the key buttons through RunKeyCommand. Three
 * copies of a value are in play: the effect's own, the number behind the edit, and m_shown, the
 * last value put on display. While m_sliderPressed is set, a drag changes only the panel's copies,
 * and the release commits. Slider and check box updates made by the code block signals, so that
 * they are not taken for user input.
 */
#include "FXUI_ColorTransform.h"

#include "AS_CellIteratorObservable.h"
#include "AS_EffectLevel.h"
#include "CAnimationSetObj.h"
#include "CInterpolation.h"
#include "DC_AddColorTransformPointCommand.h"
#include "DC_DeleteColorTransformPointCommand.h"
#include "DC_UpdateColorTransformCommand.h"
#include "FXUI_Panel.h"
#include "FX_ColorTransform.h"
#include "GUT_Document.h"
#include "RM_IconSet.h"
#include "UI_DialogController.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "signalBlockerHelper.h"

#include <QCheckBox>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>

#include <cmath>
#include <memory>

namespace {

// The position in these tables is the channel number, which is also cast to
// FX_ColorTransform::Function and to the update command's enCTDataType. Reordering the names would
// connect a control to another channel.
constexpr const char* kEditNames[FXUI_ColorTransform::kChannels] = {
    "multRedEdit", "multGreenEdit", "multBlueEdit", "multAlphaEdit",
    "addRedEdit",  "addGreenEdit",  "addBlueEdit",  "addAlphaEdit"};
constexpr const char* kSliderNames[FXUI_ColorTransform::kChannels] = {
    "multRedSlider", "multGreenSlider", "multBlueSlider", "multAlphaSlider",
    "addRedSlider",  "addGreenSlider",  "addBlueSlider",  "addAlphaSlider"};

// Both ends are accepted values; the sliders take their ranges from these limits too.
constexpr double kMultMin = 0.0, kMultMax = 2.0;
constexpr double kAddMin = -255.0, kAddMax = 255.0;
// The edits accept any well-formed number, so that an entry out of range
// reaches the check that warns about it instead of being held back silently.
constexpr double kFormatBound = 99999.0;

// Packs red into the lowest byte, then green, then blue: red 255, green 128, blue 0 gives
// 0x0080FF.
unsigned int ToColorRef(const QColor& colour)
{
    return static_cast<unsigned int>(colour.red()) | (static_cast<unsigned int>(colour.green()) << 8) |
           (static_cast<unsigned int>(colour.blue()) << 16);
}

// The field reads and writes numbers as its validator does, in the user's
// locale ("1,25" where the decimal sign is a comma); the numbers themselves
// are read and formatted with a point.
QString TransformFieldText(const QLineEdit* edit, QString number)
{
    const QValidator* validator = edit->validator();
    return number.replace(QLatin1Char('.'), (validator ? validator->locale() : QLocale()).decimalPoint());
}

QString TransformNumberText(const QLineEdit* edit)
{
    const QValidator* validator = edit->validator();
    QString text = edit->text();
    return text.replace((validator ? validator->locale() : QLocale()).decimalPoint(), QStringLiteral("."));
}

} // namespace

FXUI_ColorTransform::FXUI_ColorTransform(QWidget* parent, const char* name) : GUT_PropertyPanel(parent, name)
{
}

void FXUI_ColorTransform::FinishCreate()
{
    UI_DialogController::LoadToolTips(this);

    const unsigned int background =
        ToColorRef(palette().color(palette().currentColorGroup(), QPalette::Button));
    m_addButton = findChild<QPushButton*>("addPoint");
    m_removeButton = findChild<QPushButton*>("removePoint");
    // Each control is looked up by name and may be absent; the code below and the later methods
    // test for null before using one.
    if (m_addButton) {
        m_addButton->setIcon(RM_LoadFadeWhiteIconSet(UT_String("icons/add.png"), background));
        connect(m_addButton, &QPushButton::clicked, this, &FXUI_ColorTransform::OnAddKeyFrame);
    }
    if (m_removeButton) {
        m_removeButton->setIcon(RM_LoadFadeWhiteIconSet(UT_String("icons/delete.png"), background));
        connect(m_removeButton, &QPushButton::clicked, this, &FXUI_ColorTransform::OnRemoveKeyFrame);
    }

    for (int channel = 0; channel < kChannels; ++channel) {
        QLineEdit* edit = findChild<QLineEdit*>(kEditNames[channel]);
        m_edits[channel] = edit;
        if (edit) {
            if (IsMultiplier(channel)) {
                // The edit is the validator's parent and so deletes it.
                auto* validator = new QDoubleValidator(-kFormatBound, kFormatBound, 3, edit);
                validator->setNotation(QDoubleValidator::StandardNotation);
                edit->setValidator(validator);
            } else {
                edit->setValidator(
                    new QIntValidator(-static_cast<int>(kFormatBound), static_cast<int>(kFormatBound), edit));
            }
            connect(edit, &QLineEdit::editingFinished, this, &GUT_BasePanelDlg::OnLineEditLostFocus);
        }
        QSlider* slider = findChild<QSlider*>(kSliderNames[channel]);
        m_sliders[channel] = slider;
        if (slider) {
            // A multiplier slider runs from 0 to 1000, so one step is 0.002; an offset slider uses
            // the offset itself as its position.
            if (IsMultiplier(channel))
                slider->setRange(0, static_cast<int>(kMultMax) * kSliderScale);
            else
                slider->setRange(static_cast<int>(kAddMin), static_cast<int>(kAddMax));
            // Connected after the range is set, so that a value adjusted by setRange cannot arrive
            // in OnSliderChange as a user change.
            connect(slider, &QSlider::valueChanged, this, &FXUI_ColorTransform::OnSliderChange);
            connect(slider, &QSlider::sliderPressed, this, &FXUI_ColorTransform::OnSliderPressed);
            connect(slider, &QSlider::sliderMoved, this, &FXUI_ColorTransform::OnSliderMoved);
            connect(slider, &QSlider::sliderReleased, this, &FXUI_ColorTransform::OnSliderReleased);
        }
    }
    m_flatten = findChild<QCheckBox*>("flattenCB");
    if (m_flatten)
        connect(m_flatten, &QCheckBox::stateChanged, this, &FXUI_ColorTransform::OnFlattenStateChanged);

    for (int channel = 0; channel < kChannels; ++channel) {
        // Until an element is loaded the panel shows the neutral transform, multipliers 1 and
        // offsets 0. m_shown is deliberately not set here: it keeps its out-of-range start, so the
        // first refresh does not skip a channel.
        m_numbers[channel].SetUnit(IsMultiplier(channel) ? UT_Number::eDecimal : UT_Number::eWhole);
        m_numbers[channel].SetValue(IsMultiplier(channel) ? 1.0 : 0.0);
        if (m_edits[channel]) {
            const signalBlockerHelper<QLineEdit> blocker(m_edits[channel]);
            m_edits[channel]->setText(
                TransformFieldText(m_edits[channel], IsMultiplier(channel) ? "1.00" : "0"));
        }
    }
    UI_DialogController::CorrectCustomFont(this);
}

FX_ColorTransform* FXUI_ColorTransform::Effect() const
{
    // Null before the first refresh has stored an element, and also when the element carries
    // another kind of effect.
    return m_element ? dynamic_cast<FX_ColorTransform*>(m_element->GetEffect()) : nullptr;
}

void FXUI_ColorTransform::Refresh()
{
    AS_EffectLevel* element = AS_GlobalCellIteratorObservable.GetCurrentEffectLevelPtr();
    if (!element || !FXUI_Panel::ProjectOf(GetWorkingDoc()))
        return;
    m_settings = GetWorkingDoc()->GetSettingsMgr();
    m_element = element;
    FX_ColorTransform* effect = Effect();
    if (!effect)
        return;

    const int relative = AS_GlobalCellIteratorObservable.GetCurrentFrame() - element->GetStartFrame();
    // The red multiplier stands for all eight channels here, since key frames are added to and
    // removed from the functions together.
    const bool isKey = effect->GetRedMultiplicative()->IsKeyPoint(relative);
    if (m_flatten) {
        // Without the blocker, setChecked could call OnFlattenStateChanged, which writes to the
        // effect and announces a change.
        const signalBlockerHelper<QCheckBox> blocker(m_flatten);
        m_flatten->setChecked(effect->GetFlatten());
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        if (m_edits[channel])
            m_edits[channel]->setEnabled(isKey);
        if (m_sliders[channel])
            m_sliders[channel]->setEnabled(isKey);
    }
    // The first and last frames of the animation stay key frames.
    const int duration = effect->GetRedMultiplicative()->GetDuration();
    // With a duration of 10, relative frames 1 to 8 are inside; 0 and 9 are the ends, where both
    // buttons stay disabled.
    const bool inside = 0 < relative && relative + 1 < duration;
    if (m_addButton)
        m_addButton->setEnabled(inside && !isKey);
    if (m_removeButton)
        m_removeButton->setEnabled(inside && isKey);

    for (int channel = 0; channel < kChannels; ++channel) {
        // During a drag the effect still holds the old value, and loading it would pull the slider
        // back from under the mouse.
        if (m_sliderPressed) {
            // Keep what the drag shows.
            m_previous[channel] = m_shown[channel];
            continue;
        }
        const double value = effect->GetFunction(FX_ColorTransform::Function(channel))->ValueAt(relative);
        // Offsets are shown whole, cut toward zero: -12.7 becomes -12.
        if (IsMultiplier(channel))
            SetMult(channel, value);
        else
            SetAdd(channel, static_cast<int>(std::trunc(value)));
    }
    // SetMult and SetAdd return early for an unchanged value, so this call is what rewrites the
    // edits in that case.
    UpdateData(false);
}

void FXUI_ColorTransform::UpdateData(bool fromControls)
{
    // Works on all eight channels in either direction, so reading one value through GetMult or
    // GetAdd also overwrites the numbers of the others with their edits' text.
    for (int channel = 0; channel < kChannels; ++channel) {
        QLineEdit* edit = m_edits[channel];
        if (!edit)
            continue;
        if (fromControls) {
            m_numbers[channel].InputValue(UT_String(TransformNumberText(edit)));
        } else {
            const signalBlockerHelper<QLineEdit> blocker(edit);
            edit->setText(TransformFieldText(edit, m_numbers[channel].OutputValue().ToQString().trimmed()));
        }
    }
}

double FXUI_ColorTransform::GetMult(int channel)
{
    UpdateData(true);
    return m_numbers[channel].GetValue();
}

int FXUI_ColorTransform::GetAdd(int channel)
{
    UpdateData(true);
    return static_cast<int>(std::trunc(m_numbers[channel].GetValue()));
}

void FXUI_ColorTransform::SetMult(int channel, double value)
{
    // Compares with the last displayed value, not with the slider or the edit, so m_shown has to
    // be kept in step wherever a slider is moved.
    if (value == m_shown[channel])
        return;
    if (QSlider* slider = m_sliders[channel]) {
        // Unblocked, setValue would emit valueChanged, and OnSliderChange would run a command for
        // a value that is only being displayed. A multiplier of 1.25 gives position 625.
        const signalBlockerHelper<QSlider> blocker(slider);
        slider->setValue(static_cast<int>(std::trunc(value * kSliderScale)));
    }
    m_numbers[channel].SetValue(value);
    m_shown[channel] = value;
    UpdateData(false);
}

void FXUI_ColorTransform::SetAdd(int channel, int value)
{
    if (value == m_shown[channel])
        return;
    if (QSlider* slider = m_sliders[channel]) {
        const signalBlockerHelper<QSlider> blocker(slider);
        slider->setValue(value);
    }
    m_numbers[channel].SetValue(value);
    m_shown[channel] = value;
    UpdateData(false);
}

int FXUI_ColorTransform::ChannelOfEdit(const QObject* edit) const
{
    // The null test keeps a null sender from matching a control that was not found.
    for (int channel = 0; channel < kChannels; ++channel)
        if (edit && m_edits[channel] == edit)
            return channel;
    return -1;
}

int FXUI_ColorTransform::ChannelOfSlider(const QObject* slider) const
{
    for (int channel = 0; channel < kChannels; ++channel)
        if (slider && m_sliders[channel] == slider)
            return channel;
    return -1;
}

bool FXUI_ColorTransform::IsDataChanged(const char* editName)
{
    int channel = -1;
    for (int i = 0; i < kChannels; ++i)
        if (editName && qstrcmp(editName, kEditNames[i]) == 0)
            channel = i;
    // A name that is not one of the edits counts as changed.
    if (channel < 0)
        return true;
    // Has to be read first: GetMult and GetAdd load the typed text into the same number, after
    // which the old value is gone. Typing 1.255 over 1.25 counts as a change, 1.2504 does not.
    const double remembered = m_numbers[channel].GetValue();
    if (IsMultiplier(channel))
        return std::fabs(GetMult(channel) - remembered) > 0.001;
    return std::fabs(GetAdd(channel) - std::trunc(remembered)) > 0.001;
}

bool FXUI_ColorTransform::IsValidEntry(double value, double minimum, double maximum)
{
    const char* id = nullptr;
    double bound = 0.0;
    // The bounds themselves pass: a multiplier of 2.0 is accepted, 2.1 brings the warning with
    // 2.00 in it.
    if (value < minimum) {
        id = "IDS_FXUI_MIN_VALUE";
        bound = minimum;
    } else if (value > maximum) {
        id = "IDS_FXUI_MAX_VALUE";
        bound = maximum;
    } else {
        return true;
    }
    // In the user's locale, as the fields show numbers.
    const QByteArray text = QLocale().toString(bound, 'f', 2).toUtf8();
    UT_WarningMessage(UT_FormatMessage(UT_LoadString(UT_String(id), "FXUI_Strings"), text.constData()));
    return false;
}

void FXUI_ColorTransform::OnEditLostFocus()
{
    // The edit is identified through sender(), so this has to run while one of the edits' signals
    // is being handled.
    const int channel = ChannelOfEdit(sender());
    FX_ColorTransform* effect = Effect();
    if (channel < 0 || !effect)
        return;
    if (!IsDataChanged(kEditNames[channel])) {
        // Writes the number back in the panel's own format, even though its value is unchanged.
        UpdateData(false);
        return;
    }
    const bool multiplier = IsMultiplier(channel);
    const double value = multiplier ? GetMult(channel) : GetAdd(channel);
    const bool valid =
        multiplier ? IsValidEntry(value, kMultMin, kMultMax) : IsValidEntry(value, kAddMin, kAddMax);
    // The key test uses a frame relative to the element's start, while RunChannelCommand passes
    // the scene frame and leaves the conversion to the command.
    const int relative = AS_GlobalCellIteratorObservable.GetCurrentFrame() - m_element->GetStartFrame();
    if (valid && effect->GetFunction(FX_ColorTransform::Function(channel))->IsKeyPoint(relative)) {
        m_previous[channel] = m_shown[channel];
        // m_shown still holds the old value, so the next refresh sees the difference and moves the
        // slider as well.
        RunChannelCommand(channel, value);
    } else {
        // Not applied: the field shows again what it showed before the entry.
        m_numbers[channel].SetValue(m_shown[channel]);
        UpdateData(false);
    }
    FXUI_Panel::AnnounceEffect(FXUI_Panel::ProjectOf(GetWorkingDoc()), nullptr);
}

void FXUI_ColorTransform::RunChannelCommand(int channel, double value)
{
    CAnimationSetObj* project = FXUI_Panel::ProjectOf(GetWorkingDoc());
    FX_ColorTransform* effect = Effect();
    if (!project || !effect)
        return;
    using Cmd = DC_UpdateColorTransformCommand;
    // The function is duplicated into info and again into the command, so the local object may go
    // out of scope after the call.
    const Cmd::FunctionWithInfo info(AS_GlobalCellIteratorObservable.GetCurrentFrame(), value,
                                     *effect->GetFunction(FX_ColorTransform::Function(channel)));
    FXUI_Panel::Run(project,
                    new Cmd(project, m_element->GetLevelId(), Cmd::enCTDataType(channel), info,
                            FXUI_Panel::CurrentScene(project)),
                    "IDS_FXUI_CHANGE_COLORTRANSFORM");
}

void FXUI_ColorTransform::RunKeyCommand(bool add)
{
    CAnimationSetObj* project = FXUI_Panel::ProjectOf(GetWorkingDoc());
    if (!project || !Effect())
        return;
    const int frame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    const int start = m_element->GetStartFrame();
    // Start 10 with a function duration of 5 makes 14 the last frame; beyond it no key is added or
    // removed.
    const int last = start + m_element->GetFunctionDuration() - 1;
    if (frame > last)
        return;
    const AS_DopeSheetId scene = FXUI_Panel::CurrentScene(project);
    if (add)
        FXUI_Panel::Run(project,
                        new DC_AddColorTransformPointCommand(project, m_settings, m_element->GetLevelId(),
                                                             frame - start, scene),
                        "IDS_FXUI_ADD_CT_KEY");
    else
        FXUI_Panel::Run(project,
                        new DC_DeleteColorTransformPointCommand(project, m_settings, m_element->GetLevelId(),
                                                                frame - start, scene),
                        "IDS_FXUI_REMOVE_CT_KEY");
}

void FXUI_ColorTransform::OnAddKeyFrame()
{
    RunKeyCommand(true);
}

void FXUI_ColorTransform::OnRemoveKeyFrame()
{
    RunKeyCommand(false);
}

void FXUI_ColorTransform::OnSliderPressed()
{
    m_sliderPressed = true;
}

void FXUI_ColorTransform::OnSliderReleased()
{
    // Cleared first, because OnSliderChange returns at once while it is set. The call is made by
    // hand since value changes during the drag were ignored; sender() is still the slider inside
    // it.
    m_sliderPressed = false;
    if (auto* slider = qobject_cast<QSlider*>(sender()))
        OnSliderChange(slider->value());
}

void FXUI_ColorTransform::OnSliderMoved(int position)
{
    // Display only: the effect is not changed and no undo step is made. Position 625 on a
    // multiplier slider shows 1.25, while an offset position is used as it is.
    const int channel = ChannelOfSlider(sender());
    if (channel >= 0) {
        const double value = IsMultiplier(channel) ? double(position) / kSliderScale : double(position);
        m_shown[channel] = value;
        m_numbers[channel].SetValue(value);
        UpdateData(false);
    }
    FXUI_Panel::AnnounceEffect(FXUI_Panel::ProjectOf(GetWorkingDoc()), m_element);
}

void FXUI_ColorTransform::OnSliderChange(int position)
{
    // Changes during a drag are left to OnSliderMoved. Changes without one, such as by keyboard or
    // wheel, go on and commit at once.
    if (m_sliderPressed)
        return;
    const int channel = ChannelOfSlider(sender());
    OnSliderMoved(position);
    if (channel < 0 || !Effect())
        return;
    const double value = IsMultiplier(channel) ? double(position) / kSliderScale : double(position);
    // Set again because OnSliderMoved has announced in between; a refresh run by that announcement
    // would have loaded the effect's old value.
    m_numbers[channel].SetValue(value);
    UpdateData(false);
    RunChannelCommand(channel, value);
    FXUI_Panel::AnnounceEffect(FXUI_Panel::ProjectOf(GetWorkingDoc()), nullptr);
}

void FXUI_ColorTransform::OnFlattenStateChanged(int state)
{
    FX_ColorTransform* effect = Effect();
    if (!effect)
        return;
    // Written straight to the effect, not through a command, so this makes no undo step.
    effect->SetFlatten(state == Qt::Checked);
    FXUI_Panel::AnnounceEffect(FXUI_Panel::ProjectOf(GetWorkingDoc()), m_element);
}
