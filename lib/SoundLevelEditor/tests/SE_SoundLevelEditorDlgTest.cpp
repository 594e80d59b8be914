// The sound element editor dialog over two clips: its fields show and limit
// the selected clip, the mouth buttons follow the pointer frame, and both
// transports run on a player whose clock the test moves.

#include "SE_SoundLevelEditorDlg.h"
#include "MMX_SoundDataIterator.h"
#include "MMX_SoundPlayer.h"
#include "SE_ScrollerQt.h"
#include "SE_SingleWaveView.h"
#include "SE_SoundLevelView.h"
#include "SE_TestClips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Kept outside the player, because the dialog creates and destroys players on its own. The
// counters can still be read when the player is gone.
struct SE_FakePlayerState
{
    bool playing = false;
    unsigned long sample = 0;
    int plays = 0;
    int players = 0;
    int alive = 0;
};

// Plays nothing: the test says whether it plays and how far it got.
class SE_FakePlayer : public MMX_SoundPlayer
{
public:
    SE_FakePlayer(MMX_SoundDataIteratorInterface* iterator, SE_FakePlayerState* state)
        : MMX_SoundPlayer(iterator), m_state(state)
    {
        // The iterator is started here with rate, sample size and channel count, since the fake
        // has no output that would do it.
        iterator->Begin(kRate, 16, 2);
        ++m_state->players;
        ++m_state->alive;
    }
    ~SE_FakePlayer() override { --m_state->alive; }

protected:
    void Init_impl() override {}
    void Play_impl() override
    {
        m_state->playing = true;
        // A new start counts from sample 0 again, so after a loop the pointer falls back to where
        // playback began.
        m_state->sample = 0;
        ++m_state->plays;
    }
    void Stop_impl() override { m_state->playing = false; }
    bool IsPlaying_impl() const override { return m_state->playing; }
    // Holds still until the test changes it, which lets a test place playback at an exact sample.
    unsigned long GetCurrentSample_impl() const override { return m_state->sample; }
    void StartFrameMode_impl() override {}
    void StopFrameMode_impl() override {}
    void DoFrameMode_impl(int, const void*, unsigned long) override {}

private:
    SE_FakePlayerState* m_state;
};

// Clip 0 at frames 10 to 34 plays a sound of 1 s once; clip 1 at 50 to 74.
class SoundEditorDialog : public ::testing::Test
{
protected:
    SoundEditorDialog()
    {
        // Installed before the dialog exists, so no real player can be created. The lambda holds
        // this fixture and must be removed with it.
        SE_SoundLevelEditorDlg::SetPlayerFactory(
            [this](MMX_SoundDataIteratorInterface* iterator) { return new SE_FakePlayer(iterator, &state); });
        clips.Add(10, 34, 1.0f);
        clips.Add(50, 74, 1.0f);
        dialog = std::make_unique<SE_SoundLevelEditorDlg>(clips.cells, clips.streamed, 24, 0x0080FF, nullptr);
    }
    ~SoundEditorDialog() override
    {
        // The dialog goes first: destroying a player writes to the state, and the dialog works
        // directly on the clips.
        dialog.reset();
        SE_SoundLevelEditorDlg::SetPlayerFactory(nullptr);
    }

    // Looks a widget up by its object name in the form. A missing one is reported with that name.
    template <typename T> T* Find(const char* name) const
    {
        T* widget = dialog->GetDialog()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString Text(const char* name) const { return Find<QLineEdit>(name)->text(); }
    void Type(const char* name, const QString& text)
    {
        auto* edit = Find<QLineEdit>(name);
        edit->setText(text);
        // setText() does not emit editingFinished, so it is sent by hand, as leaving the field
        // would do.
        Q_EMIT edit->editingFinished();
    }
    // Stands in for one tick of the playback timer, so the tests do not wait for real time.
    void Timer() { dialog->OnPlaybackTimer(); }
    SE_SoundLevelDlgData& Model() { return dialog->GetModel(); }

    // The state and the clips are declared before the dialog because the dialog uses both.
    SE_FakePlayerState state;
    SE_TestClips clips;
    std::unique_ptr<SE_SoundLevelEditorDlg> dialog;
};

TEST_F(SoundEditorDialog, opens_with_its_views_and_nothing_selected)
{
    ASSERT_NE(dialog->GetDialog(), nullptr) << "the form";
    ASSERT_NE(dialog->GetLevelView(), nullptr);
    ASSERT_NE(dialog->GetWaveView(), nullptr);
    EXPECT_FLOAT_EQ(Model().GetZoomFactor(), 0.33f);
    // The slider shows the zoom factor in percent.
    EXPECT_EQ(Find<QSlider>("zoomSlider")->value(), 33);
    EXPECT_EQ(dialog->GetWaveView()->GetDisplayData(), nullptr);
    EXPECT_FALSE(Find<QLineEdit>("startFrameEdit")->isEnabled());
    EXPECT_EQ(Text("startTimeEdit"), QStringLiteral("0.000"));
    // The fields count frames from 1, the model from 0. With no clip selected the frame field
    // falls back to the first frame.
    EXPECT_EQ(Text("startFrameEdit"), QStringLiteral("1"));
    EXPECT_EQ(Text("loopCountEdit"), QStringLiteral("0"));
    EXPECT_FALSE(Find<QToolButton>("lipSyncA")->isEnabled()) << "frame 1 has no mouths";
    EXPECT_FALSE(Find<QPushButton>("deleteButton")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("importButton")->isEnabled()) << "frame 0 is free";
    EXPECT_TRUE(Find<QToolButton>("playStopLevel")->autoRaise());
    EXPECT_FALSE(Find<QLabel>("lipsyncPreview")->pixmap().isNull()) << "the X mouth";
    EXPECT_EQ(Find<QLabel>("currentFrame")->text(), QStringLiteral("1"));
    for (int code = 1; code <= 8; ++code)
        EXPECT_FALSE(SE_SoundLevelEditorDlg::MouthImage(code, false).isNull());
}

TEST_F(SoundEditorDialog, the_fields_show_and_limit_the_selected_clip)
{
    // Only the model is told. The dialog and its wave view have to follow the change by
    // themselves.
    Model().SetSelection(1);
    EXPECT_EQ(dialog->GetWaveView()->GetDisplayData(), &Model());
    EXPECT_TRUE(Find<QLineEdit>("startFrameEdit")->isEnabled());
    EXPECT_EQ(Text("startFrameEdit"), QStringLiteral("51"));
    EXPECT_EQ(Text("stopFrameEdit"), QStringLiteral("75"));
    EXPECT_EQ(Text("stopTimeEdit"), QStringLiteral("1.000"));
    EXPECT_EQ(Text("loopCountEdit"), QStringLiteral("0")) << "one loop shows as 0";
    EXPECT_EQ(Find<QLabel>("soundProperties")->text(), QStringLiteral("1.000 Sec 8.000 Khz 16 Bits Mono"));
    EXPECT_TRUE(Find<QPushButton>("deleteButton")->isEnabled());

    // The typed text counts from 1, while the frame is the zero-based value the dialog should ask
    // the model for.
    struct Case
    {
        const char* typed;
        long frame;
    };
    // "41" is simply frame 40. "40000" is cut to 32766, and "0", "-7" and "x" end at 34, the stop
    // frame of the first clip.
    for (const Case c :
         {Case{"0", 34}, Case{"-7", 34}, Case{"41", 40}, Case{"40000", 32766}, Case{"x", 34}}) {
        // Puts the clip back to a known start, so a case does not inherit the result of the one
        // before it.
        Type("startFrameEdit", QStringLiteral("41"));
        Type("startFrameEdit", QString::fromLatin1(c.typed));
        // The model limits it further: not before the first clip's end, not
        // past its own stop.
        EXPECT_EQ(Model().GetStartFrame(1), Model().ClipStartFrame(1, c.frame)) << c.typed;
        // The field must show what the model accepted and not what was typed.
        EXPECT_EQ(Text("startFrameEdit"), QString::number(Model().GetStartFrame(1) + 1)) << c.typed;
    }
    Type("startFrameEdit", QStringLiteral("1"));
    EXPECT_EQ(Model().GetStartFrame(1), 34) << "the first clip ends there";

    for (const char* typed : {"3", "1", "0", "-2"}) {
        Type("loopCountEdit", QString::fromLatin1(typed));
        // Typing 1, 0 or a negative number all mean a single loop, which the field then shows as
        // 0.
        const long loops = QByteArray(typed).toLong() == 3 ? 3 : 1;
        EXPECT_EQ(Model().GetLooping(1), loops) << typed;
        EXPECT_EQ(Text("loopCountEdit"), QString::number(loops == 1 ? 0 : loops));
    }
    Type("startTimeEdit", QStringLiteral("-1"));
    EXPECT_FLOAT_EQ(Model().GetStartTime(1), 0.0f);
    Type("startTimeEdit", QStringLiteral("0.25"));
    EXPECT_FLOAT_EQ(Model().GetStartTime(1), 0.25f);
    EXPECT_EQ(Text("startTimeEdit"), QStringLiteral("0.250"));

    // The slider position is not the volume itself: 50 comes out as a factor of 2.
    Find<QSlider>("soundVolume")->setValue(50);
    EXPECT_FLOAT_EQ(Model().GetVolume(1), 2.0f);
    Find<QCheckBox>("streamed")->setChecked(true);
    EXPECT_TRUE(clips.streamed) << "straight into the element's flag";
    Find<QCheckBox>("scrubbingCheckbox")->setChecked(true);
    EXPECT_TRUE(Model().ScrubbingEnabled());
}

TEST_F(SoundEditorDialog, the_mouth_buttons_set_the_pointer_frames_code)
{
    // The model's frame 12 is frame 13 for the pointer, which counts from 1.
    Model().SetLipSyncInfo(12, 3);
    dialog->GetLevelView()->SetPlaybackPointer(13, SE_SoundLevelView::kBringIntoView);
    EXPECT_EQ(dialog->GetFramePointer(), 13);
    EXPECT_TRUE(Find<QToolButton>("lipSyncE")->isEnabled());
    EXPECT_TRUE(Find<QLabel>("lipsyncUserName")->text().endsWith(QStringLiteral("(C)")));
    // The click writes the code to the frame under the pointer. E is code 5, while X is code 8 and
    // not a letter's place in the alphabet.
    Find<QToolButton>("lipSyncE")->click();
    UT_String name;
    int code = 0;
    ASSERT_TRUE(Model().GetLipSyncInfo(12, name, code));
    EXPECT_EQ(code, 5);
    EXPECT_TRUE(Find<QLabel>("lipsyncUserName")->text().endsWith(QStringLiteral("(E)")));
    Find<QToolButton>("lipSyncX")->click();
    ASSERT_TRUE(Model().GetLipSyncInfo(12, name, code));
    EXPECT_EQ(code, 8);

    // Pointer frame 3 lies before the first clip, so there is no code to show or change.
    dialog->GetLevelView()->SetPlaybackPointer(3, SE_SoundLevelView::kBringIntoView);
    EXPECT_FALSE(Find<QToolButton>("lipSyncE")->isEnabled()) << "no clip there";
    EXPECT_TRUE(Find<QLabel>("lipsyncUserName")->text().isEmpty());
}

TEST_F(SoundEditorDialog, clip_playback_starts_at_the_pointer_and_ends_on_the_last_loop)
{
    Model().SetSelection(0);
    Model().SetLooping(0, 2);
    // A mouth at the pointer frame keeps the mouth buttons enabled when idle. Finding them
    // disabled later is therefore due to playback.
    Model().SetLipSyncInfo(12, 3);
    dialog->GetLevelView()->SetPlaybackPointer(13, SE_SoundLevelView::kBringIntoView);
    dialog->GetWaveView()->SetPlaybackPointer(0.5f, SE_SingleWaveView::kBringIntoView);
    Find<QToolButton>("playStopWave")->click();
    ASSERT_TRUE(dialog->IsPlaying());
    EXPECT_FALSE(dialog->IsLevelPlayback());
    EXPECT_TRUE(Find<QToolButton>("playStopWave")->isChecked());
    EXPECT_TRUE(Find<QToolButton>("playStopWave")->isEnabled());
    EXPECT_FALSE(Find<QToolButton>("rewindLevel")->isEnabled());
    EXPECT_FALSE(Find<QToolButton>("lipSyncE")->isEnabled()) << "no mouths while playing";
    EXPECT_FALSE(Find<QPushButton>("lipSyncButton")->isEnabled());
    EXPECT_FALSE(Find<QSlider>("soundVolume")->isEnabled());
    EXPECT_FALSE(Find<SE_ScrollerQt>("bufferScroller")->isEnabled());

    Timer();
    EXPECT_FLOAT_EQ(dialog->GetWaveView()->GetPlaybackPointer(), 0.5f) << "from the pointer";
    // The pointer runs on through the loops without falling back: 0.5 s plus one second is 1.5 s,
    // inside the second loop.
    state.sample = MMX_SoundPlayer::kRate; // one second on
    Timer();
    EXPECT_FLOAT_EQ(dialog->GetWaveView()->GetPlaybackPointer(), 1.5f);
    // The player ended by itself while its last sample still meant 1.5 s. The pointer is therefore
    // set to the end, two loops of 1 s.
    state.playing = false;
    Timer();
    EXPECT_FALSE(dialog->IsPlaying());
    EXPECT_FLOAT_EQ(dialog->GetWaveView()->GetPlaybackPointer(), 2.0f) << "the end of the last loop";
    EXPECT_FALSE(Find<QToolButton>("playStopWave")->isChecked());
    EXPECT_TRUE(Find<QToolButton>("rewindLevel")->isEnabled());
    EXPECT_TRUE(Find<QToolButton>("lipSyncE")->isEnabled());
    EXPECT_TRUE(Find<SE_ScrollerQt>("bufferScroller")->isEnabled());

    // From the end there is nothing left: it starts again at the in point.
    Find<QToolButton>("playStopWave")->click();
    Timer();
    EXPECT_FLOAT_EQ(dialog->GetWaveView()->GetPlaybackPointer(), 0.0f);
    // A click on the same button while playing stops, and the player has to be destroyed with it.
    Find<QToolButton>("playStopWave")->click();
    EXPECT_FALSE(dialog->IsPlaying());
    EXPECT_EQ(state.alive, 0);
}

TEST_F(SoundEditorDialog, element_playback_starts_at_the_range_start_and_loops)
{
    float r1 = 0;
    float r2 = 0;
    Model().GetRange(r1, r2);
    // The range counts from 1: the first clip starts at frame 10 and the last stops at 74, which
    // gives 11 and 75.
    ASSERT_EQ(std::pair(r1, r2), std::pair(11.0f, 75.0f));
    dialog->GetLevelView()->SetPlaybackPointer(90, SE_SoundLevelView::kBringIntoView);
    Find<QToolButton>("loopLevel")->setChecked(true);
    Find<QToolButton>("playStopLevel")->click();
    ASSERT_TRUE(dialog->IsPlaying());
    EXPECT_TRUE(dialog->IsLevelPlayback());
    EXPECT_FALSE(Find<QPushButton>("importButton")->isEnabled()) << "the mixer reads the clips";
    EXPECT_FALSE(Find<QPushButton>("lipSyncButton")->isEnabled());
    Timer();
    EXPECT_EQ(dialog->GetFramePointer(), 11) << "past the range end it starts at the range start";
    // One second is 24 frames, so the pointer goes from 11 to 35.
    state.sample = MMX_SoundPlayer::kRate;
    Timer();
    EXPECT_EQ(dialog->GetFramePointer(), 35);
    // An ended player is noticed at the next timer tick, which starts it again because the loop
    // button is down.
    state.playing = false;
    Timer();
    EXPECT_TRUE(dialog->IsPlaying()) << "looping";
    EXPECT_EQ(state.plays, 2);
    Timer();
    EXPECT_EQ(dialog->GetFramePointer(), 11);
    state.sample = MMX_SoundPlayer::kRate / 2;
    Timer();
    // The position is read and not computed, since the point is only that the stop does not move
    // it.
    const int where = dialog->GetFramePointer();
    Find<QToolButton>("playStopLevel")->click();
    EXPECT_FALSE(dialog->IsPlaying());
    EXPECT_EQ(dialog->GetFramePointer(), where) << "a stop leaves the pointer";
    EXPECT_FALSE(Find<QToolButton>("playStopLevel")->isChecked());

    // Without the loop the pointer ends on the range end.
    Find<QToolButton>("loopLevel")->setChecked(false);
    dialog->GetLevelView()->SetPlaybackPointer(20, SE_SoundLevelView::kBringIntoView);
    Find<QToolButton>("playStopLevel")->click();
    Timer();
    EXPECT_EQ(dialog->GetFramePointer(), 20) << "from the pointer";
    // Unlike a stop by the user, reaching the end moves the pointer, here from 20 to 75.
    state.playing = false;
    Timer();
    EXPECT_FALSE(dialog->IsPlaying());
    EXPECT_EQ(dialog->GetFramePointer(), 75);
}

TEST_F(SoundEditorDialog, navigation_stays_in_the_range_and_waits_for_playback)
{
    Find<QToolButton>("gotoendLevel")->click();
    // The end button goes to 74, one before the range end, so the first step reaches 75 and the
    // second is held there.
    EXPECT_EQ(dialog->GetFramePointer(), 74);
    Find<QToolButton>("nextFrameLevel")->click();
    Find<QToolButton>("nextFrameLevel")->click();
    EXPECT_EQ(dialog->GetFramePointer(), 75);
    Find<QToolButton>("rewindLevel")->click();
    EXPECT_EQ(dialog->GetFramePointer(), 11);
    Find<QToolButton>("prevFrameLevel")->click();
    EXPECT_EQ(dialog->GetFramePointer(), 11);
    Find<QToolButton>("playStopLevel")->click();
    // The handler is called directly, because the navigation buttons are disabled during playback
    // and a click would never reach it.
    dialog->OnNextFramelevel();
    Timer();
    EXPECT_EQ(dialog->GetFramePointer(), 11) << "not while playing";
}

TEST_F(SoundEditorDialog, deleting_the_clip_while_the_element_plays_stops_playback_first)
{
    Model().SetSelection(0);
    Find<QToolButton>("playStopLevel")->click();
    ASSERT_TRUE(dialog->IsPlaying());
    // The playing element reads the clips, so its player must be gone before one is removed from
    // the list.
    Find<QPushButton>("deleteButton")->click();
    EXPECT_FALSE(dialog->IsPlaying());
    EXPECT_EQ(state.alive, 0);
    EXPECT_EQ(Model().GetNbOfBuffer(), 1);
    EXPECT_EQ(dialog->GetWaveView()->GetDisplayData(), nullptr);
    // The click checks the button even though nothing can be played, so the dialog has to release
    // it again.
    Find<QToolButton>("playStopWave")->click();
    EXPECT_FALSE(dialog->IsPlaying()) << "no clip selected";
    EXPECT_FALSE(Find<QToolButton>("playStopWave")->isChecked());
}

} // namespace

namespace {

// The mixer of a playing element reads the collection an import rebuilds:
// the import stops playback before it asks for the file.
TEST_F(SoundEditorDialog, importing_while_the_element_plays_stops_playback_first)
{
    // Pointer frame 3 is free, so the position itself does not stand in the way of an import.
    dialog->GetLevelView()->SetPlaybackPointer(3, SE_SoundLevelView::kBringIntoView);
    Find<QToolButton>("playStopLevel")->click();
    ASSERT_TRUE(dialog->IsPlaying());
    // Starts as true so that the check below can pass only if the timer saw playback stopped.
    bool playingWhileAsked = true;
    bool asked = false;
    // Fires inside the modal loop of the file dialog, notes whether playback still runs and closes
    // the dialog without a choice.
    QTimer::singleShot(0, [this, &playingWhileAsked, &asked] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            asked = true;
            playingWhileAsked = dialog->IsPlaying();
            modal->close();
        }
    });
    // Called directly, since the import button is disabled while the element plays.
    dialog->OnImport();
    EXPECT_FALSE(dialog->IsPlaying());
    EXPECT_EQ(state.alive, 0);
    // Where no Qt modal widget was found, playback during the question was not observed and cannot
    // be judged.
    if (asked)
        EXPECT_FALSE(playingWhileAsked);
    EXPECT_EQ(Model().GetNbOfBuffer(), 2) << "nothing chosen, nothing added";
    // A timer that has not fired yet runs now, while the local variables it refers to still exist.
    QApplication::processEvents();
}

} // namespace
