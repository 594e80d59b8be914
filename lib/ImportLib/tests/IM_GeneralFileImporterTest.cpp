// The file importer: formats by kind, elements made with their undo,
// images into consecutive frames past a failure, errors shown once, the
// file dialog's filter, SWF movies through the Flash import, the question
// before a large sound, a cancelled progress window.

#include "IM_GeneralFileImporter.h"
#include "AS_BitmapLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_CreateLevelCommand.h"
#include "DC_StartUpLinks.h"
#include "GUT_ProgressWnd.h"
#include "PL_FileSpec.h"
#include "UI_MessageLog.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Each test gets a fresh project and folder, but the importer is a single instance shared by all
// of them. Whatever a test leaves in it, such as errors or an extension table, would be seen by
// the next one.
class FileImporter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&project);
        scene = project.GetCurrentDopeSheet();
        // The global iterator observable is tied to this test's scene, which is a new object each
        // time, so this must follow the creation of the project.
        AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
        importer.ClearError();
    }
    void TearDown() override
    {
        // Errors are cleared at both ends, so a list that a test collected but never showed cannot
        // be counted in another test.
        importer.ClearError();
        CAnimationSetObj::MakeCurrent(nullptr);
    }
    // Writes a real two by two image into the test's folder, so the importer has content to
    // decode, and returns where it lies.
    PL_FileSpec Png(const char* name)
    {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(folder.filePath(name), "PNG");
        return PL_FileSpec(UT_String(folder.filePath(name).toStdString().c_str()));
    }
    // An element that is undone stays in the level list with its deleted flag set, so the size of
    // the list would not show an undo. Only elements without the flag are counted.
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
    // The mask 4369 is 1 + 16 + 256 + 4096, several kinds at once, so the format is refused by
    // each of them and not just by one.
    EXPECT_FALSE(importer.IsFormatSupported(UT_String("txt"), 4369));
}

TEST_F(FileImporter, an_element_made_into_a_group_undoes_with_it_and_other_kinds_make_nothing)
{
    const int before = Live();
    UT_ComplexCommand group;
    // With a group given, the undo goes into that group and not to the undo manager. Executing the
    // group then takes both elements back at once.
    ASSERT_TRUE(importer.AddElement(2, UT_String("Bg"), 1, 10, true, &group, true));
    EXPECT_EQ(Live(), before + 2);
    // Execute() returns a command that the caller owns. It is dropped at once here because the
    // test does not redo.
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
    // The level is handed to the scene before the iterator is made and the column is looked up,
    // since a level has no column in the composition order until it has been added.
    auto* bitmaps = AS_BitmapLevelObj::BuildLevel(UT_String("Photos"), scene->GetNextLevelId());
    scene->AddLevel(bitmaps);
    AS_CellIterator at(scene, scene->GetSPCompositionOrder());
    const AS_COVisIdx column =
        scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, bitmaps->GetLevelId());
    for (int f = 0; f < 5; ++f)
        bitmaps->CreateCells(f, false, 1);
    // The selection is a single frame while three files are given, so the images must run on past
    // the selection. The position is set to the same cell, where the first image goes.
    at.SetSelection(5, column, 5, column);
    at.SetCurrentPos(5, column);
    QFile broken(folder.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The name says PNG but the content cannot be decoded, so this file fails when it is read and
    // not because of its extension.
    broken.write("not an image");
    broken.close();
    const std::vector<PL_FileSpec> files{
        Png("one.png"), PL_FileSpec(UT_String(folder.filePath("broken.png").toStdString().c_str())),
        Png("three.png")};
    UT_ComplexCommand group;
    // The call reports success although one file fails, because the other two are imported.
    ASSERT_TRUE(importer.ImportImageFile(files, at, &group, true, false));
    // A failed file uses up no frame: one.png lands in frame 5, broken.png is passed over and
    // three.png takes frame 6, not 7.
    EXPECT_TRUE(bitmaps->GetDrawing(5u));
    EXPECT_TRUE(bitmaps->GetDrawing(6u));
    EXPECT_FALSE(bitmaps->GetDrawing(7u));
    ASSERT_EQ(importer.GetErrors().size(), 1u);
    EXPECT_NE(importer.GetErrors()[0].find(u"broken.png"), UT_String::npos);

    // The log has to exist before ShowError() so that the message arrives in it.
    UI_MessageLog log;
    importer.ShowError(UT_String("Heading"));
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts[0].startsWith("Heading\n1- "));
    // Showing the errors also uses them up, so a second call finds none and stays quiet, and the
    // log still holds one text.
    importer.ShowError(UT_String("Heading"));
    EXPECT_EQ(log.texts.size(), 1);
    // With no files nothing can be imported, and the call returns false.
    EXPECT_FALSE(importer.ImportImageFile({}, at, &group, true, false));
}

TEST_F(FileImporter, the_filter_lists_each_pattern_once_under_its_first_format)
{
    const std::u16string all = UT_LoadString(UT_String("IDS_All_SUPPORTED_FILES"), "IM_Strings");
    const std::u16string images = UT_LoadString(UT_String("IDS_BM_SUPPORTED_IMAGE_FORMATS"), "BM_Strings");
    const std::u16string media = UT_LoadString(UT_String("IDS_MMX_SUPPORTED_FORMATS"), "MMX_Strings");
    // A fixed table stands in for the formats the importer would gather itself, so the expected
    // strings do not depend on what this machine can read. The extension jpg appears under both an
    // image and a movie format on purpose.
    importer.SetExtensionTable(
        {{IM_GeneralFileImporter::eFlashImport, {{"Flash", {"swf"}}}},
         {IM_GeneralFileImporter::eImageImport, {{"J", {"jpeg", "jpg"}}, {"P", {"png"}}}},
         {IM_GeneralFileImporter::eMultimediaImport, {{"MP3", {"mp3"}}, {"Q", {"jpg", "mov"}}}}});
    struct Case
    {
        int mask;
        std::u16string filter;
    };
    // Each extension is followed by a space, even the last, and sections are joined by ";;". The
    // order is all patterns, then a heading for each family, then the single formats. Mask 272 is
    // 16 + 256, images and multimedia: J has already listed jpg, so Q shows only mov.
    const Case cases[] = {
        {16, all + u" (*.jpeg *.jpg *.png );;" + images +
                 u" (*.jpeg *.jpg *.png );;J (*.jpeg *.jpg );;P (*.png )"},
        // No kind of the mask: the heading and empty parentheses.
        {4096, all + u" ()"},
        // One format: no family heading.
        {1, all + u" (*.swf );;Flash (*.swf )"},
        // The image's jpg is left out of the later movie format.
        {272, all + u" (*.jpeg *.jpg *.png *.mp3 *.mov );;" + images + u" (*.jpeg *.jpg *.png );;" + media +
                  u" (*.mp3 *.mov );;J (*.jpeg *.jpg );;P (*.png );;MP3 (*.mp3 );;Q (*.mov )"},
    };
    for (const Case& c : cases) {
        UT_String filter;
        importer.GetAllFilterForImport(filter, c.mask);
        EXPECT_EQ(std::u16string(filter), c.filter) << c.mask << ": " << filter.utf8();
    }
    importer.SetExtensionTable({});
    // The string starts with text in it to show that an empty table clears the result instead of
    // leaving the old value.
    UT_String empty("x");
    importer.BuildFilterString(empty, 4369);
    EXPECT_TRUE(empty.empty());

    // The sources themselves: Flash by any case, not an image.
    importer.ForgetExtensionTable();
    EXPECT_TRUE(importer.IsFormatSupported(UT_String("SWF"), IM_GeneralFileImporter::eFlashImport));
    EXPECT_FALSE(importer.IsFormatSupported(UT_String("swf"), IM_GeneralFileImporter::eImageImport));
    EXPECT_TRUE(importer.IsFormatSupported(UT_String("AI"), IM_GeneralFileImporter::eDrawingImport));
}

TEST_F(FileImporter, movies_import_as_elements_named_after_their_files_and_failures_show_once)
{
    const QString movie = folder.filePath("Walk.swf");
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // One second at four frames a second gives a movie of four frames, 64 by 48, with JPEG
    // pictures. The test needs ffmpeg on the search path, and its output is shown if it fails.
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                            "testsrc=size=64x48:rate=4", "-t", "1", "-c:v", "mjpeg", "-y", movie});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAll().toStdString();
    QFile junk(folder.filePath("junk.swf"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The text begins with the signature of an uncompressed SWF, so it passes for one at first
    // sight, but no movie follows.
    junk.write("FWS not a movie");
    junk.close();
    const int before = Live();
    AS_CellIterator at(scene, scene->GetSPCompositionOrder());
    // The bad file comes first, so the import of the second shows that a failure does not end the
    // run.
    const std::vector<PL_FileSpec> files{PL_FileSpec(UT_String(junk.fileName().toStdString().c_str())),
                                         PL_FileSpec(UT_String(movie.toStdString().c_str()))};
    UI_MessageLog log;
    UT_ComplexCommand group;
    ASSERT_TRUE(importer.ImportFlashFile(files, at, &group, true, false));
    // The bad movie is one line of the error list, not a message of its own.
    EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join("|").toStdString();
    ASSERT_EQ(importer.GetErrors().size(), 1u);
    EXPECT_NE(importer.GetErrors()[0].find(u"junk.swf"), UT_String::npos);
    // Only growth is checked, because the number of elements a movie turns into is not what this
    // test is about.
    ASSERT_GT(Live(), before);
    bool named = false;
    // Deleted entries and entries without a level are passed over before the name is read.
    // Walk.swf must give "Walk", without the extension.
    for (const auto& element : scene->GetLevelList())
        named = named || (!element.deleted && element.GetLevel() &&
                          element.GetLevel()->GetLevelName() == UT_String("Walk"));
    EXPECT_TRUE(named);
    // The caller's step takes it back.
    std::unique_ptr<UT_Command> redo(group.Execute());
    EXPECT_EQ(Live(), before);
    EXPECT_FALSE(importer.ImportFlashFile({}, at, &group, true, false));
}

TEST_F(FileImporter, drawing_files_become_new_vector_elements_or_are_taken_back)
{
    // The file closes when the lambda returns, so its content is on disk before the importer opens
    // it. The specification is built from the name alone and does not need the open file.
    auto write = [&](const char* name, const std::string& text) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return PL_FileSpec(UT_String(file.fileName().toStdString().c_str()));
    };
    // The smallest drawing the reader takes: a header with its creator, one layer holding one
    // filled triangle, and the trailer.
    const std::string triangle =
        "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(R) 8.0\n%%EndSetup\n"
        "%AI5_BeginLayer\n1 1 1 1 0 0 0 79 128 255 Lb\n(Layer 1) Ln\n"
        "100 200 m\n300 200 L\n300 300 L\nf\nLB\n%AI5_EndLayer--\n%%PageTrailer\n%%Trailer\n";
    const int before = Live();
    const std::size_t steps = project.GetUndoRedoManager()->GetUndoCount();
    UI_MessageLog log;
    ASSERT_TRUE(
        importer.AddAndInsertIllustratorFile({write("Triangle.ai", triangle), write("notes.txt", "text"),
                                              write("Broken.ai", "%!PS-Adobe-3.0\n")}));
    // The triangle's element stays; the broken file's was made and taken
    // back, each a step of its own (the drawings add the factory's own
    // steps); the text file is a line of the list.
    EXPECT_EQ(Live(), before + 1);
    // At least three steps: the triangle's element, the broken file's element, and its removal.
    // The exact number is left open because placing the drawing adds steps too.
    EXPECT_GE(project.GetUndoRedoManager()->GetUndoCount(), steps + 3);
    bool named = false;
    for (const auto& element : scene->GetLevelList())
        named = named || (!element.deleted && element.GetLevel() &&
                          element.GetLevel()->GetLevelName().find(u"Triangle") == 0);
    EXPECT_TRUE(named);
    ASSERT_EQ(importer.GetErrors().size(), 2u);
    EXPECT_NE(importer.GetErrors()[0].find(u"notes.txt"), UT_String::npos);
    // Undoes back to the count noted at the start, however many steps the import made, and then
    // expects the scene as it was.
    while (project.GetUndoRedoManager()->GetUndoCount() > steps)
        ASSERT_TRUE(project.GetUndoRedoManager()->Undo());
    EXPECT_EQ(Live(), before);
}

// Answers every question with the button it is told, and counts them.
class ImporterAnswers : public UI_MessageLog
{
public:
    explicit ImporterAnswers(int answer) : m_answer(answer) {}
    // The base class is called first because it records the text in the log, which is what the
    // tests count. Its own answer is dropped in favour of the one set for the case.
    int HandleMessage(MessageType type, const UT_String& title, const UT_String& text, const UT_String& b1,
                      const UT_String& b2, const UT_String& b3) override
    {
        UI_MessageLog::HandleMessage(type, title, text, b1, b2, b3);
        return m_answer;
    }

private:
    int m_answer;
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must differ from the others.
struct LargeSoundCase
{
    const char* name;
    qint64 size;
    int answer; // 1 Yes, 2 No
    bool asked;
    bool imported;
};

class LargeSound : public FileImporter, public ::testing::WithParamInterface<LargeSoundCase>
{
};

TEST_P(LargeSound, a_sound_over_30000000_bytes_is_imported_only_when_the_user_agrees)
{
    const LargeSoundCase& c = GetParam();
    // A WAVE file of that many bytes of 8-bit silence, written sparse.
    const QString path = folder.filePath("long.wav");
    {
        QFile wave(path);
        ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
        QByteArray header;
        // Numbers in a WAVE file are written low byte first: 8000 is hex 1F40 and goes out as 40
        // 1F 00 00.
        const auto u32 = [&header](quint32 v) {
            for (int k = 0; k < 4; ++k)
                header.append(char((v >> (8 * k)) & 0xFF));
        };
        const auto u16 = [&header](quint16 v) {
            header.append(char(v & 0xFF));
            header.append(char(v >> 8));
        };
        header.append("RIFF");
        // The RIFF size leaves out the eight bytes of the tag and of the size itself, so a file of
        // 30000000 bytes states 29999992.
        u32(quint32(c.size - 8));
        header.append("WAVEfmt ");
        // The format block is 16 bytes: PCM, one channel, 8000 samples and 8000 bytes a second,
        // one byte a sample, 8 bits. With the tags and sizes the header comes to 44 bytes, which
        // the data size below subtracts.
        u32(16);
        u16(1);
        u16(1);
        u32(8000);
        u32(8000);
        u16(1);
        u16(8);
        header.append("data");
        u32(quint32(c.size - 44));
        ASSERT_EQ(header.size(), 44);
        wave.write(header);
        // The file is stretched to the full size without writing the samples, so the header's
        // sizes agree with the real length and the test stays quick.
        ASSERT_TRUE(wave.resize(c.size));
    }
    std::vector<DopeSheetLevelId> ids;
    std::vector<AS_CommonLevelId> shared;
    auto* sound = dynamic_cast<AS_SoundLevel*>(
        DC_CreateLevel(scene, 1, UT_String("S"), AS_DopeSheetLevelType(AS_SOUND_LEVEL), 1, ids, shared));
    ASSERT_TRUE(sound);
    AS_CellIterator at(scene, scene->GetSPCompositionOrder());
    const AS_COVisIdx column =
        scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, sound->GetLevelId());
    at.SetSelection(0, column, 0, column);
    at.SetCurrentPos(0, column);

    // This must be in place before the import, because the question is asked and answered inside
    // that call.
    ImporterAnswers answers(c.answer);
    UT_ComplexCommand group;
    const bool imported = importer.ImportSoundFile({PL_FileSpec(UT_String(path))}, at, &group, true, false);
    EXPECT_EQ(imported, c.imported);
    EXPECT_EQ(sound->GetSoundCellAt(0) != nullptr, c.imported);
    EXPECT_EQ(answers.texts.size(), c.asked ? 1 : 0);
    if (c.asked)
        EXPECT_EQ(answers.texts.front(),
                  UT_LoadString(UT_String("IDS_IM_WARN_LARGE_SOUND"), "IM_Strings").ToQString());
    // Declining is no error.
    EXPECT_TRUE(importer.GetErrors().empty());
}

// The question comes only above 30000000 bytes. At exactly that size the prepared answer is No, so
// if the question were asked after all the sound would be declined and the case would fail.
INSTANTIATE_TEST_SUITE_P(Sizes, LargeSound,
                         ::testing::Values(LargeSoundCase{"exactly_30000000_bytes", 30000000, 2, false, true},
                                           LargeSoundCase{"one_byte_more_declined", 30000001, 2, true, false},
                                           LargeSoundCase{"one_byte_more_accepted", 30000001, 1, true, true}),
                         [](const ::testing::TestParamInfo<LargeSoundCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FileImporter, a_progress_window_cancelled_after_the_first_image_keeps_it_and_imports_no_more)
{
    auto* bitmaps = AS_BitmapLevelObj::BuildLevel(UT_String("Photos"), scene->GetNextLevelId());
    scene->AddLevel(bitmaps);
    AS_CellIterator at(scene, scene->GetSPCompositionOrder());
    const AS_COVisIdx column =
        scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, bitmaps->GetLevelId());
    at.SetSelection(0, column, 0, column);
    at.SetCurrentPos(0, column);
    const std::vector<PL_FileSpec> files{Png("a.png"), Png("b.png"), Png("c.png")};

    // The person presses the window's Cancel button as soon as it shows.
    bool pressed = false;
    // The function posts itself again with a zero timer until it finds a visible progress window,
    // and stops after one click. It is a std::function because a lambda held in an auto variable
    // could not refer to itself.
    std::function<void()> press = [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<GUT_ProgressWnd*>(window); progress && progress->isVisible())
                if (auto* cancel = progress->findChild<QPushButton*>()) {
                    QTest::mouseClick(cancel, Qt::LeftButton);
                    pressed = true;
                    return;
                }
        QTimer::singleShot(0, press);
    };
    // Scheduled before the import, since that call does not return until it is done. The timer
    // fires while the progress window is processing events within it.
    QTimer::singleShot(0, press);
    UT_ComplexCommand group;
    // The call still returns true after the cancel because one image was imported. That image
    // stays in frame 0, and the two files after it are not placed.
    EXPECT_TRUE(importer.ImportImageFile(files, at, &group, true, true));
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(bitmaps->GetDrawing(0u));
    EXPECT_FALSE(bitmaps->GetDrawing(1u));
    EXPECT_FALSE(bitmaps->GetDrawing(2u));
    // What was imported is the caller's to undo.
    std::unique_ptr<UT_Command> redo(group.Execute());
    EXPECT_FALSE(bitmaps->GetDrawing(0u));
}

} // namespace
