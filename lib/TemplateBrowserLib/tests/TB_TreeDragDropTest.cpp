// Drags within and onto the Library window's tree: catalogs and templates
// copied or moved between catalogs by the drag-copy key, scene elements
// becoming templates, templates dropped into scenes, the link key over
// scenes, drags ending nowhere, and copy and paste through the clipboard.
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CDopeSheetObj.h"
#include "DC_StartUpLinks.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragMessage.h"
#include "DD_DragMode.h"
#include "DD_DragObjectDescriptor.h"
#include "GUT_CmdUI.h"
#include "TB_CatalogNode.h"
#include "TB_CatalogRootNode.h"
#include "TB_ItemCol.h"
#include "TB_LeftTreeCtrl.h"
#include "TB_RightListCtrl.h"
#include "TB_TestLibrary.h"
#include "TB_TestPanes.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Drives the panes without a mouse: a drag runner takes the place of the real drag and passes the
// payload straight to the tree's DragOver and DropObject. A test therefore sees the mode that was
// offered as well as what the drop did to the catalogs, the scene and the undo stack.
class TB_TreeDragDrop : public TB_PanesFixture
{
protected:
    void SetUp() override
    {
        // The base fills the tree, so it has to run before expandAll, which opens only items that
        // already exist.
        TB_PanesFixture::SetUp();
        // Drag messages carry pixel positions taken from the items' rectangles. An item under a
        // collapsed parent has an empty rectangle, so the tree gets a size and is fully expanded.
        tree.resize(300, 500);
        tree.show();
        tree.expandAll();
        // The clipboard belongs to the whole process; content left by an earlier test would let
        // the paste test start with something to paste.
        QGuiApplication::clipboard()->clear();
    }
    TB_LeftTreeCtrlItem* Entry(TB_Node* node) const { return tree.GetItemFromGuid(node->GetId()); }
    // The first scene's item in the tree.
    TB_LeftTreeCtrlItem* SceneEntry() const
    {
        // The item collection is shared by all panes, so entries without a tree item are skipped
        // before the scene is compared by its id.
        for (auto it = items.Begin(); it != items.End(); ++it)
            if (it->second.GetTreeItem() && it->second.IsDopeSheet() &&
                it->second.GetSceneId() == scenes.first->GetDopeSheetId())
                return it->second.GetTreeItem();
        return nullptr;
    }
    // A drag message at the middle of the item's row. The item's ancestors must be expanded, or
    // the position would not lie on the item.
    DD_DragMessage Over(QTreeWidgetItem* item, bool copyKey = false, bool linkKey = false) const
    {
        const QPoint centre = tree.visualItemRect(item).center();
        DD_DragMessage message;
        message.m_x = centre.x();
        message.m_y = centre.y();
        message.m_copyKey = copyKey;
        message.m_linkKey = linkKey;
        return message;
    }
    std::unique_ptr<DD_CellItrDragAdapter> ScenePayload() { return TB_ScenePayload(scenes); }
    // Drags the tree's selection over the item and drops it there when offered.
    DD_DropMode DragTreeTo(TB_Node* from, QTreeWidgetItem* to, bool copyKey)
    {
        tree.setCurrentItem(Entry(from));
        // Stays at its default when dragObject never calls the runner, so a drag that does not
        // start also reads as no drop.
        DD_DropMode offered;
        // Like a finished drag, the runner answers with the mode carried out, or with an empty
        // mode when nothing was offered or the drop failed.
        tree.SetDragRunner([&](DD_DropMode const&, DD_DragObject& payload) {
            offered = tree.DragOver(Over(to, copyKey), *payload.GetDragObjectDescriptor());
            return offered.IsDrop() && tree.DropObject(offered, payload) ? offered : DD_DropMode();
        });
        tree.dragObject();
        // This is the offer, not the result of the drop; callers check the nodes or the undo stack
        // to learn whether the drop took effect.
        return offered;
    }
    UT_UndoRedoManager& Undo() { return *scenes.project.GetUndoRedoManager(); }
    static QString Text(const char* id) { return UT_LoadString(UT_String(id), "TB_Strings").ToQString(); }
};

TEST_F(TB_TreeDragDrop, catalogs_never_go_into_themselves_and_move_or_copy_by_the_key)
{
    // Later checks are relative to this count, so steps recorded during set-up do not matter.
    const std::size_t before = Undo().GetUndoCount();
    EXPECT_FALSE(DragTreeTo(walks, Entry(fast), false).IsDrop()) << "into its own sub-catalog";
    EXPECT_FALSE(DragTreeTo(walks, Entry(walks), true).IsDrop()) << "into itself";
    EXPECT_FALSE(DragTreeTo(walks, rootItem, false).IsDrop()) << "where it already is";
    EXPECT_FALSE(DragTreeTo(root.get(), Entry(walks), true).IsDrop()) << "a root is not dragged";
    EXPECT_EQ(Undo().GetUndoCount(), before) << "drags that end nowhere change nothing";

    // A move out of its parent, one undo step named after the move.
    EXPECT_TRUE(DragTreeTo(fast, rootItem, false).m_move);
    EXPECT_EQ(fast->GetParent(), root.get());
    // The moved catalog comes after the children already there, hence Walks before Fast.
    EXPECT_EQ(TB_ChildTexts(rootItem), (QStringList{"Walks", "Fast"}));
    EXPECT_EQ(Undo().GetUndoCount(), before + 1);
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), Text("IDS_TB_MOVE_LABEL"));
    // Puts Fast back under Walks, which the copy below relies on when it counts two children in
    // Walks.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(fast->GetParent(), walks);

    // With the copy key the catalog is copied next to itself under a new name.
    EXPECT_TRUE(DragTreeTo(walks, rootItem, true).m_copy);
    // The root held only Walks, so the original and its copy make two.
    ASSERT_EQ(root->CountChildren(), 2u);
    // Fast and Run are still in the original; a move or a drop into Walks itself would change this
    // count.
    EXPECT_EQ(walks->CountChildren(), 2u);
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), Text("IDS_TB_COPY_LABEL"));
}

TEST_F(TB_TreeDragDrop, a_locked_library_gives_copies_and_takes_nothing)
{
    auto other = Root("Other");
    TB_LeftTreeCtrlItem* otherItem = tree.AddRootCatalog(other.get(), nullptr);
    root->Lock(true);
    // The copy key is up, which between unlocked catalogs means a move. Moving would take Walks
    // out of the locked library, so a copy is offered instead.
    EXPECT_TRUE(DragTreeTo(walks, otherItem, false).m_copy) << "copied without the key";
    ASSERT_EQ(other->CountChildren(), 1u);
    EXPECT_EQ(root->CountChildren(), 1u);
    EXPECT_EQ(walks->GetParent(), root.get());

    // Now the locked library is the target: even scene elements, which would only be added, are
    // refused.
    auto payload = ScenePayload();
    EXPECT_FALSE(tree.DragOver(Over(Entry(fast)), *payload->GetDragObjectDescriptor()).IsDrop());
    root->Lock(false);
    // The second root is a local and dies with this test, while the tree and the item collection
    // live on in the fixture, so its entry is taken out first.
    tree.RemoveTBItem(items.At(otherItem->GetItemId()), otherItem->GetItemId());
}

TEST_F(TB_TreeDragDrop, a_template_in_the_list_moves_to_another_catalog_and_copies_with_the_key)
{
    tree.setCurrentItem(Entry(walks));
    // Walks holds Fast and Run, yet the list shows one entry: sub-catalogs are left to the tree.
    ASSERT_EQ(list.count(), 1);
    list.setCurrentItem(list.GetItem(0));
    list.setSelected(list.GetItem(0), true);
    DD_DropMode offered;
    // The runner reads the target and the key by reference, so one runner serves all three drags
    // below and each only sets these two first.
    QTreeWidgetItem* to = nullptr;
    bool copyKey = false;
    list.SetDragRunner([&](DD_DropMode const&, DD_DragObject& payload) {
        offered = tree.DragOver(Over(to, copyKey), *payload.GetDragObjectDescriptor());
        return offered.IsDrop() && tree.DropObject(offered, payload) ? offered : DD_DropMode();
    });
    to = Entry(walks);
    list.dragObject();
    EXPECT_FALSE(offered.IsDrop()) << "onto its own catalog without the key";
    copyKey = true;
    list.dragObject();
    EXPECT_TRUE(offered.m_copy);
    // Fast, Run and the copy make three.
    EXPECT_EQ(walks->CountChildren(), 3u) << "a copy with a name of its own";
    EXPECT_TRUE(walks->IsDuplicateName(UT_String("Run (2).zqv")));
    // Removes the copy, so that Run is again the only template in Walks and item 0 of the list
    // must be Run.
    ASSERT_TRUE(Undo().Undo());

    copyKey = false;
    to = Entry(fast);
    tree.setCurrentItem(Entry(walks));
    list.setCurrentItem(list.GetItem(0));
    list.setSelected(list.GetItem(0), true);
    list.dragObject();
    EXPECT_TRUE(offered.m_move);
    // The same node is given a new parent, so the fixture's pointer to Run stays valid after the
    // move.
    EXPECT_EQ(run->GetParent(), fast);
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), Text("IDS_TB_MOVE_LABEL"));
}

TEST_F(TB_TreeDragDrop, scene_elements_dropped_on_a_catalog_make_one_template_in_one_step)
{
    auto payload = ScenePayload();
    const DD_DragObjectDescriptor& descriptor = *payload->GetDragObjectDescriptor();
    EXPECT_EQ(tree.CanRenderWith(descriptor), 1);
    // No key is held, and still the offer is a copy: the elements stay in their scene and the
    // catalog gains a template.
    const DD_DropMode offered = tree.DragOver(Over(Entry(fast)), descriptor);
    ASSERT_TRUE(offered.m_copy);
    EXPECT_FALSE(tree.DragOver(Over(Entry(fast), false, true), descriptor).m_link)
        << "no link over a catalog";
    // Taken after the drag-overs, so the difference of one below comes from the drop alone.
    const std::size_t before = Undo().GetUndoCount();
    ASSERT_TRUE(tree.DropObject(offered, *payload));
    ASSERT_EQ(fast->CountChildren(), 1u);
    EXPECT_EQ((*fast->Begin())->GetName(), UT_String("Art.zqv"));
    EXPECT_EQ(Undo().GetUndoCount(), before + 1);
    EXPECT_FALSE(tree.DragOver(Over(tree.GetProjectItem()), descriptor).IsDrop()) << "the project item";
}

TEST_F(TB_TreeDragDrop, a_scene_offers_link_with_the_key_and_copy_without_it)
{
    TB_LeftTreeCtrlItem* scene = SceneEntry();
    ASSERT_NE(scene, nullptr);
    DD_DropMode allowed;
    // Builds the payload directly, without running a drag, because only the offers are compared
    // here.
    std::unique_ptr<DD_DragObject> payload(tree.GetDragObject(items.At(Entry(walks)->GetItemId()), allowed));
    ASSERT_NE(payload, nullptr);
    EXPECT_FALSE(tree.DragOver(Over(scene), *payload->GetDragObjectDescriptor()).IsDrop())
        << "a catalog is no scene content";

    tree.setCurrentItem(Entry(walks));
    ASSERT_EQ(list.count(), 1);
    list.setCurrentItem(list.GetItem(0));
    list.setSelected(list.GetItem(0), true);
    // Replaces the catalog's payload by one for the selected template, which a scene can take.
    payload.reset(list.CreateDragPayload(allowed));
    ASSERT_NE(payload, nullptr);
    // The descriptor is reached through the payload, so the payload is kept until the last
    // drag-over.
    const DD_DragObjectDescriptor& descriptor = *payload->GetDragObjectDescriptor();
    EXPECT_TRUE(tree.DragOver(Over(scene, false, true), descriptor).m_link);
    EXPECT_TRUE(tree.DragOver(Over(scene), descriptor).m_copy);
    EXPECT_FALSE(tree.DragOver(Over(tree.GetProjectItem()), descriptor).IsDrop());
}

TEST_F(TB_TreeDragDrop, a_template_dropped_on_a_scene_adds_its_elements_as_one_step_that_undoes)
{
    // The program's undo steps for drops, as the application installs them.
    const DC_StartUpLinks links;
    TB_LeftTreeCtrlItem* sceneItem = SceneEntry();
    ASSERT_NE(sceneItem, nullptr);
    AS_SPCompositionOrder& order = *scenes.first->GetSPCompositionOrder();
    // Lists the level ids in timeline order and reads them anew at each call, so comparing two
    // lists also notices a changed order.
    const auto ids = [&] {
        std::vector<long> shown;
        for (int i = 0; i < order.GetVisibleSize(AS_COVisIdx::eTimeline); ++i)
            shown.push_back(long(order.GetLevelVisiblePtr(AS_COVisIdx::eTimeline, i)->GetLevelId()));
        return shown;
    };
    const std::vector<long> before = ids();
    const std::size_t steps = Undo().GetUndoCount();

    tree.setCurrentItem(Entry(walks));
    ASSERT_EQ(list.count(), 1);
    list.setCurrentItem(list.GetItem(0));
    list.setSelected(list.GetItem(0), true);
    DD_DropMode allowed;
    std::unique_ptr<DD_DragObject> payload(list.CreateDragPayload(allowed));
    ASSERT_NE(payload, nullptr);
    const DD_DropMode offered = tree.DragOver(Over(sceneItem), *payload->GetDragObjectDescriptor());
    ASSERT_TRUE(offered.m_copy);
    EXPECT_TRUE(tree.DropObject(offered, *payload)) << "the drop reports what it did";

    const std::vector<long> after = ids();
    ASSERT_EQ(after.size(), before.size() + 1) << "the template's one element is added";
    const AS_DopeSheetLevelObj* added = nullptr;
    // Entry i of the new list and row i of the timeline are the same element, as nothing changes
    // the scene in between. The row whose id was not there before is the added one.
    for (int i = 0; i < order.GetVisibleSize(AS_COVisIdx::eTimeline); ++i)
        if (std::find(before.begin(), before.end(), after[std::size_t(i)]) == before.end())
            added = order.GetLevelVisiblePtr(AS_COVisIdx::eTimeline, i);
    ASSERT_NE(added, nullptr);
    auto const* vector = dynamic_cast<AS_VectorGraphicLevelObj const*>(added);
    ASSERT_NE(vector, nullptr) << "a vector element as the template's";
    // Run was made from frames 0 to 9 of the first element, so both must end on the same frame.
    EXPECT_EQ(vector->LastFrame(), scenes.firstLevel->LastFrame()) << "with the template's cells";
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1) << "one undo step";

    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(ids(), before) << "undo gives back the scene as it was";
}

TEST_F(TB_TreeDragDrop, copy_and_paste_an_element_into_a_catalog)
{
    // SetUp cleared the clipboard, so paste must be off before anything is copied.
    GUT_CmdUI empty;
    tree.updatePaste(&empty);
    EXPECT_FALSE(empty.IsEnabled());

    SelectArt();
    GUT_CmdUI copy;
    tree.updateCopy(&copy);
    EXPECT_TRUE(copy.IsEnabled());
    tree.copy();
    // Paste goes to the tree's current item, so the target is selected only after the copy has
    // been taken from the element.
    tree.setCurrentItem(Entry(fast));
    GUT_CmdUI paste;
    tree.updatePaste(&paste);
    ASSERT_TRUE(paste.IsEnabled());
    EXPECT_EQ(paste.GetText().ToQString(), Text("IDS_TB_PASTE_TEMPLATE"));
    tree.paste();
    ASSERT_EQ(fast->CountChildren(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), Text("IDS_TB_MOVE_TO_CATALOG_LABEL"));

    // The list's paste targets the tree's selection; a locked library takes none.
    root->Lock(true);
    GUT_CmdUI locked;
    list.updatePaste(&locked);
    EXPECT_FALSE(locked.IsEnabled());
    // Called although the command is disabled: paste itself must refuse a locked library, not just
    // its menu entry.
    list.paste();
    EXPECT_EQ(fast->CountChildren(), 1u);
    // Unlocked again, or the paste of the template below would be refused too.
    root->Lock(false);

    // The list copies a template; a library root copies nothing.
    tree.setCurrentItem(Entry(walks));
    list.setCurrentItem(list.GetItem(0));
    list.setSelected(list.GetItem(0), true);
    // Replaces the scene element on the clipboard by the template Run.
    list.copy();
    tree.setCurrentItem(Entry(fast));
    list.paste();
    // One template made from the element plus the pasted copy of Run.
    EXPECT_EQ(fast->CountChildren(), 2u);
    EXPECT_FALSE(tree.CopyToClipboard(items.At(rootItem->GetItemId())));
}

} // namespace
