// The drawings of an element: records, names, drawing files read on first use
// and written when modified, and the font table written from them.

#include "AS_CommonBitmapDrawingLevel.h"
#include "AS_CommonVectorDrawingLevel.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_FontTable.h"
#include "AS_TestSave.h"
#include "AS_VectorGraphicLevelObj.h"
#include "BM_PixelMap.h"
#include "BM_ZQVBitmap.h"
#include "CAnimationSetObj.h"
#include "CDatabaseManager.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "DB_RecordingMessageHandler.h"
#include "DB_TempFolder.h"
#include "FontManager.h"
#include "GR_BitmapDrawingObj.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "UT_NodePosition.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

UT_String DrawingsText(const std::string& text)
{
    return UT_String(text);
}

// Gives the element a name and a level id but no root folder, so a test that touches drawing files
// has to call SetRoot before it saves or asks for a path.
template <class Common> std::unique_ptr<Common> NewCommon(const char* name)
{
    return std::make_unique<Common>(DrawingsText(name), AS_CommonLevelId(2002));
}

// A new drawing with that suffix whose content was edited.
AS_DopeSheetDrawingObj& AddEditedDrawing(AS_CommonDrawingLevel& common, const char* suffix)
{
    // Two different calls share one name: CreateDrawing on the element adds a record under the
    // next free id, while CreateDrawing on the record makes its empty content.
    AS_DopeSheetDrawingObj& drawing = *common.CreateDrawing();
    drawing.SetNameSuffix(DrawingsText(suffix));
    // A save leaves out content that was made but not edited, so the flag has to be raised here
    // for the drawing to get a file.
    drawing.CreateDrawing()->UpdateModificationFlags();
    return drawing;
}

// Puts a text layer holding "Hi" at path 0, 0 of the drawing. A second call on the same drawing
// inserts at the same path without replacing the first node: the remapping test adds fonts 0 and 3
// this way and finds both.
GR_TextLayer* AddText(GR_VectorDrawingObj& drawing, unsigned int font)
{
    auto* layer = new GR_TextLayer;
    layer->setFont(font);
    layer->insertString(DrawingsText("Hi"));
    UT_NodePosition position;
    position.Append(0);
    position.Append(0);
    EXPECT_TRUE(drawing.InsertTextNodeAt(position, *new GR_TextNode(layer)));
    return layer;
}

// AddUsedFonts adds to the set it is given, so a font shared by several layers appears once and
// the result can be compared with a literal set.
std::set<unsigned int> UsedFonts(const GR_VectorDrawingObj& drawing)
{
    std::set<unsigned int> fonts;
    AS_FontTable::AddUsedFonts(drawing, fonts);
    return fonts;
}

// A scene folder with its two drawing folders, and the file stream a scene
// writes its elements to while the save journal is held.
class DrawingFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that could not be made.
        ASSERT_TRUE(m_folder.IsValid());
        // The placeholder files exist only to bring both folders into being. Without the folder of
        // its kind an element forms no path for its drawings, and saves would fail.
        m_folder.Write("Scene/Drawing/.keep", "");
        m_folder.Write("Scene/Bitmap/.keep", "");
        // The message about a missing file is shown once per run, and that memory outlives a
        // single test. Without the reset, an earlier test that met a missing file would use up the
        // box a later one counts.
        AS_DopeSheetDrawingObj::ResetMissingFileMessage();
    }

    PL_FileSpec Scene() const { return m_folder.Spec("Scene"); }

    // Writes the shared data as a scene would; true when the journal and the
    // error log saw nothing wrong.
    bool Save(AS_CommonDrawingLevel& common, bool rewrite = false)
    {
        // Both logs are taken before anything is stored and held to the end, so that what the
        // drawings schedule or report while being stored can be read from them afterwards.
        SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
        SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
        errors->SetDisplayFlag(false);
        // A new stream for each save, kept as a member so that Reopen can read it after this call
        // has returned.
        m_memory = std::make_unique<DB_MemFile>();
        // With false the contents of drawings go to files of their own under the root. The undo
        // snapshot test passes true instead, and there the stream itself carries the content.
        CPersistentStore store(*m_memory, false);
        store.SetColorContext(nullptr, AS_DopeSheetId(1));
        store.SetRewriteDrawings(rewrite);
        store.StoreObject(&common);
        // Messages and the abort flag are collected before Execute, so they describe the storing
        // and not the file operations that follow.
        m_messages = errors->GetMessages();
        const bool aborted = journal->GetAbortFlag();
        // Execute stands first so that it is called even after an abort or a message; the other
        // two conditions then only decide the result.
        return journal->Execute() && !aborted && m_messages.empty();
    }

    // What the last save wrote, read back into new shared data of the scene.
    template <class Common> std::unique_ptr<Common> Reopen()
    {
        // Needs an earlier Save, since m_memory is null until then. Reset goes back to the start
        // of what was written.
        m_memory->Reset();
        CPersistentStore store(*m_memory, false);
        std::unique_ptr<CPersistentObjBase> object(store.LoadDynamic());
        // For a moment both pointers hold the same object, and release then gives up the first
        // without deleting. If the object is of another type, common stays null, object deletes
        // what was loaded and the caller gets null.
        std::unique_ptr<Common> common(dynamic_cast<Common*>(object.get()));
        if (common) {
            object.release();
            // The loaded element is given its root here, before any drawing is asked for, because
            // the files are looked up below it on first use.
            common->SetRoot(Scene());
        }
        return common;
    }

    // "Walk" with an edited drawing per suffix, saved and read back unloaded.
    std::unique_ptr<AS_CommonVectorDrawingLevel> SavedWalk(std::initializer_list<const char*> suffixes)
    {
        auto common = NewCommon<AS_CommonVectorDrawingLevel>("Walk");
        common->SetRoot(Scene());
        // Ids follow the order of the suffixes: {"1", "2"} become drawings 1002 and 1003, and the
        // tests look them up by these numbers.
        for (const char* suffix : suffixes)
            AddEditedDrawing(*common, suffix);
        EXPECT_TRUE(Save(*common));
        // The element that was saved ends with this function, so callers see only what came back
        // through the stream and the files.
        return Reopen<AS_CommonVectorDrawingLevel>();
    }

    // Holds the scene and its drawing files for one test.
    DB_TempFolder m_folder;
    // The stream of the last save; null until Save has run.
    std::unique_ptr<DB_MemFile> m_memory;
    // What the error log held after the last save, for tests that expect Save to return false and
    // want to see why.
    std::vector<UT_String> m_messages;
};

} // namespace

TEST(DrawingNames, the_first_drawing_of_a_fresh_element_is_1002_and_ids_are_never_reused)
{
    auto common = NewCommon<AS_CommonVectorDrawingLevel>("Walk");
    EXPECT_EQ(common->CreateDrawing()->GetDrawingId(), 1002);
    // Removing the only drawing does not set the count of ids back: the next one is 1003, not 1002
    // again.
    common->DeleteDrawing(DopeSheetDrawingId(1002));
    EXPECT_EQ(common->CreateDrawing()->GetDrawingId(), 1003);
    // No suffix was set, so the name is the element name and the hyphen with nothing after it.
    EXPECT_EQ(common->GetDrawing(DopeSheetDrawingId(1003))->GetName(), DrawingsText("Walk-"));
    EXPECT_EQ(AS_DopeSheetDrawingObj::BuildDisplayName(DrawingsText("Walk"), DrawingsText("12")),
              DrawingsText("Walk-12"));
}

TEST(DrawingNames, the_next_name_is_one_more_than_the_largest_number)
{
    struct Case
    {
        std::vector<const char*> suffixes;
        const char* next;
    };
    // Suffixes that are not numbers are passed over: 1, 7 and A lead to 8, while A and b lead to
    // 1, just as an empty element does. Numbers are compared by value: 10 and 9 lead to 11,
    // whereas as text 9 would be the larger.
    for (const Case& c :
         {Case{{}, "1"}, Case{{"1", "7", "A"}, "8"}, Case{{"A", "b"}, "1"}, Case{{"10", "9"}, "11"}}) {
        auto common = NewCommon<AS_CommonVectorDrawingLevel>("Walk");
        for (const char* suffix : c.suffixes)
            common->CreateDrawing()->SetNameSuffix(DrawingsText(suffix));
        EXPECT_EQ(common->GetNextDrawingName(), DrawingsText(c.next)) << c.next;
    }
}

// The largest number is kept as drawings come and go, are renamed, read
// back from a stream or replaced by an undo's record.
TEST(DrawingNames, the_next_name_follows_deletions_renames_and_reading)
{
    auto common = NewCommon<AS_CommonVectorDrawingLevel>("Walk");
    // The ids run from 1002 to 1005, so 1003 and 1004 share the suffix 5 and 1005 holds 3.
    for (const char* suffix : {"1", "5", "5", "3"})
        common->CreateDrawing()->SetNameSuffix(DrawingsText(suffix));
    EXPECT_EQ(common->GetNextDrawingName(), DrawingsText("6"));
    common->DeleteDrawing(DopeSheetDrawingId(1003));
    EXPECT_EQ(common->GetNextDrawingName(), DrawingsText("6")); // the other 5 remains
    // The second 5 turns into a word, which leaves 1 and 3 as numbers, so the next name falls back
    // from 6 to 4.
    common->GetDrawing(DopeSheetDrawingId(1004))->SetNameSuffix(DrawingsText("Blink"));
    EXPECT_EQ(common->GetNextDrawingName(), DrawingsText("4"));
    // Rename goes another way than SetNameSuffix but has to update the largest number too: 3
    // becomes 12 and the next name 13.
    common->GetDrawing(DopeSheetDrawingId(1005))->Rename(DrawingsText("12"));
    EXPECT_EQ(common->GetNextDrawingName(), DrawingsText("13"));

    // A record kept outside the element (an undo step) does not count.
    AS_DopeSheetDrawingObj detached;
    // The record points at the element and even carries an id in use there, yet it is not the
    // record the element holds. Counting its 99 would make the next name 100.
    detached.Init(DopeSheetDrawingId(1002), common.get());
    detached.SetNameSuffix(DrawingsText("99"));
    EXPECT_EQ(common->GetNextDrawingName(), DrawingsText("13"));

    DB_MemFile memory;
    {
        CPersistentStore out(memory, true);
        common->Store(out);
    }
    memory.Reset();
    auto read = NewCommon<AS_CommonVectorDrawingLevel>("Walk");
    {
        CPersistentStore in(memory, true);
        read->Load(in);
    }
    // The test sets no suffix on the element just read, so the 12 must have been counted by Load
    // itself.
    EXPECT_EQ(read->GetNextDrawingName(), DrawingsText("13"));

    // An undo's record under an existing id replaces that drawing's number.
    DB_MemFile record;
    {
        CPersistentStore out(record, true);
        AS_DopeSheetDrawingObj replacement;
        // The replacement belongs to no element while it is written; it joins one when LoadDrawing
        // reads it.
        replacement.Init(DopeSheetDrawingId(1005), nullptr);
        replacement.SetNameSuffix(DrawingsText("2"));
        out << replacement;
    }
    record.Reset();
    {
        CPersistentStore in(record, true);
        EXPECT_EQ(read->LoadDrawing(in), DopeSheetDrawingId(1005));
    }
    // Drawing 1005 had the 12 and now has 2. With 1 and Blink beside it the largest number is 2,
    // so the next name is 3; a 12 left in the count would still give 13.
    EXPECT_EQ(read->GetNextDrawingName(), DrawingsText("3"));
}

TEST(DrawingNames, looking_up_a_suffix_ignores_case_and_takes_the_first_in_id_order)
{
    auto common = NewCommon<AS_CommonVectorDrawingLevel>("Walk");
    // The higher id goes in first, so that finding 1005 below shows the order of ids at work and
    // not the order of insertion.
    common->InsertDrawing(DopeSheetDrawingId(1010))->SetNameSuffix(DrawingsText("a"));
    common->InsertDrawing(DopeSheetDrawingId(1005))->SetNameSuffix(DrawingsText("A"));
    ASSERT_NE(common->GetDrawing(DrawingsText("A")), nullptr);
    EXPECT_EQ(common->GetDrawing(DrawingsText("a"))->GetDrawingId(), 1005);
    EXPECT_EQ(common->GetDrawing(DrawingsText("B")), nullptr);
    // Inserting under an id in use keeps that record.
    EXPECT_EQ(common->InsertDrawing(DopeSheetDrawingId(1005))->GetNameSuffix(), DrawingsText("A"));
}

TEST(DrawingRecords, moving_a_record_moves_its_drawing)
{
    auto common = NewCommon<AS_CommonVectorDrawingLevel>("Walk");
    AS_DopeSheetDrawingObj source;
    source.Init(DopeSheetDrawingId(1002), common.get());
    source.SetNameSuffix(DrawingsText("3"));
    GR_DrawingObj* drawing = source.CreateDrawing();
    AS_DopeSheetDrawingObj moved(std::move(source));
    // The same pointer as before the move: the content is handed over, not copied.
    EXPECT_EQ(moved.GetDrawingObj(), drawing);
    EXPECT_EQ(moved.GetNameSuffix(), DrawingsText("3"));
    // The moved-from record is read on purpose. It must have let go of the content, or two records
    // would hold the same drawing.
    EXPECT_FALSE(source.IsLoaded());
}

TEST(DrawingRecords, modified_since_created_follows_the_stamp_and_the_template)
{
    auto common = NewCommon<AS_CommonVectorDrawingLevel>("Walk");
    AS_DopeSheetDrawingObj& drawing = *common->CreateDrawing();
    // With neither a template nor any content the answer is true. Only the link to a template set
    // next turns it to false.
    EXPECT_TRUE(drawing.IsDrawingModifiedSinceCreated());
    drawing.SetTemplateId(UT_Id(5), UT_Id(6), UT_Id(7));
    EXPECT_FALSE(drawing.IsDrawingModifiedSinceCreated());
    EXPECT_EQ(drawing.GetTemplateDrawingId(), UT_Id(5));
    EXPECT_EQ(drawing.GetTemplateId(), UT_Id(6));
    EXPECT_EQ(drawing.GetTemplateVersionId(), UT_Id(7));
    // Making the content is not an edit, so the answer stays false until UpdateModificationFlags
    // is called on it.
    drawing.CreateDrawing();
    EXPECT_FALSE(drawing.IsDrawingModifiedSinceCreated());
    drawing.GetDrawingObj()->UpdateModificationFlags();
    EXPECT_TRUE(drawing.IsDrawingModifiedSinceCreated());
    // Remembered when the drawing is unloaded.
    drawing.DeleteDrawing();
    EXPECT_TRUE(drawing.IsDrawingModifiedSinceCreated());
}

TEST(DrawingRecords, damaged_drawing_ids_are_refused_and_a_low_last_id_is_raised)
{
    struct Case
    {
        int id;
        unsigned int last;
        bool refused;
    };
    // In the first case the stored last id 1001 lies below the drawing's 1500, so it is raised and
    // the next drawing gets 1501. The others are refused: a negative id, and INT_MAX as an id or
    // as the last id, after which no further int could be given out.
    for (const Case c : {Case{1500, 1001, false}, Case{-5, 1001, true}, Case{INT_MAX, 1001, true},
                         Case{1002, unsigned(INT_MAX), true}}) {
        SCOPED_TRACE(c.id);
        DB_MemFile memory;
        CPersistentStore store(memory, true);
        // Builds the element's stream by hand in the order Load reads it, with the last id, a
        // count of one drawing and that drawing's id ahead of the record. A change to that order
        // in Store and Load has to be made here as well.
        store << DrawingsText("Walk") << 0 << 2002 << c.last << 1u << c.id;
        AS_DopeSheetDrawingObj record;
        record.SetDrawingId(c.id);
        store << record;
        store.Rewind();
        AS_CommonVectorDrawingLevel common;
        if (c.refused) {
            EXPECT_THROW(common.Load(store), DB_Exception);
            // After a refusal there is no usable element, so the check of the next id is left out.
            continue;
        }
        common.Load(store);
        EXPECT_EQ(common.CreateDrawing()->GetDrawingId(), c.id + 1);
    }
}

TEST(DrawingRecords, cloning_drawings_copies_ids_suffixes_links_and_content)
{
    auto source = NewCommon<AS_CommonVectorDrawingLevel>("Walk");
    AS_DopeSheetDrawingObj& drawing = AddEditedDrawing(*source, "4");
    drawing.SetTemplateId(UT_Id(1), UT_Id(2), UT_Id(3));
    AddText(*static_cast<GR_VectorDrawingObj*>(drawing.GetDrawingObj()), 0);
    // A second record, 1003, shows that a drawing without content is cloned as a record and stays
    // without content.
    source->CreateDrawing(); // no content
    auto copy = NewCommon<AS_CommonVectorDrawingLevel>("Run");
    copy->CloneDrawings(source.get());
    ASSERT_EQ(copy->GetDrawingCount(), 2u);
    AS_DopeSheetDrawingObj* copied = copy->GetDrawing(DopeSheetDrawingId(1002));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetNameSuffix(), DrawingsText("4"));
    EXPECT_EQ(copied->GetTemplateId(), UT_Id(2));
    ASSERT_NE(copied->GetDrawingObj(), nullptr);
    // The clone has content of its own, so editing one element leaves the other alone.
    EXPECT_NE(copied->GetDrawingObj(), drawing.GetDrawingObj());
    EXPECT_NE(static_cast<GR_VectorDrawingObj*>(copied->GetDrawingObj())->GetTextRootnode(), nullptr);
    EXPECT_EQ(copy->GetDrawing(DopeSheetDrawingId(1003))->GetDrawingObj(), nullptr);
    // The copy takes on the ids 1002 and 1003 and must go on after them; starting again at 1002
    // would collide with a cloned drawing.
    EXPECT_EQ(copy->CreateDrawing()->GetDrawingId(), 1004);
}

TEST_F(DrawingFilesTest, a_drawing_file_lies_in_the_folder_of_its_kind_under_the_drawing_name)
{
    auto vector = NewCommon<AS_CommonVectorDrawingLevel>("Walk");
    auto bitmap = NewCommon<AS_CommonBitmapDrawingLevel>("Walk");
    vector->SetRoot(Scene());
    bitmap->SetRoot(Scene());
    PL_FileSpec file;
    // The same drawing name is asked of both elements; only the kind of element decides on folder
    // and extension, so the two files do not clash.
    ASSERT_TRUE(vector->GetFullFileSpec(DrawingsText("Walk-3"), file));
    EXPECT_EQ(file, m_folder.Spec("Scene/Drawing/Walk-3.qzd"));
    ASSERT_TRUE(bitmap->GetFullFileSpec(DrawingsText("Walk-3"), file));
    EXPECT_EQ(file, m_folder.Spec("Scene/Bitmap/Walk-3.tga"));
    // A full stop in the name is part of it.
    ASSERT_TRUE(vector->GetFullFileSpec(DrawingsText("Walk-1.5"), file));
    EXPECT_EQ(file, m_folder.Spec("Scene/Drawing/Walk-1.5.qzd"));
}

TEST_F(DrawingFilesTest, a_name_or_folder_no_file_can_take_forms_no_path)
{
    auto common = NewCommon<AS_CommonVectorDrawingLevel>("Walk");
    common->SetRoot(Scene());
    PL_FileSpec file;
    // The last two names test the length: 256 characters are too many by themselves, while 252
    // fail only once the four of .qzd are added, which makes 256, one more than the usual limit of
    // 255 for a file name.
    for (const std::string& name :
         {std::string(""), std::string("A/B-1"), std::string("A:B-1"), std::string("W*-1"),
          std::string("W\\-1"), std::string("W?-1"), std::string(256, 'w'), std::string(252, 'w')}) {
        // Prints the length and the first five characters only, which tells the cases apart
        // without writing out the long names.
        EXPECT_FALSE(common->GetFullFileSpec(DrawingsText(name), file)) << name.size() << name.substr(0, 5);
        EXPECT_FALSE(common->FileExists(DrawingsText(name)));
    }
    common->SetRoot(m_folder.Spec("Nowhere"));
    EXPECT_FALSE(common->GetFullFileSpec(DrawingsText("Walk-1"), file));
    common->SetRoot(PL_FileSpec());
    EXPECT_FALSE(common->GetFullFileSpec(DrawingsText("Walk-1"), file));
    auto bitmaps = NewCommon<AS_CommonBitmapDrawingLevel>("Walk");
    // This scene has a Drawing folder but no Bitmap folder. Asking for a path does not create the
    // one that is missing, so the bitmap element gets none.
    m_folder.Write("Bare/Drawing/.keep", "");
    bitmaps->SetRoot(m_folder.Spec("Bare"));
    EXPECT_FALSE(bitmaps->GetFullFileSpec(DrawingsText("Walk-1"), file));
}

TEST_F(DrawingFilesTest, a_modified_drawing_is_written_and_read_back_on_first_use)
{
    auto common = NewCommon<AS_CommonVectorDrawingLevel>("Walk");
    common->SetRoot(Scene());
    AS_DopeSheetDrawingObj& edited = AddEditedDrawing(*common, "1");
    AddText(*static_cast<GR_VectorDrawingObj*>(edited.GetDrawingObj()), 0);
    // The reference to the first record is used again after this second one is added, so the
    // element must keep its records at fixed addresses as it grows.
    AS_DopeSheetDrawingObj& untouched = *common->CreateDrawing();
    untouched.SetNameSuffix(DrawingsText("2"));
    untouched.CreateDrawing();
    ASSERT_TRUE(Save(*common));
    EXPECT_TRUE(edited.HasFile());
    EXPECT_NE(m_folder.Read("Scene/Drawing/Walk-1.qzd"), "<missing>");
    // Never edited since it was created: never written.
    EXPECT_FALSE(untouched.HasFile());
    EXPECT_EQ(m_folder.Read("Scene/Drawing/Walk-2.qzd"), "<missing>");

    auto read = Reopen<AS_CommonVectorDrawingLevel>();
    ASSERT_NE(read, nullptr);
    AS_DopeSheetDrawingObj* first = read->GetDrawing(DopeSheetDrawingId(1002));
    ASSERT_NE(first, nullptr);
    // Must be asked before GetDrawingObj, which reads the file and would make the answer true.
    EXPECT_FALSE(first->IsLoaded());
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(first->GetDrawingObj());
    ASSERT_NE(drawing, nullptr);
    EXPECT_NE(drawing->GetTextRootnode(), nullptr);
    // Reading must leave the flag clear, otherwise opening a drawing would be enough to have it
    // written by the next save.
    EXPECT_FALSE(drawing->IsDrawingModified());
    EXPECT_EQ(read->GetDrawing(DopeSheetDrawingId(1003))->GetDrawingObj(), nullptr);

    // Unchanged since it was read: not written again.
    const std::string before = m_folder.Read("Scene/Drawing/Walk-1.qzd");
    // The drawing is already in memory, so the marker text does not disturb it. If the save wrote
    // the drawing again, the marker would be gone.
    m_folder.Write("Scene/Drawing/Walk-1.qzd", "stale");
    ASSERT_TRUE(Save(*read));
    EXPECT_EQ(m_folder.Read("Scene/Drawing/Walk-1.qzd"), "stale");
    EXPECT_TRUE(read->GetDrawing(DopeSheetDrawingId(1002))->HasFile());
    // Makes sure the file held something else before, so that finding the marker after the save
    // means what it seems to.
    EXPECT_NE(before, "stale");
}

TEST_F(DrawingFilesTest, a_missing_file_is_reported_once_per_run_and_reads_empty)
{
    auto read = SavedWalk({"1", "2"});
    // The files go only after the element was read back, so its records still say that there is
    // one to read.
    std::filesystem::remove(m_folder.Native("Scene/Drawing/Walk-1.qzd"));
    std::filesystem::remove(m_folder.Native("Scene/Drawing/Walk-2.qzd"));
    DB_RecordingMessageHandler handler;
    EXPECT_EQ(read->GetDrawing(DopeSheetDrawingId(1002))->GetDrawingObj(), nullptr);
    ASSERT_EQ(handler.boxes.size(), 1u);
    EXPECT_EQ(handler.boxes[0].type, UT_MessageHandler::Error);
    EXPECT_NE(handler.boxes[0].text.find(DrawingsText("Walk-1")), UT_String::npos);
    // The second missing file also gives null, but the box was already shown for the first, so the
    // count stays at one.
    EXPECT_EQ(read->GetDrawing(DopeSheetDrawingId(1003))->GetDrawingObj(), nullptr);
    EXPECT_EQ(handler.boxes.size(), 1u);
    // The failed read clears the mark, so the record no longer claims a file.
    EXPECT_FALSE(read->GetDrawing(DopeSheetDrawingId(1002))->HasFile());
}

TEST_F(DrawingFilesTest, a_damaged_file_is_reported_each_time_and_then_reads_empty)
{
    auto read = SavedWalk({"1", "2"});
    m_folder.Write("Scene/Drawing/Walk-1.qzd", "not a drawing");
    m_folder.Write("Scene/Drawing/Walk-2.qzd", "not a drawing either");
    DB_RecordingMessageHandler handler;
    SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
    errors->SetDisplayFlag(false);
    for (int id : {1002, 1003}) {
        AS_DopeSheetDrawingObj* drawing = read->GetDrawing(DopeSheetDrawingId(id));
        EXPECT_EQ(drawing->GetDrawingObj(), nullptr);
        EXPECT_FALSE(drawing->HasFile());
        // The failed read has cleared HasFile, so this second call has no file to try and brings
        // no further box: four calls on two drawings add up to two boxes.
        EXPECT_EQ(drawing->GetDrawingObj(), nullptr);
    }
    EXPECT_EQ(handler.boxes.size(), 2u);
}

TEST_F(DrawingFilesTest, renaming_an_element_writes_every_drawing_under_the_new_name)
{
    auto read = SavedWalk({"1", "2"});
    // File names are built from the element name, so after the change Walk-1.qzd could no longer
    // be found as this drawing's file. The contents are therefore loaded as part of the rename,
    // which the next check sees before anything else asks for them.
    read->SetLevelName(DrawingsText("Run"));
    EXPECT_TRUE(read->GetDrawing(DopeSheetDrawingId(1002))->IsLoaded());
    ASSERT_TRUE(Save(*read));
    EXPECT_NE(m_folder.Read("Scene/Drawing/Run-1.qzd"), "<missing>");
    EXPECT_NE(m_folder.Read("Scene/Drawing/Run-2.qzd"), "<missing>");
    // The files under the old names stay where they are.
    EXPECT_NE(m_folder.Read("Scene/Drawing/Walk-1.qzd"), "<missing>");
}

TEST_F(DrawingFilesTest, an_old_project_writes_again_the_drawings_never_opened)
{
    auto read = SavedWalk({"1"});
    const std::string file = m_folder.Native("Scene/Drawing/Walk-1.qzd");
    // Set back by a whole hour, so that a new write shows even where the file system keeps coarse
    // times.
    const auto earlier = std::filesystem::last_write_time(file) - std::chrono::hours(1);
    std::filesystem::last_write_time(file, earlier);
    // The second argument asks for a rewrite. Without it a drawing that is neither loaded nor
    // modified would be left as it is, and the time would not change.
    ASSERT_TRUE(Save(*read, true));
    EXPECT_GT(std::filesystem::last_write_time(file), earlier);
    // Read only to be written: unloaded again.
    EXPECT_FALSE(read->GetDrawing(DopeSheetDrawingId(1002))->IsLoaded());
    EXPECT_TRUE(read->GetDrawing(DopeSheetDrawingId(1002))->HasFile());
}

TEST_F(DrawingFilesTest, an_undo_snapshot_carries_a_drawing_still_in_its_file)
{
    auto common = NewCommon<AS_CommonVectorDrawingLevel>("Walk");
    common->SetRoot(Scene());
    AddText(*static_cast<GR_VectorDrawingObj*>(AddEditedDrawing(*common, "1").GetDrawingObj()), 0);
    ASSERT_TRUE(Save(*common));
    auto read = Reopen<AS_CommonVectorDrawingLevel>();
    DB_MemFile memory;
    CPersistentStore snapshot(memory, true);
    // The drawing is not loaded at this point, so storing it has to fetch the content from its
    // file while that still exists.
    read->StoreDrawing(snapshot, DopeSheetDrawingId(1002));
    read->DeleteDrawing(DopeSheetDrawingId(1002));
    // With both the record and the file gone, the text found below can come only from the
    // snapshot.
    std::filesystem::remove(m_folder.Native("Scene/Drawing/Walk-1.qzd"));
    snapshot.Rewind();
    EXPECT_EQ(read->LoadDrawing(snapshot), 1002);
    AS_DopeSheetDrawingObj* restored = read->GetDrawing(DopeSheetDrawingId(1002));
    ASSERT_TRUE(restored->IsLoaded());
    EXPECT_NE(static_cast<GR_VectorDrawingObj*>(restored->GetDrawingObj())->GetTextRootnode(), nullptr);
    // Only in memory now: the next save writes it.
    ASSERT_TRUE(Save(*read));
    EXPECT_NE(m_folder.Read("Scene/Drawing/Walk-1.qzd"), "<missing>");
}

TEST_F(DrawingFilesTest, bitmap_drawings_are_written_as_images_and_read_back)
{
    auto common = NewCommon<AS_CommonBitmapDrawingLevel>("Paint");
    common->SetRoot(Scene());
    AS_DopeSheetDrawingObj& painted = *common->CreateDrawing();
    painted.SetNameSuffix(DrawingsText("1"));
    // Width and height differ so that a mix-up of the two would show after reading.
    auto* image = new BM_PixelMap<BM_PixelRgba32>(5, 4);
    auto* drawing = static_cast<GR_BitmapDrawingObj*>(painted.CreateDrawing());
    drawing->SetBitmap(new BM_ZQVBitmap(image));
    drawing->UpdateModificationFlags();
    AS_DopeSheetDrawingObj& blank = *common->CreateDrawing();
    blank.SetNameSuffix(DrawingsText("2"));
    // Marked as edited but given no image: the save skips it without counting that as a failure.
    blank.CreateDrawing()->UpdateModificationFlags();
    ASSERT_TRUE(Save(*common));
    EXPECT_NE(m_folder.Read("Scene/Bitmap/Paint-1.tga"), "<missing>");
    // No image, nothing to write.
    EXPECT_EQ(m_folder.Read("Scene/Bitmap/Paint-2.tga"), "<missing>");
    EXPECT_FALSE(blank.HasFile());

    auto read = Reopen<AS_CommonBitmapDrawingLevel>();
    auto* back =
        dynamic_cast<GR_BitmapDrawingObj*>(read->GetDrawing(DopeSheetDrawingId(1002))->GetDrawingObj());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->GetBitmap(), nullptr);
    EXPECT_EQ(back->GetBitmap()->GetWidth(), 5u);
    EXPECT_EQ(back->GetBitmap()->GetHeight(), 4u);
}

TEST_F(DrawingFilesTest, deleting_every_file_schedules_the_existing_ones_with_the_save)
{
    auto common = NewCommon<AS_CommonVectorDrawingLevel>("Walk");
    common->SetRoot(Scene());
    AddEditedDrawing(*common, "1");
    common->CreateDrawing()->SetNameSuffix(DrawingsText("2")); // no file
    ASSERT_TRUE(Save(*common));
    // Unloads the contents but keeps the records, whose names DeleteAllDrawingFiles still needs to
    // find the files.
    common->PurgeForDelete();
    EXPECT_FALSE(common->GetDrawing(DopeSheetDrawingId(1002))->IsLoaded());
    // Held from before the call, so that the scheduled deletions can be looked at and then carried
    // out by Execute below.
    SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
    common->DeleteAllDrawingFiles();
    // One entry for two drawings: 1003 was never written and has no file to delete.
    ASSERT_EQ(journal->GetEntries().size(), 1u);
    EXPECT_EQ(journal->GetEntries().begin()->GetFirstPath(), m_folder.Spec("Scene/Drawing/Walk-1.qzd"));
    ASSERT_TRUE(journal->Execute());
    EXPECT_EQ(m_folder.Read("Scene/Drawing/Walk-1.qzd"), "<missing>");
}

TEST_F(DrawingFilesTest, a_drawing_no_file_can_be_named_for_fails_the_save_and_keeps_the_drawing)
{
    auto common = NewCommon<AS_CommonVectorDrawingLevel>("Walk");
    common->SetRoot(Scene());
    AS_DopeSheetDrawingObj& drawing = AddEditedDrawing(*common, "1");
    // A good save first, so that the drawing has a file whose mark the failed save must not clear.
    ASSERT_TRUE(Save(*common));
    ASSERT_TRUE(drawing.HasFile());
    // The slash makes Walk/Run-1 a name no path can be formed for, so the next save has nowhere to
    // put the drawing.
    common->SetLevelName(DrawingsText("Walk/Run"));
    GR_DrawingObj* held = drawing.GetDrawingObj();
    EXPECT_FALSE(Save(*common));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find(DrawingsText("Walk/Run-1")), UT_String::npos);
    EXPECT_EQ(drawing.GetDrawingObj(), held);
    // The flag must survive the failure; cleared, it would make a later save under a usable name
    // pass over the edit.
    EXPECT_TRUE(held->IsDrawingModified());
    EXPECT_TRUE(drawing.HasFile());

    // Never saved before: still no file, still held.
    auto fresh = NewCommon<AS_CommonVectorDrawingLevel>("A:B");
    fresh->SetRoot(Scene());
    AS_DopeSheetDrawingObj& unnamed = AddEditedDrawing(*fresh, "1");
    EXPECT_FALSE(Save(*fresh));
    EXPECT_FALSE(unnamed.HasFile());
    EXPECT_TRUE(unnamed.IsLoaded());
}

TEST(ProjectDrawings, a_project_with_a_drawing_no_file_can_be_named_for_fails_to_save_and_keeps_its_file)
{
    DB_TempFolder folder;
    CAnimationSetObj project;
    project.InitializeEmptyAnim(DrawingsText("Film"));
    project.Set_AnimationSet_Name(DrawingsText("Film"));
    CDopeSheetObj& scene = *project.GetCurrentDopeSheet();
    auto save = [&](std::vector<UT_String>& messages) {
        return AS_SaveProject(folder.Spec("Film.qzpd"), project, messages);
    };
    std::vector<UT_String> messages;
    // The first save has to succeed, as it provides the project file that the failed one is
    // measured against.
    ASSERT_TRUE(save(messages));
    const std::string before = folder.Read("Film.qzpd/Film.qzp");

    auto* level = AS_VectorGraphicLevelObj::BuildLevel(DrawingsText("Walk/Run"), scene.GetNextLevelId());
    scene.AddLevel(level);
    AddEditedDrawing(*level->GetDrawingCommon(), "1");
    EXPECT_FALSE(save(messages));
    EXPECT_FALSE(messages.empty());
    // A failed save leaves the earlier project file with the same content, so the last good state
    // can still be opened.
    EXPECT_EQ(folder.Read("Film.qzpd/Film.qzp"), before);
    EXPECT_TRUE(level->GetDrawingCommon()->GetDrawing(DopeSheetDrawingId(1002))->IsLoaded());
}

TEST(FontTable, the_table_lists_the_fonts_of_text_layers_and_reading_maps_them_back)
{
    const FontManager::FontList* fonts = nullptr;
    FontManager::getAvailableFonts(fonts);
    if (!fonts || fonts->size() < 2)
        GTEST_SKIP() << "needs two fonts";
    CAnimationSetObj project;
    project.InitializeEmptyAnim(DrawingsText("Film"));
    CDopeSheetObj& scene = *project.GetCurrentDopeSheet();
    auto* level = AS_VectorGraphicLevelObj::BuildLevel(DrawingsText("Say"), scene.GetNextLevelId());
    scene.AddLevel(level);
    auto* drawing =
        static_cast<GR_VectorDrawingObj*>(AddEditedDrawing(*level->GetDrawingCommon(), "1").GetDrawingObj());
    // The last font in the list. With two or more fonts its index is at least 1, so a value of 0
    // that was merely left unset cannot pass for it.
    const unsigned int font = static_cast<unsigned int>(fonts->size() - 1);
    AddText(*drawing, font);
    // A clone shows the same drawings; they are listed and mapped once.
    scene.CloneLevel(level->GetLevelId(), DopeSheetLevelId(kNoLevelId), false);

    DB_MemFile memory;
    CPersistentStore store(memory, true);
    store.StoreObject(&project);
    store.Rewind();
    std::unique_ptr<CPersistentObjBase> object(store.LoadDynamic());
    auto* read = dynamic_cast<CAnimationSetObj*>(object.get());
    ASSERT_NE(read, nullptr);
    // Uses at, so a font missing from the table throws and fails the test instead of adding an
    // empty entry.
    EXPECT_EQ(read->GetSavedFonts().at(font), (*fonts)[font].first);
    // The list of fonts is the same when writing and when reading, so the font maps to its own
    // index.
    EXPECT_EQ(read->GetFontRemap().at(font), font);
}

TEST(FontTable, remapping_changes_the_fonts_of_every_text_layer_once)
{
    GR_VectorDrawingObj drawing;
    // With no text layer there is nothing to change: the result is false and the drawing does not
    // count as modified.
    EXPECT_FALSE(AS_FontTable::RemapDrawing(drawing, {{0, 3}}));
    EXPECT_FALSE(drawing.IsDrawingModified());
    AddText(drawing, 0);
    AddText(drawing, 3);
    // Clears whatever inserting the text did to the flag, so that finding it set at the end is the
    // work of RemapDrawing.
    drawing.SetDrawingModified(false);
    EXPECT_EQ(UsedFonts(drawing), (std::set<unsigned int>{0, 3}));
    // The entries overlap on purpose. Each layer is mapped from its old font, 0 to 3 and 3 to 5,
    // which gives {3, 5}. Applying the entries one after the other would carry the first layer on
    // from 3 to 5 and leave only {5}.
    ASSERT_TRUE(AS_FontTable::RemapDrawing(drawing, {{0, 3}, {3, 5}}));
    EXPECT_EQ(UsedFonts(drawing), (std::set<unsigned int>{3, 5}));
    EXPECT_TRUE(drawing.IsDrawingModified());
}
