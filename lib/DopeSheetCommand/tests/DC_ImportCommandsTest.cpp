// Images imported into new cells, scans as one undo step (kept as 24-bit
// colour), and files inserted as new elements through the file importer.

#include "AS_BitmapLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_SoundLevel.h"
#include "BM_PixelMap.h"
#include "BM_ZQVBitmap.h"
#include "DC_CreateLevelCommand.h"
#include "DC_FileImporterLink.h"
#include "DC_ImportImageCommand.h"
#include "DC_InsertFileCommand.h"
#include "DC_SoundCommands.h"
#include "DC_TWAINAcquireImageCommandCreator.h"
#include "DC_TestScene.h"
#include "DC_UpdateFromTemplate.h"
#include "DD_DrawingUpdateInfoCol.h"
#include "GR_BitmapDrawingObj.h"
#include "MMX_TestWave.h"
#include "UT_ComplexCommand.h"
#include "UT_Progress.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <fstream>
#include <memory>

namespace {

// Adds a bitmap element, a folder for generated files and readers for what an import left in the
// cells.
class ImportCommands : public DC_TestScene
{
protected:
    void SetUp() override
    {
        DC_TestScene::SetUp();
        bitmaps = AS_BitmapLevelObj::BuildLevel(UT_String("Photos"), scene->GetNextLevelId());
        scene->AddLevel(bitmaps);
        // Comes after AddLevel, so the order handed to the global position already holds the
        // bitmap element.
        AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
    }
    // A 4 x 3 image file of one colour.
    PL_FileSpec Png(const char* name, QColor colour = Qt::red)
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.filePath(name);
        // An EXPECT and not an ASSERT, because a failing ASSERT returns without a value and so
        // cannot stand in a function that returns one.
        EXPECT_TRUE(image.save(path, "PNG"));
        return PL_FileSpec(UT_String(path.toStdString().c_str()));
    }
    PL_FileSpec Wav(const char* name)
    {
        const QString path = folder.filePath(name);
        // The stream is a temporary that closes at the end of the statement, so the file is fully
        // written before its name is handed out.
        std::ofstream(path.toStdString(), std::ios::binary) << MMX_MakeWave(2.05, 8000, 1, 440.0);
        return PL_FileSpec(UT_String(path.toStdString().c_str()));
    }
    // The bitmap shown at each frame, null for an empty cell.
    BM_ZQVBitmap* Image(int frame) const
    {
        // A drawing that holds something other than a bitmap comes out as null too, so tests
        // assert the pointer before they read a size or a pixel.
        AS_DopeSheetDrawingObj* drawing = bitmaps->GetDrawing(static_cast<unsigned>(frame));
        auto* object = drawing ? dynamic_cast<GR_BitmapDrawingObj*>(drawing->GetDrawingObj()) : nullptr;
        return object ? object->GetBitmap() : nullptr;
    }
    // A member of this name hides the base's Cells, which takes an element and a range; the using
    // declaration below brings that overload back.
    int Cells() const { return static_cast<int>(bitmaps->GetCells().size()); }
    using DC_TestScene::Cells;

    // The folder and its files are deleted with the fixture, so paths into it are good for one
    // test.
    QTemporaryDir folder;
    AS_BitmapLevelObj* bitmaps = nullptr;
};

// Imports at frame 4 of six cells. The import must insert a cell and not fill the one there, and
// its reverse must take out both cell and drawing.
TEST_F(ImportCommands, an_image_goes_into_a_new_cell_at_the_frame_and_undoes_with_its_drawing)
{
    for (int f = 0; f < 6; ++f)
        bitmaps->CreateCells(f, false, 1);
    DC_ImportImageCommand import(&project, true, Cells(*bitmaps, 4, 4), Png("a.png"), DD_DropMode(),
                                 SceneId());
    std::unique_ptr<UT_Command> undo(import.Execute());
    ASSERT_TRUE(undo);
    // Six cells and the new one make 7; an import into the existing cell would have left 6.
    EXPECT_EQ(Cells(), 7);
    ASSERT_TRUE(Image(4));
    EXPECT_EQ(Image(4)->GetWidth(), 4u);
    EXPECT_EQ(Image(4)->GetHeight(), 3u);
    EXPECT_EQ(hub.Kinds().back(), AS_DopeSheetUpdateData::eTimingChanged);
    std::unique_ptr<UT_Command> redo(undo->Execute());
    EXPECT_EQ(Cells(), 6);
    // An empty range means that no drawing is left behind in the element, which the cell count
    // alone would not show.
    EXPECT_EQ(bitmaps->BeginDrawing(), bitmaps->EndDrawing());
}

// Tries an unreadable file and then an element of the wrong type. Both must give null and leave
// the scene bytes unchanged.
TEST_F(ImportCommands, a_truncated_image_or_an_element_that_is_not_a_bitmap_gives_none)
{
    const PL_FileSpec good = Png("b.png");
    QFile file(folder.filePath("b.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    // Keeps the first third of the file: the PNG signature at the start survives, but the image
    // data breaks off.
    file.resize(bytes.size() / 3);
    file.close();
    const auto before = SceneBytes();
    DC_ImportImageCommand truncated(&project, true, Cells(*bitmaps, 0, 0), good, DD_DropMode(), SceneId());
    EXPECT_EQ(truncated.Execute(), nullptr);
    EXPECT_EQ(SceneBytes(), before);
    // A failed import must not announce anything to the observers either.
    EXPECT_TRUE(hub.records.empty());

    // A vector element takes no image; the given bitmap is not leaked.
    auto* image = new BM_ZQVBitmap(new BM_PixelMap<BM_PixelRgb24>(2, 2));
    DC_ImportImageCommand wrong(&project, true, Cells(A(), 0, 0), image, DD_DropMode(), SceneId());
    EXPECT_EQ(wrong.Execute(), nullptr);
    EXPECT_EQ(SceneBytes(), before);
}

// Hands the listener images as a scanner driver would.
void Scan(UT_TWAINListener& listener, std::vector<BM_UncompressedBitmap*> images)
{
    // Start and End are sent even when the list is empty, so a scan without images still runs
    // through the whole sequence.
    listener.Start();
    for (BM_UncompressedBitmap* image : images)
        listener.AddImage(image);
    listener.End();
}

// Feeds three images through the listener in one scan. They must land in frames 0, 1 and 2 in the
// order given and be undone together.
TEST_F(ImportCommands, three_scans_fill_three_frames_as_one_undo_step_and_32_bits_become_24)
{
    // A named variable, because the scanner moves the caller's position: after three images from
    // frame 0 it stands at frame 3.
    AS_CellIterator position = Cells(*bitmaps, 0, 0);
    const AS_DopeSheetId sceneId = SceneId();
    DC_TWAINAcquireImageCommandCreator scanner(&project, true, position, DD_DropMode(), sceneId);
    EXPECT_FALSE(scanner.Wants8bitGrayScale());
    auto* argb = new BM_PixelMap<BM_PixelBgra32>(3, 2);
    // Blue 10, green 20 and red 30 differ, so a conversion that mixed up the channel order would
    // show: red must still read 30 and blue 10 in the 24-bit image.
    argb->GetPixelAt(0, 0) = BM_PixelBgra32{10, 20, 30, 255};
    // The widths 5, 3 and 6 tell the images apart, so the width of 3 at frame 1 shows that the
    // order was kept.
    Scan(scanner, {new BM_PixelMap<BM_PixelRgb24>(5, 5), argb, new BM_PixelMap<BM_PixelRgb24>(6, 6)});
    ASSERT_EQ(Cells(), 3);
    EXPECT_EQ(position.GetCurrentFrame(), 3);
    for (int f = 0; f < 3; ++f)
        ASSERT_TRUE(Image(f)) << f;
    BM_Bitmap* stored = Image(1)->GetBitmap();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetDepth(), 24u);
    EXPECT_EQ(stored->GetWidth(), 3u);
    auto* rgb = dynamic_cast<BM_PixelMap<BM_PixelRgb24>*>(stored);
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->GetPixelAt(0, 0).red, 30);
    EXPECT_EQ(rgb->GetPixelAt(0, 0).blue, 10);

    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Cells(), 0);
    // The second undo finds nothing, which proves that the three images were one step.
    EXPECT_FALSE(Undo().Undo());
}

// One scanner serves two scans, the first with an image the element cannot take and the second
// with no image. Neither may leave an undo step.
TEST_F(ImportCommands, a_scan_that_adds_no_image_records_nothing)
{
    AS_CellIterator position = Cells(A(), 0, 0);
    const AS_DopeSheetId sceneId = SceneId();
    DC_TWAINAcquireImageCommandCreator scanner(&project, true, position, DD_DropMode(), sceneId);
    // Into a vector element: nothing is imported.
    Scan(scanner, {new BM_PixelMap<BM_PixelRgb24>(5, 5)});
    EXPECT_FALSE(Undo().Undo());
    Scan(scanner, {});
    EXPECT_FALSE(Undo().Undo());
}

// The importer as the import library gives it: elements and content
// through the dope-sheet commands, errors kept for ShowError.
class FakeImporter : public DC_FileImporterLink
{
public:
    // Keeps a reference, so the project must outlive the importer; in the fixture below it is a
    // base member and does.
    explicit FakeImporter(CAnimationSetObj& project) : m_project(project) {}
    bool IsFormatSupported(const UT_String& extension, int kinds) override
    {
        // The kinds are bits, and the extension has to fit one that was asked for: png with sounds
        // alone is refused. The comparison is with the bare extension, without a dot.
        return ((kinds & kImages) && extension == UT_String("png")) ||
               ((kinds & kSounds) && extension == UT_String("wav"));
    }
    bool AddElement(unsigned count, const UT_String& name, int type, int duration, bool notify,
                    UT_ComplexCommand* undo, bool placement) override
    {
        const AS_DopeSheetId scene = m_project.GetCurrentDopeSheet()->GetDopeSheetId();
        // The element is placed at the program's global position, since the call carries none of
        // its own. A test that cares about the place has to set that position first.
        DC_CreateLevelCommand create(&m_project, notify, count, name, AS_DopeSheetLevelType(type),
                                     AS_GlobalCellIteratorObservable.GetCurrentPos().GetVisIdx(), duration,
                                     scene, placement);
        UT_Command* reverse = create.Execute();
        undo->AddCommand(reverse);
        return reverse != nullptr;
    }
    bool ImportImageFile(const std::vector<PL_FileSpec>& files, const AS_CellIterator& position,
                         UT_ComplexCommand* undo, bool notify, bool) override
    {
        // Takes the first file of the list, so the list must not be empty; the same holds for
        // sounds below.
        DC_ImportImageCommand import(&m_project, notify, position, files.front(), DD_DropMode(),
                                     position.GetDopeSheet()->GetDopeSheetId());
        return Keep(import.Execute(), undo, files.front());
    }
    bool ImportSoundFile(const std::vector<PL_FileSpec>& files, const AS_CellIterator& position,
                         UT_ComplexCommand* undo, bool notify, bool) override
    {
        // Sounds take the same path as images: the import gives a reverse command or null, and
        // Keep turns that into the answer.
        return Keep(DC_ImportSoundFile(&m_project, notify, position, files.front(),
                                       position.GetDopeSheet()->GetDopeSheetId()),
                    undo, files.front());
    }
    bool ImportFlashFile(const std::vector<PL_FileSpec>&, const AS_CellIterator&, UT_ComplexCommand*, bool,
                         bool) override
    {
        return false;
    }
    bool ImportIllustratorFile(const std::vector<PL_FileSpec>&, const AS_CellIterator&, bool) override
    {
        return false;
    }
    bool AddAndInsertIllustratorFile(const std::vector<PL_FileSpec>&) override { return false; }
    void GetAllFilterForImport(UT_String& filter, int) override { filter = UT_String(); }
    void ShowError(const UT_String& title) override
    {
        // One entry for each message shown, however many errors were waiting, so the size of shown
        // tells how often the user would have been told.
        shown.push_back(title);
        errors.clear();
    }
    void ClearError() override { errors.clear(); }
    std::vector<UT_String> errors;
    std::vector<UT_String> shown;

private:
    // Turns the outcome of an import into yes or no. A null reverse means failure, and the file's
    // name is kept among the errors; otherwise the reverse joins the caller's command, so all
    // parts undo together.
    bool Keep(UT_Command* reverse, UT_ComplexCommand* undo, const PL_FileSpec& file)
    {
        if (!reverse)
            errors.push_back(file.GetName(true));
        undo->AddCommand(reverse);
        return reverse != nullptr;
    }
    CAnimationSetObj& m_project;
};

// The progress the caller would show: the range and steps it was given, and
// a cancel after a number of steps.
class InsertProgress : public UT_Progress
{
public:
    // Keeps the two ends for the test to compare and ignores the third argument.
    void SetRange(unsigned first, unsigned last, unsigned) override { range = {first, last}; }
    void NextStep() override { ++steps; }
    // With cancelAfter at 1 this turns true after the first NextStep. The default is the largest
    // unsigned value, which these tests do not reach.
    bool Cancelled() const override { return steps >= cancelAfter; }
    void SetPos(unsigned) override {}
    void PeekAndPump() override {}
    void SetMsg(const UT_String& message) override { messages.push_back(message); }

    std::pair<unsigned, unsigned> range{0, 0};
    unsigned steps = 0;
    unsigned cancelAfter = ~0u;
    std::vector<UT_String> messages;
};

class InsertFile : public ImportCommands
{
protected:
    FakeImporter importer{project};
    // Declared after the importer it points to: members are destroyed in reverse, so the link ends
    // before the importer does.
    UT_Link<DC_FileImporterLink>::Scope link{&importer};
    InsertProgress progress;
};

// Inserts three files of which the text file is not supported. The image and the sound must each
// get an element, in one announcement and one undo step.
TEST_F(InsertFile, an_image_a_text_and_a_sound_make_two_elements_announced_once_and_undone_as_one_step)
{
    {
        std::ofstream(folder.filePath("notes.txt").toStdString()) << "not a picture";
    }
    std::vector<PL_FileSpec> files{Png("a_very_long_picture_name.png"),
                                   PL_FileSpec(UT_String(folder.filePath("notes.txt").toStdString().c_str())),
                                   Wav("voice.wav")};
    const int before = scene->GetNumberOfLevel();
    AS_CellIterator at = Cells(A(), 2, 2);
    // The fake importer creates elements at the global position, so that is moved to the cells the
    // command is given.
    AS_GlobalCellIteratorObservable.CopySelection(at);
    DC_InsertFileCommand insert(&project, true, at, SceneId(), files, progress);
    // Drops what was announced during the setup, so the count below covers the insert alone.
    hub.records.clear();
    ASSERT_TRUE(Undo().ExecuteCommand(&insert, UT_String("Insert")));
    ASSERT_EQ(scene->GetNumberOfLevel(), before + 2);
    EXPECT_EQ(progress.range, std::make_pair(0u, 3u));
    EXPECT_EQ(progress.steps, 3u) << "one step a file, the passed-over one too";
    EXPECT_EQ(progress.messages.size(), 3u);
    int added = 0;
    // Each comparison adds 0 or 1, so this counts the records that announce added elements. Two
    // elements must give one.
    for (const auto& record : hub.records)
        added += record.kind == AS_DopeSheetUpdateData::eLevelsAdded;
    EXPECT_EQ(added, 1);
    // The passed-over text file leads to one message, although the insert as a whole succeeds.
    EXPECT_EQ(importer.shown.size(), 1u);

    // Named after the files, at most 16 characters of the name shown.
    std::vector<UT_String> names;
    for (const auto& element : scene->GetLevelList())
        names.push_back(element.level->GetLevelName());
    // The file name is cut after 16 characters, which also takes off the extension; voice.wav has
    // 9 and stays whole.
    EXPECT_NE(std::find(names.begin(), names.end(), UT_String("a_very_long_pict")), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), UT_String("voice.wav")), names.end());
    for (const auto& element : scene->GetLevelList())
        if (auto* sound = dynamic_cast<AS_SoundLevel*>(element.level.get()))
            EXPECT_EQ(sound->GetCells().size(), 1u);

    ASSERT_TRUE(Undo().Undo());
    // Removed elements stay in the level list with a deleted mark, so the live ones are counted
    // instead of taking the size of the list.
    int live = 0;
    for (const auto& element : scene->GetLevelList())
        live += !element.deleted;
    EXPECT_EQ(live, before);
    EXPECT_FALSE(Undo().Undo());
}

// Two ways to end with nothing: a file whose extension is refused, and one that is accepted but
// cannot be read. Both must give null, with one message from each command.
TEST_F(InsertFile, only_unsupported_files_record_nothing)
{
    {
        std::ofstream(folder.filePath("notes.txt").toStdString()) << "text";
    }
    std::vector<PL_FileSpec> files{
        PL_FileSpec(UT_String(folder.filePath("notes.txt").toStdString().c_str()))};
    const auto before = SceneBytes();
    const auto live = [&] {
        int count = 0;
        for (const auto& element : scene->GetLevelList())
            count += !element.deleted;
        return count;
    };
    const int elementsBefore = live();
    DC_InsertFileCommand insert(&project, true, Cells(A(), 0, 0), SceneId(), files, progress);
    EXPECT_EQ(insert.Execute(), nullptr);
    EXPECT_EQ(SceneBytes(), before);
    // A picture that cannot be read: its element goes again.
    QFile broken(folder.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The first six of the eight bytes of a PNG signature. The extension is supported, so the file
    // is tried and fails on reading, after its element was made.
    broken.write("\x89PNG\r\n");
    broken.close();
    std::vector<PL_FileSpec> bad{PL_FileSpec(UT_String(folder.filePath("broken.png").toStdString().c_str()))};
    DC_InsertFileCommand failing(&project, true, Cells(A(), 0, 0), SceneId(), bad, progress);
    EXPECT_EQ(failing.Execute(), nullptr);
    // Counted in live elements and not compared by bytes, because an element was created here and
    // then taken away again.
    EXPECT_EQ(live(), elementsBefore);
    EXPECT_EQ(importer.shown.size(), 2u);
}

// Cancels after the first of two files. The insert must still succeed with one element, and undo
// must take that one out.
TEST_F(InsertFile, a_cancel_between_files_keeps_what_came_before_it_as_the_step)
{
    std::vector<PL_FileSpec> files{Png("first.png"), Png("second.png")};
    const int before = scene->GetNumberOfLevel();
    // The first file's step brings the count to 1, so the check before the second file already
    // says cancelled and no message for it is set.
    progress.cancelAfter = 1;
    DC_InsertFileCommand insert(&project, true, Cells(A(), 0, 0), SceneId(), files, progress);
    ASSERT_TRUE(Undo().ExecuteCommand(&insert, UT_String("Insert")));
    EXPECT_EQ(scene->GetNumberOfLevel(), before + 1);
    EXPECT_EQ(progress.messages.size(), 1u) << "the second file is never started";
    // A cancelled insert records an ordinary step, which undoes what was finished before the
    // cancel.
    ASSERT_TRUE(Undo().Undo());
    int live = 0;
    for (const auto& element : scene->GetLevelList())
        live += !element.deleted;
    EXPECT_EQ(live, before);
}

} // namespace

namespace {

using TemplateUpdate = DC_TestScene;

// Collects the template ids of an element's drawings, then runs an update that finds no changed
// drawing and so must leave no trace.
TEST_F(TemplateUpdate, five_drawings_from_two_items_give_two_ids_and_an_empty_list_records_nothing)
{
    for (const char* name : {"1", "2", "3", "4", "5"})
        Draw(A(), name);
    // This drawing gets no template id in the loop below, so it must add nothing to the collected
    // ids.
    Draw(A(), "own");
    int n = 0;
    for (auto it = A().BeginDrawing(); it != A().EndDrawing(); ++it, ++n)
        if (it->second.GetNameSuffix() != UT_String("own"))
            it->second.SetTemplateId(UT_Id(100 + n), UT_Id(n % 2 ? 7 : 9), UT_Id(1));
    std::vector<UT_Id> ids;
    DC_UpdateFromTemplate::GetTemplateIds(&A(), ids);
    // The answer is ascending and without repeats, though the drawings carry 9 and 7 by turns.
    EXPECT_EQ(ids, (std::vector<UT_Id>{UT_Id(7), UT_Id(9)}));

    DC_UpdateFromTemplate update(&project, Cells(A(), 0, 0), {Column(A())});
    DD_DrawingUpdateInfoCol infos;
    update.CheckChangedDrawings(infos);
    EXPECT_EQ(infos.Count(), 0u);
    const auto before = SceneBytes();
    // With an empty list there is nothing to reverse, so Update gives null, and the bytes and the
    // observers must show no change.
    EXPECT_EQ(update.Update(infos, true), nullptr);
    EXPECT_EQ(SceneBytes(), before);
    EXPECT_TRUE(hub.records.empty());
}

} // namespace
