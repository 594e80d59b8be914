// The Flash exporter writing movies of the export tests' project: the scenes
// in order after the optional preloader, a drawing shown in many frames
// written once, the size report, a cancelled or failed export that leaves
// the earlier file as it was; swfparser reads every tag written, and Ruffle
// plays the movies and shows a frame as our own renderer draws it.

#include "EX_FlashExporter.h"

#include "AS_CellIterator.h"
#include "AS_EffectLevel.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_MediaManager.h"
#include "AS_MediaObj.h"
#include "AS_ParamGroupLevel.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SceneExportIterator.h"
#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "AS_TestTemplateLibrary.h"
#include "EX_TestProject.h"
#include "EX_ToolRun.h"
#include "FL_FlashExport.h"
#include "FM_TextFontAccess.h"
#include "FX_ClipEffect.h"
#include "FX_DropShadow.h"
#include "FontManager.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "MMX_FrameRenderer.h"
#include "MMX_QuickTimeCanvas.h"
#include "MMX_TestWave.h"
#include "PR_Preferences.h"
#include "PR_TestStore.h"
#include "SR_BitMapRenderer.h"
#include "UT_NodePosition.h"
#include "UT_Progress.h"
#include "VL_DrawingView.h"
#include "flaCharacterInfo.h"
#include "flaColorXForm.h"
#include "flaFrame.h"
#include "flaGeometry.h"
#include "flaMovie.h"
#include "flaRuffleInstall.h"
#include "flaSound.h"
#include "flaSoundInfo.h"
#include "flaSprite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

using namespace extest;

namespace {

// A progress that cancels an export at a chosen moment. NextStep and PeekAndPump both add to one
// count, and Cancelled turns true when the count reaches the limit and stays so, since the count
// never goes down. A negative limit never cancels.
class StopAt : public UT_Progress
{
public:
    explicit StopAt(int pumps) : m_stop(pumps) {}
    void SetRange(unsigned, unsigned, unsigned) override {}
    void NextStep() override { ++m_calls; }
    bool Cancelled() const override { return m_stop >= 0 && m_calls >= m_stop; }
    void SetPos(unsigned) override {}
    void PeekAndPump() override { ++m_calls; }
    void SetMsg(const UT_String&) override {}

private:
    int m_stop;
    int m_calls = 0;
};

// Counts the characters that are shapes. Sprites and other characters in the same list are passed
// over, so the result tells how many different drawings were written and not how often they are
// placed.
int ShapeCount(flaMovie const& movie)
{
    int shapes = 0;
    for (std::size_t i = 0; i < movie.GetCharacters().size(); ++i)
        if (dynamic_cast<flaGeometry const*>(movie.GetCharacters()[i]))
            ++shapes;
    return shapes;
}

// A sound element with a 2-second tone (8000 Hz) on frames from to to of the
// first scene, played loops times.
void AddFlashTone(TestProject& test, int from, int to, unsigned loops)
{
    auto* level = AS_SoundLevel::BuildLevel(UT_String("Voice"), test.first->GetNextLevelId());
    test.first->AddLevel(level);
    // The tone lasts 2 seconds, which is 24 frames at the project's 12 a second. That is longer
    // than the few frames it is put on, so the callers can see what happens to sound that runs
    // past its element.
    const std::string wave = MMX_MakeWave(2.0, 8000, 1, 440.0, 0.5);
    auto sound = test.project.GetSoundFileManager()->CreateWithPtr(
        UT_String("voice.wav"), reinterpret_cast<const unsigned char*>(wave.data()),
        static_cast<unsigned long>(wave.size()));
    MMX_SoundBufferDesc desc;
    desc.out = 0.5f;
    desc.start = from;
    desc.stop = to;
    desc.loopCount = loops;
    level->Import(sound, desc);
}

// Both passes of a run over the scenes, the movie left unwritten.
void RunBothPasses(FL_FlashExport& run, AS_SceneExportIterator scenes)
{
    AS_CellIterator cells;
    AS_SceneExportIterator prepare(scenes);
    while (prepare.GetNextIterator(cells))
        run.PrepareScene(cells);
    run.BeginExport(scenes.GetTotalNbOfFrames());
    while (scenes.GetNextIterator(cells))
        run.ExportScene(cells);
}

class FlashExportTest : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        // No HTML page may be written beside the movie: the test of cancelled exports expects the
        // movie to be the only file in the folder.
        PR_Preferences::GetInstance().StoreUserPref(UT_String("Export"), UT_String("exportHTML"), 0);
    }
    QString Target(const char* name) const { return m_folder.filePath(name); }
    bool Export(const QString& file, UT_Progress* progress = nullptr, UT_String* report = nullptr,
                bool preloader = false)
    {
        // Whether there is a preloader reaches the exporter through the preferences, because
        // PrepareExport is told to use the stored settings. It is stored on each call, so that a
        // loop over both choices does not inherit the one before.
        PR_Preferences::GetInstance().StoreUserPref(UT_String("Export"), UT_String("IncludePreloader"),
                                                    preloader ? 1 : 0);
        AS_SceneExportIterator scenes;
        scenes.InitIterator(&m_test.project);
        EX_FlashExporter exporter;
        // The result does not tell a refused preparation from a failed export; both come back as
        // false.
        if (!exporter.PrepareExport(0, PL_FileSpec(UT_String(file)), scenes, nullptr,
                                    EX_ExporterBase::kStoredSettings, nullptr))
            return false;
        return exporter.DoExport(progress, report);
    }

    // The project's first frame exported as movies/export/<name> where
    // Ruffle is served from, and our own render of it (null on a failure).
    QImage ExportFirstFrame(const QString& name)
    {
        QDir(QStringLiteral(EX_SWF_CHECK)).mkpath("movies/export");
        AS_SceneExportIterator one;
        // The frames asked for count from 1 and include both ends, so 1 to 1 is the first frame
        // alone. Exporter and renderer get the same iterator and so the same frame.
        one.InitIterator(&m_test.project, true, 1, 1);
        EX_FlashExporter exporter;
        const PL_FileSpec file(UT_String(QStringLiteral(EX_SWF_CHECK "/movies/export/") + name));
        // Default settings keep the stored preferences, the preloader among them, out of a movie
        // whose single frame is compared pixel by pixel.
        if (!exporter.PrepareExport(0, file, one, nullptr, EX_ExporterBase::kDefaultSettings, nullptr) ||
            !exporter.DoExport(nullptr, nullptr))
            return {};
        // As large as the movie, so a pixel here and the pixel Ruffle is asked for have the same
        // coordinates. The 32 bits leave room for alpha, by which the callers tell the background
        // from what is drawn.
        MMX_QuickTimeCanvas canvas;
        if (!canvas.Create(160, 120, 32))
            return {};
        SR_BitMapRenderer renderer(true, true, true, true, true, true, true);
        MMX_BitmapExporter frames(&renderer, &canvas, one, nullptr);
        if (!frames.RenderFrame(0))
            return {};
        // A deep copy, since the canvas is gone once this returns.
        return canvas.GetPixMap()->image.copy();
    }

    QTemporaryDir m_folder;
    TestProject m_test{12, 160, 120};
};

} // namespace

TEST_F(FlashExportTest, the_exporter_offers_the_flash_movie)
{
    std::vector<EX_ExporterBase::FormatInfo> formats;
    EX_FlashExporter().GetFormatsInfo(formats);
    ASSERT_EQ(formats.size(), 1u);
    // This is the format number that the PrepareExport calls in these tests pass.
    EXPECT_EQ(formats[0].format, 0u);
    EXPECT_EQ(formats[0].extension, UT_String("swf"));
    EXPECT_TRUE(formats[0].customizable);
    EXPECT_TRUE(formats[0].playable);
}

TEST_F(FlashExportTest, two_scenes_follow_each_other_after_the_preloader_and_swfparser_reads_every_tag)
{
    for (bool preloader : {false, true}) {
        SCOPED_TRACE(preloader);
        const QString file = Target(preloader ? "loaded.swf" : "plain.swf");
        ASSERT_TRUE(Export(file, nullptr, nullptr, preloader));
        flaMovie movie;
        ASSERT_TRUE(movie.ReadMovieFromFile(PL_FileSpec(UT_String(file)), nullptr));
        // The preloader takes two frames of its own at the front, and the scenes' 10 and 5 frames
        // follow: 15 frames without it, 17 with it.
        int const start = preloader ? 2 : 0;
        ASSERT_EQ(movie.GetFrameCount(), start + 15);
        int width = 0, height = 0;
        movie.GetFrameSize(width, height);
        EXPECT_EQ(width, 160);
        EXPECT_EQ(height, 120);
        EXPECT_EQ(movie.GetFrameRate(), 12);
        // One square a frame, each a drawing of its own, moving right; the
        // preloader's bar and outline besides.
        EXPECT_EQ(ShapeCount(movie), 15 + (preloader ? 2 : 0));
        float previous = -1.0f;
        // Only the ten frames of the first scene are compared, because the second scene starts its
        // movement anew.
        for (int f = start; f < start + 10; ++f) {
            flaFrame const* frame = movie.GetFrame(f);
            ASSERT_EQ(frame->GetCharacterCount(), 1) << f;
            flaCharacterInfo const& placed = frame->GetPlacements().begin()->second;
            auto* shape = dynamic_cast<flaGeometry*>(placed.GetCharacter());
            ASSERT_NE(shape, nullptr);
            shape->BuildBloated();
            // The movement may sit in the shape or in its placement. Putting the box's left edge
            // through the scale and offset of the placement gives the place on the screen in
            // either case.
            float const left =
                float(shape->GetBoundingBox().xMin) * placed.GetMatrix().sx + placed.GetMatrix().tx;
            EXPECT_GT(left, previous) << f;
            previous = left;
        }
        const ToolRun run = RunTool(QStringLiteral(EX_SWFPARSER), {"-t", "-c", file});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString output = QString::fromUtf8(run.out);
        EXPECT_FALSE(output.contains("FailingObject")) << run.out.toStdString();
        // Still 15 with the preloader, although ShapeCount found 17: its bar and outline are not
        // written as DefineShape3. The frames do grow by its two.
        EXPECT_EQ(output.count("DefineShape3("), 15) << run.out.toStdString();
        EXPECT_EQ(output.count("ShowFrame("), start + 15) << run.out.toStdString();
    }
}

TEST_F(FlashExportTest, a_drawing_shown_in_many_frames_is_one_shape_placed_in_each)
{
    // The drawing of the first cell is put into the other nine cells of the scene. The drawings
    // that were there are shown nowhere now, so they must not be written either: one shape for
    // this scene and five for the second.
    const DopeSheetDrawingId held = m_test.firstLevel->GetCellDrawingId(0);
    for (unsigned f = 1; f < 10; ++f)
        m_test.firstLevel->SetCellDrawingId(held, f);
    const QString file = Target("held.swf");
    ASSERT_TRUE(Export(file));
    flaMovie movie;
    ASSERT_TRUE(movie.ReadMovieFromFile(PL_FileSpec(UT_String(file)), nullptr));
    ASSERT_EQ(movie.GetFrameCount(), 15);
    EXPECT_EQ(ShapeCount(movie), 1 + 5);
    // The movie was read back from the file, so equal pointers mean that all ten placements name
    // the same character id there.
    flaCharacter const* first = movie.GetFrame(0)->GetPlacements().begin()->second.GetCharacter();
    for (int f = 1; f < 10; ++f)
        EXPECT_EQ(movie.GetFrame(f)->GetPlacements().begin()->second.GetCharacter(), first) << f;
}

TEST_F(FlashExportTest, the_size_report_lists_the_scenes_and_their_frames_and_sums_to_the_file)
{
    const QString file = Target("report.swf");
    UT_String report;
    ASSERT_TRUE(Export(file, nullptr, &report));
    const QString text = report.ToQString();
    EXPECT_TRUE(text.contains(file)) << text.toStdString();
    // The size in the report is compared with the file on the disk, so the report must count all
    // that was written, header and end included.
    EXPECT_TRUE(text.contains(QStringLiteral("%1 bytes").arg(QFile(file).size()))) << text.toStdString();
    EXPECT_TRUE(text.contains("\nFrames\t")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nTwo\t")) << text.toStdString();
    // Frames are numbered anew in each scene. The longer scene has 10, so a line for frame 11
    // would mean that the numbers ran on through the movie's 15 frames.
    EXPECT_TRUE(text.contains("\n    Frame 10\t")) << text.toStdString();
    EXPECT_FALSE(text.contains("\n    Frame 11\t")) << text.toStdString();
}

TEST_F(FlashExportTest, a_cancel_in_either_pass_or_a_failed_write_leaves_the_earlier_file_and_fails)
{
    const QString file = Target("keep.swf");
    {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier movie");
    }
    // 15 pumps in the prepare pass, 15 steps in the export pass.
    for (int stop : {1, 14, 16, 29}) {
        SCOPED_TRACE(stop);
        StopAt progress(stop);
        EXPECT_FALSE(Export(file, &progress));
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), "the earlier movie");
        // The folder holds just the earlier file, so a cancelled export leaves no half-written or
        // temporary file behind.
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{"keep.swf"});
    }
    // The same target without a cancel: the earlier file, which is shorter than 100 bytes, is
    // replaced now. This shows that the failures above came from the cancel.
    StopAt never(-1);
    EXPECT_TRUE(Export(file, &never));
    EXPECT_EQ(QFile(file).size() > 100, true);
    // A folder that does not exist: the export fails instead of ending as done.
    EXPECT_FALSE(Export(Target("missing/none.swf")));
}

namespace {

// One Ruffle checker (check.mjs serving this program) answers the calls of
// this file's suites, so that Chromium starts once for them rather than once
// a case; it ends before any other suite starts (a file dialog of another
// suite's case did not always close while it lived) and at the end.
class EX_RuffleChecker : public testing::EmptyTestEventListener
{
public:
    // Gives the running checker, or starts one when there is none or the last one has ended. Null
    // means that it did not start, and then failure says why.
    static QProcess* Running(QString& failure)
    {
        if (s_process && s_process->state() == QProcess::Running)
            return s_process;
        // Clears away a process that has ended on its own, so that its object is not lost when the
        // pointer is set anew.
        Stop();
        const QString folder = QStringLiteral(EX_SWF_CHECK);
        s_process = new QProcess;
        s_process->start(QStringLiteral(EX_NODE),
                         {folder + "/check.mjs", QStringLiteral(EX_CHROMIUM), folder, "-"});
        if (!s_process->waitForStarted(60000)) {
            // The reason has to be taken before Stop, which deletes the process and makes the
            // pointer null.
            failure = s_process->errorString();
            Stop();
        }
        return s_process;
    }
    static void Stop()
    {
        if (!s_process)
            return;
        // Closing its input tells the checker that no more requests come, so it can end by itself.
        // Only after 30 seconds is it killed, and the second wait lets the process end before its
        // object is deleted.
        s_process->closeWriteChannel();
        if (!s_process->waitForFinished(30000)) {
            s_process->kill();
            s_process->waitForFinished();
        }
        delete s_process;
        s_process = nullptr;
    }
    void OnTestSuiteStart(const testing::TestSuite& suite) override
    {
        const std::string name = suite.name();
        // The two suites here use the checker and keep it between them. A suite added here that
        // uses it belongs in this condition too; otherwise the checker is stopped at that suite's
        // start and started again by its first call.
        if (name != "FlashExportTest" && name != "FlashExportRun")
            Stop();
    }
    void OnTestProgramEnd(const testing::UnitTest&) override { Stop(); }

private:
    static inline QProcess* s_process = nullptr;
};

// The listener has to be in place before the tests run, so it is appended while the program's
// globals are set up; the comma makes true the value of the constant. GoogleTest owns the listener
// from then on and deletes it.
const bool kRuffleCheckerListens =
    (testing::UnitTest::GetInstance()->listeners().Append(new EX_RuffleChecker), true);

// What Ruffle saw of each movie: its metadata, console errors and the colours
// of the pixels asked for.
QJsonArray RuffleResults(QJsonArray const& requests)
{
    const QString folder = QStringLiteral(EX_SWF_CHECK);
    // Test programs run side by side: each call has files of its own.
    static int calls = 0;
    // The process id keeps programs that run at the same time apart, and the counter keeps the
    // calls within one program apart.
    const QString tag = QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(++calls);
    const QString requestsPath = folder + "/export-requests-" + tag + ".json";
    const QString resultsPath = folder + "/export-results-" + tag + ".json";
    // A result file left by an earlier program with the same process id must not be taken for the
    // answer to this call.
    QFile::remove(resultsPath);
    {
        // The block closes the file, and so writes out its buffer, before the checker is told to
        // read it.
        QFile file(requestsPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(QJsonDocument(requests).toJson());
    }
    if (!QDir(folder + "/node_modules/@ruffle-rs/ruffle").exists()) {
        ADD_FAILURE() << "Ruffle is not installed: " << RuffleInstallFailure(folder);
        return {};
    }
    QString failure;
    QProcess* checker = EX_RuffleChecker::Running(failure);
    if (!checker) {
        ADD_FAILURE() << "the Ruffle check does not start: " << failure.toStdString();
        return {};
    }
    // A request is one line on the checker's input, the two paths with a tab between them. The
    // checker writes its results into the second file and then answers with the line done.
    checker->write((requestsPath + QLatin1Char('\t') + resultsPath + QLatin1Char('\n')).toUtf8());
    QByteArray answer;
    // Output can arrive in pieces, so this waits until a whole line is there. It gives up when
    // nothing new comes for 120 seconds or the process ends; the line read then is not done, and
    // the call fails below.
    while (!checker->canReadLine() && checker->waitForReadyRead(120000)) {
    }
    answer = checker->readLine().trimmed();
    QFile::remove(requestsPath);
    if (answer != "done") {
        // Its output says why; the next call starts a new checker.
        checker->kill();
        checker->waitForFinished();
        ADD_FAILURE() << "the Ruffle check ended without results: "
                      << checker->readAllStandardError().toStdString()
                      << checker->readAllStandardOutput().toStdString();
        EX_RuffleChecker::Stop();
        return {};
    }
    QFile file(resultsPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray results = QJsonDocument::fromJson(file.readAll()).array();
    file.remove();
    return results;
}

// Ruffle's pixels of movies/export/<name> beside our render of it: where we
// show a colour Ruffle shows it over its white background within 8 levels,
// where we show nothing Ruffle shows the background.
void ExpectRuffleShowsAsWe(const QString& name, const QImage& ours, const QList<QPoint>& shown,
                           const QList<QPoint>& empty)
{
    // The points that show something go first and the empty ones after them. The colours come back
    // in the same order, so the index alone tells which kind a point is.
    QJsonArray pixels;
    for (const QPoint& p : shown + empty)
        pixels.append(QJsonArray{p.x(), p.y()});
    QJsonArray requests;
    requests.append(
        QJsonObject{{"movie", "movies/export/" + name}, {"width", 160}, {"height", 120}, {"pixels", pixels}});
    const QJsonArray results = RuffleResults(requests);
    ASSERT_EQ(results.size(), 1);
    const QJsonObject result = results[0].toObject();
    EXPECT_TRUE(result["errors"].toArray().isEmpty())
        << QJsonDocument(result["errors"].toArray()).toJson().toStdString();
    EXPECT_EQ(result["metadata"].toObject()["numFrames"].toInt(), 1);
    const QJsonArray seen = result["pixels"].toArray();
    ASSERT_EQ(seen.size(), shown.size() + empty.size());
    for (qsizetype i = 0; i < seen.size(); ++i) {
        const bool inside = i < shown.size();
        const QPoint p = inside ? shown[i] : empty[i - shown.size()];
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        const QRgb we = ours.pixel(p);
        const QJsonArray theirs = seen[i].toArray();
        if (inside) {
            // Ours over the movie's white background.
            const int a = qAlpha(we);
            EXPECT_GT(a, 0);
            // The usual blend over white: black at alpha 127 gives (0 * 127 + 255 * 128) / 255 =
            // 128, and an opaque colour stays as it is.
            auto over = [a](int c) { return (c * a + 255 * (255 - a)) / 255; };
            EXPECT_NEAR(theirs[0].toInt(), over(qRed(we)), 8);
            EXPECT_NEAR(theirs[1].toInt(), over(qGreen(we)), 8);
            EXPECT_NEAR(theirs[2].toInt(), over(qBlue(we)), 8);
        } else {
            // An empty point has to be fully transparent in our render and nearly white in
            // Ruffle's, so a shape that only one of the two draws fails.
            EXPECT_EQ(qAlpha(we), 0);
            EXPECT_GT(theirs[0].toInt(), 240);
            EXPECT_GT(theirs[1].toInt(), 240);
            EXPECT_GT(theirs[2].toInt(), 240);
        }
    }
}

} // namespace

TEST_F(FlashExportTest, ruffle_plays_the_movies_with_their_header_and_shows_a_frame_as_we_render_it)
{
    QDir(QStringLiteral(EX_SWF_CHECK)).mkpath("movies/export");
    const QString folder = QStringLiteral(EX_SWF_CHECK "/movies/export");
    // The whole project, then its first frame alone with our own render of it.
    ASSERT_TRUE(Export(folder + "/whole.swf"));
    const QImage image = ExportFirstFrame("one.swf");
    ASSERT_FALSE(image.isNull());
    // The first three points lie inside the square, the centre and two towards opposite corners.
    // The other five lie around it: close by on the left and right, further off above, and near
    // two corners of the frame.
    const QList<QPoint> points{{80, 60},  {66, 46}, {93, 73},   {60, 60},
                               {100, 60}, {10, 10}, {150, 110}, {80, 20}};
    // The background is white in the movie.
    const int background[] = {-1, -1, -1, 255, 255, 255, 255, 255};
    QJsonArray pixels;
    for (const QPoint& p : points)
        pixels.append(QJsonArray{p.x(), p.y()});
    QJsonArray requests;
    // No pixels are asked of the whole movie, only its metadata and errors.
    requests.append(QJsonObject{{"movie", "movies/export/whole.swf"}, {"width", 160}, {"height", 120}});
    requests.append(
        QJsonObject{{"movie", "movies/export/one.swf"}, {"width", 160}, {"height", 120}, {"pixels", pixels}});
    const QJsonArray results = RuffleResults(requests);
    ASSERT_EQ(results.size(), 2);
    const int expectedFrames[] = {15, 1};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject result = results[i].toObject();
        SCOPED_TRACE(result["movie"].toString().toStdString());
        EXPECT_TRUE(result["errors"].toArray().isEmpty())
            << QJsonDocument(result["errors"].toArray()).toJson().toStdString();
        const QJsonObject metadata = result["metadata"].toObject();
        EXPECT_EQ(metadata["width"].toInt(), 160);
        EXPECT_EQ(metadata["height"].toInt(), 120);
        EXPECT_EQ(metadata["frameRate"].toDouble(), 12.0);
        EXPECT_EQ(metadata["numFrames"].toInt(), expectedFrames[i]);
    }
    const QJsonArray seen = results[1].toObject()["pixels"].toArray();
    ASSERT_EQ(seen.size(), points.size());
    // Two equal renders could still both be wrong. At least one of the points inside has to show
    // the square's red.
    bool sawRed = false;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QRgb ours = image.pixel(points[i]);
        const QJsonArray theirs = seen[i].toArray();
        SCOPED_TRACE(testing::Message() << points[i].x() << "," << points[i].y());
        // Our render leaves the background transparent, and the movie shows
        // it white; inside the square both show its colour.
        if (background[i] >= 0) {
            EXPECT_EQ(qAlpha(ours), 0);
            EXPECT_EQ(theirs[0].toInt(), background[i]);
            EXPECT_EQ(theirs[1].toInt(), background[i]);
            EXPECT_EQ(theirs[2].toInt(), background[i]);
            continue;
        }
        EXPECT_EQ(qAlpha(ours), 255);
        sawRed = sawRed || (qRed(ours) > 200 && qBlue(ours) < 50);
        EXPECT_NEAR(theirs[0].toInt(), qRed(ours), 8);
        EXPECT_NEAR(theirs[1].toInt(), qGreen(ours), 8);
        EXPECT_NEAR(theirs[2].toInt(), qBlue(ours), 8);
    }
    EXPECT_TRUE(sawRed);
}

TEST_F(FlashExportTest, ruffle_shows_a_text_where_and_as_large_as_we_render_it)
{
    // The text code finds its fonts through the installed access. The scope is declared after the
    // access, so it ends first and never refers to an access that is gone.
    FM_TextFontAccess access;
    UT_Link<const GR_TextFontAccess>::Scope const installed(&access);
    FontManager::FontList const* fonts = nullptr;
    FontManager::getAvailableFonts(fonts);
    // A text layer names its font by the place in the list of available fonts, so the font is
    // looked up by name here. -1 stays when it is not installed or there is no list, and the test
    // stops.
    int font = -1;
    for (std::size_t i = 0; fonts && i < fonts->size(); ++i)
        if ((*fonts)[i].first == UT_String("DejaVu Sans"))
            font = static_cast<int>(i);
    ASSERT_GE(font, 0);
    // Two full blocks, large, left of the centre and above it.
    auto* drawing = new GR_VectorDrawingObj;
    auto* text = new GR_TextLayer;
    text->setFont(static_cast<std::uint32_t>(font));
    text->setFillColor(kFrameBlue.AsInt64());
    text->setSize(200);
    // A full block fills its whole cell, and two of them side by side make one solid rectangle.
    // Points inside it cannot fall into a gap of a letter.
    text->insertString(UT_String(u"\u2588\u2588"));
    text->setTransform(GR_Matrix2x3(GR_Vector2d(1, 0), GR_Vector2d(0, 1), GR_Point2d(-1500, 0)));
    UT_NodePosition position;
    position.Append(0);
    position.Append(0);
    ASSERT_TRUE(drawing->InsertTextNodeAt(position, *new GR_TextNode(text)));
    m_test.firstLevel->GetDrawing(m_test.firstLevel->GetCellDrawingId(0))->SetDrawingObj(drawing);

    const QImage image = ExportFirstFrame("text.swf");
    ASSERT_FALSE(image.isNull());
    // Where our render shows the blocks.
    QRect blocks;
    // Grows the rectangle by each pixel that is opaque and clearly blue; uniting with the empty
    // rectangle it starts as gives just the first pixel. Softened edge pixels do not count, nor
    // does the background.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255 && qBlue(image.pixel(x, y)) > 200 &&
                qRed(image.pixel(x, y)) < 50)
                blocks |= QRect(x, y, 1, 1);
    // Also stops the test when no pixel was found. With these sizes a quarter is at least 7 pixels
    // wide and 5 high, well clear of the edges.
    ASSERT_GT(blocks.width(), 30);
    ASSERT_GT(blocks.height(), 20);
    // Inside, a quarter in from each side; outside, a few pixels past them.
    const int qx = blocks.width() / 4;
    const int qy = blocks.height() / 4;
    const QList<QPoint> inside{
        blocks.center(), blocks.topLeft() + QPoint(qx, qy), blocks.bottomRight() - QPoint(qx, qy),
        QPoint(blocks.left() + qx, blocks.bottom() - qy), QPoint(blocks.right() - qx, blocks.top() + qy)};
    // Four pixels past the sides and past two corners leaves room for softened edges, yet a text
    // that Ruffle draws noticeably larger or shifted still reaches one of these points.
    const QList<QPoint> outside{blocks.topLeft() - QPoint(4, 4),
                                blocks.bottomRight() + QPoint(4, 4),
                                QPoint(blocks.left() - 4, blocks.center().y()),
                                QPoint(blocks.right() + 4, blocks.center().y()),
                                QPoint(blocks.center().x(), blocks.top() - 4),
                                QPoint(blocks.center().x(), blocks.bottom() + 4)};
    ExpectRuffleShowsAsWe("text.swf", image, inside, outside);
}

namespace {

// An element of the first scene under parent (none: the scene's top) showing
// a filled square on the given frames.
AS_VectorGraphicLevelObj* AddClipSquare(CDopeSheetObj& scene, double x, double y, double size,
                                        const CM_ColorId_t& colour, AS_DopeSheetLevelObj* parent, int frames)
{
    auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Square"), scene.GetNextLevelId());
    scene.AddLevel(level);
    for (int f = 0; f < frames; ++f) {
        // Each frame gets a drawing of its own, even though the squares are alike. Past the last
        // of these frames the element shows nothing, which is how a matte that ends early is made.
        const DopeSheetDrawingId id = level->CreateDrawing();
        level->SetCellDrawingId(id, static_cast<unsigned>(f));
        auto* drawing = new GR_VectorDrawingObj;
        GR_Layer& layer = vectortest::AddLayer(*drawing);
        vectortest::AddStroke(layer, vectortest::Square(x, y, size));
        // The fill goes to the contour around the square's centre.
        layer.FindContainingContour({x + size / 2, y + size / 2})
            ->SetContourColor(GR_Color::CreateWith(colour));
        level->GetDrawing(id)->SetDrawingObj(drawing);
    }
    AS_SPCompositionOrder& order = *scene.GetSPCompositionOrder();
    // The composition order works with indexes, not level ids. An index can change when an element
    // moves under another parent, so it is looked up again for the visibility below.
    if (parent)
        EXPECT_TRUE(order.ChangeParent(order.GetIdxFromLevelId(level->GetLevelId()),
                                       order.GetIdxFromLevelId(parent->GetLevelId())));
    order.SetSceneVisible(order.GetIdxFromLevelId(level->GetLevelId()), true);
    return level;
}

// A clip on the right of the first scene: a matte square shown on frame 0
// only, cutting a blue square shown on frames 0 and 1.
void AddClip(CDopeSheetObj& scene)
{
    auto* clip = AS_EffectLevel::BuildLevel(UT_String("Clip"), scene.GetNextLevelId(), new FX_ClipEffect);
    scene.AddLevel(clip);
    AS_SPCompositionOrder& order = *scene.GetSPCompositionOrder();
    order.SetSceneVisible(order.GetIdxFromLevelId(clip->GetLevelId()), true);
    // The matte is a group under the clip effect, and the content is a second child of the clip
    // beside it. The clip has to be in the scene first, because the group is moved under it by its
    // index.
    auto* mattes = AS_ParamGroupLevel::BuildLevel(UT_String("Matte"), scene.GetNextLevelId());
    scene.AddLevel(mattes);
    EXPECT_TRUE(order.ChangeParent(order.GetIdxFromLevelId(mattes->GetLevelId()),
                                   order.GetIdxFromLevelId(clip->GetLevelId())));
    order.SetSceneVisible(order.GetIdxFromLevelId(mattes->GetLevelId()), true);
    // The matte covers x 1000 to 2000 and y -500 to 500, the content x 1250 to 2250 and y -250 to
    // 750. They overlap in x 1250 to 2000 and y -250 to 500, and each also has an area of its own.
    AddClipSquare(scene, 1000.0, -500.0, 1000.0, kFrameRed, mattes, 1);
    AddClipSquare(scene, 1250.0, -250.0, 1000.0, kFrameBlue, clip, 2);
}

} // namespace

TEST_F(FlashExportTest, a_clip_is_a_mask_over_its_content_and_an_empty_matte_hides_the_content)
{
    AddClip(*m_test.first);
    AS_SceneExportIterator scenes;
    // Frames 1 and 2, counted from 1, become the movie's frames 0 and 1: one with the matte and
    // one without it.
    scenes.InitIterator(&m_test.project, true, 1, 2);
    FL_FlashExport run(true, 12, 160, 120, false, false, false, 80, false, false,
                       *m_test.project.GetMainPaletteList(), m_test.first->GetDopeSheetId(), nullptr,
                       nullptr);
    RunBothPasses(run, scenes);
    flaMovie const& movie = *run.GetMovie();
    ASSERT_EQ(movie.GetFrameCount(), 2);
    // The scene's own square, the matte clipping the next depth, the content.
    std::vector<std::pair<int, int>> clips;
    for (auto const& [depth, placed] : movie.GetFrame(0)->GetPlacements())
        clips.emplace_back(depth, placed.GetClipDepth());
    ASSERT_EQ(clips.size(), 3u);
    int masks = 0;
    // A clip depth above 0 makes a placement a mask for the depths after its own, up to that one.
    // One more than its own depth means that it cuts the content alone.
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].second > 0) {
            ++masks;
            EXPECT_EQ(clips[i].second, clips[i].first + 1);
            ASSERT_LT(i + 1, clips.size()) << "the mask clips what follows it";
        }
    EXPECT_EQ(masks, 1);
    // Without its matte the content is not shown either.
    EXPECT_EQ(movie.GetFrame(1)->GetCharacterCount(), 1);

    // Ruffle shows the content only inside the matte, as our render does.
    const QImage image = ExportFirstFrame("clip.swf");
    ASSERT_FALSE(image.isNull());
    // Scene units to pixels: 5000 over 160, from the centre, y down.
    auto at = [](double x, double y) {
        // For example (1600, 100) is x = 80 + 51.2 and y = 60 - 3.2, cut to pixel (131, 56).
        return QPoint(int(80 + x * 160.0 / 5000.0), int(60 - y * 160.0 / 5000.0));
    };
    const QList<QPoint> overlap{at(1600, 100), at(1900, 400), at(1350, -150)};
    for (const QPoint& p : overlap)
        EXPECT_GT(qBlue(image.pixel(p)), 200);
    // The content outside the matte, and the matte alone.
    ExpectRuffleShowsAsWe("clip.swf", image, overlap,
                          {at(2150, 100), at(1600, 650), at(1100, -400), at(1900, -400)});
}

namespace {

// A half-transparent black shadow 300 units right and down of two
// overlapping blue squares, right of the first scene's own square.
void AddShadow(CDopeSheetObj& scene, bool hideElements)
{
    auto* shadow = new FX_DropShadow;
    shadow->SetXAxis(GR_Vector2d(1, 0));
    shadow->SetYAxis(GR_Vector2d(0, 1));
    // The axes keep the shadow's size and direction; only the origin moves it, by 300 to the right
    // and, with y up in the scene, 300 down.
    shadow->SetOrigin(GR_Point2d(300, -300));
    shadow->SetAlpha(0.5f);
    shadow->SetColor(0);
    shadow->SetHideElements(hideElements);
    auto* level = AS_EffectLevel::BuildLevel(UT_String("Shadow"), scene.GetNextLevelId(), shadow);
    scene.AddLevel(level);
    AS_SPCompositionOrder& order = *scene.GetSPCompositionOrder();
    order.SetSceneVisible(order.GetIdxFromLevelId(level->GetLevelId()), true);
    // The squares span x 1000 to 1800 by y -200 to 600 and x 1400 to 2200 by y 200 to 1000. Their
    // shadows, moved by (300, -300), overlap in x 1700 to 2100 and y -100 to 300.
    AddClipSquare(scene, 1000.0, -200.0, 800.0, kFrameBlue, level, 1);
    AddClipSquare(scene, 1400.0, 200.0, 800.0, kFrameBlue, level, 1);
}

} // namespace

TEST_F(FlashExportTest, a_drop_shadow_is_one_merged_shape_in_its_colour_under_its_content)
{
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        // AddShadow changes the scene, so each round starts from a new project instead of adding a
        // second shadow to the same one.
        TestProject test(12, 160, 120);
        AddShadow(*test.first, hide);
        AS_SceneExportIterator scenes;
        scenes.InitIterator(&test.project, true, 1, 1);
        FL_FlashExport run(true, 12, 160, 120, false, false, false, 80, false, false,
                           *test.project.GetMainPaletteList(), test.first->GetDopeSheetId(), nullptr,
                           nullptr);
        RunBothPasses(run, scenes);
        flaFrame const& frame = *run.GetMovie()->GetFrame(0);
        // The scene's square, the shadow, and the two squares unless hidden.
        ASSERT_EQ(frame.GetCharacterCount(), hide ? 2 : 4);
        int shadows = 0;
        int shadowDepth = 0;
        std::vector<int> others;
        for (auto const& [depth, placed] : frame.GetPlacements()) {
            // Only the shadow carries a multiplying colour transform, and that tells it from the
            // other placements. Multiplying by 0 and adding a fixed colour gives every fill the
            // shadow's colour, whatever its own was; the added alpha of 127 is 0.5 * 255 cut to a
            // whole number.
            flaColorXForm const& colours = placed.GetColorTransform();
            if (!colours.hasMultiply) {
                others.push_back(depth);
                continue;
            }
            ++shadows;
            shadowDepth = depth;
            EXPECT_EQ(colours.multiplyRed, 0);
            EXPECT_EQ(colours.multiplyAlpha, 0);
            EXPECT_EQ(colours.addRed, 0);
            EXPECT_EQ(colours.addAlpha, 127);
        }
        EXPECT_EQ(shadows, 1);
        // Below the content: the two squares come last.
        ASSERT_EQ(others.size(), hide ? 1u : 3u);
        if (!hide) {
            EXPECT_GT(others[1], shadowDepth);
            EXPECT_GT(others[2], shadowDepth);
        }
    }

    // The fixture's project is still unchanged here, as the loop worked on projects of its own.
    AddShadow(*m_test.first, false);
    const QImage image = ExportFirstFrame("shadow.swf");
    ASSERT_FALSE(image.isNull());
    auto at = [](double x, double y) {
        return QPoint(int(80 + x * 160.0 / 5000.0), int(60 - y * 160.0 / 5000.0));
    };
    // Where both shadows fall the shadow is as dark as where one does; the
    // content stands on it.
    const QList<QPoint> shown{at(1950, 0), at(1500, -400), at(1200, 400), at(2000, 800)};
    EXPECT_LT(qAlpha(image.pixel(at(1950, 0))), 255);
    // Two separate half-transparent shadows would add up to a darker place where they overlap;
    // equal alpha shows that they are merged.
    EXPECT_EQ(qAlpha(image.pixel(at(1950, 0))), qAlpha(image.pixel(at(1500, -400))));
    ExpectRuffleShowsAsWe("shadow.swf", image, shown, {at(2400, -400), at(1100, -450)});
}

TEST_F(FlashExportTest, an_event_sound_starts_at_its_first_frame_and_a_cut_loop_stops_at_its_last)
{
    // Played once, the tone may ring out after its element. Twenty times 2 seconds would go on for
    // 40 seconds, so that sound has to be stopped.
    for (unsigned loops : {1u, 20u}) {
        SCOPED_TRACE(loops);
        TestProject test(12, 160, 120);
        AddFlashTone(test, 2, 5, loops);
        const QString file = Target(loops == 1 ? "once.swf" : "loops.swf");
        AS_SceneExportIterator scenes;
        scenes.InitIterator(&test.project);
        EX_FlashExporter exporter;
        ASSERT_TRUE(exporter.PrepareExport(0, PL_FileSpec(UT_String(file)), scenes, nullptr,
                                           EX_ExporterBase::kDefaultSettings, nullptr));
        ASSERT_TRUE(exporter.DoExport(nullptr, nullptr));
        flaMovie movie;
        ASSERT_TRUE(movie.ReadMovieFromFile(PL_FileSpec(UT_String(file)), nullptr));
        // Converted once, at the SWF rate of its band.
        ASSERT_EQ(movie.GetSoundCount(), 1u);
        // swfparser names the sound tags it does not take apart; each
        // ShowFrame ends a frame.
        const ToolRun run = RunTool(QStringLiteral(EX_SWFPARSER), {"-t", "-c", file});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString output = QString::fromUtf8(run.out);
        EXPECT_FALSE(output.contains("FailingObject")) << run.out.toStdString();
        EXPECT_EQ(output.count("name=DefineSound,"), 1) << run.out.toStdString();
        // The sound's id as the DefineSound's payload begins with it.
        const int define = output.indexOf("name=DefineSound, raw_payload=b'");
        ASSERT_GE(define, 0);
        // The listing prints the payload as a Python bytes literal, and the searched text before
        // it is 32 characters long. The id takes two bytes, each printed as four characters such
        // as \x01, so eight characters hold it.
        const QString id = output.mid(define + 32, 8);
        // A byte that is a printable character is shown as that character and not as four. The
        // check catches an id that starts with one, for which the length of 8 would not hold.
        ASSERT_TRUE(id.startsWith("\\x")) << id.toStdString();
        const QString stop = "raw_payload=b'" + id + " ')";
        QList<int> starts;
        QList<int> stops;
        int frame = 0;
        // The frame of a tag is the number of ShowFrame lines before it, so frames count from 0
        // here.
        for (const QString& line : output.split('\n')) {
            if (line.startsWith("ShowFrame("))
                ++frame;
            // A stop: the id, then the flags 0x20 (a space) and nothing else.
            if (line.contains("name=StartSound,"))
                (line.contains(stop) ? stops : starts).append(frame);
        }
        EXPECT_EQ(starts, QList<int>{2});
        // The element was given 2 as its start and 5 as its stop. The start is written in frame 2
        // and the stop in frame 4, the last frame before that end.
        EXPECT_EQ(stops, loops > 1 ? QList<int>{4} : QList<int>{});
    }
}

TEST_F(FlashExportTest, an_export_from_the_drawing_view_shows_the_cells_through_its_zoom)
{
    // The run itself, whose movie is looked at before it is written.
    auto placements = [this](VL_DrawingView const& view) {
        AS_SceneExportIterator scenes;
        scenes.InitIterator(&m_test.project, false, 1, 3);
        FL_FlashExport run(false, 12, 160, 120, false, false, false, 80, false, false,
                           *m_test.project.GetMainPaletteList(), m_test.first->GetDopeSheetId(), &view,
                           nullptr);
        // The movie belongs to the run, which ends with this call, so the matrices are copied out
        // and returned.
        RunBothPasses(run, scenes);
        std::vector<flaMatrix> matrices;
        for (int f = 0; f < run.GetMovie()->GetFrameCount(); ++f)
            for (auto const& [depth, placed] : run.GetMovie()->GetFrame(f)->GetPlacements())
                matrices.push_back(placed.GetMatrix());
        return matrices;
    };
    VL_DrawingView base;
    VL_DrawingView twice;
    twice.ZoomByFactor(2.0);
    // The ratio is measured from the two views and not taken to be 2, so the test holds whatever
    // zoom the view really settles on. The check below only asks that it did zoom in.
    const float ratio = float(twice.GetCurrentZoomFactor() / base.GetCurrentZoomFactor());
    ASSERT_GT(ratio, 1.0f);
    const std::vector<flaMatrix> plain = placements(base);
    const std::vector<flaMatrix> zoomed = placements(twice);
    // One cell a frame over the three frames asked.
    ASSERT_EQ(plain.size(), 3u);
    ASSERT_EQ(zoomed.size(), 3u);
    for (std::size_t f = 0; f < 3; ++f) {
        EXPECT_NEAR(plain[f].sx, float(base.GetCurrentZoomFactor()), 1e-4f) << f;
        // The tolerance grows with the scale itself, so a large zoom is not held to a fixed tiny
        // difference.
        EXPECT_NEAR(zoomed[f].sx, ratio * plain[f].sx, 1e-3f * std::fabs(plain[f].sx)) << f;
        EXPECT_NEAR(zoomed[f].sy, ratio * plain[f].sy, 1e-3f * std::fabs(plain[f].sy)) << f;
        // About the frame's centre: (0.5, 0.375) in movie units stays.
        EXPECT_NEAR(zoomed[f].tx - 0.5f, ratio * (plain[f].tx - 0.5f), 1e-4f) << f;
    }
}

TEST(FlashExportRun, a_drawing_past_the_twips_of_a_shape_is_shrunk_and_enlarged_again_in_narrow_frames)
{
    // 200 pixels: the guard's frame width over 250 is 0.8, not 0.
    struct Case
    {
        double size;
        // 200 pixels are 4000 twips for 5000 scene units. The small square is 800 twips wide and
        // is left alone. The large one would be 40000, so it is shrunk by 0.8 to 32000 and placed
        // at 1 / 0.8 = 1.25, which brings back its size on the screen.
        float placedScale;
    } const cases[] = {{1000.0, 1.0f}, {50000.0, 1.25f}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.size);
        TestProject test(12, 200, 150);
        test.firstLevel->GetDrawing(test.firstLevel->GetCellDrawingId(0))
            ->SetDrawingObj(SquareDrawing(0.0, kFrameRed, c.size));
        AS_SceneExportIterator scenes;
        scenes.InitIterator(&test.project, true, 1, 1);
        FL_FlashExport run(true, 12, 200, 150, false, false, false, 80, false, false,
                           *test.project.GetMainPaletteList(), test.first->GetDopeSheetId(), nullptr,
                           nullptr);
        RunBothPasses(run, scenes);
        ASSERT_EQ(run.GetMovie()->GetFrameCount(), 1);
        flaFrame const& frame = *run.GetMovie()->GetFrame(0);
        ASSERT_EQ(frame.GetCharacterCount(), 1);
        flaCharacterInfo const& placed = frame.GetPlacements().begin()->second;
        EXPECT_NEAR(placed.GetMatrix().sx, c.placedScale, 2e-3f);
        auto const* shape = dynamic_cast<flaGeometry const*>(placed.GetCharacter());
        ASSERT_NE(shape, nullptr);
        // The shape itself stays within 32000 twips, the origin included.
        flaBoundingBox const& box = shape->GetBoundingBox();
        // The box is in units of the movie's width; 200 pixels of 20 twips each turn it into
        // twips.
        double const extent = std::max(box.xMax - box.xMin, box.yMax - box.yMin) * 20.0 * 200.0;
        EXPECT_LE(extent, 32000.0 * 1.001);
        // The lower limit keeps the shape from being shrunk more than its placement makes up for.
        // For the large square it is 40000 * 0.99 / 1.25 = 31680, just under the upper limit.
        EXPECT_GT(extent, c.size / 5000.0 * 4000.0 * 0.99 / c.placedScale);
    }
}

TEST(FlashExportRun, a_media_exposed_twice_is_one_sprite_shown_on_its_link_frames_and_once_is_flattened)
{
    for (bool twice : {false, true}) {
        SCOPED_TRACE(twice);
        TestProject test(12, 160, 120);
        AS_TestTemplateLibrary library;
        TB_TemplateNode* item = library.Item(UT_Id(11), u"Walk", 4, test.project.GetMediaManager());
        AS_MediaObj* media = test.project.GetMediaManager()->FindOrAddTemplate(*item);
        ASSERT_NE(media, nullptr);
        // The media is loaded before its cells are asked for, because its drawing is changed
        // below.
        ASSERT_TRUE(media->Load());
        AS_CellIterator cells;
        ASSERT_TRUE(media->GetCellIterator(cells));
        auto* element = dynamic_cast<AS_VectorGraphicLevelObj*>(cells.GetCurrentLevelPtr());
        ASSERT_NE(element, nullptr);
        // Blue and smaller than the scene's own square, and placed through the media's own
        // element, so the change holds for every exposure of the media.
        element->GetDrawing(0u)->SetDrawingObj(SquareDrawing(0.0, kFrameBlue, 800.0));
        auto* link = AS_MediaLinkLevelObj::BuildLevel(u"Link", test.first->GetNextLevelId());
        test.first->AddLevel(link);
        AS_SPCompositionOrder& order = *test.first->GetSPCompositionOrder();
        order.SetSceneVisible(order.GetIdxFromLevelId(link->GetLevelId()), true);
        // Media frames 0 to 2 on scene frames 0 to 2, and again on 5 to 7.
        for (int f = 0; f < 3; ++f)
            link->SetCellName(media, f, static_cast<unsigned>(f), 1);
        if (twice)
            for (int f = 0; f < 3; ++f)
                link->SetCellName(media, f, static_cast<unsigned>(5 + f), 1);

        AS_SceneExportIterator scenes;
        scenes.InitIterator(&test.project, true, 1, 10);
        FL_FlashExport run(true, 12, 160, 120, false, true, false, 80, false, false,
                           *test.project.GetMainPaletteList(), test.first->GetDopeSheetId(), nullptr,
                           nullptr);
        RunBothPasses(run, scenes);
        flaMovie const& movie = *run.GetMovie();
        ASSERT_EQ(movie.GetFrameCount(), 10);
        std::vector<flaSprite const*> sprites;
        for (std::size_t i = 0; i < movie.GetCharacters().size(); ++i)
            if (auto const* sprite = dynamic_cast<flaSprite const*>(movie.GetCharacters()[i]))
                sprites.push_back(sprite);
        // Exposed once, the media gains nothing from a sprite: its square is placed beside the
        // scene's own in frames 0 to 2, and from frame 3 on the scene's square is alone.
        if (!twice) {
            EXPECT_TRUE(sprites.empty());
            // The media's square is placed in the movie's own frames.
            for (int f = 0; f < 3; ++f)
                EXPECT_EQ(movie.GetFrame(f)->GetCharacterCount(), 2) << f;
            EXPECT_EQ(movie.GetFrame(3)->GetCharacterCount(), 1);
            continue;
        }
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0]->GetFrameCount(), 4);
        // The sprite's frames hold the media's square.
        EXPECT_EQ(sprites[0]->GetFrame(0)->GetCharacterCount(), 1);
        for (int f = 0; f < 10; ++f) {
            SCOPED_TRACE(f);
            // -1 stays when the sprite is not placed in this frame. Otherwise the placement tells
            // which of its frames is shown.
            int shown = -1;
            for (auto const& [depth, placed] : movie.GetFrame(f)->GetPlacements())
                if (placed.GetCharacter() == sprites[0])
                    shown = placed.GetSpriteFrame();
            bool const exposed = f < 3 || (f >= 5 && f < 8);
            // Both exposures start at the sprite's frame 0, so f % 5 gives 0 to 2 for frames 0 to
            // 2 and again for 5 to 7.
            EXPECT_EQ(shown, exposed ? f % 5 : -1);
        }
        // swfparser reads the sprite and Ruffle plays the movie.
        QDir(QStringLiteral(EX_SWF_CHECK)).mkpath("movies/export");
        const QString file = QStringLiteral(EX_SWF_CHECK "/movies/export/sprite.swf");
        // The checks above looked at the movie in memory; this writes it, so that other programs
        // can read the same sprite from a file.
        ASSERT_TRUE(run.EndExport(PL_FileSpec(UT_String(file))));
        const ToolRun parsed = RunTool(QStringLiteral(EX_SWFPARSER), {"-t", "-c", file});
        ASSERT_EQ(parsed.exitCode, 0) << parsed.err.toStdString();
        const QString listing = QString::fromUtf8(parsed.out);
        EXPECT_EQ(listing.count("DefineSprite("), 1) << listing.toStdString();
        EXPECT_FALSE(listing.contains("FailingObject")) << listing.toStdString();
        QJsonArray requests;
        requests.append(QJsonObject{{"movie", "movies/export/sprite.swf"}, {"width", 160}, {"height", 120}});
        const QJsonArray results = RuffleResults(requests);
        ASSERT_EQ(results.size(), 1);
        EXPECT_TRUE(results[0].toObject()["errors"].toArray().isEmpty())
            << QJsonDocument(results[0].toObject()["errors"].toArray()).toJson().toStdString();
        EXPECT_EQ(results[0].toObject()["metadata"].toObject()["numFrames"].toInt(), 10);
    }
}
