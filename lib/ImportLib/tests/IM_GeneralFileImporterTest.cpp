// The file importer: formats by kind, elements made with their undo,
// images into consecutive frames past a failure, errors shown once.

#include "IM_GeneralFileImporter.h"
#include "AS_BitmapLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_StartUpLinks.h"
#include "PL_FileSpec.h"
#include "UI_MessageLog.h"
#include "UT_ComplexCommand.h"
#include "UT_UndoRedoManager.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FileImporter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&project);
        scene = project.GetCurrentDopeSheet();
        AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
        importer.ClearError();
    }
    void TearDown() override
    {
        importer.ClearError();
        CAnimationSetObj::MakeCurrent(nullptr);
    }
    PL_FileSpec Png(const char* name)
    {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(folder.filePath(name), "PNG");
        return PL_FileSpec(UT_String(folder.filePath(name).toStdString().c_str()));
    }
    int Live() const
    {
        int count = 0;
        for (const auto& element : scene->GetLevelList())
            count += !element.deleted;
        return count;
    }

    DC_StartUpLinks links;
    CAnimationSetObj project;
    CDopeSheetObj* scene = nullptr;
    IM_GeneralFileImporter& importer = IM_GeneralFileImporter::GetInstance();
    QTemporaryDir folder;
};

TEST_F(FileImporter, formats_are_told_by_kind_without_regard_to_case)
{
    EXPECT_TRUE(importer.IsFormatSupported(UT_String("PNG"), IM_GeneralFileImporter::eImageImport));
    EXPECT_FALSE(importer.IsFormatSupported(UT_String("png"), IM_GeneralFileImporter::eMultimediaImport));
    EXPECT_TRUE(importer.IsFormatSupported(UT_String("Wav"), IM_GeneralFileImporter::eMultimediaImport));
    EXPECT_FALSE(importer.IsFormatSupported(UT_String("wav"), IM_GeneralFileImporter::eImageImport));
    EXPECT_FALSE(importer.IsFormatSupported(UT_String("txt"), 4369));
}

TEST_F(FileImporter, an_element_made_into_a_group_undoes_with_it_and_other_kinds_make_nothing)
{
    const int before = Live();
    UT_ComplexCommand group;
    ASSERT_TRUE(importer.AddElement(2, UT_String("Bg"), 1, 10, true, &group, true));
    EXPECT_EQ(Live(), before + 2);
    std::unique_ptr<UT_Command>(group.Execute());
    EXPECT_EQ(Live(), before);

    // On its own it is one undo step.
    ASSERT_TRUE(importer.AddElement(1, UT_String("Fx"), 7, 10, true, nullptr, true));
    EXPECT_EQ(Live(), before + 2);
    ASSERT_TRUE(project.GetUndoRedoManager()->Undo());
    EXPECT_EQ(Live(), before);
    EXPECT_FALSE(importer.AddElement(1, UT_String("X"), 9, 10, true, nullptr, true));
}

TEST_F(FileImporter, images_fill_consecutive_frames_past_a_failure_and_the_errors_show_once)
{
    auto* bitmaps = AS_BitmapLevelObj::BuildLevel(UT_String("Photos"), scene->GetNextLevelId());
    scene->AddLevel(bitmaps);
    AS_CellIterator at(scene, scene->GetSPCompositionOrder());
    const AS_COVisIdx column =
        scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, bitmaps->GetLevelId());
    for (int f = 0; f < 5; ++f)
        bitmaps->CreateCells(f, false, 1);
    at.SetSelection(5, column, 5, column);
    at.SetCurrentPos(5, column);
    QFile broken(folder.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not an image");
    broken.close();
    const std::vector<PL_FileSpec> files{
        Png("one.png"), PL_FileSpec(UT_String(folder.filePath("broken.png").toStdString().c_str())),
        Png("three.png")};
    UT_ComplexCommand group;
    ASSERT_TRUE(importer.ImportImageFile(files, at, &group, true, false));
    EXPECT_TRUE(bitmaps->GetDrawing(5u));
    EXPECT_TRUE(bitmaps->GetDrawing(6u));
    EXPECT_FALSE(bitmaps->GetDrawing(7u));
    ASSERT_EQ(importer.GetErrors().size(), 1u);
    EXPECT_NE(importer.GetErrors()[0].find(u"broken.png"), UT_String::npos);

    UI_MessageLog log;
    importer.ShowError(UT_String("Heading"));
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts[0].startsWith("Heading\n1- "));
    importer.ShowError(UT_String("Heading"));
    EXPECT_EQ(log.texts.size(), 1);
    EXPECT_FALSE(importer.ImportImageFile({}, at, &group, true, false));
}

} // namespace
