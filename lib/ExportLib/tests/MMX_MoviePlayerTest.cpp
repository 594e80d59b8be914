// The movie preview player over movies that our own exporter writes (15
// frames at 12 per second, 160 x 120) and that ffmpeg writes (with sound):
// the reader agrees with ffprobe and with our render, the transport steps
// and clamps, damaged files fail clearly, and the dialog's controls follow
// what the movie holds.

#include "EX_QuickTimeExporter.h"

#include "AS_SceneExportIterator.h"
#include "EX_TestProject.h"
#include "EX_ToolRun.h"
#include "MMX_FrameRenderer.h"
#include "MMX_Movie.h"
#include "MMX_PreviewSound.h"
#include "MMX_QuickTimeCanvas.h"
#include "MMX_QuickTimePlaybackDlg.h"
#include "MMX_SoundOutput.h"
#include "PR_TestStore.h"
#include "QT_Exception.h"
#include "QT_FourCC.h"
#include "SR_BitMapRenderer.h"
#include "UI_MessageLog.h"
#include "test_locale.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

using namespace extest;

namespace {

// Frame count and size as ffprobe reads them.
struct ProbedMovie
{
    int frames = -1;
    int width = -1;
    int height = -1;
};

ProbedMovie ProbeMovie(const QString& file)
{
    const ToolRun run =
        RunTool(EX_FFPROBE, {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                             "stream=width,height,nb_read_frames", "-of", "json", file});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject stream =
        QJsonDocument::fromJson(run.out).object().value("streams").toArray().first().toObject();
    return {stream.value("nb_read_frames").toString().toInt(), stream.value("width").toInt(),
            stream.value("height").toInt()};
}

// A Flash file header: a frame of w x h pixels, the rate and frame count,
// then the end tag.
QByteArray FlashHeader(int w, int h, int rate, int frames)
{
    // RECT with 16-bit fields: 5 + 4 x 16 bits.
    const int bits = 16;
    QByteArray rect;
    unsigned long long packed = 0;
    int used = 0;
    auto put = [&](unsigned value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            packed = (packed << 1) | ((value >> i) & 1);
            if (++used % 8 == 0) {
                rect.append(char(packed & 0xff));
                packed = 0;
            }
        }
    };
    put(bits, 5);
    put(0, bits);
    put(unsigned(w * 20), bits);
    put(0, bits);
    put(unsigned(h * 20), bits);
    if (used % 8)
        rect.append(char((packed << (8 - used % 8)) & 0xff));
    QByteArray body = rect;
    body.append(char(0)).append(char(rate)).append(char(frames & 0xff)).append(char(frames >> 8));
    body.append(char(0)).append(char(0));
    QByteArray file("FWS");
    file.append(char(6));
    const quint32 length = quint32(8 + body.size());
    for (int i = 0; i < 4; ++i)
        file.append(char((length >> (8 * i)) & 0xff));
    return file + body;
}

// The silent clock output, keeping the loudest sample it was handed.
struct PreviewPeak
{
    std::mutex lock;
    int peak = 0;
    long frames = 0;

    void Reset()
    {
        const std::lock_guard<std::mutex> guard(lock);
        peak = 0;
        frames = 0;
    }
    std::pair<int, long> Get()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return {peak, frames};
    }
};

class PreviewPeakOutput : public MMX_ClockSoundOutput
{
public:
    explicit PreviewPeakOutput(std::shared_ptr<PreviewPeak> peak) : m_peak(std::move(peak)) {}

protected:
    void Played(const std::int16_t* frames, unsigned long count) override
    {
        const std::lock_guard<std::mutex> guard(m_peak->lock);
        for (unsigned long i = 0; i < 2 * count; ++i)
            m_peak->peak = std::max(m_peak->peak, std::abs(int(frames[i])));
        m_peak->frames += long(count);
    }

private:
    std::shared_ptr<PreviewPeak> m_peak;
};

// The movies' host clock while it lives: a case steps it and lets the
// player's timers run, rather than waiting while the movie plays in real
// time (its frame task runs on a 0 ms timer, keeping a processor busy).
class SteppedMovieClock
{
public:
    SteppedMovieClock()
    {
        MMX_Movie::SetHostClock([this] { return m_now; });
    }
    ~SteppedMovieClock() { MMX_Movie::SetHostClock({}); }
    SteppedMovieClock(const SteppedMovieClock&) = delete;
    SteppedMovieClock& operator=(const SteppedMovieClock&) = delete;

    // On by a step at a time until the view stops playing (at most `most`
    // steps); whether it stopped.
    bool PlayToStop(MMX_QuickTimeInnerWnd& inner, int most = 100)
    {
        for (int step = 0; step < most && inner.MovieIsPlaying(); ++step)
            Step();
        return !inner.MovieIsPlaying();
    }
    void Step()
    {
        m_now += kStepMs;
        QCoreApplication::processEvents();
    }

private:
    // Shorter than a frame, so that every frame is shown on the way.
    static constexpr int kStepMs = 40;
    long long m_now = 0;
};

class MoviePlayerTest : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        ASSERT_TRUE(m_folder.isValid());
    }

    QString Target(const char* name) const { return m_folder.filePath(name); }
    AS_SceneExportIterator WholeProject()
    {
        AS_SceneExportIterator scenes;
        scenes.InitIterator(&m_test.project);
        return scenes;
    }
    // Our exporter's QuickTime movie of the project.
    QString ExportedMovie()
    {
        const QString file = Target("walk.mov");
        EX_QuickTimeExporter exporter;
        EXPECT_TRUE(exporter.PrepareExport(QT_FourCC("MooV"), PL_FileSpec(UT_String(file)), WholeProject(),
                                           nullptr, 0, nullptr));
        EXPECT_TRUE(exporter.DoExport(nullptr, nullptr));
        return file;
    }
    // At 10 frames per second, 64 x 48, with a tone.
    QString SoundMovie(int seconds = 1)
    {
        const QString file = Target("tone.mov");
        const QString length = QString::number(seconds);
        const ToolRun run = RunTool(EX_FFMPEG, {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                                                "testsrc=size=64x48:rate=10:duration=" + length, "-f",
                                                "lavfi", "-i", "sine=frequency=440:duration=" + length,
                                                "-c:v", "mjpeg", "-c:a", "aac", "-shortest", file});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return file;
    }

    QTemporaryDir m_folder;
    TestProject m_test{12, 160, 120};
};

TEST_F(MoviePlayerTest, the_reader_agrees_with_ffprobe_and_shows_our_render)
{
    const QString file = ExportedMovie();
    const ProbedMovie probed = ProbeMovie(file);
    MMX_Movie movie(file);
    EXPECT_EQ(movie.GetFrameCount(), probed.frames);
    EXPECT_EQ(probed.frames, 15);
    EXPECT_EQ(movie.GetNaturalSize(), QSize(probed.width, probed.height));
    EXPECT_EQ(movie.GetNaturalSize(), QSize(160, 120));
    EXPECT_FALSE(movie.HasSound());
    EXPECT_FALSE(movie.HasFlashTrack());
    EXPECT_NEAR(double(movie.GetDuration()) / double(movie.GetTimeScale()), 15.0 / 12.0, 1e-3);

    MMX_QuickTimeCanvas canvas;
    ASSERT_TRUE(canvas.Create(160, 120, 32));
    SR_BitMapRenderer renderer(true, true, true, true, true, true, true);
    MMX_BitmapExporter frames(&renderer, &canvas, WholeProject(), nullptr);
    // Out of order, so that the reader seeks back as well as on.
    for (int index : {3, 0, 12, 13, 14, 1}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(frames.RenderFrame(index));
        // The movie holds millions of colours: the render over white.
        QImage expected(160, 120, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter(&expected).drawImage(0, 0, canvas.GetPixMap()->image);
        const QImage decoded = movie.Frame(index).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(decoded.size(), expected.size());
        int differ = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                differ += qAbs(qRed(expected.pixel(x, y)) - qRed(decoded.pixel(x, y))) > 1 ||
                                  qAbs(qGreen(expected.pixel(x, y)) - qGreen(decoded.pixel(x, y))) > 1 ||
                                  qAbs(qBlue(expected.pixel(x, y)) - qBlue(decoded.pixel(x, y))) > 1
                              ? 1
                              : 0;
        EXPECT_EQ(differ, 0);
    }
    // The picture shown at a time is the frame that started last.
    movie.SetTimeValue(movie.GetFrameTime(5) + 1);
    EXPECT_EQ(movie.FrameAt(movie.GetTime()), 5);
    EXPECT_EQ(movie.CurrentFrame().convertToFormat(QImage::Format_RGB32),
              movie.Frame(5).convertToFormat(QImage::Format_RGB32));
}

TEST_F(MoviePlayerTest, steps_go_frame_by_frame_and_stop_at_both_ends)
{
    MMX_Movie movie(ExportedMovie());
    MMX_QuickTimeWnd view(nullptr);
    view.SetMovie(&movie);
    MMX_QuickTimeInnerWnd& inner = *view.GetInnerWnd();
    const float frame = 1.0f / 12.0f;

    inner.GoToBeginning();
    inner.Step(0);
    EXPECT_EQ(movie.GetTime(), 0);
    // Back from the first frame: the beginning, never a time before it.
    inner.Step(-1);
    EXPECT_EQ(movie.GetTime(), 0);
    EXPECT_GE(inner.GetTimePointer(), 0.0f);
    inner.Step(1);
    EXPECT_EQ(movie.GetTime(), movie.GetFrameTime(1));
    // Only the sign counts.
    inner.Step(7);
    EXPECT_EQ(movie.GetTime(), movie.GetFrameTime(2));
    inner.Step(-3);
    EXPECT_EQ(movie.GetTime(), movie.GetFrameTime(1));

    inner.SetTimePointer(14 * frame + 0.01f);
    EXPECT_EQ(movie.FrameAt(movie.GetTime()), 14);
    // On from the last frame: the end of the movie.
    inner.Step(1);
    EXPECT_EQ(movie.GetTime(), movie.GetDuration());
    inner.Step(1);
    EXPECT_EQ(movie.GetTime(), movie.GetDuration());
    inner.Step(-1);
    EXPECT_EQ(movie.GetTime(), movie.GetFrameTime(14));
    inner.GoToEnd();
    EXPECT_FLOAT_EQ(inner.GetTimePointer(), inner.GetPlayTime());
    EXPECT_FALSE(inner.MovieIsPlaying());
}

TEST_F(MoviePlayerTest, damaged_and_wrong_files_fail_with_a_clear_error_and_open_no_player)
{
    const QString good = ExportedMovie();
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    source.close();
    struct
    {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"truncated.mov", bytes.left(bytes.size() / 3)},
        {"garbage.mov", QByteArray(4096, '\x5a')},
        {"empty.mov", QByteArray()},
        {"text.mov", QByteArray("not a movie at all\n")},
    };
    UI_MessageLog log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = Target(c.name);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.content);
        out.close();
        try {
            MMX_QuickTimePlaybackDlg::DoPlayBack(PL_FileSpec(UT_String(file)), true, true, nullptr, nullptr);
            ADD_FAILURE() << "no error";
        } catch (QT_Exception const& e) {
            EXPECT_NE(e.GetCode(), 0);
            EXPECT_GT(std::strlen(e.what()), 3u);
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // A missing file, and a sound file without a picture.
    EXPECT_THROW(MMX_Movie(Target("none.mov")), QT_Exception);
    const ToolRun wave = RunTool(EX_FFMPEG, {"-nostdin", "-v", "error", "-f", "lavfi", "-i",
                                             "sine=duration=0.2", Target("sound.wav")});
    ASSERT_EQ(wave.exitCode, 0);
    try {
        MMX_Movie movie(Target("sound.wav"));
        ADD_FAILURE() << "a sound opened as a movie";
    } catch (QT_Exception const& e) {
        EXPECT_EQ(e.GetCode(), -2048);
        EXPECT_STREQ(e.what(), "No movie found(-2048)");
    }
}

TEST_F(MoviePlayerTest, times_format_as_hours_minutes_and_hundredths)
{
    // The hundredths follow the decimal separator of the user's locale.
    const struct
    {
        const char* locale;
        float seconds;
        const char* text;
    } cases[] = {{"C", 75.5f, "00:01:15.50"},
                 {"C", 5.25f, "00:00:05.25"},
                 {"C", 0.0f, "00:00:00.00"},
                 {"C", 3725.0f, "01:02:05.00"},
                 {"C", 360000.0f, "100:00:00.00"},
                 {"de_DE.UTF-8", 75.5f, "00:01:15,50"},
                 {"de_DE.UTF-8", 3725.0f, "01:02:05,00"}};
    for (const auto& c : cases) {
        const TestLocale locale(c.locale);
        ASSERT_TRUE(locale.Available()) << c.locale << " is not installed";
        EXPECT_EQ(MMX_QuickTimePlaybackDlg::FormatTime(c.seconds).ToQString(), QString::fromLatin1(c.text))
            << c.locale << " " << c.seconds;
    }
}

TEST_F(MoviePlayerTest, the_picture_keeps_the_aspect_centred_and_no_movie_is_white)
{
    MMX_QuickTimeWnd view(nullptr);
    view.resize(200, 100);
    view.show();
    QImage blank = view.GetInnerWnd()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(blank.isNull());
    EXPECT_EQ(blank.pixel(blank.width() / 2, blank.height() / 2), qRgb(255, 255, 255));
    EXPECT_EQ(blank.pixel(0, 0), qRgb(255, 255, 255));

    MMX_Movie movie(ExportedMovie());
    view.SetMovie(&movie);
    EXPECT_EQ(view.size(), QSize(160, 120));
    EXPECT_EQ(view.sizeHint(), QSize(160, 120));
    const struct
    {
        QSize frame;
        QRect inner;
    } cases[] = {
        {{400, 120}, {120, 0, 160, 120}}, // wide: centred across
        {{160, 400}, {0, 140, 160, 120}}, // tall: centred down
        {{320, 240}, {0, 0, 320, 240}},
        {{101, 300}, {0, 112, 101, 75}},
    };
    for (const auto& c : cases) {
        view.resize(c.frame);
        EXPECT_EQ(view.GetInnerWnd()->geometry(), c.inner) << c.frame.width() << "x" << c.frame.height();
    }
    view.resize(320, 240);
    view.GetInnerWnd()->SetTimePointer(0.0f);
    const QImage shown = view.GetInnerWnd()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage first = movie.Frame(0).convertToFormat(QImage::Format_RGB32).scaled(320, 240);
    // The red square of frame 0 shows where the movie has it.
    EXPECT_EQ(shown.pixel(160, 120), first.pixel(160, 120));
    EXPECT_NE(shown.pixel(160, 120), qRgb(255, 255, 255));
}

TEST_F(MoviePlayerTest, a_silent_movie_hides_volume_and_report_and_plays_to_its_end)
{
    const TestLocale locale("C"); // the times shown below have a decimal point
    SteppedMovieClock clock;
    MMX_Movie movie(ExportedMovie());
    MMX_QuickTimePlaybackDlg player(&movie, false, true, nullptr, nullptr);
    QDialog* dialog = player.GetDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    for (const char* hidden : {"m_lVolume", "m_sldVolume", "m_chMute", "m_btnShowSizeReport"})
        EXPECT_TRUE(dialog->findChild<QWidget*>(hidden)->isHidden()) << hidden;
    auto* play = dialog->findChild<QToolButton*>("m_btnPlayStop");
    auto* rew = dialog->findChild<QToolButton*>("m_btnRew");
    auto* forward = dialog->findChild<QToolButton*>("m_btnFor");
    auto* time = dialog->findChild<QSlider*>("m_sldTime");
    auto* total = dialog->findChild<QLabel*>("m_totalTime");
    ASSERT_TRUE(play && rew && forward && time && total);
    EXPECT_EQ(total->text(), QStringLiteral("Total: 00:00:01.25"));
    EXPECT_FALSE(play->icon().isNull());

    // Step forward from the start: the slider and time follow.
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(movie.GetTime(), movie.GetFrameTime(1));
    EXPECT_EQ(time->value(), int(float(movie.GetFrameTime(1)) / float(movie.GetDuration()) * 1000.0f));
    EXPECT_EQ(dialog->findChild<QLabel*>("m_currentTime")->text(), QStringLiteral("Time: 00:00:00.08"));

    // Play near the end starts from the beginning; it stops by itself.
    player.GetView()->GetInnerWnd()->SetTimePointer(1.2f);
    play->click();
    EXPECT_TRUE(play->isChecked());
    EXPECT_FALSE(rew->isEnabled());
    EXPECT_FALSE(forward->isEnabled());
    EXPECT_LT(player.GetView()->GetInnerWnd()->GetTimePointer(), 0.1f);
    EXPECT_TRUE(player.GetPollTimer()->isActive());
    EXPECT_TRUE(clock.PlayToStop(*player.GetView()->GetInnerWnd()));
    QTRY_VERIFY_WITH_TIMEOUT(!play->isChecked(), 10000);
    EXPECT_TRUE(rew->isEnabled());
    EXPECT_TRUE(forward->isEnabled());
    EXPECT_FALSE(player.GetPollTimer()->isActive());
    EXPECT_EQ(movie.GetTime(), movie.GetDuration());
    EXPECT_EQ(time->value(), 1000);

    // With looping on it plays through the end and stays checked.
    dialog->findChild<QToolButton*>("m_btnLoop")->click();
    EXPECT_TRUE(player.GetView()->GetInnerWnd()->IsLooping());
    play->click();
    // Until it is seen going back from its end to the beginning.
    float latest = 0.0f;
    bool back = false;
    for (int step = 0; step < 100 && !back; ++step) {
        clock.Step();
        const float now = player.GetView()->GetInnerWnd()->GetTimePointer();
        back = now + 0.5f < latest;
        latest = std::max(latest, now);
    }
    EXPECT_TRUE(back);
    EXPECT_TRUE(play->isChecked());
    EXPECT_TRUE(player.GetView()->GetInnerWnd()->MovieIsPlaying());
    // The slider stops it and shows the chosen thousandth.
    time->setValue(500);
    EXPECT_FALSE(player.GetView()->GetInnerWnd()->MovieIsPlaying());
    EXPECT_NEAR(player.GetView()->GetInnerWnd()->GetTimePointer(), 0.625f, 0.01f);
    QTRY_VERIFY_WITH_TIMEOUT(!play->isChecked(), 2000);
}

TEST_F(MoviePlayerTest, sound_controls_start_at_a_third_and_mute_keeps_the_level)
{
    SteppedMovieClock clock;
    MMX_Movie movie(SoundMovie());
    ASSERT_TRUE(movie.HasSound());
    MMX_QuickTimePlaybackDlg player(&movie, false, true, nullptr, nullptr);
    QDialog* dialog = player.GetDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    auto* volume = dialog->findChild<QSlider*>("m_sldVolume");
    auto* mute = dialog->findChild<QCheckBox*>("m_chMute");
    ASSERT_TRUE(volume && mute);
    EXPECT_FALSE(volume->isHidden());
    EXPECT_FALSE(mute->isHidden());
    EXPECT_EQ(volume->value(), 333);
    EXPECT_EQ(movie.GetVolume(), 85);

    QTest::mouseClick(mute, Qt::LeftButton);
    EXPECT_TRUE(mute->isChecked());
    EXPECT_EQ(movie.GetVolume(), -85);
    // Changed while muted: the movie stays silent at the new level.
    volume->setValue(500);
    EXPECT_EQ(movie.GetVolume(), -128);
    QTest::mouseClick(mute, Qt::LeftButton);
    EXPECT_FALSE(mute->isChecked());
    EXPECT_EQ(movie.GetVolume(), 128);
    // Playing with sound and no sound device runs silently.
    dialog->findChild<QToolButton*>("m_btnPlayStop")->click();
    EXPECT_TRUE(clock.PlayToStop(*player.GetView()->GetInnerWnd()));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->findChild<QToolButton*>("m_btnPlayStop")->isChecked(), 10000);
    EXPECT_EQ(movie.GetTime(), movie.GetDuration());
}

TEST_F(MoviePlayerTest, a_flash_movie_shows_the_notice_and_its_size_report_beside)
{
    const QString file = Target("export.swf");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(FlashHeader(320, 240, 12, 6));
    out.close();
    MMX_Movie movie(file);
    EXPECT_TRUE(movie.HasFlashTrack());
    EXPECT_EQ(movie.GetNaturalSize(), QSize(320, 240));
    EXPECT_EQ(movie.GetFrameCount(), 6);
    EXPECT_NEAR(double(movie.GetDuration()) / double(movie.GetTimeScale()), 0.5, 1e-3);
    EXPECT_TRUE(movie.CurrentFrame().isNull());

    const UT_String report("Frame 1: 120 bytes\nFrame 2: 80 bytes");
    MMX_QuickTimePlaybackDlg player(&movie, false, true, &report, nullptr);
    QDialog* dialog = player.GetDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    auto* button = dialog->findChild<QPushButton*>("m_btnShowSizeReport");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->text(), QStringLiteral("Show Size Report"));
    EXPECT_EQ(player.GetSidePanel(), nullptr);
    button->click();
    ASSERT_NE(player.GetSidePanel(), nullptr);
    EXPECT_TRUE(player.GetSidePanel()->isVisible());
    EXPECT_EQ(static_cast<QPlainTextEdit*>(player.GetSidePanel())->toPlainText(), report.ToQString());
    EXPECT_EQ(button->text(), QStringLiteral("Hide Size Report"));
    button->click();
    EXPECT_FALSE(player.GetSidePanel()->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("Show Size Report"));

    // The notice in place of a picture: dark, with light text.
    const QImage shown =
        player.GetView()->GetInnerWnd()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int light = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            light += qGray(shown.pixel(x, y)) > 160 ? 1 : 0;
    EXPECT_EQ(qGray(shown.pixel(2, 2)), 0x40);
    EXPECT_GT(light, 50);
    // Stepping a Flash movie moves by its frames.
    player.GetView()->GetInnerWnd()->Step(1);
    EXPECT_EQ(movie.GetTime(), movie.GetFrameTime(1));

    // Without a report the button is hidden.
    MMX_QuickTimePlaybackDlg second(&movie, false, true, nullptr, nullptr);
    EXPECT_TRUE(second.GetDialog()->findChild<QPushButton*>("m_btnShowSizeReport")->isHidden());
}

TEST_F(MoviePlayerTest, do_playback_runs_the_player_modally_and_starts_playing)
{
    const QString file = ExportedMovie();
    bool seen = false;
    bool playing = false;
    // Closed as soon as it plays (its start is an animated click), or after
    // a while without.
    QTimer watch;
    int looks = 0;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (!dialog) {
            if (++looks == 500)
                watch.stop();
            return;
        }
        auto* play = dialog->findChild<QToolButton*>("m_btnPlayStop");
        playing = play && play->isChecked();
        if (playing || ++looks >= 500) {
            watch.stop();
            dialog->reject();
        }
    });
    watch.start(10);
    // An empty report is none: the button stays hidden.
    const UT_String empty;
    MMX_QuickTimePlaybackDlg::DoPlayBack(PL_FileSpec(UT_String(file)), true, true, &empty, nullptr);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(playing);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace

TEST_F(MoviePlayerTest, the_sound_follows_play_stop_the_slider_and_the_volume)
{
    auto peak = std::make_shared<PreviewPeak>();
    MMX_PreviewSound::SetOutputFactory([peak] { return new PreviewPeakOutput(peak); });
    struct Restore
    {
        ~Restore() { MMX_PreviewSound::SetOutputFactory({}); }
    } restore;
    // The loudest sample heard in a while of playing.
    const auto heard = [&](int ms) {
        peak->Reset();
        QTest::qWait(ms);
        return peak->Get();
    };
    // The same while the sound plays: a process starved of processor time
    // may pull no frames in the while, so it waits on for the first.
    const auto heardPlaying = [&](int ms) {
        peak->Reset();
        QTest::qWait(ms);
        // Whether a frame came shows in the peak that the caller checks.
        (void)QTest::qWaitFor([&] { return peak->Get().second > 0; }, 5000);
        return peak->Get();
    };

    MMX_Movie movie(SoundMovie(6));
    MMX_QuickTimePlaybackDlg player(&movie, false, true, nullptr, nullptr);
    QDialog* dialog = player.GetDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    MMX_QuickTimeInnerWnd* inner = player.GetView()->GetInnerWnd();
    MMX_PreviewSound* sound = inner->GetSound();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetVolume(), 85);
    EXPECT_FALSE(sound->IsPlaying());
    auto* play = dialog->findChild<QToolButton*>("m_btnPlayStop");
    auto* time = dialog->findChild<QSlider*>("m_sldTime");
    auto* volume = dialog->findChild<QSlider*>("m_sldVolume");
    auto* mute = dialog->findChild<QCheckBox*>("m_chMute");
    ASSERT_TRUE(play && time && volume && mute);

    // The slider's point is where the sound starts.
    time->setValue(250);
    play->click();
    ASSERT_TRUE(sound->IsPlaying());
    EXPECT_NEAR(sound->GetStartTime(), inner->GetTimePointer(), 0.02f);
    EXPECT_NEAR(sound->GetStartTime(), 1.5f, 0.05f);
    // At a third of full volume the tone (an eighth of full scale) peaks
    // near 4096 / 3.
    QTest::qWait(300);
    const auto [third, thirdFrames] = heardPlaying(400);
    EXPECT_GT(thirdFrames, 0);
    EXPECT_GT(third, 900);
    EXPECT_LT(third, 1800);

    volume->setValue(1000);
    EXPECT_EQ(sound->GetVolume(), 256);
    QTest::qWait(500);
    const int full = heardPlaying(300).first;
    EXPECT_NEAR(double(full) / double(third), 3.0, 0.5);

    QTest::mouseClick(mute, Qt::LeftButton);
    EXPECT_EQ(sound->GetVolume(), -256);
    QTest::qWait(500);
    const auto [muted, mutedFrames] = heardPlaying(300);
    EXPECT_GT(mutedFrames, 0) << "muted, the sound goes on playing";
    EXPECT_EQ(muted, 0);
    QTest::mouseClick(mute, Qt::LeftButton);
    EXPECT_EQ(sound->GetVolume(), 256);

    // Going to the first frame while playing starts the sound there again.
    dialog->findChild<QToolButton*>("m_btnGoToFirst")->click();
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(sound->GetStartTime(), 0.0f);

    play->click();
    EXPECT_FALSE(inner->MovieIsPlaying());
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(heard(300).second, 0) << "stopped, nothing more is played";

    // A step while stopped moves the point the next play starts from.
    dialog->findChild<QToolButton*>("m_btnFor")->click();
    dialog->findChild<QToolButton*>("m_btnFor")->click();
    EXPECT_FALSE(sound->IsPlaying());
    const float stepped = inner->GetTimePointer();
    EXPECT_GT(stepped, 0.0f);
    play->click();
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_NEAR(sound->GetStartTime(), stepped, 1e-4f);
    // The slider stops the sound with the picture.
    time->setValue(100);
    EXPECT_FALSE(sound->IsPlaying());

    // Played to the end, the sound ends with the movie.
    time->setValue(900);
    play->click();
    QTRY_VERIFY_WITH_TIMEOUT(!play->isChecked(), 5000);
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(MoviePlayerTest, a_silent_movie_or_one_without_its_sound_plays_without_a_player)
{
    MMX_Movie silent(ExportedMovie());
    MMX_QuickTimePlaybackDlg player(&silent, false, true, nullptr, nullptr);
    ASSERT_NE(player.GetDialog(), nullptr);
    EXPECT_EQ(player.GetView()->GetInnerWnd()->GetSound(), nullptr);
    // A file whose sound cannot be read gives no sound, and no error.
    EXPECT_EQ(MMX_PreviewSound::Open(Target("missing.mov")), nullptr);
    QFile text(Target("text.mov"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a movie at all");
    text.close();
    EXPECT_EQ(MMX_PreviewSound::Open(Target("text.mov")), nullptr);
}
