// A movie preview writes its temporary file with an exporter and plays it;
// the file goes on every path, and a second preview asked while the first
// is written is ignored. Stand-in exporters write or fail as the case says.

#include "XRV_MoviePreview.h"

#include "AS_SceneExportIterator.h"
#include "EX_ExporterBase.h"
#include "UT_String.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Writes a few bytes to the file when asked, at preparation or at export,
// and answers as set.
class StandInExporter : public EX_ExporterBase
{
public:
    // Keeps the format and the file it was given, so a test can look for the temporary file after
    // the preview is over.
    bool PrepareExport(unsigned long format, PL_FileSpec const& file, AS_SceneExportIterator const&,
                       VL_DrawingView*, Settings, QWidget*) override
    {
        ++prepared;
        m_format = format;
        m_file = file;
        // Leaves a partly written file behind even when the export is then refused, which gives
        // the preview something to remove.
        if (writeWhilePreparing)
            Write();
        return prepares;
    }
    bool DoExport(UT_Progress*, UT_String* title) override
    {
        ++exported;
        // The file is written before the hook, the exception and the answer, so it exists on disk
        // on each way out of the export.
        Write();
        if (during)
            during();
        if (throws)
            throw std::runtime_error("encoder failed");
        *title = UT_String("Preview title");
        return succeeds;
    }

    bool prepares = true;
    bool writeWhilePreparing = false;
    bool succeeds = true;
    bool throws = false;
    std::function<void()> during;
    int prepared = 0;
    int exported = 0;
    unsigned long m_format = 0;
    PL_FileSpec m_file;

private:
    void Write() const
    {
        QFile out(m_file.GetFilePath().ToQString());
        if (out.open(QIODevice::WriteOnly))
            out.write("movie");
    }
};

class MoviePreview : public ::testing::Test
{
protected:
    bool Run(StandInExporter& exporter, bool withTitle = false)
    {
        // A new preview is built for each run, so the busy flag lives in the fixture, where a
        // nested run can see it. Whether the file exists is noted inside the callback, because it
        // is gone once Run returns. A null title means none was asked for.
        XRV_MoviePreview preview(m_busy, nullptr, [this](PL_FileSpec const& file, UT_String const* title) {
            played.push_back(file);
            playedExisting.push_back(file.TestAccess(false) == 0);
            titles.push_back(title ? title->ToQString() : QStringLiteral("(none)"));
        });
        return preview.Run(exporter, 42, UT_String("mov"), AS_SceneExportIterator(), nullptr, withTitle);
    }
    // An invalid file counts as absent, so a test expecting removal first asserts that the file is
    // valid; otherwise it would pass without any file ever having been named.
    static bool Exists(PL_FileSpec const& file) { return file.IsValid() && file.TestAccess(false) == 0; }

    bool m_busy = false;
    std::vector<PL_FileSpec> played;
    std::vector<bool> playedExisting;
    QStringList titles;
};

TEST_F(MoviePreview, a_written_movie_is_played_with_its_title_when_asked_and_then_removed)
{
    StandInExporter exporter;
    ASSERT_TRUE(Run(exporter, true));
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(playedExisting[0]) << "the file exists while it plays";
    EXPECT_EQ(titles, QStringList{"Preview title"});
    EXPECT_EQ(exporter.m_format, 42u);
    EXPECT_EQ(exporter.m_file.GetExtension(), UT_String("mov"));
    EXPECT_FALSE(Exists(exporter.m_file));
    EXPECT_FALSE(m_busy);

    // The exporter still supplies a title here, but the player receives none because it was not
    // asked for.
    StandInExporter untitled;
    ASSERT_TRUE(Run(untitled, false));
    EXPECT_EQ(titles.back(), QStringLiteral("(none)"));
}

TEST_F(MoviePreview, a_refused_or_failed_export_plays_nothing_and_leaves_no_temporary_file)
{
    struct Case
    {
        const char* what;
        bool prepares;
        bool writeWhilePreparing;
        bool succeeds;
    };
    // In the first case the export is refused at preparation, so its succeeds value is never used.
    const Case cases[] = {
        {"refused after writing a part", false, true, true},
        {"failed after writing a part", true, false, false},
    };
    for (const Case& c : cases) {
        StandInExporter exporter;
        exporter.prepares = c.prepares;
        exporter.writeWhilePreparing = c.writeWhilePreparing;
        exporter.succeeds = c.succeeds;
        EXPECT_FALSE(Run(exporter)) << c.what;
        EXPECT_TRUE(played.empty()) << c.what;
        ASSERT_TRUE(exporter.m_file.IsValid()) << c.what;
        EXPECT_FALSE(Exists(exporter.m_file)) << c.what;
        EXPECT_FALSE(m_busy) << c.what;
    }
}

TEST_F(MoviePreview, an_exporter_that_throws_still_leaves_no_file_and_frees_the_preview)
{
    StandInExporter exporter;
    exporter.throws = true;
    // The exception reaches the caller, and the file and the busy flag must be cleared on the way
    // out. The second run below shows that the preview can be used again.
    EXPECT_THROW(Run(exporter), std::runtime_error);
    EXPECT_FALSE(Exists(exporter.m_file));
    EXPECT_FALSE(m_busy);
    StandInExporter next;
    EXPECT_TRUE(Run(next));
}

TEST_F(MoviePreview, a_second_preview_asked_while_the_first_is_written_is_ignored)
{
    StandInExporter second;
    StandInExporter first;
    // Starts as true so that the false expected below can only come from the nested run's own
    // answer.
    bool secondRan = true;
    first.during = [&] {
        EXPECT_TRUE(m_busy);
        secondRan = Run(second);
    };
    ASSERT_TRUE(Run(first));
    EXPECT_FALSE(secondRan);
    // The second request is turned away before its exporter is even prepared, so no second
    // temporary file is involved.
    EXPECT_EQ(second.prepared, 0);
    EXPECT_EQ(played.size(), 1u);
    EXPECT_FALSE(m_busy);
}

} // namespace
