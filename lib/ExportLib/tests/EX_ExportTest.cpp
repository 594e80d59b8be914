// A Flash export without a project fails and leaves nothing behind. The
// movie services' sticky error.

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

TEST(EX_Exporters, the_flash_exporter_without_a_project_writes_no_file_and_fails)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EX_FlashExporter exporter;
    UI_MessageLog log;
    const PL_FileSpec file(UT_String(folder.filePath("movie.swf").toStdString()));
    // Preparing succeeds even with an empty iterator and no project. DoExport is what fails, and
    // after it neither the report nor the folder may hold anything.
    EXPECT_TRUE(exporter.PrepareExport(0, file, AS_SceneExportIterator(), nullptr, 1, nullptr));
    UT_String title;
    EXPECT_FALSE(exporter.DoExport(nullptr, &title));
    EXPECT_TRUE(title.empty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(QT_MovieErrors, the_first_error_sticks_until_cleared)
{
    ClearMoviesStickyError();
    // Setting 0 records no error, so -2010 still counts as the first one. The later -50 is
    // dropped, and the clear brings the state back to 0.
    SetMoviesStickyError(0);
    EXPECT_EQ(GetMoviesStickyError(), 0);
    SetMoviesStickyError(-2010);
    SetMoviesStickyError(-50);
    EXPECT_EQ(GetMoviesStickyError(), -2010);
    ClearMoviesStickyError();
    EXPECT_EQ(GetMoviesStickyError(), 0);
}

} // namespace
