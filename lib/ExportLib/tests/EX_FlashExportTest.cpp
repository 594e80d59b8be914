// The Flash exporter writing movies of the export tests' project: the scenes
// in order after the optional preloader, a drawing shown in many frames
// written once, the size report, a cancelled or failed export that leaves
// the earlier file as it was; swfparser reads every tag written.

#include "EX_FlashExporter.h"

#include "AS_SceneExportIterator.h"
#include "EX_TestProject.h"
#include "EX_ToolRun.h"
#include "FL_FlashExport.h"
#include "PR_Preferences.h"
#include "PR_TestStore.h"
#include "UT_Progress.h"
#include "flaCharacterInfo.h"
#include "flaFrame.h"
#include "flaGeometry.h"
#include "flaMovie.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace extest;

namespace {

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

int ShapeCount(flaMovie const& movie)
{
    int shapes = 0;
    for (std::size_t i = 0; i < movie.GetCharacters().size(); ++i)
        if (dynamic_cast<flaGeometry const*>(movie.GetCharacters()[i]))
            ++shapes;
    return shapes;
}

class FlashExportTest : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        PR_Preferences::GetInstance().StoreUserPref(UT_String("Export"), UT_String("exportHTML"), 0);
    }
    QString Target(const char* name) const { return m_folder.filePath(name); }
    bool Export(const QString& file, UT_Progress* progress = nullptr, UT_String* report = nullptr,
                bool preloader = false)
    {
        PR_Preferences::GetInstance().StoreUserPref(UT_String("Export"), UT_String("IncludePreloader"),
                                                    preloader ? 1 : 0);
        AS_SceneExportIterator scenes;
        scenes.InitIterator(&m_test.project);
        EX_FlashExporter exporter;
        if (!exporter.PrepareExport(0, PL_FileSpec(UT_String(file)), scenes, nullptr,
                                    EX_ExporterBase::kStoredSettings, nullptr))
            return false;
        return exporter.DoExport(progress, report);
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
        for (int f = start; f < start + 10; ++f) {
            flaFrame const* frame = movie.GetFrame(f);
            ASSERT_EQ(frame->GetCharacterCount(), 1) << f;
            flaCharacterInfo const& placed = frame->GetPlacements().begin()->second;
            auto* shape = dynamic_cast<flaGeometry*>(placed.GetCharacter());
            ASSERT_NE(shape, nullptr);
            shape->BuildBloated();
            float const left =
                float(shape->GetBoundingBox().xMin) * placed.GetMatrix().sx + placed.GetMatrix().tx;
            EXPECT_GT(left, previous) << f;
            previous = left;
        }
        const ToolRun run = RunTool(QStringLiteral(EX_SWFPARSER), {"-t", "-c", file});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString output = QString::fromUtf8(run.out);
        EXPECT_FALSE(output.contains("FailingObject")) << run.out.toStdString();
        EXPECT_EQ(output.count("DefineShape3("), 15) << run.out.toStdString();
        EXPECT_EQ(output.count("ShowFrame("), start + 15) << run.out.toStdString();
    }
}

TEST_F(FlashExportTest, a_drawing_shown_in_many_frames_is_one_shape_placed_in_each)
{
    const DopeSheetDrawingId held = m_test.firstLevel->GetCellDrawingId(0);
    for (unsigned f = 1; f < 10; ++f)
        m_test.firstLevel->SetCellDrawingId(held, f);
    const QString file = Target("held.swf");
    ASSERT_TRUE(Export(file));
    flaMovie movie;
    ASSERT_TRUE(movie.ReadMovieFromFile(PL_FileSpec(UT_String(file)), nullptr));
    ASSERT_EQ(movie.GetFrameCount(), 15);
    EXPECT_EQ(ShapeCount(movie), 1 + 5);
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
    EXPECT_TRUE(text.contains(QStringLiteral("%1 bytes").arg(QFile(file).size()))) << text.toStdString();
    EXPECT_TRUE(text.contains("\nFrames\t")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nTwo\t")) << text.toStdString();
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
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{"keep.swf"});
    }
    StopAt never(-1);
    EXPECT_TRUE(Export(file, &never));
    EXPECT_EQ(QFile(file).size() > 100, true);
    // A folder that does not exist: the export fails instead of ending as done.
    EXPECT_FALSE(Export(Target("missing/none.swf")));
}
