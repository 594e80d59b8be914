// Library items dropped into a scene: images into bitmap elements, sounds
// into sound elements, any item onto a media link, templates and items as
// new elements placed where they were dropped, and items that cannot be
// placed (a full cell, a damaged Flash movie, an item not in the library).

#include "AS_BitmapLevelObj.h"
#include "AS_CellIterator.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_MediaObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "AS_VectorGraphicLevelObj.h"
#include "BM_ZQVBitmap.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragFile.h"
#include "DD_DragFileDescriptor.h"
#include "DD_DragLevel.h"
#include "DD_DropTemplateNodeUtil.h"
#include "DD_DropUndoLink.h"
#include "DD_FileDragAdapter.h"
#include "DD_SharedCellsBankList.h"
#include "FL_FlashImport.h"
#include "GR_BitmapDrawingObj.h"
#include "MMX_TestWave.h"
#include "TB_FileNodes.h"
#include "TB_QuorrelTemplate.h"
#include "TB_TemplateMgr.h"
#include "TB_TestLibrary.h"
#include "UT_Command.h"
#include "UT_LoadString.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Stands in for a real undo command, so that a test can tell a returned command from null without
// changing the scene.
class TB_NoCommand : public UT_Command
{
public:
    UT_Command* Execute() override { return nullptr; }
};

// Records the undo steps asked for; each is a command that does nothing.
class TB_RecordingUndo : public DD_DropUndoLink
{
public:
    UT_Command* MakeReplaceCells(CAnimationSetObj*, const AS_CellIterator& cells, const DD_DropMode&,
                                 bool) override
    {
        // Keeps the first and last frame of the cells the snapshot would cover.
        snapshots.push_back({cells.GetTopLeft().frame, cells.GetBottomRight().frame});
        return new TB_NoCommand;
    }
    void EmbedDrawingUndo(UT_Command&, DD_SharedCellsBankList&, const std::set<AS_DrawingKey>&,
                          CAnimationSetObj*, const AS_CellIterator&, bool) override
    {
        ++embedded;
    }
    UT_Command* MakeAddCells(CAnimationSetObj*, const AS_CellIterator&, const DD_DropMode&, bool) override
    {
        return new TB_NoCommand;
    }
    UT_Command* AddExposure(CAnimationSetObj*, const AS_CellIterator&, int, bool) override { return nullptr; }
    UT_Command* MakeRemoveLevels(CAnimationSetObj*, const AS_DopeSheetId&,
                                 const std::vector<DopeSheetLevelId>& ids, bool) override
    {
        // The ids add up over several drops, so a test that reads the first one must know which
        // drop came first.
        removed.insert(removed.end(), ids.begin(), ids.end());
        return new TB_NoCommand;
    }

    std::vector<std::pair<int, int>> snapshots;
    int embedded = 0;
    std::vector<DopeSheetLevelId> removed;

private:
    // Makes this recorder the active undo link for as long as it lives. Being declared last, the
    // scope ends before the lists above are destroyed.
    UT_Link<DD_DropUndoLink>::Scope m_scope{this};
};

std::vector<unsigned char> PngBytes()
{
    // Width and height differ so that swapping them would show.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 10));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage can write into the buffer only once it is open for writing.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

class TB_ItemDrops : public ::testing::Test, public TB_LibraryFixture
{
protected:
    using Vis = AS_COVisIdx;

    void SetUp() override
    {
        project.InitializeEmptyAnim(UT_String("P"));
        // The project is a member of the fixture, so TearDown clears the current project before
        // the member goes.
        CAnimationSetObj::MakeCurrent(&project);
        scene = project.GetCurrentDopeSheet();
        order = scene->GetSPCompositionOrder();
        root = std::make_unique<TB_CatalogRootNode>(UT_String("Local"));
        root->SetTemplateFolder(Folder());
        root->SetGlobal(false);
        // The drop looks the item up in the project's own library, so the root and each item must
        // be registered there.
        project.GetMediaManager()->InsertTemplateNode(root.get());
        png = PngBytes();
        const std::string wave = MMX_MakeWave(0.5, 8000);
        const std::vector<unsigned char> waveBytes(wave.begin(), wave.end());
        image = Add<TB_ImageFileNode>("Sun.png", png);
        sound = Add<TB_SoundFileNode>("Tone.wav", waveBytes);
        // The bytes begin like a Flash file but hold no movie, so the import has to refuse it.
        movie = Add<TB_MovieFileNode>("Intro.swf", {'F', 'W', 'S', 9, 0, 0, 0, 0});
    }
    void TearDown() override { CAnimationSetObj::MakeCurrent(nullptr); }

    template <class Node> Node* Add(const char* name, const std::vector<unsigned char>& bytes)
    {
        std::unique_ptr<DD_DragDataStore> content(StoreOf(bytes));
        auto* node = new Node(root.get(), UT_String(name), content.get(), true);
        root->AddChild(node);
        // Listing the node under the root is not enough: an item unknown to the media manager
        // drops nothing, as a later test shows.
        project.GetMediaManager()->InsertTemplateNode(node);
        return node;
    }
    template <class Level> Level* Element(const char* name)
    {
        Level* level = Level::BuildLevel(UT_String(name), scene->GetNextLevelId());
        // A new element goes to the front of the timeline: adding C, B and A gives the order A, B,
        // C.
        scene->AddLevel(level);
        return level;
    }
    static std::size_t DrawingCount(AS_DrawingLevelObj& level)
    {
        return static_cast<std::size_t>(std::distance(level.BeginDrawing(), level.EndDrawing()));
    }
    Vis Column(const AS_DopeSheetLevelObj& level) const
    {
        // Adding an element shifts the columns, so the index is looked up from the element's id
        // right before a drop and not kept.
        return order->GetVisIdxFromLevelId(Vis::eTimeline, level.GetLevelId());
    }
    // Drops the item as the grid does; the adapter only borrows the parts.
    std::unique_ptr<UT_Command> Drop(const TB_TemplateNode& item, const DD_DropMode& options, bool createNew,
                                     Vis at, int frame, bool makeUndo = true, bool asChild = false)
    {
        std::unique_ptr<DD_DragObject> dragged(item.ConvertToDragObject());
        DD_DragFileDescriptor* fileDescriptor = nullptr;
        DD_DragFile* file = nullptr;
        // The two parts found here still belong to dragged.
        EXPECT_TRUE(DD_FileDragAdapter::GetFileParts(*dragged, file, fileDescriptor));
        DD_FileDragAdapter adapter(file, fileDescriptor);
        // The result is the command that undoes the drop, or null if there is nothing to undo.
        std::unique_ptr<UT_Command> reverse = adapter.DropToDopsheetObject(
            *scene, *order, options, createNew, at, frame, asChild, &project, makeUndo);
        // The adapter must let go of both parts before it is destroyed; otherwise it and dragged
        // would both delete them.
        adapter.ReleaseDragDataObject();
        adapter.ReleaseDragObjectDescriptor();
        return reverse;
    }
    std::vector<UT_String> LevelNames() const
    {
        std::vector<UT_String> names;
        for (int i = 0; i < order->GetVisibleSize(Vis::eTimeline); ++i)
            names.push_back(order->GetLevelVisiblePtr(Vis::eTimeline, i)->GetLevelName());
        return names;
    }
    bool Told(const char* id, const char* table) const
    {
        // The text is loaded by its id, so the tests do not depend on the wording. A message may
        // hold more than this text, so a part is enough.
        const UT_String text = UT_LoadString(UT_String(id), table);
        for (const UT_String& message : messages.texts)
            if (message.find(text) != UT_String::npos)
                return true;
        return false;
    }

    // Members are destroyed in reverse order, so the project outlives the root and the links
    // below.
    CAnimationSetObj project;
    CDopeSheetObj* scene = nullptr;
    AS_SPCompositionOrder* order = nullptr;
    std::unique_ptr<TB_CatalogRootNode> root;
    std::vector<unsigned char> png;
    TB_ImageFileNode* image = nullptr;
    TB_SoundFileNode* sound = nullptr;
    TB_MovieFileNode* movie = nullptr;
    TB_RecordingUndo undo;
    // Flash items go through the Flash library's import, as in the program.
    FL_FlashImportHook flashImport;
    UT_Link<DD_FlashImportHook>::Scope flashImportLink{&flashImport};
};

TEST_F(TB_ItemDrops, an_image_fills_an_empty_bitmap_cell_once_and_a_full_cell_is_refused_with_a_message)
{
    auto* bitmap = Element<AS_BitmapLevelObj>("Back");
    DD_DropMode copy;
    copy.m_copy = true;
    copy.m_pasteMode = DD_DropMode::kOverwrite;
    // With createNew false the image goes into the given column, here at frame 2.
    const std::unique_ptr<UT_Command> reverse = Drop(*image, copy, false, Column(*bitmap), 2);
    ASSERT_NE(reverse, nullptr);
    AS_DopeSheetDrawingObj* drawing = bitmap->GetDrawing(2u);
    ASSERT_NE(drawing, nullptr);
    const auto* object = dynamic_cast<GR_BitmapDrawingObj*>(drawing->GetDrawingObj());
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->GetBitmap(), nullptr);
    EXPECT_EQ(object->GetBitmap()->GetWidth(), 4u);
    EXPECT_EQ(object->GetBitmap()->GetHeight(), 3u);
    // The undo snapshot of the empty element reaches from its start to
    // past the new end.
    ASSERT_EQ(undo.snapshots.size(), 1u);
    EXPECT_EQ(undo.snapshots[0].first, 0);
    EXPECT_GE(undo.snapshots[0].second, 2);
    // One drop embeds the undo of its drawings once.
    EXPECT_EQ(undo.embedded, 1);
    EXPECT_TRUE(messages.texts.empty());

    const std::size_t drawings = DrawingCount(*bitmap);
    // The cell is now taken, and even the overwrite mode does not replace it: no command, no
    // further drawing, and the first drawing stays in place.
    EXPECT_EQ(Drop(*image, copy, false, Column(*bitmap), 2), nullptr);
    EXPECT_EQ(DrawingCount(*bitmap), drawings);
    EXPECT_EQ(bitmap->GetDrawing(2u), drawing);
    EXPECT_TRUE(Told("IDS_DD_CANNOT_IMPORT_ZQV", "DD_Strings"));
}

TEST_F(TB_ItemDrops, a_sound_becomes_a_sound_cell_of_its_length)
{
    auto* track = Element<AS_SoundLevel>("Track");
    DD_DropMode copy;
    copy.m_copy = true;
    copy.m_pasteMode = DD_DropMode::kOverwrite;
    EXPECT_NE(Drop(*sound, copy, false, Column(*track), 3), nullptr);
    // Half a second at the scene's frame rate, from frame 3 on.
    const long frames = std::lround(0.5 * AS_SoundLevel::GetFrameRate());
    // The last frame is inclusive. At 24 frames a second half a second is 12 frames, so a sound
    // starting at frame 3 ends at 14; one frame is allowed for rounding.
    EXPECT_NEAR(track->LastFrame(), 3 + frames - 1, 1);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(TB_ItemDrops,
       items_dropped_as_new_elements_are_named_uniquely_placed_at_the_drop_and_undone_by_removal)
{
    // The elements are added back to front to give the order checked below. The last one, Drawing,
    // was there from the start.
    Element<AS_VectorGraphicLevelObj>("C");
    Element<AS_VectorGraphicLevelObj>("B");
    Element<AS_VectorGraphicLevelObj>("A");
    Element<AS_BitmapLevelObj>("Sun.png");
    ASSERT_EQ(LevelNames(), (std::vector<UT_String>{u"Sun.png", u"A", u"B", u"C", u"Drawing"}));
    DD_DropMode copy;
    copy.m_copy = true;
    // Index 2 is where B stands. The new element takes that place and moves B to 3.
    const std::unique_ptr<UT_Command> reverse = Drop(*image, copy, true, Vis(Vis::eTimeline, 2), 0);
    ASSERT_NE(reverse, nullptr);
    const std::vector<UT_String> names = LevelNames();
    ASSERT_EQ(names.size(), 6u);
    auto* made = dynamic_cast<AS_BitmapLevelObj*>(order->GetLevelVisiblePtr(Vis::eTimeline, 2));
    ASSERT_NE(made, nullptr);
    // The name Sun.png is already taken by an element, so the new one must get another.
    EXPECT_NE(made->GetLevelName(), UT_String(u"Sun.png"));
    EXPECT_EQ(names[3], UT_String(u"B"));
    ASSERT_NE(made->GetDrawing(0u), nullptr);
    // Undoing a new element means removing it, so exactly its id is handed to the undo link.
    EXPECT_EQ(undo.removed, (std::vector<DopeSheetLevelId>{made->GetLevelId()}));

    // A sound as a new element at the front; a link makes a media link.
    EXPECT_NE(Drop(*sound, copy, true, Vis(Vis::eTimeline, 0), 0), nullptr);
    EXPECT_NE(dynamic_cast<AS_SoundLevel*>(order->GetLevelVisiblePtr(Vis::eTimeline, 0)), nullptr);
    DD_DropMode link;
    // Only the link flag differs from the copy above, and it turns the same image into a media
    // link instead of a bitmap element.
    link.m_link = true;
    EXPECT_NE(Drop(*image, link, true, Vis(Vis::eTimeline, 0), 0), nullptr);
    auto* media = dynamic_cast<AS_MediaLinkLevelObj*>(order->GetLevelVisiblePtr(Vis::eTimeline, 0));
    ASSERT_NE(media, nullptr);
    EXPECT_GE(media->LastFrame(), 0);
}

TEST_F(TB_ItemDrops, a_new_element_dropped_with_paste_mode_three_is_kept_and_its_removal_returned)
{
    DD_DropMode reflected;
    reflected.m_copy = true;
    reflected.m_pasteMode = DD_DropMode::kReflectedInsert;
    const int before = scene->GetNumberOfLevel();
    // This paste mode fills no frame in an existing element, yet the new element must stay, and
    // its removal must be returned so that it can be undone.
    const std::unique_ptr<UT_Command> reverse = Drop(*image, reflected, true, Vis(Vis::eTimeline, 0), 0);
    EXPECT_EQ(scene->GetNumberOfLevel(), before + 1);
    ASSERT_NE(reverse, nullptr);
    ASSERT_EQ(undo.removed.size(), 1u);
    EXPECT_NE(dynamic_cast<AS_BitmapLevelObj*>(scene->GetLevelPtr(undo.removed[0])), nullptr);

    // Into an existing element paste mode 3 fills no frame: nothing to undo.
    auto* bitmap = Element<AS_BitmapLevelObj>("Back");
    EXPECT_EQ(Drop(*image, reflected, false, Column(*bitmap), 0), nullptr);
    // The start value is neither 0 nor 1, so the zero below shows that the call sets the count
    // itself.
    unsigned count = 7;
    DD_SharedCellsBankList banks;
    // True together with a count of 0 means that nothing failed although nothing was placed.
    EXPECT_TRUE(DD_DropTemplateNodeUtil::DropBitmapSequence(image, bitmap, 5, reflected, count, banks));
    EXPECT_EQ(count, 0u);
}

TEST_F(TB_ItemDrops, items_that_cannot_be_placed_leave_the_scene_as_it_was)
{
    Element<AS_VectorGraphicLevelObj>("A");
    auto* vector = Element<AS_VectorGraphicLevelObj>("B");
    DD_DropMode copy;
    copy.m_copy = true;
    // The names are taken once both elements exist, so comparing them later shows a leftover
    // element as well as a changed order.
    const std::vector<UT_String> names = LevelNames();

    // A damaged image as a new element: the element goes again.
    TB_ImageFileNode* broken = Add<TB_ImageFileNode>("Broken.png", {1, 2, 3, 4});
    // The element is made before the image turns out to be unreadable, so it must be taken out
    // again. No removal may be recorded for it.
    EXPECT_EQ(Drop(*broken, copy, true, Vis(Vis::eTimeline, 0), 0), nullptr);
    EXPECT_EQ(LevelNames(), names);
    EXPECT_TRUE(Told("IDS_DD_CANNOT_IMPORT_ZQV", "DD_Strings"));
    EXPECT_TRUE(undo.removed.empty());

    // An image onto a vector element.
    messages.texts.clear();
    // A vector element cannot take a bitmap, so the drop is refused without leaving a drawing.
    EXPECT_EQ(Drop(*image, copy, false, Column(*vector), 0), nullptr);
    EXPECT_EQ(DrawingCount(*vector), 0u);
    EXPECT_TRUE(Told("IDS_DD_CANNOT_IMPORT_ZQV", "DD_Strings"));

    // A damaged Flash movie: the import says it cannot read it, with or without undo.
    for (const bool makeUndo : {true, false}) {
        // Told searches the messages gathered so far, so an old one would satisfy the check.
        messages.texts.clear();
        EXPECT_EQ(Drop(*movie, copy, true, Vis(Vis::eTimeline, 0), 0, makeUndo), nullptr);
        EXPECT_EQ(LevelNames(), names);
        // The import reports this failure itself, with its own text instead of the general one.
        EXPECT_TRUE(Told("IDS_FL_INVALID_FLASH_MOVIE", "FL_Strings"));
    }
    // Without the Flash library's import the item cannot be placed.
    {
        // Replaces the fixture's import hook by none until the block ends; after that the former
        // hook is active again.
        UT_Link<DD_FlashImportHook>::Scope none(nullptr);
        for (const bool makeUndo : {true, false}) {
            messages.texts.clear();
            EXPECT_EQ(Drop(*movie, copy, true, Vis(Vis::eTimeline, 0), 0, makeUndo), nullptr);
            EXPECT_EQ(LevelNames(), names);
            EXPECT_TRUE(Told("IDS_DD_CANNOT_IMPORT_ZQV", "DD_Strings"));
        }
    }

    // An item that is not in the project's library drops nothing.
    std::unique_ptr<DD_DragDataStore> content(StoreOf(png));
    // This node has no parent and was never registered. Its drop ends without a command, a new
    // element or a message.
    TB_ImageFileNode stranger(nullptr, UT_String("Elsewhere.png"), content.get(), true);
    messages.texts.clear();
    EXPECT_EQ(Drop(stranger, copy, true, Vis(Vis::eTimeline, 0), 0), nullptr);
    EXPECT_EQ(LevelNames(), names);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(TB_ItemDrops, a_template_dropped_as_new_elements_makes_its_elements_and_returns_their_removal)
{
    // A template of a vector element of three cells, two drawings.
    auto* run = Element<AS_VectorGraphicLevelObj>("Run");
    const DopeSheetDrawingId a = run->CreateDrawing(UT_String("a"));
    const DopeSheetDrawingId b = run->CreateDrawing(UT_String("b"));
    // Drawing a is held over cells 0 and 1 and b stands in cell 2, which gives three cells from
    // two drawings.
    run->SetCellDrawingId(a, 0u);
    run->SetCellDrawingId(a, 1u);
    run->SetCellDrawingId(b, 2u);
    // The frame range 0 to 2 includes both ends, so the payload covers the three cells of this one
    // column.
    DD_CellItrDragAdapter payload(*scene, *order, AS_COVisIdxCol{Column(*run)}, 0, 2, DD_DragMode());
    // The template is built straight from the dragged cells, without a file.
    auto* walk = new TB_QuorrelTemplate(root.get(), UT_String("Walk.zqv"), payload);
    root->AddChild(walk);
    project.GetMediaManager()->InsertTemplateNode(walk);

    const int before = scene->GetNumberOfLevel();
    DD_DropMode copy;
    copy.m_copy = true;
    const std::unique_ptr<UT_Command> reverse = Drop(*walk, copy, true, Vis(Vis::eTimeline, 0), 0);
    ASSERT_NE(reverse, nullptr);
    ASSERT_EQ(scene->GetNumberOfLevel(), before + 1);
    ASSERT_EQ(undo.removed.size(), 1u);
    auto* made = dynamic_cast<AS_VectorGraphicLevelObj*>(scene->GetLevelPtr(undo.removed[0]));
    ASSERT_NE(made, nullptr);
    // Run is still in the scene, so the new element cannot have its name.
    EXPECT_NE(made->GetLevelName(), UT_String("Run"));
    EXPECT_EQ(made->LastFrame(), 2);
    ASSERT_NE(made->GetDrawing(2u), nullptr);
    // The suffix b in cell 2 shows that the drawings kept their order and names.
    EXPECT_EQ(made->GetDrawing(2u)->GetNameSuffix(), UT_String("b"));
    // Its drawings remember the item they came from.
    EXPECT_EQ(made->GetDrawing(0u)->GetTemplateId(), walk->GetId());

    // The scene model's own drop of the item, without undo; and onto a
    // media link, whose cells then play the template's three frames.
    std::unique_ptr<DD_DragFileDescriptor> descriptor(walk->CreateDragFileDescriptor());
    // This call goes past the adapter and the recorder, so the result is a plain success flag and
    // undo.removed is left alone.
    EXPECT_TRUE(DD_DropTemplateNodeUtil::DropTemplateToDopeSheet(*walk, *scene, *order, *descriptor, copy,
                                                                 Vis(Vis::eTimeline, 0), 0, false));
    EXPECT_EQ(scene->GetNumberOfLevel(), before + 2);
    auto* media = Element<AS_MediaLinkLevelObj>("Link");
    DD_DropMode link;
    link.m_link = true;
    link.m_pasteMode = DD_DropMode::kOverwrite;
    EXPECT_NE(Drop(*walk, link, false, Column(*media), 4), nullptr);
    // Three frames dropped at frame 4 fill 4, 5 and 6.
    EXPECT_EQ(media->LastFrame(), 6);
}

} // namespace

namespace {

// The library shipped with the program opens locked, and its items drop.
TEST_F(TB_ItemDrops, the_shipped_library_opens_locked_and_its_template_and_image_drop)
{
    const PL_FileSpec shipped = TB_TemplateMgr::GetShippedCatalog();
    // The rest of the test needs the library on disk, so a missing file ends it here with the path
    // in the message.
    ASSERT_TRUE(shipped.IsFile()) << shipped.GetDisplayFilePath().utf8();
    std::unique_ptr<TB_CatalogRootNode> library(
        TB_TemplateMgr::GetInstance().OpenGlobalRootNode(shipped, false));
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->IsRootLocked());
    // The library is locked without a lock file being held, so opening it leaves none behind.
    EXPECT_FALSE(library->HoldsLockFile());
    ASSERT_EQ(library->CountChildren(), 1u);
    auto* basics = dynamic_cast<TB_CatalogNode*>(*library->Begin());
    ASSERT_NE(basics, nullptr);
    TB_QuorrelTemplate* blink = nullptr;
    TB_ImageFileNode* dot = nullptr;
    for (auto it = basics->Begin(); it != basics->End(); ++it) {
        // Once one is found it is kept, so blink and dot are the first template and the first
        // image of the catalog.
        blink = blink ? blink : dynamic_cast<TB_QuorrelTemplate*>(*it);
        dot = dot ? dot : dynamic_cast<TB_ImageFileNode*>(*it);
        // The library was opened apart from the project, so its items must be registered there
        // before Drop can find them.
        project.GetMediaManager()->InsertTemplateNode(*it);
    }
    ASSERT_NE(blink, nullptr);
    ASSERT_NE(dot, nullptr);

    DD_DropMode copy;
    copy.m_copy = true;
    ASSERT_NE(Drop(*blink, copy, true, Vis(Vis::eTimeline, 0), 0), nullptr);
    // The list is read before the second drop, so its only entry is the element made from the
    // template.
    ASSERT_EQ(undo.removed.size(), 1u);
    auto* made = dynamic_cast<AS_VectorGraphicLevelObj*>(scene->GetLevelPtr(undo.removed[0]));
    ASSERT_NE(made, nullptr);
    // Six frames from three drawings: some drawings are held over more than one cell.
    EXPECT_EQ(made->LastFrame(), 5);
    EXPECT_EQ(DrawingCount(*made), 3u);

    auto* bitmap = Element<AS_BitmapLevelObj>("Back");
    ASSERT_NE(Drop(*dot, copy, false, Column(*bitmap), 0), nullptr);
    ASSERT_NE(bitmap->GetDrawing(0u), nullptr);
    // Nothing was written into the program's resources.
    EXPECT_FALSE(library->IsSomethingModified());
}

} // namespace
