#pragma once
// The movie preview player: a modal window with the movie's picture, a time
// slider, transport buttons, volume controls, the current and total time,
// and for a Flash export its size report in a side panel. The picture keeps
// the movie's aspect ratio inside its frame. A Flash movie is not drawn: a
// notice stands in its place. The movie's sound plays through a sound
// player at the movie's volume; without a sound device it runs silently.

#include "PL_FileSpec.h"
#include "UI_DialogController.h"

#include <QFrame>

#include <memory>

class MMX_Movie;
class MMX_PreviewSound;
class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QStatusBar;
class QTimer;
class QToolButton;
class QWidget;
class UT_String;

class MMX_QuickTimeInnerWnd : public QFrame
{
    Q_OBJECT
public:
    explicit MMX_QuickTimeInnerWnd(QWidget* parent);
    ~MMX_QuickTimeInnerWnd() override;

    void SetMovie(MMX_Movie* movie);
    MMX_Movie* GetMovie() const { return movie; }

    static bool MovieContainFlashTrack(MMX_Movie* movie);
    bool MovieContainFlashTrack() const { return MovieContainFlashTrack(movie); }
    bool MovieContainSound() const;
    // The movie's sound; null for a silent movie or one whose sound cannot
    // be decoded.
    MMX_PreviewSound* GetSound() const { return sound.get(); }

    void Play();
    void Stop();
    bool MovieIsPlaying() const { return playing; }
    bool IsLooping() const { return looping; }
    void ToggleLooping() { looping = !looping; }

    // A fraction of full volume.
    void SetVolume(float volume);
    void Mute(bool mute);
    bool IsMuted() const { return muted; }
    float InitVolume();

    // Seconds.
    float GetTimePointer() const;
    float GetPlayTime() const;
    void SetTimePointer(float seconds);
    // One frame forward (positive) or back (negative); 0 does nothing.
    void Step(int direction);
    void GoToEnd();
    void GoToBeginning();

    // Services the movie and shows the frame at its time; throws QT_Exception
    // when the frame cannot be decoded.
    void DrawMovie();
    void SetMovieBounds();

    QSize sizeHint() const override;

protected:
    bool event(QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Starts the sound at the movie's time while playing, else stops it.
    void SyncSound();
    void ApplyVolume();

    MMX_Movie* movie = nullptr;
    std::unique_ptr<MMX_PreviewSound> sound;
    bool playing = false;
    bool looping = false;
    bool muted = false;
    int timerId = 0;
    // The frame last shown, kept while a frame fails to decode.
    int shownFrame = -1;
};

class MMX_QuickTimeWnd : public QFrame
{
    Q_OBJECT
public:
    explicit MMX_QuickTimeWnd(QWidget* parent);
    ~MMX_QuickTimeWnd() override;

    void SetMovie(MMX_Movie* movie);
    MMX_QuickTimeInnerWnd* GetInnerWnd() const { return inner; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    MMX_QuickTimeInnerWnd* inner;
};

class MMX_QuickTimePlaybackDlg : public UI_DialogController
{
    Q_OBJECT
public:
    // Plays the movie file in the player and returns when it is closed.
    // report: a Flash export's size report, or none (empty counts as none).
    // The second flag has no effect. Throws QT_Exception when the file
    // cannot be opened or holds no movie.
    static void DoPlayBack(PL_FileSpec const& file, bool autoPlay, bool modal, UT_String const* report,
                           QWidget* parent);

    MMX_QuickTimePlaybackDlg(MMX_Movie* movie, bool autoPlay, bool modal, UT_String const* report,
                             QWidget* parent);
    ~MMX_QuickTimePlaybackDlg() override;

    // "hh:mm:ss.ss".
    static UT_String FormatTime(float seconds);

    // The player's view; null without a form.
    MMX_QuickTimeWnd* GetView() const { return m_quickTimeView; }
    QTimer* GetPollTimer() const { return pollTimer; }
    // The size report's side panel; null until first shown.
    QWidget* GetSidePanel() const { return sidePanel; }

public Q_SLOTS:
    void onBtnPlayStop(bool checked);
    void onBtnPlay();
    void onBtnStop();
    void onBtnGoToFirst();
    void onBtnRew();
    void onBtnFor();
    void onBtnGoToLast();
    void onBtnLoop();
    void onSldTimeValueChanged(int value);
    void onSldVolumeValueChanged(int value);
    void onChMutePressed();
    void onBtnShowSizeReportClicked();
    void onTimer();

private:
    MMX_QuickTimeInnerWnd* Inner() const;
    void updateCurrentTime(float seconds);
    void updateBtnShowSizeReportText(bool show);

    bool autoPlay;
    MMX_QuickTimeWnd* m_quickTimeView = nullptr;
    QSlider* m_sldTime = nullptr;
    QToolButton* m_btnPlayStop = nullptr;
    QToolButton* m_btnGoToFirst = nullptr;
    QToolButton* m_btnRew = nullptr;
    QToolButton* m_btnFor = nullptr;
    QToolButton* m_btnGoToLast = nullptr;
    QToolButton* m_btnLoop = nullptr;
    QLabel* m_lVolume = nullptr;
    QSlider* m_sldVolume = nullptr;
    QCheckBox* m_chMute = nullptr;
    QPushButton* m_btnShowSizeReport = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* currentTime = nullptr;
    QLabel* totalTime = nullptr;
    QTimer* pollTimer = nullptr;
    MMX_Movie* movie;
    QWidget* sidePanel = nullptr;
    UT_String const* report;
};
