// The Library window's tree: the project's scenes, media and drawing
// elements and the libraries' catalogs, titles, icons, the selection that
// drives the item list, the project's notifications, and the window that
// holds the three panes.
#include "TB_LeftTreeCtrl.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_MediaManagerUpdateData.h"
#include "AS_MediaObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragMode.h"
#include "EX_TestProject.h"
#include "TB_Frame.h"
#include "TB_ItemCol.h"
#include "TB_PreviewCtrl.h"
#include "TB_QuorrelTemplate.h"
#include "TB_RightListCtrl.h"
#include "TB_TestLibrary.h"
#include "TB_TestPanes.h"

#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The fixture wires the panes by hand: preview, list and tree are built on one shared TB_ItemCol,
// and the list and the tree are told of each other. Filling the tree is a separate call, so that a
// test can first change a scene or add media. After that, selecting a tree item drives the list,
// the icons and the title signal, while notifications sent through Hub() or straight to the tree
// add, rename and remove items. The expected counts rest on the two scenes of the test project and
// on the library made in SetUp: Walks, holding the catalog Fast and the template Run.zqv.
class TB_Tree : public ::testing::Test, public TB_LibraryFixture
{
protected:
    void SetUp() override
    {
        root = RootIn(*Manager());
        walks = AddCatalog(root.get(), "Walks");
        fast = AddCatalog(walks, "Fast");
        run = AddTemplate(walks, "Run.zqv");
        preview.SetAnimationSet(&scenes.project);
        list.ConnectToAnimationSet(&scenes.project);
        // The link is made both ways: a selection in the tree has to reach the list, and the list
        // knows its tree.
        tree.SetRightPane(&list);
        list.SetLeftPane(&tree);
        tree.ConnectToAnimationSet(&scenes.project);
    }
    // Puts in the project's items first and the library root after them. rootItem is null until
    // this has run, so a test that reads it must call Fill before.
    void Fill()
    {
        tree.CrtlSyncToRootNodes();
        rootItem = tree.AddRootCatalog(root.get(), nullptr);
    }
    AS_MediaManager* Manager() { return scenes.project.GetMediaManager(); }
    TB_CatalogNode* AddCatalog(TB_CatalogNode* parent, const char* name)
    {
        return TB_AddCatalog(parent, name);
    }
    // The template goes into the media manager as well as into the catalog; two tests later ask
    // that manager for a media object made from it.
    TB_QuorrelTemplate* AddTemplate(TB_CatalogNode* parent, const char* name)
    {
        TB_QuorrelTemplate* item = TB_AddRedTemplate(scenes, parent, name);
        Manager()->InsertTemplateNode(item);
        return item;
    }
    static QStringList Children(QTreeWidgetItem* item) { return TB_ChildTexts(item); }
    // Gives the first direct child with that text. A null parent or a missing name gives nullptr,
    // which Select reports as a failure.
    TB_LeftTreeCtrlItem* Child(QTreeWidgetItem* item, const QString& text)
    {
        for (int i = 0; item && i < item->childCount(); ++i)
            if (item->child(i)->text(0) == text)
                return static_cast<TB_LeftTreeCtrlItem*>(item->child(i));
        return nullptr;
    }
    // The assertion ends this helper and not the calling test, which then goes on with the old
    // selection.
    void Select(TB_LeftTreeCtrlItem* item)
    {
        ASSERT_NE(item, nullptr);
        tree.setCurrentItem(item);
    }
    QPixmap Icon(TB_LeftTreeCtrlItem* item) { return item->data(0, Qt::DecorationRole).value<QPixmap>(); }
    // QPixmap has no comparison of its own, so the pictures are compared as images by their
    // content.
    static bool Same(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }
    AS_DopeSheetNotifProxy& Hub() { return *scenes.project.GetDopeSheetNotifProxy(); }

    // Declared ahead of the library root and the panes, so the project is destroyed after them.
    extest::TestProject scenes;
    std::unique_ptr<TB_CatalogRootNode> root;
    TB_CatalogNode* walks = nullptr;
    TB_CatalogNode* fast = nullptr;
    // The panes below are constructed from this collection, so it has to stand before them; the
    // preview likewise stands before the list and the tree that take it. Reordering these members
    // would hand out objects not yet built.
    TB_ItemCol items;
    TB_PreviewCtrl preview{items, nullptr};
    TB_RightListCtrl list{items, preview, nullptr};
    TB_LeftTreeCtrl tree{items, &preview, nullptr};
    TB_LeftTreeCtrlItem* rootItem = nullptr;
    TB_QuorrelTemplate* run = nullptr;
};

TEST_F(TB_Tree, it_shows_the_project_and_the_catalogs_but_never_templates)
{
    Fill();
    EXPECT_EQ(tree.objectName(), QStringLiteral("Template Browser Left Tree Ctrl"));
    TB_LeftTreeCtrlItem* project = tree.GetProjectItem();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(tree.topLevelItem(0), project);
    EXPECT_EQ(project->text(0), QStringLiteral("Project"));
    EXPECT_EQ(tree.currentItem(), project) << "the first item is selected";
    EXPECT_EQ(Children(project), (QStringList{scenes.first->GetName().ToQString(), QStringLiteral("Two")}));
    // Only drawing elements: the camera and pegs of the scene are left out.
    // The new scenes' own drawing element and the red one.
    EXPECT_EQ(Children(project->child(0)), (QStringList{"Art", "Drawing"}));
    EXPECT_EQ(Children(project->child(1)), (QStringList{"Art", "Drawing"}));
    EXPECT_EQ(project->child(0)->child(0)->childCount(), 0);

    ASSERT_NE(rootItem, nullptr);
    EXPECT_EQ(rootItem->text(0), QStringLiteral("Local"));
    EXPECT_EQ(Children(rootItem), QStringList{QStringLiteral("Walks")});
    EXPECT_EQ(Children(rootItem->child(0)), QStringList{QStringLiteral("Fast")})
        << "Run.zqv is not a tree item";
    // Walks shows the expand mark because it holds a catalog; Fast, which is empty, does not.
    EXPECT_EQ(rootItem->child(0)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_NE(rootItem->child(0)->child(0)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // Renaming in place depends on this flag, which catalogs have and the project item lacks.
    EXPECT_TRUE(rootItem->child(0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(project->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(tree.GetItemFromGuid(fast->GetId()), rootItem->child(0)->child(0));

    // Every tree item has its entry, and a removed branch takes its entries along.
    const std::size_t before = items.Size();
    auto* walksItem = static_cast<TB_LeftTreeCtrlItem*>(rootItem->child(0));
    // The item's id is also its key in the collection, so the entry and the id passed here belong
    // together.
    tree.RemoveTBItem(items.At(walksItem->GetItemId()), walksItem->GetItemId());
    // Two entries go, Walks and Fast below it. The test touches neither item afterwards and asks
    // by node id instead.
    EXPECT_EQ(items.Size(), before - 2);
    EXPECT_EQ(rootItem->childCount(), 0);
    EXPECT_EQ(tree.GetItemFromGuid(fast->GetId()), nullptr);
}

TEST_F(TB_Tree, clones_appear_once_and_sounds_not_at_all)
{
    CDopeSheetObj& scene = *scenes.first;
    // A returned id of -1 would mean that no clone was made, and the test would then prove
    // nothing.
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(scene.CloneLevel(scenes.firstLevel->GetLevelId(), DopeSheetLevelId(-1), false),
                  DopeSheetLevelId(-1));
    scene.AddLevel(AS_SoundLevel::BuildLevel(UT_String("Voice"), scene.GetNextLevelId()));
    // At least four entries in the composition order against two names in the tree: this makes
    // sure that there is something to leave out.
    ASSERT_GE(scene.GetSPCompositionOrder()->GetSize(), 4);
    Fill();
    EXPECT_EQ(Children(tree.GetProjectItem()->child(0)), (QStringList{"Art", "Drawing"}));
}

TEST_F(TB_Tree, the_selection_lists_the_place_titles_the_window_and_moves_the_open_icon)
{
    Fill();
    // The spy is attached after Fill, so the selection made while filling is not counted and the
    // next one is the first signal.
    QSignalSpy titles(&tree, &TB_LeftTreeCtrl::ChangeParentName);
    TB_LeftTreeCtrlItem* project = tree.GetProjectItem();
    TB_LeftTreeCtrlItem* art = Child(project->child(0), QStringLiteral("Art"));
    Select(art);
    ASSERT_EQ(titles.count(), 1);
    // Places in the project are joined with " : ", while the library path further down uses
    // backslashes.
    EXPECT_EQ(titles.last().at(0).toString(), QStringLiteral("Library - Project : ") +
                                                  scenes.first->GetName().ToQString() +
                                                  QStringLiteral(" : Art"));
    EXPECT_EQ(list.count(), 10) << "the element's drawings are listed";
    EXPECT_TRUE(Same(Icon(art), tree.GetIcon(TB_LeftTreeCtrl::kElementOpen)));
    // The open icon goes to the selected item alone; its ancestors keep the closed one.
    EXPECT_TRUE(Same(Icon(project), tree.GetIcon(TB_LeftTreeCtrl::kAnimationClosed)));

    TB_LeftTreeCtrlItem* fastItem = Child(rootItem->child(0), QStringLiteral("Fast"));
    Select(fastItem);
    EXPECT_EQ(titles.last().at(0).toString(), QStringLiteral("Library - Local\\Walks\\Fast"));
    EXPECT_EQ(list.count(), 0);
    // The same item had the open icon a moment ago, so leaving it must set the closed one back.
    EXPECT_TRUE(Same(Icon(art), tree.GetIcon(TB_LeftTreeCtrl::kElementClosed)));
    EXPECT_TRUE(Same(Icon(fastItem), tree.GetIcon(TB_LeftTreeCtrl::kCatalogOpen)));
    EXPECT_TRUE(Same(Icon(rootItem), tree.GetIcon(TB_LeftTreeCtrl::kLocalClosed)));
    Select(static_cast<TB_LeftTreeCtrlItem*>(rootItem->child(0)));
    // One entry and not two: Walks also holds the catalog Fast, which is shown in the tree and not
    // in the list.
    EXPECT_EQ(list.count(), 1) << "Run.zqv";

    // A click on empty space keeps the selection.
    tree.resize(300, 600);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    // In a viewport about 600 pixels high, a point at 590 lies below the last of the few items, so
    // the click hits no item.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(150, 590));
    EXPECT_EQ(tree.currentItem(), rootItem->child(0));
    EXPECT_EQ(list.count(), 1);
}

TEST_F(TB_Tree, it_follows_the_scene_and_media_notifications)
{
    Fill();
    TB_LeftTreeCtrlItem* project = tree.GetProjectItem();

    // A new scene comes last, after the media items, with its elements.
    // The media manager announces the new media itself.
    AS_MediaObj* media = Manager()->FindOrAddTemplate(*run);
    ASSERT_NE(media, nullptr);
    // The two scenes and the media, although the test has sent no notification yet.
    ASSERT_EQ(project->childCount(), 3);
    EXPECT_EQ(project->child(2)->text(0), media->GetName().ToQString());
    auto* third = new CDopeSheetObj;
    third->Initialize(scenes.project.GetNextDopeSheetId(), UT_String("Three"),
                      scenes.project.GetMainPaletteList());
    third->AddDefaultLevelsForNewScene(scenes.project.GetCameraWidth(), scenes.project.GetCameraHeight());
    scenes.project.AddDopeSheet(third, -1);
    extest::FillScene(*third, 2, extest::kFrameRed);
    // Announced last, once the levels exist: the tree reads the scene's elements when it hears of
    // the scene, and a call before FillScene would miss "Art".
    Hub().NotifyDopeSheet(nullptr, AS_DopeSheetUpdateData::eDopeSheetAdded, *third);
    ASSERT_EQ(project->childCount(), 4);
    EXPECT_EQ(project->child(3)->text(0), QStringLiteral("Three"));
    EXPECT_EQ(Children(project->child(3)), (QStringList{"Art", "Drawing"}));

    // A renamed element is shown under its new name, and the list follows it.
    Select(Child(project->child(0), QStringLiteral("Art")));
    scenes.firstLevel->SetLevelName(UT_String("Walk"));
    // The notification carries the level and not the new name, so the name has to be set before it
    // is sent.
    Hub().NotifyLevel(nullptr, AS_DopeSheetUpdateData::eLevelNameChanged, *scenes.first, scenes.firstLevel);
    EXPECT_EQ(Children(project->child(0)), (QStringList{"Walk", "Drawing"}));
    EXPECT_EQ(list.count(), 10);

    // A scene about to go loses its item and its elements' entries.
    const std::size_t before = items.Size();
    // Sent while the scene still exists, since the receiver is handed a reference to it.
    Hub().NotifyDopeSheet(nullptr, AS_DopeSheetUpdateData::eDopeSheetAboutToBeDeleted, *third);
    EXPECT_EQ(project->childCount(), 3);
    EXPECT_EQ(items.Size(), before - 3) << "the scene and its two elements";

    // The media going away takes its item.
    tree.OnUpdateMediaManager({AS_MediaManagerUpdateData::kMediaRemoved, media});
    // Back to the two scenes of the test project.
    EXPECT_EQ(project->childCount(), 2);
}

TEST_F(TB_Tree, showing_a_template_used_as_media_changes_no_template)
{
    TB_QuorrelTemplate* jump = AddTemplate(root.get(), "Jump.zqv");
    // As if saved: the content stays in memory, there being no file.
    jump->SetModif(false);
    // Noted before the template is used as media, so a change of version made by any later step
    // would show at the end.
    const UT_Id version = jump->GetVersionId();
    AS_MediaObj* jumpMedia = Manager()->FindOrAddTemplate(*jump);
    ASSERT_NE(jumpMedia, nullptr);
    // Filling comes after the media is made, so here the tree finds it by itself, unlike the test
    // above where a notification brings it.
    Fill();
    TB_LeftTreeCtrlItem* project = tree.GetProjectItem();
    ASSERT_EQ(project->childCount(), 3);
    EXPECT_EQ(Children(project->child(2)), QStringList{QStringLiteral("Art")}) << "the media's elements";
    // Selecting the media lists its content too, the second way in which merely showing it could
    // touch the template.
    Select(static_cast<TB_LeftTreeCtrlItem*>(project->child(2)));
    EXPECT_FALSE(jump->IsModified());
    EXPECT_EQ(jump->GetVersionId(), version);
}

TEST(TB_LibraryWindow, the_panes_share_one_collection_and_the_title_follows_the_tree)
{
    // This test has no fixture, so the log is made here, ahead of the frame, and outlives it.
    TB_MessageLog messages;
    extest::TestProject scenes;
    TB_Frame frame(nullptr);
    EXPECT_EQ(frame.objectName(), QStringLiteral("Library"));
    // findChild matches the whole object name letter for letter, so this text must stay equal to
    // the one the frame sets.
    auto* horizontal = frame.findChild<QSplitter*>(QStringLiteral("Horizonal Splitter"));
    auto* vertical = frame.findChild<QSplitter*>(QStringLiteral("Vertical Splitter"));
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(vertical, nullptr);
    // The preview sits above the tree in the left column, and that column stands beside the list.
    EXPECT_EQ(vertical->widget(0), frame.GetPreview());
    EXPECT_EQ(vertical->widget(1), frame.GetTree());
    EXPECT_EQ(horizontal->widget(0), vertical);
    EXPECT_EQ(horizontal->widget(1), frame.GetList());
    EXPECT_EQ(frame.GetPreview()->minimumHeight(), 60);

    // No project: nothing is filled.
    frame.ConnectToAnimationSet(nullptr);
    EXPECT_EQ(frame.GetTree()->topLevelItemCount(), 0);

    frame.resize(700, 400);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.ConnectToAnimationSet(&scenes.project);
    EXPECT_EQ(frame.GetAnimationSet(), &scenes.project);
    // A lower bound, because opened libraries may add items after the project's.
    ASSERT_GE(frame.GetTree()->topLevelItemCount(), 1);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Library - Project"));
    TB_LeftTreeCtrlItem* scene =
        static_cast<TB_LeftTreeCtrlItem*>(frame.GetTree()->GetProjectItem()->child(1));
    frame.GetTree()->setCurrentItem(scene);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Library - Project : Two"));

    // Resizing gives the room to the list and the tree.
    const int previewHeight = frame.GetPreview()->height();
    const int leftWidth = vertical->width();
    // The window grows by 200 pixels both ways. With the preview's height and the left column's
    // width unchanged, the list takes the added width, and the tree the added height of its
    // column.
    frame.resize(900, 600);
    // Runs the event loop for a moment so that pending layout work is done before the sizes are
    // read.
    QTest::qWait(10);
    EXPECT_EQ(frame.GetPreview()->height(), previewHeight);
    EXPECT_EQ(vertical->width(), leftWidth);
    EXPECT_FALSE(TB_Frame::IsSomethingModified());
    frame.ConnectToAnimationSet(nullptr);
    EXPECT_GE(frame.GetTree()->topLevelItemCount(), 1) << "disconnecting leaves the items";
}

} // namespace
