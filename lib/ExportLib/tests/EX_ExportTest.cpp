// This build writes no Flash file: it says so once and leaves nothing
// behind. The movie services' sticky error.

#include "EX_Export.h"
#include "AS_SceneExportIterator.h"
#include "EX_FlashExporter.h"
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
