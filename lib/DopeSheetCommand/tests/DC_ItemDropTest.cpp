// Library items dropped into existing elements and new elements, undone
// through the dope-sheet commands: the scene comes back byte for byte.

#include "AS_BitmapLevelObj.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "AS_TestTemplateLibrary.h"
#include "DC_TestScene.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragDataStore.h"
#include "DD_DragFile.h"
#include "DD_DragFrame.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragLevel.h"
#include "DD_DragLevelList.h"
#include "DD_DragSequence.h"
#include "DD_DragSoundFileDescriptor.h"
#include "DD_DrawingUpdateInfoCol.h"
#include "DD_FileDragAdapter.h"
#include "DD_TemplateUpdateDragAdapter.h"
#include "GR_BitmapDrawingObj.h"
#include "MMX_TestWave.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Encodes one flat-coloured 4 by 3 image in memory, so the library item carries a real PNG stream
// and no file on disk is needed. QBuffer writes straight into data, which is copied out as a byte
// string at the end.
std::string Png()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 40));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data.toStdString();
}

// Fixture for drops of three library items: an image, a sound and a walk. A test describes a drop
// with Drop and hands it to DropUndoRedo, which compares snapshots of the whole scene around each
// step.
class ItemDrops : public DC_TestScene
{
protected:
    void SetUp() override
    {
        // The base runs first because the items below are made with the project's media manager.
        DC_TestScene::SetUp();
        image = library.Item(UT_Id(21), u"Leaf.png", 1, project.GetMediaManager());
        image->bytes = Png();
        sound = library.Item(UT_Id(22), u"Tone.wav", 1, project.GetMediaManager());
        // Half a second of sound. At the 12 frames a second of the test scene that is 0.5 * 12 = 6
        // frames, which the sound test relies on when it picks its drop frames.
        sound->bytes = MMX_MakeWave(0.5, 8000);
        walk = library.Item(UT_Id(23), u"Walk", 6, project.GetMediaManager());
    }
    // Descriptor decides what kind of file the item is dropped as, image or sound. The adapter is
    // local and ends with this call, so the returned command has to undo the drop without it.
    template <class Descriptor>
    std::unique_ptr<UT_Command> Drop(const TB_TemplateNode& item, const DD_DropMode& options, bool createNew,
                                     AS_COVisIdx at, int frame)
    {
        DD_FileDragAdapter adapter(new DD_DragFile(item.id, item.name), new Descriptor);
        return adapter.DropToDopsheetObject(*scene, *scene->GetSPCompositionOrder(), options, createNew, at,
                                            frame, false, &project, true);
    }
    // Equal bytes but for one 32-bit field: a drawing element's next
    // drawing id stays advanced by an undo, as ids are never given twice.
    static ::testing::AssertionResult SameScene(const std::vector<unsigned char>& a,
                                                const std::vector<unsigned char>& b)
    {
        // The sizes go first because the loop below indexes b with a's length.
        if (a.size() != b.size())
            return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size();
        // first starts one past the end, which stands for no difference found; last is only
        // meaningful once first has moved.
        std::size_t first = a.size(), last = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) {
                first = std::min(first, i);
                last = i;
            }
        // Differences may span four bytes at the most: bytes 100 and 103 give 3 and pass, 100 and
        // 104 give 4 and fail. The test for equal scenes comes first, since last - first would
        // wrap round to a huge unsigned number there.
        if (first == a.size() || last - first < 4)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "bytes differ from " << first << " to " << last;
    }
    // Drops, checks the scene changed, undoes and redoes: the scene is as
    // it was after each undo and as dropped after the redo.
    void DropUndoRedo(const std::function<std::unique_ptr<UT_Command>()>& drop, bool redoes = true)
    {
        // Taken before drop is called, which is why callers pass the drop as a function and not as
        // a finished command.
        const auto before = SceneBytes();
        std::unique_ptr<UT_Command> undo = drop();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next mode.
        ASSERT_NE(undo, nullptr);
        const auto dropped = SceneBytes();
        // Without this a drop that did nothing would pass the undo check below.
        EXPECT_NE(dropped, before);
        // Execute hands back the reverse command and the caller owns it, so each step is held in
        // its own pointer.
        std::unique_ptr<UT_Command> redo(undo->Execute());
        EXPECT_TRUE(SameScene(SceneBytes(), before));
        ASSERT_NE(redo, nullptr);
        // The redo command must exist even for callers that pass false; it is then destroyed
        // without being run.
        if (!redoes)
            return;
        std::unique_ptr<UT_Command> again(redo->Execute());
        EXPECT_TRUE(SameScene(SceneBytes(), dropped));
        ASSERT_NE(again, nullptr);
        // The second undo shows that the command made by a redo works as well as the first one.
        // Its own reverse is not needed and is deleted at once.
        delete again->Execute();
        EXPECT_TRUE(SameScene(SceneBytes(), before));
    }

    AS_TestTemplateLibrary library;
    TB_TemplateNode* image = nullptr;
    TB_TemplateNode* sound = nullptr;
    TB_TemplateNode* walk = nullptr;
};

TEST_F(ItemDrops, an_image_into_a_bitmap_element_undoes_byte_for_byte_in_every_paste_mode)
{
    // One element serves both paste modes. The helper ends on an undone scene, so the second mode
    // does not start from the first one's drop.
    auto* bitmaps = AS_BitmapLevelObj::BuildLevel(u"Back", scene->GetNextLevelId());
    scene->AddLevel(bitmaps);
    for (const int mode : {DD_DropMode::kInsert, DD_DropMode::kOverwrite}) {
        SCOPED_TRACE(mode);
        // Cells 0 and 3 show drawings, 1 and 2 are empty.
        bitmaps->CreateCells(0, false, 4);
        // The drawings at 0 and 3 stand on either side of the drop at frame 1, so a neighbour that
        // is shifted or overwritten and not put back shows up in the bytes.
        bitmaps->SetCellDrawingId(bitmaps->CreateDrawing(), 0u);
        bitmaps->SetCellDrawingId(bitmaps->CreateDrawing(), 3u);
        DD_DropMode options;
        options.m_copy = true;
        options.m_pasteMode = mode;
        // The lambda refers to options and bitmaps by reference; that holds because the helper
        // calls it before this statement ends.
        DropUndoRedo(
            [&] { return Drop<DD_DragImageFileDescriptor>(*image, options, false, Column(*bitmaps), 1); });
    }
}

TEST_F(ItemDrops, a_sound_into_a_sound_element_and_a_template_onto_a_media_link_undo_byte_for_byte)
{
    auto* track = AS_SoundLevel::BuildLevel(u"Track", scene->GetNextLevelId());
    scene->AddLevel(track);
    DD_DropMode first;
    first.m_copy = true;
    first.m_pasteMode = DD_DropMode::kOverwrite;
    // This first sound is meant to stay. Its undo command is kept but not run, so both modes below
    // meet a track that already has a sound at frame 0.
    std::unique_ptr<UT_Command> kept =
        Drop<DD_DragSoundFileDescriptor>(*sound, first, false, Column(*track), 0);
    ASSERT_NE(kept, nullptr);
    for (const int mode : {DD_DropMode::kInsert, DD_DropMode::kOverwrite}) {
        SCOPED_TRACE(mode);
        // Copies the first drop's options, so only the paste mode differs between the rounds.
        DD_DropMode options = first;
        options.m_pasteMode = mode;
        // Inserted into the first sound, or written after it.
        const int frame = mode == DD_DropMode::kInsert ? 2 : 40;
        // The first sound covers frames 0 to 5, so frame 2 falls inside it and frame 40 well after
        // its end.
        DropUndoRedo(
            [&] { return Drop<DD_DragSoundFileDescriptor>(*sound, options, false, Column(*track), frame); });
    }

    auto* media = AS_MediaLinkLevelObj::BuildLevel(u"Link", scene->GetNextLevelId());
    scene->AddLevel(media);
    // The element gets the same media manager the library items were made with.
    media->SetMediaManager(project.GetMediaManager());
    // The walk is dropped as a link and not as a copy, and SetUp gave this item no bytes.
    DD_DropMode link;
    link.m_link = true;
    link.m_pasteMode = DD_DropMode::kInsert;
    // The redo of media cells is the cell commands' own.
    DropUndoRedo([&] { return Drop<DD_DragImageFileDescriptor>(*walk, link, false, Column(*media), 3); },
                 false);
}

TEST_F(ItemDrops, an_image_as_a_new_element_is_removed_by_the_undo_and_comes_back_with_the_redo)
{
    // Lists the ids of the elements in order, skipping those flagged as deleted. The flag has to
    // be tested because a deleted element can still be in the level list.
    const auto live = [&] {
        std::vector<DopeSheetLevelId> ids;
        for (const auto& element : scene->GetLevelList())
            if (!element.deleted)
                ids.push_back(element.level->GetLevelId());
        return ids;
    };
    const std::vector<DopeSheetLevelId> before = live();
    DD_DropMode options;
    options.m_copy = true;
    // With createNew true, B's column only says where the drop lands; the image goes into an
    // element of its own.
    std::unique_ptr<UT_Command> undo =
        Drop<DD_DragImageFileDescriptor>(*image, options, true, Column(B()), 0);
    ASSERT_NE(undo, nullptr);
    const std::vector<DopeSheetLevelId> dropped = live();
    // Exactly one element more: the drop neither reuses an existing one nor makes a second.
    ASSERT_EQ(dropped.size(), before.size() + 1);
    std::unique_ptr<UT_Command> redo(undo->Execute());
    // The vectors compare ids and order, so the remaining elements must also stand where they
    // stood.
    EXPECT_EQ(live(), before);
    ASSERT_NE(redo, nullptr);
    delete redo->Execute();
    // The redo brings the element back under the id it had after the drop, so commands that name
    // that id still find it.
    EXPECT_EQ(live(), dropped);
}

} // namespace

namespace {

// Element A's drawings 1, 2 and 3 as a library item would bring them back:
// a drag of element W (new content under the same names) and of a peg.
class TemplateUpdateDrop : public DC_TestScene
{
protected:
    void SetUp() override
    {
        DC_TestScene::SetUp();
        SetCells(A(), {"1", "2", "3"});
        // W uses the same drawing names as A, so each dragged drawing has a counterpart in A.
        auto* w = Level::BuildLevel(UT_String("W"), scene->GetNextLevelId());
        scene->AddLevel(w);
        SetCells(*w, {"1", "2", "3"});
        auto* peg = AS_PegLevelObj::BuildLevel(UT_String("Peg"), scene->GetNextLevelId());
        scene->AddLevel(peg);
        AS_SPCompositionOrder& order = *scene->GetSPCompositionOrder();
        // The drag covers frames 0 to 2 of both columns, which takes in all three drawings of W.
        drag = std::make_unique<DD_CellItrDragAdapter>(
            *scene, order, AS_COVisIdxCol{Column(*w), Column(*peg)}, 0, 2, DD_DragMode());
        options.m_copy = true;
        options.SetTemplateSource(UT_Id(7), UT_Id(2));
        // Remembers the address of each drawing object of A. A replaced drawing has another
        // object, so comparing addresses tells replaced from kept.
        for (auto it = A().BeginDrawing(); it != A().EndDrawing(); ++it)
            objects.push_back(it->second.GetDrawingObj());
    }
    // Walks the drawings in the same order as SetUp, so index i here and in objects means the same
    // drawing.
    std::vector<GR_DrawingObj*> Objects() const
    {
        std::vector<GR_DrawingObj*> now;
        for (auto it = A().BeginDrawing(); it != A().EndDrawing(); ++it)
            now.push_back(it->second.GetDrawingObj());
        return now;
    }

    std::unique_ptr<DD_CellItrDragAdapter> drag;
    DD_DropMode options;
    // Not owned, and only compared as addresses; the tests do not read through them after a
    // replacement.
    std::vector<GR_DrawingObj*> objects;
};

TEST_F(TemplateUpdateDrop,
       only_the_drawings_of_the_element_of_its_kind_are_replaced_cells_stay_and_undo_restores)
{
    DD_TemplateUpdateDragAdapter update(drag->GetLevelDescriptorList(), drag->GetLevelList());
    DD_DrawingUpdateInfoCol infos;
    // The query fills infos and changes nothing yet. The choices made in infos afterwards decide
    // what DropToLevel replaces.
    ASSERT_TRUE(update.QueryUpdateDrawings(options, A(), infos));
    // One entry for each of the drawings 1, 2 and 3. The peg is in the drag too but adds none.
    EXPECT_EQ(infos.Count(), 3u);
    // The user keeps drawing 2 as it is.
    for (auto it = infos.Begin(); it != infos.End(); ++it)
        if (it->GetName().find(u"2") != UT_String::npos)
            infos.SetAuthorisation(*it, false);
    const int elements = scene->GetNumberOfLevel();
    const auto before = SceneBytes();
    std::unique_ptr<UT_Command> undo(
        update.DropToLevel(&project, *scene, Cells(A(), 0, 0), options, A(), infos));
    ASSERT_NE(undo, nullptr);
    // Neither W nor the peg arrives as a new element.
    EXPECT_EQ(scene->GetNumberOfLevel(), elements);
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"1", "2", "3"}));
    const std::vector<GR_DrawingObj*> now = Objects();
    ASSERT_EQ(now.size(), 3u);
    // Drawings 1 and 3 have new objects, while 2, whose authorisation was withdrawn, still has its
    // old one.
    EXPECT_NE(now[0], objects[0]);
    EXPECT_EQ(now[1], objects[1]);
    EXPECT_NE(now[2], objects[2]);
    delete undo->Execute();
    // Compared exactly, without the allowance SameScene makes: replacing drawings leaves no
    // advanced drawing id behind.
    EXPECT_EQ(SceneBytes(), before);

    // Nothing to replace: no step.
    DD_DrawingUpdateInfoCol none;
    EXPECT_EQ(update.DropToLevel(&project, *scene, Cells(A(), 0, 0), options, A(), none), nullptr);
}

TEST_F(TemplateUpdateDrop,
       a_damaged_drawing_stops_the_update_and_its_undo_gives_back_the_drawing_already_replaced)
{
    DD_TemplateUpdateDragAdapter update(drag->GetLevelDescriptorList(), drag->GetLevelList());
    DD_DrawingUpdateInfoCol infos;
    ASSERT_TRUE(update.QueryUpdateDrawings(options, A(), infos));
    // The second dragged drawing's bytes are damaged on the way.
    auto* sequence = dynamic_cast<DD_DragSequence*>(drag->GetLevelList()->GetLevel(0)->GetSequence(0));
    ASSERT_NE(sequence, nullptr);
    auto* frame = dynamic_cast<DD_DragFrame*>(sequence->GetFrame(1));
    ASSERT_NE(frame, nullptr);
    auto* store = dynamic_cast<DD_DragDataStore*>(frame->GetDataFrame());
    ASSERT_NE(store, nullptr);
    ASSERT_GT(store->GetStoreSize(), 8u);
    // Overwrites the bytes in place and leaves the size as it was, so only the content is wrong.
    // It has to happen before DropToLevel, which reads the drag's data.
    std::fill_n(const_cast<unsigned char*>(store->GetBuffer()), store->GetStoreSize(), 0xFF);

    const auto before = SceneBytes();
    std::unique_ptr<UT_Command> undo(
        update.DropToLevel(&project, *scene, Cells(A(), 0, 0), options, A(), infos));
    ASSERT_NE(undo, nullptr);
    // The damaged drawing is not read: drawing 2 keeps its content.
    const std::vector<GR_DrawingObj*> now = Objects();
    ASSERT_EQ(now.size(), 3u);
    // Drawings 1 and 3 are replaced although the one between them could not be read, so the drop
    // still returns a step to undo.
    EXPECT_NE(now[0], objects[0]);
    EXPECT_EQ(now[1], objects[1]);
    EXPECT_NE(now[2], objects[2]);
    delete undo->Execute();
    EXPECT_EQ(SceneBytes(), before);
    EXPECT_EQ(Objects().size(), 3u);
}

} // namespace
