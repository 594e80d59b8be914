// The Library window's item list: what it lists for each kind of place, its
// texts, order and pictures, thumbnails in icon mode only, the one-second
// tick, the refreshes the library commands call and the properties dialog.
#include "TB_RightListCtrl.h"
#include "AS_SPCompositionOrder.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragMode.h"
#include "EX_TestProject.h"
#include "GR_DrawingObj.h"
#include "ListView.h"
#include "MMX_TestWave.h"
#include "TB_FileNodes.h"
#include "TB_ItemCol.h"
#include "TB_PreviewCtrl.h"
#include "TB_PropertyDialog.h"
#include "TB_QuorrelTemplate.h"
#include "TB_TestLibrary.h"
#include "TB_TestPanes.h"

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs the item list against a real project, a preview and a catalog tree, and checks its rows,
// pictures and side effects on the shared collection of ids. A test builds nodes under the root,
// registers an element in the collection through Show and hands the id to the list, which then
// adds entries of its own for the items it lists. Timers are not waited for: the tests call the
// thumbnail update themselves and compare render counts before and after. The order of the members
// matters, since the list and the preview are built on the collection declared before them.
class TB_ItemList : public ::testing::Test, public TB_LibraryFixture
{
protected:
    // The root comes from the media manager of the same project that the preview and the list are
    // connected to, so nodes and scenes belong together. This has to be done before the first
    // Show.
    void SetUp() override
    {
        root = RootIn(*Manager());
        preview.SetAnimationSet(&scenes.project);
        list.ConnectToAnimationSet(&scenes.project);
        list.resize(400, 300);
    }
    AS_MediaManager* Manager() { return scenes.project.GetMediaManager(); }
    TB_CatalogNode* AddCatalog(TB_CatalogNode* parent, const char* name)
    {
        return TB_AddCatalog(parent, name);
    }
    // Puts the same bytes on disk and into the item's content, so the item can be read either way.
    // The new item is handed to its parent; the returned pointer is for looking at it, and no test
    // deletes it.
    TB_QuorrelTemplate* AddTemplate(TB_CatalogNode* parent, const char* name, const char* version = "v4.0",
                                    const char* artist = "Ann")
    {
        const std::vector<unsigned char> bytes = TemplateBytes(version, 57, "(c)", artist);
        WriteFile(name, bytes);
        std::unique_ptr<DD_DragDataStore> content(StoreOf(bytes));
        auto* item = new TB_QuorrelTemplate(parent, UT_String(name), UT_String(artist), UT_String("(c)"),
                                            version, content.get());
        item->SetSavePath(UT_String(name));
        parent->AddChild(item);
        return item;
    }
    TB_QuorrelTemplate* AddRedTemplate(TB_CatalogNode* parent, const char* name)
    {
        return TB_AddRedTemplate(scenes, parent, name);
    }
    // Unlike AddTemplate this writes no file: the sound exists only as the content given to the
    // node.
    TB_SoundFileNode* AddSound(TB_CatalogNode* parent, const char* name)
    {
        const std::string wave = MMX_MakeWave(0.25, 8000);
        std::unique_ptr<DD_DragDataStore> content(
            StoreOf(std::vector<unsigned char>(wave.begin(), wave.end())));
        auto* tone = new TB_SoundFileNode(parent, UT_String(name), content.get(), true);
        parent->AddChild(tone);
        return tone;
    }
    // The list takes an id, not an element, so the element has to enter the collection first. That
    // entry is the test's own and stays when the list is cleared, which is the "+ 1" in the size
    // checks.
    TB_ItemId Show(TB_ItemElem const& element)
    {
        const TB_ItemId id = items.Add(element);
        list.Update(id);
        return id;
    }
    TB_ItemId ShowArt()
    {
        return Show(TB_ItemElem(&scenes.project, scenes.first->GetDopeSheetId(), ArtLevelId()));
    }
    AS_CommonLevelId ArtLevelId() const { return scenes.firstLevel->GetCommonLevelId(); }
    QStringList Column(int column) const
    {
        QStringList texts;
        // The order of the rows: the icon view keeps the name order.
        QTreeWidget* rows = list.GetListView();
        for (int i = 0; i < rows->topLevelItemCount(); ++i)
            texts << rows->topLevelItem(i)->text(column);
        return texts;
    }
    // Compares the first column exactly, case included, and gives null when no row has the name. A
    // pointer obtained here should not be kept over a refresh that may remove the row.
    TB_RightListCtrlItem* Named(const QString& name) const
    {
        for (int i = 0; i < list.count(); ++i)
            if (list.GetItem(i)->text(0) == name)
                return list.GetItem(i);
        return nullptr;
    }
    // Pixmaps have no comparison by content, so both are turned into images and compared pixel by
    // pixel.
    static bool SameImage(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }

    // Members are destroyed from the bottom up: the list goes first, then the preview, then the
    // collection both refer to, and the catalog tree and the project last.
    extest::TestProject scenes;
    std::unique_ptr<TB_CatalogRootNode> root;
    TB_ItemCol items;
    TB_PreviewCtrl preview{items, nullptr};
    TB_RightListCtrl list{items, preview, nullptr};
};

TEST_F(TB_ItemList, a_catalog_lists_its_items_without_sub_catalogs_sorted_without_regard_to_case)
{
    AddCatalog(root.get(), "Walks");
    AddTemplate(root.get(), "b.zqv", "v2.1", "Bob");
    TB_QuorrelTemplate* first = AddTemplate(root.get(), "A.zqv", "v4.0", "ann");
    AddSound(root.get(), "Tone.wav");
    // No file of this name is written, so the template cannot be read. The same holds for
    // "gone.zqv" below.
    auto* lost = new TB_QuorrelTemplate(root.get(), UT_String("Lost.zqv"), Spec("Lost.zqv"));
    root->AddChild(lost);
    auto* gone = new TB_QuorrelTemplate(root.get(), UT_String("gone.zqv"), Spec("gone.zqv"));
    root->AddChild(gone);

    // Taken before Show, so that the difference covers both the catalog's own entry and those the
    // list adds.
    const std::size_t before = items.Size();
    Show(TB_ItemElem(root.get()));
    EXPECT_EQ(list.objectName(), QStringLiteral("Template Browser Right List Ctrl"));
    EXPECT_EQ(list.mode(), UI_MultipleListView::CompactList);
    // The names mix upper and lower case on purpose: sorting by character code would give A, Lost,
    // Tone, b, gone. The sub-catalog "Walks" must not appear.
    EXPECT_EQ(Column(0), (QStringList{"A.zqv", "b.zqv", "gone.zqv", "Lost.zqv", "Tone.wav"}));
    // One entry is the catalog registered by Show and five are the listed items; the sub-catalog
    // gets none.
    EXPECT_EQ(items.Size(), before + 1 + 5) << "one entry per listed item";

    // Both unreadable templates are named in one warning.
    ASSERT_EQ(messages.texts.size(), 1u);
    // The warning names Lost before gone, as they were added, although the sorted rows show gone
    // first.
    EXPECT_NE(messages.texts[0].ToQString().indexOf(QStringLiteral("Lost.zqv, gone.zqv")), -1)
        << messages.texts[0].ToQString().toStdString() << " (in the catalog's order)";

    TB_RightListCtrlItem* a = Named(QStringLiteral("A.zqv"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(1), QStringLiteral("Template"));
    EXPECT_EQ(a->text(2), QString::number(first->GetSize()));
    EXPECT_EQ(a->text(4), QStringLiteral("v4.0"));
    EXPECT_EQ(a->text(5), QStringLiteral("ann"));
    EXPECT_EQ(a->text(6), QStringLiteral("(c)"));
    EXPECT_FALSE(a->text(3).isEmpty());
    EXPECT_EQ(Named(QStringLiteral("Tone.wav"))->text(4), QString()) << "only templates carry a version";
    EXPECT_EQ(Named(QStringLiteral("Lost.zqv"))->text(3), QString()) << "an unknown time shows nothing";

    // Sorted by the other columns.
    list.sort(3, true);
    // mid(3) skips the first three of the five rows, those with a known time. The two unreadable
    // templates remain, in name order.
    EXPECT_EQ(Column(0).mid(3), (QStringList{"gone.zqv", "Lost.zqv"})) << "unknown times sort last";
    list.sort(4, true);
    // The sound and both unreadable templates come before the two known versions. The sound is
    // first, so the unreadable templates fill rows 1 and 2, and "v2.1" and "v4.0" rows 3 and 4.
    EXPECT_EQ(Column(0).first(), QStringLiteral("Tone.wav")) << "a template sorts after the sound";
    EXPECT_EQ(Column(4).mid(3), (QStringList{"v2.1", "v4.0"}));
    list.sort(5, true);
    // By character code "Bob" would come before "ann", so this order shows that case is ignored
    // here as well.
    EXPECT_EQ(Column(5).mid(3), (QStringList{"ann", "Bob"}));

    // Pictures by kind; nothing is rendered outside icon mode.
    EXPECT_TRUE(SameImage(Named(QStringLiteral("Tone.wav"))->smallPixmap(),
                          list.GetPicture(TB_RightListCtrl::kSmallSound)));
    EXPECT_TRUE(SameImage(Named(QStringLiteral("Tone.wav"))->largePixmap(),
                          list.GetPicture(TB_RightListCtrl::kLargeSound)));
    EXPECT_TRUE(SameImage(a->smallPixmap(), list.GetPicture(TB_RightListCtrl::kSmallTemplate)));
    // This template can be read, yet its large picture is still the error one, because no
    // thumbnail has been rendered outside icon mode.
    EXPECT_TRUE(SameImage(a->largePixmap(), list.GetPicture(TB_RightListCtrl::kLargeError)));
    EXPECT_EQ(list.GetRenderCount(), 0);
    for (int i = 0; i < TB_RightListCtrl::kPictureCount; ++i)
        EXPECT_FALSE(list.GetPicture(static_cast<TB_RightListCtrl::Picture>(i)).isNull()) << i;

    // Clearing gives every id back.
    list.ClearListCtrl();
    EXPECT_EQ(list.count(), 0);
    // The five entries of the rows are gone; the one made by Show belongs to the test and remains.
    EXPECT_EQ(items.Size(), before + 1);
}

TEST_F(TB_ItemList, icon_mode_renders_thumbnails_and_the_other_modes_stop_the_tick)
{
    AddRedTemplate(root.get(), "Walk.zqv");
    auto* lost = new TB_QuorrelTemplate(root.get(), UT_String("Lost.zqv"), Spec("Lost.zqv"));
    root->AddChild(lost);
    Show(TB_ItemElem(root.get()));
    EXPECT_EQ(list.GetRenderCount(), 0);
    EXPECT_FALSE(list.GetThumbnailTimer()->isActive());

    // Nothing is waited for after this call, so the thumbnails checked below have to be rendered
    // during the switch itself and not by the first tick.
    list.setMode(UI_MultipleListView::Icons);
    EXPECT_TRUE(list.GetThumbnailTimer()->isActive());
    EXPECT_EQ(list.GetThumbnailTimer()->interval(), 1000);
    TB_RightListCtrlItem* walk = Named(QStringLiteral("Walk.zqv"));
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->largePixmap().size(), QSize(96, 96));
    EXPECT_GT(TB_RedPixels(walk->largePixmap()), 0);
    EXPECT_TRUE(SameImage(Named(QStringLiteral("Lost.zqv"))->largePixmap(),
                          list.GetPicture(TB_RightListCtrl::kLargeError)));
    // Only a lower bound, which leaves open whether the attempt on the unreadable template counts
    // as a render.
    EXPECT_GE(list.GetRenderCount(), 1);

    list.setMode(UI_MultipleListView::CompactList);
    EXPECT_FALSE(list.GetThumbnailTimer()->isActive());
}

TEST_F(TB_ItemList, an_element_lists_its_drawings_and_the_tick_renders_only_changed_ones)
{
    // Suffixes in mixed case: "b" between "A" and "C".
    auto* level = scenes.firstLevel;
    // Created out of order and in mixed case. By character code "b" would come after "C", so only
    // an order that ignores case gives A, b, C.
    for (const char* suffix : {"C", "b", "A"})
        level->CreateDrawing(UT_String(suffix));
    ShowArt();
    // The project's element has ten drawings, and the three just created make thirteen.
    ASSERT_EQ(list.count(), 13);
    const QStringList names = Column(0);
    // The expected order is worked out with UT_CompareNoCase. The two index checks that follow pin
    // the order of A, b and C without relying on that function.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString& x, const QString& y) {
        return UT_CompareNoCase(UT_String(x), UT_String(y)) < 0;
    });
    EXPECT_EQ(names, sorted);
    EXPECT_LT(names.indexOf(QStringLiteral("Art-A")), names.indexOf(QStringLiteral("Art-b")));
    EXPECT_LT(names.indexOf(QStringLiteral("Art-b")), names.indexOf(QStringLiteral("Art-C")));
    EXPECT_EQ(list.GetRenderCount(), 0);
    EXPECT_TRUE(SameImage(list.GetItem(0)->smallPixmap(), list.GetPicture(TB_RightListCtrl::kSmallDrawing)));

    // Icon mode renders the ten drawings that have pictures; the three new
    // ones have none.
    list.setMode(UI_MultipleListView::Icons);
    // Kept as the base for the checks below, which compare exact differences from it, so the
    // precise number of first renders does not matter.
    const int rendered = list.GetRenderCount();
    EXPECT_GE(rendered, 10);
    TB_RightListCtrlItem* first = Named(QStringLiteral("Art-1"));
    ASSERT_NE(first, nullptr);
    EXPECT_GT(TB_RedPixels(first->largePixmap()), 0);
    EXPECT_TRUE(SameImage(Named(QStringLiteral("Art-A"))->largePixmap(),
                          list.GetPicture(TB_RightListCtrl::kLargeError)));

    // Unchanged drawings are not rendered again; a changed one is.
    list.UpdateDrawingThumbnails();
    // The update is called directly instead of waiting a second for the timer, and the same count
    // means that no drawing was rendered again.
    EXPECT_EQ(list.GetRenderCount(), rendered);
    // Marks one drawing as changed without altering its artwork. The next update must render
    // exactly that one, and the update after it none, which shows that the change is noted as
    // handled.
    level->GetDrawing(0u)->GetDrawingObj()->UpdateModificationFlags();
    list.UpdateDrawingThumbnails();
    EXPECT_EQ(list.GetRenderCount(), rendered + 1);
    list.UpdateDrawingThumbnails();
    EXPECT_EQ(list.GetRenderCount(), rendered + 1);

    // The same element listed again takes its thumbnails from the cache.
    list.Update(list.GetShownItemId());
    // Listing again must not render, even though the list is filled anew: the cached thumbnails
    // have to outlive the rows they were shown in.
    EXPECT_EQ(list.GetRenderCount(), rendered + 1);
    EXPECT_GT(TB_RedPixels(Named(QStringLiteral("Art-1"))->largePixmap()), 0);
}

TEST_F(TB_ItemList, a_scene_lists_nothing_and_the_detail_list_is_for_library_items_only)
{
    // The level id is 0 here, where ShowArt gives the id of a real level; the element then stands
    // for the scene, which has no items to list.
    Show(TB_ItemElem(&scenes.project, scenes.first->GetDopeSheetId(), UT_Id(0)));
    EXPECT_EQ(list.count(), 0);
    Show(TB_ItemElem());
    EXPECT_EQ(list.count(), 0);

    AddTemplate(root.get(), "A.zqv");
    Show(TB_ItemElem(root.get()));
    // Allowed while a catalog is shown. Listing an element's drawings below must then fall back to
    // the compact list by itself.
    list.setMode(UI_MultipleListView::Details);
    EXPECT_EQ(list.mode(), UI_MultipleListView::Details);
    ShowArt();
    EXPECT_EQ(list.mode(), UI_MultipleListView::CompactList);
    EXPECT_EQ(list.count(), 10);
}

TEST_F(TB_ItemList, refreshes_of_the_library_commands_touch_only_the_shown_catalog)
{
    TB_CatalogNode* other = AddCatalog(root.get(), "Other");
    AddTemplate(root.get(), "A.zqv");
    // The other catalog is known to the collection but not shown, so the refreshes have to go by
    // what the list shows and not by which ids exist.
    const TB_ItemId otherId = items.Add(TB_ItemElem(other));
    Show(TB_ItemElem(root.get()));
    ASSERT_EQ(list.count(), 1);

    // Added elsewhere: nothing; here: one more item; a catalog: nothing.
    TB_QuorrelTemplate* b = AddTemplate(other, "B.zqv");
    // The catalog is named by its node's id, not by its id in the collection. The node already
    // hangs in its catalog when the refresh is called.
    list.RefreshForAdd(other->GetId(), b);
    EXPECT_EQ(list.count(), 1);
    TB_QuorrelTemplate* c = AddTemplate(root.get(), "C.zqv");
    list.RefreshForAdd(root->GetId(), c);
    EXPECT_EQ(Column(0), (QStringList{"A.zqv", "C.zqv"}));
    list.RefreshForAdd(root->GetId(), AddCatalog(root.get(), "Sub"));
    EXPECT_EQ(list.count(), 2);
    (void)otherId;

    // A rename shows the new name.
    ASSERT_TRUE(c->Rename(UT_String("Cat.zqv")));
    // The call passes only ids, so the list has to fetch the new name from the node; that is why
    // the rename comes first.
    list.RefreshForRename(root->GetId(), c->GetId());
    EXPECT_EQ(Column(0), (QStringList{"A.zqv", "Cat.zqv"}));

    // Removing the item the preview shows clears the preview too.
    const TB_ItemId cId = list.GetItemId(Named(QStringLiteral("Cat.zqv")));
    // The id was fetched beforehand because the row it is looked up from disappears with the
    // removal.
    preview.SelectItem(cId);
    ASSERT_EQ(preview.GetSelectedItemId(), cId);
    // The item is in the list, but the catalog named is not the one shown, so nothing may happen.
    list.RefreshForRemove(other->GetId(), c->GetId());
    EXPECT_EQ(list.count(), 2) << "not the shown catalog";
    // The test leaves the node in the root catalog, so the row disappears because of this call and
    // not because the node is gone.
    list.RefreshForRemove(root->GetId(), c->GetId());
    EXPECT_EQ(Column(0), (QStringList{"A.zqv"}));
    EXPECT_EQ(preview.GetSelectedItemId(), 0);
    // Asking the collection for an id it has given up yields an element without a node rather than
    // a failure.
    EXPECT_EQ(items.At(cId).GetNode(), nullptr) << "the id left the collection";
}

TEST_F(TB_ItemList, the_properties_dialog_fills_its_fields_and_follows_the_selection)
{
    TB_QuorrelTemplate* walk = AddRedTemplate(root.get(), "Walk.zqv");
    // With an empty link id the dialog must show "unknown link" as the source.
    walk->SetLinkSrcId(UT_Id());
    AddSound(root.get(), "Tone.wav");
    Show(TB_ItemElem(root.get()));
    TB_PropertyDialog* dialog = list.GetPropertyDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsVisible());
    auto label = [dialog](const char* name) {
        auto* child = dialog->GetDialog()->findChild<QLabel*>(QString::fromLatin1(name));
        return child ? child->text() : QStringLiteral("<missing>");
    };

    list.setCurrentItem(Named(QStringLiteral("Walk.zqv")));
    EXPECT_FALSE(dialog->IsVisible()) << "a plain selection does not open it";
    // Opens the dialog for the current item, so the selection above has to come first.
    list.OnTbContextProperties();
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(label("m_filenameLabel"), QStringLiteral("Walk.zqv"));
    EXPECT_EQ(label("m_sourceLabel"), QStringLiteral("unknown link"));
    // The expected text is built from the node's own time, in local time, so the test does not
    // depend on the day it runs.
    EXPECT_EQ(label("m_modifiedLabel"),
              QDateTime::fromSecsSinceEpoch(walk->GetModifTime()).toString("dd/MM/yyyy"));
    EXPECT_GT(dialog->GetDetailsTable()->rowCount(), 0);
    const QPixmap picture =
        dialog->GetDialog()->findChild<QLabel*>(QStringLiteral("m_pixmapLabel"))->pixmap();
    EXPECT_EQ(picture.size(), QSize(96, 96));
    EXPECT_GT(TB_RedPixels(picture), 0) << "rendered even outside icon mode";

    // While open it follows the selection.
    list.setCurrentItem(Named(QStringLiteral("Tone.wav")));
    // The fields left from the template must be replaced or emptied: a sound has no source link,
    // no version and no element rows.
    EXPECT_EQ(label("m_filenameLabel"), QStringLiteral("Tone.wav"));
    EXPECT_EQ(label("m_sourceLabel"), QString());
    EXPECT_EQ(label("m_versionLabel"), QString());
    EXPECT_EQ(dialog->GetDetailsTable()->rowCount(), 0);
}

} // namespace
