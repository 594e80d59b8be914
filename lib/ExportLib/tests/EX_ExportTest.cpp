// This build writes no Flash file and plays no movie: each
// says so once and leaves nothing behind.

#include "EX_Export.h"
#include "AS_SceneExportIterator.h"
#include "EX_FlashExporter.h"
#include "MMX_QuickTimePlaybackDlg.h"
#include "QT_MovieErrors.h"
#include "UI_MessageLog.h"
#include "UT_LoadString.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString NotAvailable()
{
    return UT_LoadString(UT_String("IDS_EX_NOT_AVAILABLE"), "EX_Strings").ToQString();
}

TEST(EX_Exporters, the_flash_exporter_refuses_to_prepare_says_why_and_writes_no_file)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::unique_ptr<EX_ExporterBase> exporters[] = {std::make_unique<EX_FlashExporter>()};
    for (const auto& exporter : exporters) {
        UI_MessageLog log;
        const PL_FileSpec file(UT_String(folder.filePath("movie.mov").toStdString()));
        EXPECT_FALSE(exporter->PrepareExport(0, file, AS_SceneExportIterator(), nullptr, 0, nullptr));
        UT_String title;
        EXPECT_FALSE(exporter->DoExport(nullptr, &title));
        EXPECT_EQ(log.texts, QStringList{NotAvailable()});
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(MMX_QuickTimePlaybackDlg, playing_says_it_cannot_and_leaves_the_movie_error_clear)
{
    UI_MessageLog log;
    ClearMoviesStickyError();
    MMX_QuickTimePlaybackDlg::DoPlayBack(PL_FileSpec(UT_String("/tmp/a.mov")), true, true, nullptr, nullptr);
    EXPECT_EQ(log.texts, QStringList{NotAvailable()});
    EXPECT_EQ(GetMoviesStickyError(), 0);
}

TEST(QT_MovieErrors, the_first_error_sticks_until_cleared)
{
    ClearMoviesStickyError();
    SetMoviesStickyError(0);
    EXPECT_EQ(GetMoviesStickyError(), 0);
    SetMoviesStickyError(-2010);
    SetMoviesStickyError(-50);
    EXPECT_EQ(GetMoviesStickyError(), -2010);
    ClearMoviesStickyError();
    EXPECT_EQ(GetMoviesStickyError(), 0);
}

} // namespace
