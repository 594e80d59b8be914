/*
 * Runs the dialog of the sound level editor: it ties the form's fields, sliders and buttons to one
 * clip model, hosts the level view and the single-clip view, and plays either the whole level or
 * the selected clip. Slots write to the model; UpdateInfo, SetFramePointer and OnUpdateSoundData
 * bring the widgets and views back in line with it. Both kinds of play share one player: a
 * non-null m_player means something is playing, and m_levelPlayback tells which kind. A timer
 * polls that player, moves the matching pointer and ends the play. Button states are worked out
 * from m_player, so it has to be set or cleared before they are refreshed.
 */
#include "SE_SoundLevelEditorDlg.h"

#include "AS_SoundCol.h"
#include "LS_MouthImage.h"
#include "MMX_SoundBuffer.h"
#include "MMX_SoundBufferDataIterator.h"
#include "MMX_SoundMixer.h"
#include "MMX_SoundPlayer.h"
#include "RM_IconSet.h"
#include "RM_ResourcePath.h"
#include "SE_ScrollerQt.h"
#include "SE_SingleWaveView.h"
#include "SE_SoundLevelView.h"
#include "SE_WidgetClasses.h"
#include "UI_OKCancelButtons.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// Milliseconds between two polls of the player, so the pointer moves about 20 times a second.
constexpr int kPlaybackInterval = 50;
// A slider value in hundredths: zoomChanged turns 33 into a zoom factor of 0.33.
constexpr int kInitialZoom = 33;
// Indexed by mouth code less one: code 1 is A, code 7 is G and code 8 is X.
const char kMouthLetters[] = "ABCDEFGX";

// The static lives inside the function, so it is built on first use whatever the order of static
// initialisation. All dialogs share this one factory.
SE_SoundLevelEditorDlg::PlayerFactory& EditorPlayerFactory()
{
    static SE_SoundLevelEditorDlg::PlayerFactory factory;
    return factory;
}

// An empty factory stands for the default player. The result may be null when a factory returns
// null, and the callers test for it.
MMX_SoundPlayer* MakePlayer(MMX_SoundDataIteratorInterface* iterator)
{
    const SE_SoundLevelEditorDlg::PlayerFactory& factory = EditorPlayerFactory();
    return factory ? factory(iterator) : MMX_SoundPlayer::CreateSoundPlayer(iterator);
}

// Sets a field's text without running its slot.
void SetFieldText(QLineEdit* edit, const QString& text)
{
    if (!edit)
        return;
    const QSignalBlocker block(edit);
    edit->setText(text);
}

// Gives 0 for a missing field or text that is no number. The text is parsed as 64 bits first, so
// 3000000000 is clamped to the largest int instead of failing to parse and becoming 0.
int ReadInt(QLineEdit* edit)
{
    bool ok = false;
    const long long v = edit ? edit->text().trimmed().toLongLong(&ok) : 0;
    if (!ok)
        return 0;
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Reads with the C locale, so the decimal point matches the text UpdateInfo writes, whatever the
// user's locale. Infinity, NaN and unreadable text give 0. Negative values pass through; the
// callers cut them off at 0.
float ReadFloat(QLineEdit* edit)
{
    bool ok = false;
    const double v = edit ? QLocale::c().toDouble(edit->text().trimmed(), &ok) : 0.0;
    return ok && std::isfinite(v) ? static_cast<float>(std::min<double>(v, FLT_MAX)) : 0.0f;
}

// A frame field's text counted from 1, as the model's frame from 0.
long FrameFromField(int v)
{
    // Zero and negative entries fall on the first frame and large ones stop at 32766: 1 gives 0,
    // 25 gives 24, 40000 gives 32766.
    if (v < 1)
        return 0;
    if (v > 32767)
        return 32766;
    return v - 1;
}

} // namespace

// The order of the steps matters: widget classes are registered before the form loads, widgets are
// found before anything uses them, and InitInterface fills the controls before MakeConnections
// attaches their slots, so the opening values do not come back as user edits.
SE_SoundLevelEditorDlg::SE_SoundLevelEditorDlg(std::vector<AS_DopeSheetSoundCell>& clips, bool& streamed,
                                               long frameRate, unsigned long soundColour, QWidget* parent)
    : UI_DialogController(parent, "SE_SoundLevelEditorDlg"), m_model(clips, streamed, frameRate, soundColour)
{
    // Code n is kept at index n - 1, so index 7 holds the picture of code 8, which the preview
    // also shows when a frame has no lip-sync.
    for (int code = 1; code <= 8; ++code)
        m_mouthImages[static_cast<std::size_t>(code - 1)] = MouthImage(code, true);
    // The form makes its scrollers by class name.
    SE_RegisterWidgetClasses();
    // When the form fails to load, construction ends here: no views are made, no observer is added
    // and nothing is connected.
    if (!LoadDialog("forms/SoundLevelEditorDlg.ui", parent, false))
        return;
    m_asker.SetParent(GetDialog());
    FindWidgets();
    if (m_levelScroller)
        m_levelScroller->Init(this, m_levelScrollBar);
    if (m_bufferScroller)
        m_bufferScroller->Init(this, m_bufferScrollBar);
    // This validator sets no lower bound, so negative numbers can be typed; FrameFromField and
    // OnLoopingChange bring them into range.
    const auto intValidator = [this](QLineEdit* edit) {
        if (edit)
            edit->setValidator(new QIntValidator(edit));
    };
    intValidator(m_startFrameEdit);
    intValidator(m_stopFrameEdit);
    intValidator(m_loopCountEdit);
    for (QLineEdit* edit : {m_startTimeEdit, m_stopTimeEdit})
        if (edit) {
            // Three decimals and the C locale, the same form in which UpdateInfo prints the times
            // and ReadFloat parses them.
            auto* validator = new QDoubleValidator(0.0, DBL_MAX, 3, edit);
            validator->setLocale(QLocale::c());
            edit->setValidator(validator);
        }
    SetIcons();
    if (UI_OKCancelButtons* buttons = InstallOKCancelButtons(UT_String("m_OKCancelButtons")))
        buttons->SetOKDefault(false);
    InitInterface();
    MakeConnections();
}

// Playback ends first, so no timeout reaches views that are going away. The observer is removed
// before the views are deleted, so a model change cannot call into them.
SE_SoundLevelEditorDlg::~SE_SoundLevelEditorDlg()
{
    StopPlaybackTimer();
    DeletePlayer();
    m_model.RemoveObserver(this);
    // The views read the model: they go before it.
    if (m_levelScroller)
        m_levelScroller->DeleteAllSubViews();
    if (m_bufferScroller)
        m_bufferScroller->DeleteAllSubViews();
    // The scrollers have dropped their subviews by now, so the pointers are cleared to keep later
    // null tests truthful.
    m_levelView = nullptr;
    m_waveView = nullptr;
    if (QDialog* dialog = GetDialog())
        delete dialog;
}

// Takes effect for the next player made, in any dialog; one already playing stays as it is. An
// empty factory brings back the default player.
void SE_SoundLevelEditorDlg::SetPlayerFactory(PlayerFactory factory)
{
    EditorPlayerFactory() = std::move(factory);
}

QPixmap SE_SoundLevelEditorDlg::MouthImage(int code, bool big)
{
    return LS_MouthImage(code, big);
}

// Looks up each widget by object name and type. A widget that is absent from the form, or of
// another type, leaves a null pointer, which is why the code that uses these members tests them
// first.
void SE_SoundLevelEditorDlg::FindWidgets()
{
    QDialog* d = GetDialog();
    const auto find = [d]<typename T>(T*& widget, const char* name) {
        widget = d->findChild<T*>(QString::fromLatin1(name));
    };
    find(m_levelScroller, "levelScroller");
    find(m_bufferScroller, "bufferScroller");
    find(m_levelScrollBar, "levelScrollBar");
    find(m_bufferScrollBar, "bufferScrollBar");
    find(m_startFrameEdit, "startFrameEdit");
    find(m_stopFrameEdit, "stopFrameEdit");
    find(m_startTimeEdit, "startTimeEdit");
    find(m_stopTimeEdit, "stopTimeEdit");
    find(m_loopCountEdit, "loopCountEdit");
    find(m_soundVolume, "soundVolume");
    find(m_zoomSlider, "zoomSlider");
    find(m_scrubbingCheckbox, "scrubbingCheckbox");
    find(m_streamed, "streamed");
    find(m_lipSyncButton, "lipSyncButton");
    find(m_deleteButton, "deleteButton");
    find(m_importButton, "importButton");
    find(m_rewindLevel, "rewindLevel");
    find(m_prevFrameLevel, "prevFrameLevel");
    find(m_playStopLevel, "playStopLevel");
    find(m_nextFrameLevel, "nextFrameLevel");
    find(m_gotoendLevel, "gotoendLevel");
    find(m_loopLevel, "loopLevel");
    find(m_rewindWave, "rewindWave");
    find(m_playStopWave, "playStopWave");
    // The object names are lipSyncA to lipSyncG and lipSyncX, so button i stands for mouth code i
    // + 1.
    for (std::size_t i = 0; i < m_mouthButtons.size(); ++i)
        m_mouthButtons[i] = d->findChild<QToolButton*>(QStringLiteral("lipSync") + QChar(kMouthLetters[i]));
    find(m_lipsyncPreview, "lipsyncPreview");
    find(m_lipsyncUserName, "lipsyncUserName");
    find(m_currentFrame, "currentFrame");
    find(m_soundName, "soundName");
    find(m_soundProperties, "soundProperties");
}

void SE_SoundLevelEditorDlg::SetIcons()
{
    const auto colour = static_cast<unsigned int>(QApplication::palette().color(QPalette::Button).rgb());
    const auto plain = [colour](QToolButton* button, const char* name) {
        if (!button)
            return;
        // An icon that cannot be loaded leaves the button with whatever the form gave it.
        const QIcon icon = RM_LoadFadeWhiteIconSet(UT_String(name), colour);
        if (!icon.isNull())
            button->setIcon(icon);
    };
    plain(m_rewindLevel, "tools/playback/goto_first_on.png");
    plain(m_rewindWave, "tools/playback/goto_first_on.png");
    plain(m_prevFrameLevel, "tools/playback/prev_frame_on.png");
    plain(m_nextFrameLevel, "tools/playback/next_frame_on.png");
    plain(m_gotoendLevel, "tools/playback/goto_last_on.png");
    for (QToolButton* button : {m_playStopLevel, m_playStopWave}) {
        if (!button)
            continue;
        const QIcon icon = RM_LoadFadeToggleWhiteIconSet(UT_String("tools/playback/play_on.png"),
                                                         UT_String("tools/playback/stop_on.png"), colour);
        if (!icon.isNull())
            button->setIcon(icon);
    }
    if (m_loopLevel) {
        const QIcon icon = RM_LoadFadeToggleWhiteIconSet(UT_String("tools/playback/loop_on.png"), colour);
        if (!icon.isNull())
            m_loopLevel->setIcon(icon);
    }
    const int side = QApplication::style()->pixelMetric(static_cast<QStyle::PixelMetric>(68));
    for (QToolButton* button : {m_playStopWave, m_rewindWave, m_rewindLevel, m_prevFrameLevel,
                                m_playStopLevel, m_nextFrameLevel, m_gotoendLevel, m_loopLevel})
        if (button) {
            button->setAutoRaise(true);
            if (side > 0)
                button->setIconSize(QSize(side, side));
        }
    for (std::size_t i = 0; i < m_mouthButtons.size(); ++i)
        if (QToolButton* button = m_mouthButtons[i]) {
            // The icon size is set to the picture's own size, so the mouth is shown unscaled.
            const QPixmap small = MouthImage(static_cast<int>(i + 1), false);
            button->setIcon(QIcon(small));
            button->setIconSize(small.size());
        }
    if (m_lipsyncPreview)
        m_lipsyncPreview->setPixmap(m_mouthImages[7]);
}

// Each connection is made only if its widgets exist, so a form lacking some of them still works
// with the rest.
void SE_SoundLevelEditorDlg::MakeConnections()
{
    const auto edit = [this](QLineEdit* field, void (SE_SoundLevelEditorDlg::*slot)()) {
        // Return and the loss of focus both end an edit.
        if (field)
            connect(field, &QLineEdit::editingFinished, this, slot);
    };
    edit(m_startFrameEdit, &SE_SoundLevelEditorDlg::OnStartFrameChange);
    edit(m_stopFrameEdit, &SE_SoundLevelEditorDlg::OnStopFrameChange);
    edit(m_startTimeEdit, &SE_SoundLevelEditorDlg::OnStartTimeChange);
    edit(m_stopTimeEdit, &SE_SoundLevelEditorDlg::OnStopTimeChange);
    edit(m_loopCountEdit, &SE_SoundLevelEditorDlg::OnLoopingChange);
    if (m_levelScrollBar && m_levelScroller)
        connect(m_levelScrollBar, &QScrollBar::valueChanged, m_levelScroller, &SE_ScrollerQt::OnHScroll);
    if (m_bufferScrollBar && m_bufferScroller)
        connect(m_bufferScrollBar, &QScrollBar::valueChanged, m_bufferScroller, &SE_ScrollerQt::OnHScroll);
    if (m_soundVolume)
        connect(m_soundVolume, &QSlider::valueChanged, this, &SE_SoundLevelEditorDlg::SetBufferVolume);
    if (m_zoomSlider)
        connect(m_zoomSlider, &QSlider::valueChanged, this, &SE_SoundLevelEditorDlg::zoomChanged);
    if (m_scrubbingCheckbox)
        connect(m_scrubbingCheckbox, &QCheckBox::toggled, this,
                &SE_SoundLevelEditorDlg::OnEnableScrubbingClicked);
    if (m_streamed)
        connect(m_streamed, &QCheckBox::toggled, this, &SE_SoundLevelEditorDlg::OnStreamLevel);
    // The play buttons use toggled, which setChecked emits as well as a click. Code that changes
    // their state must therefore block signals, or it would start or stop playback.
    if (m_playStopWave)
        connect(m_playStopWave, &QToolButton::toggled, this, &SE_SoundLevelEditorDlg::OnPlayStopwave);
    if (m_playStopLevel)
        connect(m_playStopLevel, &QToolButton::toggled, this, &SE_SoundLevelEditorDlg::OnPlayStoplevel);
    const auto click = [this](QAbstractButton* button, void (SE_SoundLevelEditorDlg::*slot)()) {
        if (button)
            connect(button, &QAbstractButton::clicked, this, slot);
    };
    click(m_rewindLevel, &SE_SoundLevelEditorDlg::OnRewindlevel);
    click(m_prevFrameLevel, &SE_SoundLevelEditorDlg::OnPrevFramelevel);
    click(m_nextFrameLevel, &SE_SoundLevelEditorDlg::OnNextFramelevel);
    click(m_gotoendLevel, &SE_SoundLevelEditorDlg::OnGotoEndlevel);
    click(m_rewindWave, &SE_SoundLevelEditorDlg::OnRewindwave);
    using Slot = void (SE_SoundLevelEditorDlg::*)();
    // Must keep the order of kMouthLetters, because m_mouthButtons was filled by those letters and
    // the two arrays are paired by index.
    const std::array<Slot, 8> mouths{
        &SE_SoundLevelEditorDlg::OnLipsyncMouthA, &SE_SoundLevelEditorDlg::OnLipsyncMouthB,
        &SE_SoundLevelEditorDlg::OnLipsyncMouthC, &SE_SoundLevelEditorDlg::OnLipsyncMouthD,
        &SE_SoundLevelEditorDlg::OnLipsyncMouthE, &SE_SoundLevelEditorDlg::OnLipsyncMouthF,
        &SE_SoundLevelEditorDlg::OnLipsyncMouthG, &SE_SoundLevelEditorDlg::OnLipsyncMouthX};
    for (std::size_t i = 0; i < mouths.size(); ++i)
        click(m_mouthButtons[i], mouths[i]);
    click(m_lipSyncButton, &SE_SoundLevelEditorDlg::OnLipSync);
    click(m_deleteButton, &SE_SoundLevelEditorDlg::OnDelete);
    click(m_importButton, &SE_SoundLevelEditorDlg::OnImport);
}

void SE_SoundLevelEditorDlg::InitInterface()
{
    // Both scrollers are needed: if either is missing, neither view is made and the dialog runs on
    // its fields and buttons alone.
    if (m_levelScroller && m_bufferScroller) {
        m_levelView = new SE_SoundLevelView(&m_model, m_levelScroller->height());
        m_waveView = new SE_SingleWaveView(m_bufferScroller->height());
        m_levelView->SetBinding({true, true, true, true});
        m_waveView->SetBinding({true, true, true, true});
        m_levelScroller->InstallView(m_levelView);
        m_bufferScroller->InstallView(m_waveView);
        m_levelView->CreateInit();
        m_waveView->CreateInit();
        m_levelView->SetController(this);
    }
    // Added once the views stand, since a notification goes straight to them.
    m_model.AddObserver(this);
    SetFramePointer();
    if (m_zoomSlider) {
        m_zoomSlider->setValue(kInitialZoom);
        // Called by hand because the slider has no slot yet, and setValue emits nothing anyway if
        // the value is unchanged. Reading the value back takes in any clamping by the slider's
        // range.
        zoomChanged(m_zoomSlider->value());
    }
    if (m_scrubbingCheckbox) {
        const QSignalBlocker block(m_scrubbingCheckbox);
        m_scrubbingCheckbox->setChecked(m_model.ScrubbingEnabled());
    }
    if (m_streamed) {
        const QSignalBlocker block(m_streamed);
        m_streamed->setChecked(m_model.Streamed());
    }
    UpdateInfo();
    SetWaveForWaveView();
    EnableDisableButtons();
}

// A selection index is valid from 0 to the clip count less one. A negative index, or one left over
// after clips were removed, counts as no selection; the slots ask here before passing the index to
// the model.
bool SE_SoundLevelEditorDlg::HasSelection() const
{
    return m_model.GetSelection() >= 0 && m_model.GetSelection() < m_model.GetNbOfBuffer();
}

void SE_SoundLevelEditorDlg::OnStartFrameChange()
{
    if (HasSelection())
        m_model.SetStartFrame(m_model.GetSelection(), FrameFromField(ReadInt(m_startFrameEdit)));
    // Reads the values back from the model, so the field ends up showing what the model holds
    // rather than what was typed. The other field slots end the same way.
    UpdateInfo();
}

void SE_SoundLevelEditorDlg::OnStopFrameChange()
{
    if (HasSelection())
        m_model.SetStopFrame(m_model.GetSelection(), FrameFromField(ReadInt(m_stopFrameEdit)));
    UpdateInfo();
}

void SE_SoundLevelEditorDlg::OnStartTimeChange()
{
    if (HasSelection())
        m_model.SetStartTime(m_model.GetSelection(), std::max(0.0f, ReadFloat(m_startTimeEdit)));
    UpdateInfo();
}

void SE_SoundLevelEditorDlg::OnStopTimeChange()
{
    if (HasSelection())
        m_model.SetStopTime(m_model.GetSelection(), std::max(0.0f, ReadFloat(m_stopTimeEdit)));
    UpdateInfo();
}

void SE_SoundLevelEditorDlg::OnLoopingChange()
{
    // Negative counts become 0.
    if (HasSelection())
        m_model.SetLooping(m_model.GetSelection(), std::max(0, ReadInt(m_loopCountEdit)));
    UpdateInfo();
}

// Maps the slider linearly to a volume around 1: -50 gives 0.0, 0 gives 1.0 and 50 gives 2.0.
// UpdateInfo applies the inverse.
void SE_SoundLevelEditorDlg::SetBufferVolume(int value)
{
    if (HasSelection())
        m_model.SetVolume(m_model.GetSelection(), static_cast<float>(value) / 50.0f + 1.0f);
}

void SE_SoundLevelEditorDlg::zoomChanged(int value)
{
    m_model.SetZoomFactor(static_cast<float>(value) / 100.0f);
}

void SE_SoundLevelEditorDlg::OnEnableScrubbingClicked(bool on)
{
    m_model.SetScrubbing(on);
}

void SE_SoundLevelEditorDlg::OnStreamLevel(bool on)
{
    m_model.SetStreamed(on);
}

// Fills the fields from the selected clip, or with neutral values when there is none. Fields are
// enabled by the selection alone, so a clip whose format cannot be read leaves them enabled but
// showing the neutral values.
void SE_SoundLevelEditorDlg::UpdateInfo()
{
    const bool valid = HasSelection();
    for (QLineEdit* edit :
         {m_startFrameEdit, m_stopFrameEdit, m_startTimeEdit, m_stopTimeEdit, m_loopCountEdit})
        if (edit)
            edit->setEnabled(valid);
    MMX_SoundData::SoundFormat format;
    const int i = m_model.GetSelection();
    if (valid && m_model.GetSoundFormat(i, format)) {
        SetFieldText(m_startTimeEdit,
                     QString::asprintf("%.3f", static_cast<double>(m_model.GetStartTime(i))));
        SetFieldText(m_stopTimeEdit, QString::asprintf("%.3f", static_cast<double>(m_model.GetStopTime(i))));
        // The model counts frames from 0 and the fields from 1, so frame 24 is shown as 25;
        // FrameFromField undoes this.
        SetFieldText(m_startFrameEdit, QString::number(m_model.GetStartFrame(i) + 1));
        SetFieldText(m_stopFrameEdit, QString::number(m_model.GetStopFrame(i) + 1));
        const long loops = m_model.GetLooping(i);
        // A clip played once counts as not looped: a count of 1 is shown as 0, while 2 and up are
        // shown as they are.
        SetFieldText(m_loopCountEdit, QString::number(loops == 1 ? 0 : loops));
        UT_String name;
        m_model.GetFileName(i, name);
        if (m_soundName)
            m_soundName->setText(name.ToQString());
        if (m_soundProperties)
            m_soundProperties->setText(
                QString::asprintf("%.3f Sec %.3f Khz %d Bits ", static_cast<double>(format.duration),
                                  static_cast<double>(format.sampleRate) / 1000.0,
                                  static_cast<int>(format.sampleSize)) +
                (format.channels == 1 ? QStringLiteral("Mono") : QStringLiteral("Stereo")));
        if (m_soundVolume) {
            // Blocked because the slider is coarser than the volume. A volume of 1.015 truncates
            // to slider value 0, and letting that signal through to SetBufferVolume would rewrite
            // the clip's volume as 1.0.
            const QSignalBlocker block(m_soundVolume);
            m_soundVolume->setValue(static_cast<int>(std::trunc((m_model.GetVolume(i) - 1.0f) * 50.0f)));
        }
        return;
    }
    SetFieldText(m_startTimeEdit, QStringLiteral("0.000"));
    SetFieldText(m_stopTimeEdit, QStringLiteral("0.000"));
    SetFieldText(m_startFrameEdit, QStringLiteral("1"));
    SetFieldText(m_stopFrameEdit, QStringLiteral("1"));
    SetFieldText(m_loopCountEdit, QStringLiteral("0"));
    if (m_soundName)
        m_soundName->clear();
    if (m_soundProperties)
        m_soundProperties->clear();
    if (m_soundVolume) {
        const QSignalBlocker block(m_soundVolume);
        m_soundVolume->setValue(0);
    }
}

// Takes a frame counted from 1 and refreshes what depends on it: the frame number, the mouth name
// and preview, the mouth buttons and the import button. It does not move the pointer in the level
// view; MovePointer does that.
void SE_SoundLevelEditorDlg::SetFramePointer(int frame)
{
    m_framePointer = frame;
    if (m_currentFrame)
        m_currentFrame->setText(QString::number(frame));
    UT_String name;
    int code = 0;
    // The tests run left to right, so the code is looked at only after GetLipSyncInfo has
    // succeeded. The range check keeps code - 1 within the eight letters and pictures used below.
    const bool mouths = m_model.LipSyncExistAtFrame(frame - 1) &&
                        m_model.GetLipSyncInfo(frame - 1, name, code) && code >= 1 && code <= 8;
    if (mouths) {
        // The letter follows the name in brackets: code 3 adds (C).
        if (m_lipsyncUserName)
            m_lipsyncUserName->setText(name.ToQString() + QStringLiteral("(") +
                                       QChar(kMouthLetters[code - 1]) + QStringLiteral(")"));
        if (m_lipsyncPreview)
            m_lipsyncPreview->setPixmap(m_mouthImages[static_cast<std::size_t>(code - 1)]);
    } else {
        if (m_lipsyncUserName)
            m_lipsyncUserName->clear();
        if (m_lipsyncPreview)
            m_lipsyncPreview->setPixmap(m_mouthImages[7]);
    }
    // A mouth can be changed only on a frame that has lip-sync, and only while nothing plays.
    for (QToolButton* button : m_mouthButtons)
        if (button)
            button->setEnabled(mouths && !m_player);
    EnableDisableButtons();
}

// Re-reads the frame from the level view, or keeps the last known one when there is no view. It
// also serves as a plain refresh after the model or the player has changed.
void SE_SoundLevelEditorDlg::SetFramePointer()
{
    SetFramePointer(m_levelView ? m_levelView->GetPlaybackPointer() : m_framePointer);
}

void SE_SoundLevelEditorDlg::EnableDisableButtons()
{
    // Import and lip-sync replace the clips the playing mixer reads: not
    // while anything plays.
    const bool idle = !m_player;
    if (m_lipSyncButton)
        m_lipSyncButton->setEnabled(HasSelection() && idle);
    // Delete stays available during playback, because OnDelete stops the player itself before it
    // erases the clip.
    if (m_deleteButton)
        m_deleteButton->setEnabled(HasSelection());
    if (m_importButton)
        m_importButton->setEnabled(m_model.InsertIsOK(m_framePointer - 1) && idle);
}

void SE_SoundLevelEditorDlg::SetMouth(int code)
{
    const long frame = m_framePointer - 1;
    // The player is tested here as well as in the button states, so a mouth is never changed
    // during playback however this is called.
    if (!m_player && m_model.LipSyncExistAtFrame(frame))
        m_model.SetLipSyncInfo(frame, code);
    SetFramePointer();
}

void SE_SoundLevelEditorDlg::OnImport()
{
    // The mixer of a playing element reads the collection an import rebuilds.
    if (m_player)
        m_levelPlayback ? OnStoplevel() : OnStopwave();
    // Scrubbing is ended separately: the single-clip view keeps a scrub player of its own, which
    // stopping m_player does not touch.
    if (m_levelView)
        m_levelView->StopScrubbing();
    if (m_waveView)
        m_waveView->StopScrubbing();
    // The import goes in at the pointer's frame, less one for the model's count from 0.
    m_model.ImportSoundBuffer(m_framePointer - 1, m_asker);
    SetFramePointer();
    if (m_levelView)
        m_levelView->UpdateDisplay();
}

void SE_SoundLevelEditorDlg::OnLipSync()
{
    // Checked before playback is stopped, so a call without a selection leaves a running sound
    // alone.
    if (!HasSelection())
        return;
    if (m_player)
        m_levelPlayback ? OnStoplevel() : OnStopwave();
    m_model.ComputeLipSync(m_model.GetSelection(), m_asker);
    // Shows the mouth now set for the current frame and brings the buttons up to date.
    SetFramePointer();
}

void SE_SoundLevelEditorDlg::OnDelete()
{
    if (HasSelection()) {
        // The player goes before the clip does, since its iterator was built on the model's sound
        // buffers. Which stop routine runs depends on the kind of play, so that the matching state
        // is reset.
        if (m_player)
            m_levelPlayback ? OnStoplevel() : OnStopwave();
        if (m_levelView)
            m_levelView->StopScrubbing();
        if (m_waveView)
            m_waveView->StopScrubbing();
        m_model.EraseSoundBuffer(m_model.GetSelection());
    }
    SetFramePointer();
    if (m_levelView)
        m_levelView->UpdateDisplay();
}

void SE_SoundLevelEditorDlg::PlaybackRange(long& r1, long& r2) const
{
    float start = 0.0f;
    float stop = 0.0f;
    m_model.GetRange(start, stop);
    r1 = static_cast<long>(std::trunc(start));
    r2 = static_cast<long>(std::trunc(stop));
}

// Does nothing during playback, when the timer moves the pointer.
void SE_SoundLevelEditorDlg::MovePointer(int frame)
{
    if (m_levelView && !m_player)
        m_levelView->SetPlaybackPointer(frame, SE_SoundLevelView::kBringIntoView);
}

void SE_SoundLevelEditorDlg::OnRewindlevel()
{
    long r1 = 0;
    long r2 = 0;
    PlaybackRange(r1, r2);
    MovePointer(static_cast<int>(r1));
}

void SE_SoundLevelEditorDlg::OnGotoEndlevel()
{
    long r1 = 0;
    long r2 = 0;
    PlaybackRange(r1, r2);
    MovePointer(static_cast<int>(r2 - 1));
}

// Stops at the end of the range: with r2 at 24, a pointer on 24 stays there and one on 40 comes
// back to 24.
void SE_SoundLevelEditorDlg::OnNextFramelevel()
{
    long r1 = 0;
    long r2 = 0;
    PlaybackRange(r1, r2);
    MovePointer(static_cast<int>(std::min<long>(m_framePointer + 1, r2)));
}

// Stops at the start of the range: with r1 at 10, a pointer on 10 stays there and one on 3 jumps
// forward to 10.
void SE_SoundLevelEditorDlg::OnPrevFramelevel()
{
    long r1 = 0;
    long r2 = 0;
    PlaybackRange(r1, r2);
    MovePointer(static_cast<int>(std::max<long>(m_framePointer - 1, r1)));
}

void SE_SoundLevelEditorDlg::OnRewindwave()
{
    if (m_waveView && !m_player)
        m_waveView->SetPlaybackPointer(0.0f, SE_SingleWaveView::kBringIntoView);
}

// Runs only when the user toggles the button: SetSoundPlaying changes its state with signals
// blocked, so a sound that ends by itself does not come through here.
void SE_SoundLevelEditorDlg::OnPlayStopwave(bool on)
{
    on ? OnPlaywave() : OnStopwave();
}

void SE_SoundLevelEditorDlg::OnPlayStoplevel(bool on)
{
    on ? OnPlaylevel() : OnStoplevel();
}

// Plays the selected clip from the pointer of the single-clip view. All state is set only after
// Play has succeeded; a failure on the way removes the player and puts the buttons back.
void SE_SoundLevelEditorDlg::OnPlaywave()
{
    if (!HasSelection()) {
        if (m_playStopWave) {
            // The click has already pushed the button down. It is released with signals blocked,
            // so that OnStopwave does not run for a play that never began.
            const QSignalBlocker block(m_playStopWave);
            m_playStopWave->setChecked(false);
        }
        return;
    }
    if (m_player)
        return;
    const int clip = m_model.GetSelection();
    try {
        auto* iterator = new MMX_SoundBufferDataIterator(m_model.GetSoundBuffer(clip), -1);
        m_player = MakePlayer(iterator);
        // A null player is sent to the handler below, so that it gets the same clean-up as a
        // failed Seek or Play.
        if (!m_player)
            throw 0;
        // The pointer counts seconds in the sound file, while the player counts from the clip's
        // start time: a pointer at 2.5 with a start of 2.0 seeks to 0.5.
        float offset = (m_waveView ? m_waveView->GetPlaybackPointer() : 0.0f) - m_model.GetStartTime(clip);
        const double rate = static_cast<double>(iterator->GetOutputRate());
        // A pointer before the start time or too near the end restarts from the beginning. At a
        // rate of 44100 with 88200 samples, an offset of 1.9999 gives 88195 + 6 = 88201, which is
        // over the count, so the offset becomes 0.
        if (offset < 0.0f ||
            std::trunc(offset * rate) + 6.0 > static_cast<double>(iterator->GetSampleCount())) {
            if (m_waveView)
                m_waveView->ResetPlayBackPointer();
            offset = 0.0f;
        }
        m_player->Seek(offset);
        m_player->Play();
    } catch (...) {
        // The player goes first: SetSoundPlaying enables the mouth, import and lip-sync buttons
        // only if m_player is null.
        DeletePlayer();
        SetSoundPlaying(false, false);
        return;
    }
    // Set before the timer starts, because OnPlaybackTimer chooses its branch by this flag.
    m_levelPlayback = false;
    EnableScrollers(false);
    StartPlaybackTimer();
    SetSoundPlaying(true, false);
}

void SE_SoundLevelEditorDlg::OnPlaylevel()
{
    if (m_player)
        return;
    long r1 = 0;
    long r2 = 0;
    PlaybackRange(r1, r2);
    try {
        auto* iterator = new MMX_SoundTrackDataIterator(true, MMX_SoundPlayer::kRate, 16, 2,
                                                        static_cast<int>(m_model.GetFrameRate()));
        // No player holds the iterator yet, so a failure while it is being filled has to delete it
        // here. The exception then goes on to the outer handler, which resets the buttons.
        try {
            iterator->AddBuffers(*m_model.InitLevelPlayBack());
            // A negative end is raised to 0 first; cast to unsigned, it would become a huge frame
            // number.
            iterator->SetStopFrame(static_cast<unsigned long>(std::max(0L, r2)));
        } catch (...) {
            delete iterator;
            throw;
        }
        m_player = MakePlayer(iterator);
        if (!m_player)
            throw 0;
        long start = m_framePointer;
        // A pointer outside the range from 1 up to, but not including, r2 starts from r1. This
        // covers a pointer on r2, where the timer leaves it when play runs out, so pressing play
        // again starts over.
        if (m_framePointer < 1 || m_framePointer >= r2) {
            if (m_levelView)
                m_levelView->SetPlaybackPointer(0, SE_SoundLevelView::kBringIntoView);
            start = r1;
        }
        // Frame 1 lies at time 0: at 24 frames a second, frame 25 seeks to 1.0 second.
        m_player->Seek(static_cast<float>(start - 1) / static_cast<float>(m_model.GetFrameRate()));
        m_player->Play();
    } catch (...) {
        DeletePlayer();
        SetSoundPlaying(false, true);
        return;
    }
    // Clears what an earlier OnStoplevel left set; otherwise the timer would refuse to loop.
    m_stopRequest = false;
    m_levelPlayback = true;
    EnableScrollers(false);
    StartPlaybackTimer();
    SetSoundPlaying(true, true);
}

void SE_SoundLevelEditorDlg::OnStoplevel()
{
    // Tells the timer's loop branch that this end was asked for, so it does not start the sound
    // again.
    m_stopRequest = true;
    DeletePlayer();
    MMX_SoundPlayer::PlayerStopAll();
    EnableScrollers(true);
    StopPlaybackTimer();
    SetSoundPlaying(false, true);
}

// Leaves the pointer where it stood, so the next play can go on from there.
void SE_SoundLevelEditorDlg::OnStopwave()
{
    DeletePlayer();
    EnableScrollers(true);
    StopPlaybackTimer();
    SetSoundPlaying(false, false);
}

void SE_SoundLevelEditorDlg::DeletePlayer()
{
    if (!m_player)
        return;
    MMX_SoundPlayer* player = m_player;
    // The member is cleared before Stop is called, so any code that runs meanwhile already sees
    // that nothing plays. An exception from Stop is swallowed, so the player is still deleted and
    // the destructor can call this too.
    m_player = nullptr;
    try {
        player->Stop();
    } catch (...) {
    }
    delete player;
}

void SE_SoundLevelEditorDlg::EnableScrollers(bool on)
{
    if (m_levelScroller)
        m_levelScroller->EnableScroller(on);
    if (m_bufferScroller)
        m_bufferScroller->EnableScroller(on);
}

void SE_SoundLevelEditorDlg::StartPlaybackTimer()
{
    // Made on first play and then reused; as a child of this object it is deleted along with it.
    if (!m_playbackTimer) {
        m_playbackTimer = new QTimer(this);
        connect(m_playbackTimer, &QTimer::timeout, this, &SE_SoundLevelEditorDlg::OnPlaybackTimer);
    }
    m_playbackTimer->start(kPlaybackInterval);
}

void SE_SoundLevelEditorDlg::StopPlaybackTimer()
{
    if (m_playbackTimer)
        m_playbackTimer->stop();
}

// Polls the play time. A time of 0 or more moves the pointer; a negative time means the sound has
// ended, and the play is then looped or wound up.
void SE_SoundLevelEditorDlg::OnPlaybackTimer()
{
    if (!m_player)
        return;
    const float t = m_player->GetCurrentPlayTime();
    if (!m_levelPlayback) {
        const int clip = m_model.GetSelection();
        // Without a valid clip there are no times to place the pointer by, so playback stops.
        if (clip < 0 || clip >= m_model.GetNbOfBuffer()) {
            OnStopwave();
            return;
        }
        const float in = m_model.GetStartTime(clip);
        // The end with the loops laid one after another: a clip from 1.0 to 3.0 seconds looped
        // twice ends at 5.0. The pointer runs on through the repeats instead of jumping back to
        // the start time.
        const float end =
            (m_model.GetStopTime(clip) - in) * static_cast<float>(m_model.GetLooping(clip)) + in;
        if (t >= 0.0f) {
            if (m_waveView)
                m_waveView->SetPlaybackPointer(std::min(end, in + t), SE_SingleWaveView::kPage);
            return;
        }
        EnableScrollers(true);
        StopPlaybackTimer();
        if (m_waveView)
            m_waveView->SetPlaybackPointer(end, SE_SingleWaveView::kPage);
        // Deleted only after the pointer is placed, but before SetSoundPlaying, which needs
        // m_player to be null to enable the buttons again.
        DeletePlayer();
        SetSoundPlaying(false, false);
        return;
    }
    long r1 = 0;
    long r2 = 0;
    // Read afresh on each timeout, so a range changed during playback applies to the pointer's
    // limit and to the next loop.
    PlaybackRange(r1, r2);
    if (t >= 0.0f) {
        // Play time to a frame counted from 1: at 24 frames a second, 0 gives frame 1 and 1.0
        // gives frame 25. The pointer is held at r2.
        const auto frame = static_cast<long>(std::trunc(static_cast<float>(m_model.GetFrameRate()) * t)) + 1;
        if (m_levelView)
            m_levelView->SetPlaybackPointer(static_cast<int>(std::min(r2, frame)), SE_SoundLevelView::kPage);
        return;
    }
    // Looping reuses the same player: it seeks back to the start of the range and plays again,
    // with the timer and button states left as they are.
    if (m_loopLevel && m_loopLevel->isChecked() && !m_stopRequest) {
        if (m_levelView)
            m_levelView->SetPlaybackPointer(0, SE_SoundLevelView::kBringIntoView);
        try {
            m_player->Seek(static_cast<float>(r1 - 1) / static_cast<float>(m_model.GetFrameRate()));
            m_player->Play();
            return;
        } catch (...) {
            // Falls through to the stop below.
        }
    }
    EnableScrollers(true);
    StopPlaybackTimer();
    if (m_levelView && !m_stopRequest)
        m_levelView->SetPlaybackPointer(static_cast<int>(r2), SE_SoundLevelView::kPage);
    DeletePlayer();
    SetSoundPlaying(false, true);
}

// Sets the buttons for the start or end of a play; level tells which play button belongs to it.
// When a play ends, m_player must already be null.
void SE_SoundLevelEditorDlg::SetSoundPlaying(bool playing, bool level)
{
    if (playing) {
        for (QToolButton* button : m_mouthButtons)
            if (button)
                button->setEnabled(false);
    } else {
        // Which mouth buttons come back depends on the current frame, so SetFramePointer decides
        // instead of enabling them all.
        SetFramePointer();
    }
    for (QToolButton* button : {m_playStopWave, m_rewindWave, m_rewindLevel, m_prevFrameLevel,
                                m_playStopLevel, m_nextFrameLevel, m_gotoendLevel, m_loopLevel})
        if (button)
            button->setEnabled(!playing);
    QToolButton* toggle = level ? m_playStopLevel : m_playStopWave;
    // The loop above disabled every transport button. The one that started the play is enabled
    // again, since it is also the way to stop it, and it is shown pressed without running its
    // slot.
    if (playing && toggle) {
        const QSignalBlocker block(toggle);
        toggle->setEnabled(true);
        toggle->setChecked(true);
    }
    if (!playing)
        for (QToolButton* button : {m_playStopLevel, m_playStopWave})
            if (button) {
                // Without the block, releasing a pressed button would emit toggled and run the
                // stop routine a second time.
                const QSignalBlocker block(button);
                button->setChecked(false);
            }
    if (m_soundVolume)
        m_soundVolume->setEnabled(!playing);
    EnableDisableButtons();
}

// Ties the single-clip view to the current selection, with its pointer back at 0, or detaches it
// when nothing is selected. The data is set before UpdateDisplay, so the view lays itself out for
// the new clip.
void SE_SoundLevelEditorDlg::SetWaveForWaveView()
{
    if (m_waveView) {
        if (HasSelection()) {
            m_waveView->SetDisplayData(&m_model);
            m_waveView->SetPlaybackPointer(0.0f, SE_SingleWaveView::kBringIntoView);
        } else {
            m_waveView->SetDisplayData(nullptr);
        }
    }
    if (m_levelView)
        m_levelView->UpdateDisplay();
    if (m_waveView)
        m_waveView->UpdateDisplay();
    UpdateInfo();
}

// Turns the change bits of the model into the least work needed. Layout comes first, then
// repainting, then fields and buttons. Bits 18, that is 2 and 16, lay out both views, extend the
// playback range, reset the clip pointer, repaint, and refresh the fields, the frame display and
// the buttons.
void SE_SoundLevelEditorDlg::OnUpdateSoundData(const SE_UpdateData& data)
{
    const std::uint32_t b = data.bits;
    const auto any = [b](std::uint32_t mask) { return (b & mask) != 0; };
    if (m_levelView) {
        if (any(4 | 8))
            m_levelView->ReInitDisplay();
        if (any(16 | 64))
            m_levelView->UpdateDisplay();
        if (any(16 | 4))
            m_levelView->ExtendPlaybackRange();
    }
    if (m_waveView) {
        if (any(2 | 16 | 64))
            m_waveView->UpdateDisplay();
        if (any(2))
            m_waveView->ResetPlayBackPointer();
    }
    if (m_levelView && any(1 | 2 | 4 | 8 | 16 | 64))
        m_levelView->Refresh(true);
    // Bit 32 appears only here: on its own it repaints the single-clip view and touches nothing
    // else.
    if (m_waveView && any(1 | 2 | 4 | 8 | 16 | 32 | 64))
        m_waveView->Refresh(true);
    if (any(2 | 8 | 16))
        UpdateInfo();
    if (any(2 | 4 | 8 | 16))
        SetFramePointer();
    // Bit 1 rebinds the single-clip view to the selection, which refreshes the fields as well. The
    // buttons are updated here, so the return skips a second update below.
    if (any(1)) {
        SetWaveForWaveView();
        EnableDisableButtons();
        return;
    }
    if (any(2 | 4 | 8 | 16))
        EnableDisableButtons();
}
