/*
 * Plays a movie file in a dialog built from a form, with sound kept in step with the picture. The
 * dialog's slots turn button and slider input into calls on the inner widget, which borrows the
 * movie, owns the sound and paints the current frame; the outer widget only centres the inner one
 * at the movie's proportions. Two timers run during play: the inner widget's advances the movie
 * and notices its end, while the dialog's slower poll copies the time to the controls and resets
 * them once play has stopped. The movie must outlive the dialog, so it is detached from the view
 * on destruction.
 */
#include "MMX_QuickTimePlaybackDlg.h"

#include "MMX_Movie.h"
#include "MMX_PreviewSound.h"
#include "QT_Exception.h"
#include "RM_IconSet.h"
#include "UI_WidgetFactory.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The toolbox's unmuted starting volume: a third of full, in 8.8.
constexpr short kPlayerStartVolume = 85;
// The interval in milliseconds at which the dialog refreshes its time display, 25 times a second.
// It is also the longest usual delay before the buttons notice that play has ended.
constexpr int kPlayerPollMs = 40;
constexpr int kPlayerSidePanelWidth = 250;

// Must run before the form is loaded, so that a view named in the form by its class can be
// created. The object name is passed on because the dialog later finds the view by it.
void RegisterPlayerView()
{
    // A static local's initializer runs once, so opening the player again does not register the
    // class twice.
    static const bool registered = [] {
        UI_WidgetFactory::RegisterClass(QStringLiteral("MMX_QuickTimeWnd"),
                                        [](QWidget* parent, const QString& name) {
                                            auto* view = new MMX_QuickTimeWnd(parent);
                                            view->setObjectName(name);
                                            return view;
                                        });
        return true;
    }();
    (void)registered;
}

} // namespace

// ---------------------------------------------------------------------------

MMX_QuickTimeInnerWnd::MMX_QuickTimeInnerWnd(QWidget* parent) : QFrame(parent, Qt::WindowFlags())
{
    setMinimumSize(80, 60);
    // The whole rectangle is painted each time.
    setAttribute(Qt::WA_NoSystemBackground);
    // Qt clears nothing behind the widget with this set, so each branch of paintEvent has to fill
    // the whole rectangle; a branch that did not would leave stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MMX_QuickTimeInnerWnd::~MMX_QuickTimeInnerWnd() = default;

// Borrows the movie; null detaches the current one. The timer and the old sound go first, so no
// tick or playback carries over from the previous movie. Looping and muted are kept.
void MMX_QuickTimeInnerWnd::SetMovie(MMX_Movie* newMovie)
{
    if (timerId)
        killTimer(timerId);
    timerId = 0;
    playing = false;
    sound.reset();
    movie = newMovie;
    // No frame has this number, so the next comparison in timerEvent counts as a change and draws.
    shownFrame = -1;
    if (movie && movie->HasSound() && !movie->HasFlashTrack()) {
        sound = MMX_PreviewSound::Open(movie->GetPath());
        ApplyVolume();
    }
    update();
}

// Called after each change to the play state or position. It reads playing and the movie's time,
// so both must be up to date beforehand. A movie that has reached its end stops the sound even
// while playing is still set.
void MMX_QuickTimeInnerWnd::SyncSound()
{
    if (!sound)
        return;
    if (playing && movie && !movie->IsDone())
        sound->Play(GetTimePointer());
    else
        sound->Stop();
}

// Hands the sound the movie's signed 8.8 volume, which is negative while muted. It has to follow
// each change of the movie's volume, since the sound keeps its own setting.
void MMX_QuickTimeInnerWnd::ApplyVolume()
{
    if (sound && movie)
        sound->SetVolume(movie->GetVolume());
}

bool MMX_QuickTimeInnerWnd::MovieContainFlashTrack(MMX_Movie* m)
{
    return m && m->HasFlashTrack();
}

bool MMX_QuickTimeInnerWnd::MovieContainSound() const
{
    return movie && movie->HasSound();
}

// Starts from the current time, or from the beginning when that is at the end. The movie is
// positioned and playing is set before SyncSound, which would otherwise stop the sound or start it
// at the old time.
void MMX_QuickTimeInnerWnd::Play()
{
    if (!movie)
        return;
    // Within a tenth of a second of the end counts as finished: a 10 second movie standing at 9.95
    // starts over, one at 9.5 plays on.
    if (double(GetTimePointer()) >= double(GetPlayTime()) - 0.1)
        movie->GoToBeginning();
    movie->Start();
    playing = true;
    SyncSound();
    if (timerId)
        killTimer(timerId);
    // A zero interval fires whenever the event loop has nothing else to do, so the movie is
    // serviced as often as possible while input is still handled.
    timerId = startTimer(0);
}

// Keeps the position, so a later Play goes on from here. The dialog's buttons are not touched; its
// poll sees that playing is false and resets them.
void MMX_QuickTimeInnerWnd::Stop()
{
    if (!movie)
        return;
    movie->Stop();
    playing = false;
    SyncSound();
    if (timerId)
        killTimer(timerId);
    timerId = 0;
}

void MMX_QuickTimeInnerWnd::SetVolume(float volume)
{
    if (!movie)
        return;
    // Converts to 8.8 fixed point: 0.5 becomes 128 and 1.0 becomes 256. While muted the value is
    // stored negated, so the slider can be moved without making the movie audible.
    const auto q = static_cast<short>(volume * 256.0f);
    movie->SetVolume(muted ? short(-q) : q);
    ApplyVolume();
}

// Mute is the sign of the movie's volume: 85 becomes -85 and back, which keeps the level.
// Returning early on an unchanged state matters, because a second negation would undo the first.
void MMX_QuickTimeInnerWnd::Mute(bool mute)
{
    if (!movie || mute == muted)
        return;
    muted = mute;
    movie->SetVolume(short(-movie->GetVolume()));
    ApplyVolume();
}

float MMX_QuickTimeInnerWnd::InitVolume()
{
    if (movie) {
        // The sign must agree with muted before Mute(false) runs, as that call negates the volume.
        // If muted, -85 is set and then turned to 85; if not, 85 is set and Mute does nothing.
        movie->SetVolume(muted ? short(-kPlayerStartVolume) : kPlayerStartVolume);
        Mute(false);
        ApplyVolume();
    }
    // The same level as a fraction for the slider; 85 of 256 is about a third.
    return 1.0f / 3.0f;
}

// Movie time is counted in units of the time scale: 1500 at a scale of 600 is 2.5 seconds. Without
// a movie the result is 0.
float MMX_QuickTimeInnerWnd::GetTimePointer() const
{
    return movie ? float(movie->GetTime()) / float(movie->GetTimeScale()) : 0.0f;
}

float MMX_QuickTimeInnerWnd::GetPlayTime() const
{
    return movie ? float(movie->GetDuration()) / float(movie->GetTimeScale()) : 0.0f;
}

// Stops play before moving, so a seek leaves the movie paused. Seconds are turned back into time
// units and truncated: 2.5 at a scale of 600 gives 1500. Decoding errors from DrawMovie end here
// and do not reach the slot that called.
void MMX_QuickTimeInnerWnd::SetTimePointer(float seconds)
{
    if (!movie)
        return;
    try {
        Stop();
        movie->SetTimeValue(long(seconds * float(movie->GetTimeScale())));
        DrawMovie();
    } catch (...) {
        // The movie stays where it is.
    }
}

// Asks the movie for the neighbouring frame time in the given direction. An answer that does not
// lie beyond the current time means there is none, and the step then goes to the end or the
// beginning.
void MMX_QuickTimeInnerWnd::Step(int direction)
{
    if (!movie || direction == 0)
        return;
    try {
        const long now = movie->GetTime();
        const long found = movie->GetNextInterestingTime(now, direction > 0);
        if (direction > 0) {
            if (now >= found)
                movie->GoToEnd();
            else
                movie->SetTimeValue(found);
        } else {
            // No earlier frame: the beginning, never before it.
            if (now <= found || found < 0)
                movie->GoToBeginning();
            else
                movie->SetTimeValue(found);
        }
        SyncSound();
        DrawMovie();
    } catch (...) {
        // A frame that cannot be decoded leaves the picture as it was.
    }
}

// Leaves playing as it is; SyncSound then decides whether the sound may run at the new position.
// Failure to decode the frame is swallowed, so callers need no handler.
void MMX_QuickTimeInnerWnd::GoToEnd()
{
    if (!movie)
        return;
    try {
        movie->GoToEnd();
        SyncSound();
        DrawMovie();
    } catch (...) {
    }
}

void MMX_QuickTimeInnerWnd::GoToBeginning()
{
    if (!movie)
        return;
    try {
        movie->GoToBeginning();
        SyncSound();
        DrawMovie();
    } catch (...) {
    }
}

void MMX_QuickTimeInnerWnd::DrawMovie()
{
    if (!movie) {
        update();
        return;
    }
    movie->Task();
    if (!movie->HasFlashTrack()) {
        // Called for its effect: a frame that cannot be decoded throws here, before shownFrame
        // changes and a repaint is asked for, so the old picture stays.
        movie->CurrentFrame();
        shownFrame = movie->FrameAt(movie->GetTime());
    }
    update();
}

void MMX_QuickTimeInnerWnd::SetMovieBounds()
{
    // The picture is scaled to the widget's rectangle when painted.
    update();
}

// The movie's own size, which the outer widget passes on as its hint too; 0 by 0 without a movie.
QSize MMX_QuickTimeInnerWnd::sizeHint() const
{
    return movie ? movie->GetNaturalSize() : QSize(0, 0);
}

bool MMX_QuickTimeInnerWnd::event(QEvent* e)
{
    return QWidget::event(e);
}

// One tick of play: services the movie, handles its end and redraws if the frame has changed. When
// play ends, this tick clears playing and the following one kills the timer.
void MMX_QuickTimeInnerWnd::timerEvent(QTimerEvent* e)
{
    if (!movie || e->timerId() != timerId)
        return;
    if (!playing) {
        killTimer(timerId);
        timerId = 0;
        return;
    }
    movie->Task();
    if (movie->IsDone()) {
        // Looping rewinds and starts the movie again without leaving the playing state, so the
        // dialog's poll never sees a stop. SyncSound then restarts the sound from the beginning.
        if (looping) {
            movie->GoToBeginning();
            movie->Start();
        } else {
            playing = false;
        }
        SyncSound();
    }
    // The timer fires far more often than frames change, so a redraw is asked for only when the
    // frame number differs from the one shown. Flash movies show a fixed notice and need none.
    if (!movie->HasFlashTrack() && movie->FrameAt(movie->GetTime()) != shownFrame) {
        try {
            DrawMovie();
        } catch (...) {
        }
    }
}

void MMX_QuickTimeInnerWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    if (!movie) {
        painter.fillRect(area, Qt::white);
        return;
    }
    if (movie->HasFlashTrack()) {
        painter.fillRect(area, QColor(0x40, 0x40, 0x40));
        painter.setPen(Qt::white);
        painter.drawText(area.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         UT_LoadString(UT_String("IDS_MMX_FLASH_NOT_SHOWN"), "MMX_Strings").ToQString());
        return;
    }
    // Decoding happens inside the paint handler, and Qt does not allow an exception to leave an
    // event handler, so a failure has to be caught here.
    try {
        const QImage& frame = movie->CurrentFrame();
        // Noting the frame here as well keeps timerEvent from drawing again what this repaint has
        // already shown.
        shownFrame = movie->FrameAt(movie->GetTime());
        painter.fillRect(area, Qt::white);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(area, frame);
    } catch (...) {
        // A frame that cannot be decoded: black, as a player shows no picture.
        painter.fillRect(area, Qt::black);
    }
}

void MMX_QuickTimeInnerWnd::moveEvent(QMoveEvent* e)
{
    QFrame::moveEvent(e);
    if (movie)
        SetMovieBounds();
}

void MMX_QuickTimeInnerWnd::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    if (movie)
        SetMovieBounds();
}

// ---------------------------------------------------------------------------

MMX_QuickTimeWnd::MMX_QuickTimeWnd(QWidget* parent)
    : QFrame(parent, Qt::WindowFlags()), inner(new MMX_QuickTimeInnerWnd(this))
{
    setMinimumSize(80, 60);
    inner->move(0, 0);
    inner->resize(width(), height());
}

MMX_QuickTimeWnd::~MMX_QuickTimeWnd() = default;

void MMX_QuickTimeWnd::SetMovie(MMX_Movie* movie)
{
    // The inner widget gets the movie before the resize, because resizeEvent reads the movie's
    // proportions from it.
    inner->SetMovie(movie);
    if (movie) {
        const QSize natural = movie->GetNaturalSize();
        resize(natural.width(), natural.height());
    }
}

QSize MMX_QuickTimeWnd::sizeHint() const
{
    return inner->sizeHint();
}

// Fits the inner widget to the movie's proportions and centres it, leaving bars on two sides.
// Without a movie, or with an empty natural size, the geometry is left alone, which also avoids
// dividing by zero.
void MMX_QuickTimeWnd::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    MMX_Movie* movie = inner->GetMovie();
    if (!movie)
        return;
    const QSize natural = movie->GetNaturalSize();
    if (natural.width() <= 0 || natural.height() <= 0)
        return;
    const double r = double(natural.height()) / double(natural.width());
    const int w = width();
    const int h = height();
    // For a 400 by 300 movie r is 0.75. A frame of 800 by 700 is taller than the 600 needed, so
    // the picture is 800 by 600 at y 50. A frame of 800 by 300 is too low, so it is 400 by 300 at
    // x 200.
    if (double(h) >= r * double(w)) {
        const int innerHeight = int(double(w) * r);
        inner->move(0, (h - innerHeight) / 2);
        inner->resize(w, innerHeight);
    } else {
        const int innerWidth = int(double(h) / r);
        inner->move((w - innerWidth) / 2, 0);
        inner->resize(innerWidth, h);
    }
}

// ---------------------------------------------------------------------------

void MMX_QuickTimePlaybackDlg::DoPlayBack(PL_FileSpec const& file, bool autoPlay, bool modal,
                                          UT_String const* report, QWidget* parent)
{
    // Throws for a file that cannot be opened or holds no movie; nothing is
    // left open then.
    const auto movie = std::make_unique<MMX_Movie>(file.GetFilePath().ToQString());
    if (report && report->empty())
        report = nullptr;
    // Declared after the movie and so destroyed before it. The dialog borrows both movie and
    // report, which stay valid until Exec returns.
    MMX_QuickTimePlaybackDlg dialog(movie.get(), autoPlay, modal, report, parent);
    dialog.Exec();
}

MMX_QuickTimePlaybackDlg::MMX_QuickTimePlaybackDlg(MMX_Movie* playedMovie, bool play, bool,
                                                   UT_String const* sizeReport, QWidget* parent)
    : UI_DialogController(parent, nullptr), autoPlay(play), movie(playedMovie), report(sizeReport)
{
    RegisterPlayerView();
    LoadDialog("forms/MMX_QuickTimePlaybackDlg.ui", parent, true);
    QDialog* dialog = GetDialog();
    // Without a form the control pointers stay null, and Inner returns null as well.
    if (!dialog)
        return;
    m_quickTimeView = dialog->findChild<MMX_QuickTimeWnd*>(QStringLiteral("m_quickTimeView"));
    if (m_quickTimeView)
        m_quickTimeView->SetMovie(movie);

    m_sldTime = dialog->findChild<QSlider*>(QStringLiteral("m_sldTime"));
    if (m_sldTime)
        connect(m_sldTime, &QSlider::valueChanged, this, &MMX_QuickTimePlaybackDlg::onSldTimeValueChanged);

    m_btnPlayStop = dialog->findChild<QToolButton*>(QStringLiteral("m_btnPlayStop"));
    m_btnGoToFirst = dialog->findChild<QToolButton*>(QStringLiteral("m_btnGoToFirst"));
    m_btnRew = dialog->findChild<QToolButton*>(QStringLiteral("m_btnRew"));
    m_btnFor = dialog->findChild<QToolButton*>(QStringLiteral("m_btnFor"));
    m_btnGoToLast = dialog->findChild<QToolButton*>(QStringLiteral("m_btnGoToLast"));
    m_btnLoop = dialog->findChild<QToolButton*>(QStringLiteral("m_btnLoop"));
    const QRgb background =
        dialog->palette().color(dialog->palette().currentColorGroup(), QPalette::Button).rgb();
    const struct
    {
        QToolButton* button;
        const char* image;
        const char* toggled;
    } icons[] = {
        {m_btnPlayStop, "tools/playback/play_on.png", "tools/playback/stop_on.png"},
        {m_btnGoToFirst, "tools/playback/goto_first_on.png", nullptr},
        {m_btnRew, "tools/playback/prev_frame_on.png", nullptr},
        {m_btnFor, "tools/playback/next_frame_on.png", nullptr},
        {m_btnGoToLast, "tools/playback/goto_last_on.png", nullptr},
        {m_btnLoop, "tools/playback/loop_on.png", nullptr},
    };
    const int iconSize = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    for (const auto& icon : icons) {
        if (!icon.button)
            continue;
        // Play/stop has a second image for its toggled state, loop is a toggle with one image, and
        // the remaining buttons are plain.
        if (icon.toggled)
            icon.button->setIcon(
                RM_LoadFadeToggleWhiteIconSet(UT_String(icon.image), UT_String(icon.toggled), background));
        else if (icon.button == m_btnLoop)
            icon.button->setIcon(RM_LoadFadeToggleWhiteIconSet(UT_String(icon.image), background));
        else
            icon.button->setIcon(RM_LoadFadeWhiteIconSet(UT_String(icon.image), background));
        icon.button->setIconSize(QSize(iconSize, iconSize));
    }
    if (m_btnPlayStop) {
        // Connected to toggled, not clicked, so a change of state made in code starts or stops
        // play too. onTimer therefore blocks signals when it resets the button.
        connect(m_btnPlayStop, &QToolButton::toggled, this, &MMX_QuickTimePlaybackDlg::onBtnPlayStop);
        m_btnPlayStop->setEnabled(true);
    }
    if (m_btnGoToFirst)
        connect(m_btnGoToFirst, &QToolButton::clicked, this, &MMX_QuickTimePlaybackDlg::onBtnGoToFirst);
    if (m_btnRew) {
        connect(m_btnRew, &QToolButton::clicked, this, &MMX_QuickTimePlaybackDlg::onBtnRew);
        m_btnRew->setEnabled(true);
    }
    if (m_btnFor) {
        connect(m_btnFor, &QToolButton::clicked, this, &MMX_QuickTimePlaybackDlg::onBtnFor);
        m_btnFor->setEnabled(true);
    }
    if (m_btnGoToLast)
        connect(m_btnGoToLast, &QToolButton::clicked, this, &MMX_QuickTimePlaybackDlg::onBtnGoToLast);
    if (m_btnLoop)
        connect(m_btnLoop, &QToolButton::clicked, this, &MMX_QuickTimePlaybackDlg::onBtnLoop);

    m_lVolume = dialog->findChild<QLabel*>(QStringLiteral("m_lVolume"));
    m_sldVolume = dialog->findChild<QSlider*>(QStringLiteral("m_sldVolume"));
    m_chMute = dialog->findChild<QCheckBox*>(QStringLiteral("m_chMute"));
    MMX_QuickTimeInnerWnd* inner = Inner();
    if (!inner || !inner->MovieContainSound()) {
        for (QWidget* w : {static_cast<QWidget*>(m_lVolume), static_cast<QWidget*>(m_sldVolume),
                           static_cast<QWidget*>(m_chMute)})
            if (w)
                w->hide();
    } else {
        // Sets the movie to its starting volume and returns the matching fraction. The slider
        // counts thousandths, so a third puts it at 333.
        const float volume = inner->InitVolume();
        if (m_sldVolume) {
            const QSignalBlocker blocker(m_sldVolume);
            m_sldVolume->setValue(int(volume * 1000.0f));
            connect(m_sldVolume, &QSlider::valueChanged, this,
                    &MMX_QuickTimePlaybackDlg::onSldVolumeValueChanged);
        }
        if (m_chMute)
            connect(m_chMute, &QCheckBox::pressed, this, &MMX_QuickTimePlaybackDlg::onChMutePressed);
    }

    m_btnShowSizeReport = dialog->findChild<QPushButton*>(QStringLiteral("m_btnShowSizeReport"));
    if (m_btnShowSizeReport) {
        if (!report) {
            m_btnShowSizeReport->hide();
        } else {
            connect(m_btnShowSizeReport, &QPushButton::clicked, this,
                    &MMX_QuickTimePlaybackDlg::onBtnShowSizeReportClicked);
            // The panel does not exist yet, so the button offers to show it.
            updateBtnShowSizeReportText(true);
        }
    }

    m_statusBar = dialog->findChild<QStatusBar*>(QStringLiteral("m_statusBar"));
    currentTime = new QLabel(dialog);
    currentTime->setObjectName(QStringLiteral("m_currentTime"));
    const UT_String total = UT_LoadString(UT_String("IDS_MMX_TOTAL"), "MMX_Strings");
    // The length does not change while the dialog is open, so this label is filled once;
    // updateCurrentTime refreshes the other.
    totalTime = new QLabel(
        UT_FormatMessage(total.c_str(), FormatTime(inner ? inner->GetPlayTime() : 0.0f)).ToQString(), dialog);
    totalTime->setObjectName(QStringLiteral("m_totalTime"));
    if (m_statusBar) {
        m_statusBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_statusBar->setSizeGripEnabled(false);
        m_statusBar->addWidget(currentTime, 0);
        m_statusBar->addWidget(totalTime, 0);
    }

    pollTimer = new QTimer(this);
    connect(pollTimer, &QTimer::timeout, this, &MMX_QuickTimePlaybackDlg::onTimer);

    dialog->adjustSize();

    if (autoPlay) {
        if (movie && inner) {
            // Both jumps draw their frame and swallow decoding errors, and the movie ends up at
            // its beginning, ready for play.
            inner->GoToEnd();
            inner->GoToBeginning();
        }
        // The click is queued and runs once the event loop does, after this constructor has
        // finished. Going through the button keeps its checked state in line with the playing
        // movie.
        if (m_btnPlayStop)
            QTimer::singleShot(0, m_btnPlayStop, &QToolButton::animateClick);
    }
    updateCurrentTime(inner ? inner->GetTimePointer() : 0.0f);
}

// Detaching the movie also kills the view's timer and drops its sound, so no later tick or repaint
// can reach the movie.
MMX_QuickTimePlaybackDlg::~MMX_QuickTimePlaybackDlg()
{
    // The dialog goes before the movie that its view borrows.
    if (MMX_QuickTimeInnerWnd* inner = Inner())
        inner->SetMovie(nullptr);
}

MMX_QuickTimeInnerWnd* MMX_QuickTimePlaybackDlg::Inner() const
{
    return m_quickTimeView ? m_quickTimeView->GetInnerWnd() : nullptr;
}

UT_String MMX_QuickTimePlaybackDlg::FormatTime(float s)
{
    const int hours = int(s / 3600.0f);
    const float rest = s - float(hours) * 3600.0f;
    const int minutes = int(rest / 60.0f);
    const float seconds = rest - float(minutes) * 60.0f;
    char text[64];
    std::snprintf(text, sizeof text, "%2d:%2d:%5.2f", hours, minutes, double(seconds));
    QString result = QString::fromLatin1(text);
    result.replace(QLatin1Char(' '), QLatin1Char('0'));
    return UT_String(result);
}

void MMX_QuickTimePlaybackDlg::updateCurrentTime(float t)
{
    MMX_QuickTimeInnerWnd* inner = Inner();
    const float total = inner ? inner->GetPlayTime() : 0.0f;
    if (m_sldTime) {
        // Without the blocker, each poll would trigger onSldTimeValueChanged, which stops play.
        const QSignalBlocker blocker(m_sldTime);
        // The slider counts thousandths of the length: 2.5 seconds of 10 gives 250. A movie of
        // zero length stays at 0 instead of dividing by it.
        m_sldTime->setValue(total > 0.0f ? int(t / total * 1000.0f) : 0);
    }
    if (currentTime) {
        const UT_String format = UT_LoadString(UT_String("IDS_MMX_TIME_2"), "MMX_Strings");
        currentTime->setText(UT_FormatMessage(format.c_str(), FormatTime(t)).ToQString());
    }
}

// The flag says what the button offers, not what is visible: true while the panel is hidden.
void MMX_QuickTimePlaybackDlg::updateBtnShowSizeReportText(bool show)
{
    if (!report || !m_btnShowSizeReport)
        return;
    // "Show %S" / "Hide %S" around the report's name, as the toolbars do.
    const UT_String name = UT_LoadString(UT_String("IDS_MMX_SIZEREPORT_SHOWHIDE"), "MMX_Strings");
    const UT_String format = UT_LoadString(
        UT_String(show ? "IDS_COMMON_SHOWHIDE_SHOW" : "IDS_COMMON_SHOWHIDE_HIDE"), "Localizable");
    m_btnShowSizeReport->setText(UT_FormatMessage(format.c_str(), name).ToQString());
}

void MMX_QuickTimePlaybackDlg::onBtnPlayStop(bool checked)
{
    if (checked)
        onBtnPlay();
    else if (MMX_QuickTimeInnerWnd* inner = Inner())
        inner->Stop();
}

// Frame steps are disabled during play, and onTimer enables them again. If Play does nothing for
// want of a movie, the first poll finds nothing playing and restores the buttons.
void MMX_QuickTimePlaybackDlg::onBtnPlay()
{
    if (m_btnRew)
        m_btnRew->setEnabled(false);
    if (m_btnFor)
        m_btnFor->setEnabled(false);
    if (MMX_QuickTimeInnerWnd* inner = Inner())
        inner->Play();
    pollTimer->start(kPlayerPollMs);
}

void MMX_QuickTimePlaybackDlg::onBtnStop()
{
    if (MMX_QuickTimeInnerWnd* inner = Inner())
        inner->Stop();
}

// Runs from the start of play until the first poll that finds it stopped, whether by the button,
// the time slider or the end of the movie. That last poll resets the controls, so the code that
// stops play need not do so.
void MMX_QuickTimePlaybackDlg::onTimer()
{
    MMX_QuickTimeInnerWnd* inner = Inner();
    if (!inner) {
        pollTimer->stop();
        return;
    }
    const float t = inner->GetTimePointer();
    updateCurrentTime(t);
    if (inner->MovieIsPlaying())
        return;
    pollTimer->stop();
    // Puts the movie back at the time just displayed and redraws, so picture, slider and label
    // agree. It also ends the inner timer.
    inner->SetTimePointer(t);
    if (m_btnPlayStop) {
        const QSignalBlocker blocker(m_btnPlayStop);
        m_btnPlayStop->setChecked(false);
    }
    if (m_btnRew)
        m_btnRew->setEnabled(true);
    if (m_btnFor)
        m_btnFor->setEnabled(true);
}

// The display is updated here because the poll runs only around play and would not show a jump
// made while paused.
void MMX_QuickTimePlaybackDlg::onBtnGoToFirst()
{
    if (MMX_QuickTimeInnerWnd* inner = Inner()) {
        inner->GoToBeginning();
        updateCurrentTime(inner->GetTimePointer());
    }
}

void MMX_QuickTimePlaybackDlg::onBtnGoToLast()
{
    if (MMX_QuickTimeInnerWnd* inner = Inner()) {
        inner->GoToEnd();
        updateCurrentTime(inner->GetTimePointer());
    }
}

void MMX_QuickTimePlaybackDlg::onBtnFor()
{
    if (MMX_QuickTimeInnerWnd* inner = Inner()) {
        inner->Step(1);
        updateCurrentTime(inner->GetTimePointer());
    }
}

void MMX_QuickTimePlaybackDlg::onBtnRew()
{
    if (MMX_QuickTimeInnerWnd* inner = Inner()) {
        inner->Step(-1);
        updateCurrentTime(inner->GetTimePointer());
    }
}

void MMX_QuickTimePlaybackDlg::onBtnLoop()
{
    if (MMX_QuickTimeInnerWnd* inner = Inner())
        inner->ToggleLooping();
}

// Stops play and moves to the chosen point: 250 on a 10 second movie is 2.5 seconds. If the movie
// was playing, the next poll resets the play button.
void MMX_QuickTimePlaybackDlg::onSldTimeValueChanged(int value)
{
    MMX_QuickTimeInnerWnd* inner = Inner();
    if (!inner)
        return;
    inner->Stop();
    const float t = float(value) * inner->GetPlayTime() / 1000.0f;
    updateCurrentTime(t);
    inner->SetTimePointer(t);
}

void MMX_QuickTimePlaybackDlg::onSldVolumeValueChanged(int value)
{
    if (MMX_QuickTimeInnerWnd* inner = Inner())
        inner->SetVolume(float(value) / 1000.0f);
}

// Qt emits pressed before the box changes state, so the state it is about to take is the opposite
// of isChecked: an unchecked box being pressed means mute.
void MMX_QuickTimePlaybackDlg::onChMutePressed()
{
    if (MMX_QuickTimeInnerWnd* inner = Inner(); inner && m_chMute)
        inner->Mute(!m_chMute->isChecked());
}

// The first click builds the panel, which belongs to the dialog; later clicks only show or hide
// it.
void MMX_QuickTimePlaybackDlg::onBtnShowSizeReportClicked()
{
    if (!report)
        return;
    QDialog* dialog = GetDialog();
    if (!dialog)
        return;
    if (sidePanel) {
        const bool visible = sidePanel->isVisible();
        // The text is set for the state after this click: a visible panel is about to be hidden,
        // so the button then offers to show it.
        updateBtnShowSizeReportText(visible);
        sidePanel->setVisible(!visible);
        dialog->adjustSize();
        return;
    }
    auto* text = new QPlainTextEdit(dialog);
    text->setObjectName(QStringLiteral("m_sizeReport"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setPlainText(report->ToQString());
    text->setMinimumWidth(kPlayerSidePanelWidth);
    sidePanel = text;
    if (auto* layout = qobject_cast<QBoxLayout*>(dialog->layout()))
        layout->addWidget(text, 1);
    updateBtnShowSizeReportText(false);
    text->show();
    dialog->adjustSize();
}
