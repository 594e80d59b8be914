// The preloader: two frames before the scenes, read back by swfparser with
// every tag it knows (the loading script, the bar, its clip, the font, the
// percentage text, placements and removals) and by our own reader; the
// script's constant pool and its jump to frame 2 are in the file.

#include "FL_Preloader.h"
#include "FL_OutsideTool.h"
#include "PL_FileSpec.h"
#include "flaDump.h"
#include "flaMovie.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FL_Preloader, TwoFramesThatLoopUntilLoadedThenTheScenes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    flaMovie movie;
    movie.SetFrameSize(550, 400);
    movie.SetFrameRate(12);
    FL_BuildPreloader(movie);
    ASSERT_EQ(movie.GetFrameCount(), static_cast<int>(kPreloaderFrameCount));
    EXPECT_TRUE(movie.GetPreloader());
    // One scene frame after it.
    movie.CreateFrames(1);
    movie.GetFrame(2)->SetBackGroundColor(255, 255, 255, 255);

    QString const path = folder.filePath("preloader.swf");
    flaDump dump(550, nullptr);
    bool compress = false;
    ASSERT_TRUE(movie.DumpMovieToFile(PL_FileSpec(UT_String(path.toStdString())), dump, compress));

    int exitCode = 0;
    QString const tags = FL_RunTool(FL_SWFPARSER, {"-t", path}, {}, exitCode);
    ASSERT_EQ(exitCode, 0) << tags.toStdString();
    EXPECT_FALSE(tags.contains("Traceback")) << tags.toStdString();
    EXPECT_TRUE(tags.contains("FrameCount=3")) << tags.toStdString();
    EXPECT_EQ(tags.count(QRegularExpression("^ShowFrame\\(\\)$", QRegularExpression::MultilineOption)), 3)
        << tags.toStdString();
    for (const char* tag : {"SetBackgroundColor", "DoAction", "DefineShape", "DefineSprite", "PlaceObject2",
                            "DefineFont2", "DefineEditText", "RemoveObject2"})
        EXPECT_TRUE(tags.contains(QString::fromLatin1(tag))) << tag << "\n" << tags.toStdString();
    EXPECT_EQ(tags.count(QRegularExpression("^RemoveObject2", QRegularExpression::MultilineOption)), 3);
    EXPECT_EQ(tags.count(QRegularExpression("^DoAction", QRegularExpression::MultilineOption)), 2);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray const bytes = file.readAll();
    for (const char* text : {"getBytesLoaded", "getBytesTotal", "percentLoaded", "loaderBar", "_width",
                             "Verdana", "Loading 0 %"})
        EXPECT_TRUE(bytes.contains(text)) << text;

    flaMovie back;
    ASSERT_TRUE(back.ReadMovieFromFile(PL_FileSpec(UT_String(path.toStdString())), nullptr));
    EXPECT_EQ(back.GetFrameCount(), 3);
}
