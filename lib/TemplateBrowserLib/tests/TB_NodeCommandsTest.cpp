// The library's undoable commands: each run and its reverse, undone and
// redone, keeping ids, names, content and the window's tree and list in
// step; commands whose node or catalog is gone do nothing.
#include "TB_NodeCommands.h"
#include "DD_DragObject.h"
#include "EX_TestProject.h"
#include "TB_ItemCol.h"
#include "TB_LeftTreeCtrl.h"
#include "TB_PreviewCtrl.h"
#include "TB_RightListCtrl.h"
#include "TB_TestLibrary.h"
#include "TB_TestPanes.h"

#include <gtest/gtest.h>

namespace {

// Executes each command directly and follows the chain it starts: Execute returns a new command
// that reverses what was done, or null when nothing was done. Running the returned command undoes
// the step and gives the redo in turn. After each link the tests compare the catalog nodes, the
// media manager's lookup by id, the tree's entries and the list's rows. Nodes that were deleted
// and restored are looked up again by id, because the old pointers no longer count.
class TB_Commands : public TB_PanesFixture
{
protected:
    // Goes through the tree's current item, as choosing a catalog there is what fills the list.
    void Show(TB_CatalogNode* catalog) { tree.setCurrentItem(tree.GetItemFromGuid(catalog->GetId())); }
    QStringList Listed() const
    {
        QStringList names;
        for (int i = 0; i < list.count(); ++i)
            names << list.GetItem(i)->text(0);
        return names;
    }
    // Gives the direct children in stored order, catalogs and templates alike, whereas Listed()
    // gives only the rows of the shown catalog.
    static QStringList Names(const TB_CatalogNode& catalog)
    {
        QStringList names;
        for (auto it = catalog.Begin(); it != catalog.End(); ++it)
            names << (*it)->GetName().ToQString();
        return names;
    }
    static QStringList Entries(QTreeWidgetItem* item) { return TB_ChildTexts(item); }
    // Looked up by id on each call, since commands can remove tree entries and make them again.
    QTreeWidgetItem* WalksEntry() const { return tree.GetItemFromGuid(walks->GetId()); }
    // Gives 0 for a null node, for a node that is not a template and for a template without a
    // store. The store from GetDataStore is owned here and freed on return.
    static unsigned int ContentSize(const TB_Node* node)
    {
        auto* item = dynamic_cast<const TB_TemplateNode*>(node);
        std::unique_ptr<DD_DragDataStore> content(item ? item->GetDataStore() : nullptr);
        return content ? content->GetStoreSize() : 0u;
    }
};

TEST_F(TB_Commands, a_new_catalog_is_undone_and_redone_with_its_id_and_tree_entry)
{
    TB_CatalogNode made(nullptr, UT_String("Jumps"), true);
    // Kept apart because the node in the library is not this local one; the id is what links them
    // through undo and redo.
    const UT_Id id = made.GetId();
    // The empty name leaves the node its own name, Jumps.
    TB_NewNodeCommand create(&made, &list, &tree, walks->GetId(), UT_String(), AS_DopeSheetId(1));
    EXPECT_EQ(create.GetSize(), create.GetSnapshot().GetLength() + 16);
    std::unique_ptr<UT_Command> undo(create.Execute());
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(Names(*walks), (QStringList{"Fast", "Run.zqv", "Jumps"}));
    // Run.zqv is a child of Walks but has no entry, because the tree shows catalogs only.
    EXPECT_EQ(Entries(WalksEntry()), (QStringList{"Fast", "Jumps"}));
    EXPECT_EQ(media.FindTemplateNode(id)->GetName(), UT_String("Jumps"));

    std::unique_ptr<UT_Command> redo(undo->Execute());
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(Names(*walks), (QStringList{"Fast", "Run.zqv"}));
    EXPECT_EQ(Entries(WalksEntry()), QStringList{"Fast"});
    EXPECT_EQ(media.FindTemplateNode(id), nullptr);

    std::unique_ptr<UT_Command> again(redo->Execute());
    ASSERT_NE(again, nullptr);
    TB_Node* back = media.FindTemplateNode(id);
    ASSERT_NE(back, nullptr) << "the same id";
    EXPECT_EQ(back->GetName(), UT_String("Jumps"));
    // A node brought back by redo counts as modified.
    EXPECT_TRUE(back->IsModified());
    EXPECT_EQ(Entries(WalksEntry()), (QStringList{"Fast", "Jumps"}));
}

TEST_F(TB_Commands, a_drop_into_the_shown_catalog_is_listed_undone_and_redone_with_its_content)
{
    // The list has to show Walks before the drop, or its rows would say nothing about the command.
    Show(walks);
    ASSERT_EQ(Listed(), QStringList{"Run.zqv"});
    DD_DragObject payload(TwoElementLevels("Trot"), TwoElementDescriptors());
    TB_NewNodeCommand drop(payload, &list, &tree, walks->GetId(), UT_String("Trot.zqv"), AS_DopeSheetId(1),
                           nullptr);
    // Without a snapshot Execute would do nothing and return null, so this is checked first.
    ASSERT_TRUE(drop.HasSnapshot());
    EXPECT_EQ(walks->CountChildren(), 2u) << "the node made for the snapshot is gone again";
    std::unique_ptr<UT_Command> undo(drop.Execute());
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(Listed(), (QStringList{"Run.zqv", "Trot.zqv"}));
    // The new node is appended, so it is the last child. The count check keeps std::prev from
    // picking Run.zqv if nothing was added.
    TB_Node* trot = walks->CountChildren() == 3 ? *std::prev(walks->End()) : nullptr;
    ASSERT_NE(trot, nullptr);
    // Id and size are taken now, because the undo below removes the node and trot must not be used
    // after it.
    const UT_Id id = trot->GetId();
    const unsigned int size = ContentSize(trot);
    EXPECT_GT(size, 0u);

    std::unique_ptr<UT_Command> redo(undo->Execute());
    EXPECT_EQ(Listed(), QStringList{"Run.zqv"});
    EXPECT_EQ(media.FindTemplateNode(id), nullptr);
    std::unique_ptr<UT_Command> again(redo->Execute());
    TB_Node* back = media.FindTemplateNode(id);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetName(), UT_String("Trot.zqv"));
    EXPECT_EQ(ContentSize(back), size);
    EXPECT_TRUE(back->IsModified());
    EXPECT_EQ(Listed(), (QStringList{"Run.zqv", "Trot.zqv"}));
}

TEST_F(TB_Commands, a_deleted_catalog_comes_back_with_its_subtree_content_and_entry)
{
    // Placed two levels below Walks, so the delete has to save and restore a nested subtree with
    // its content.
    TB_QuorrelTemplate* quick = TB_AddRedTemplate(scenes, fast, "Quick.zqv");
    const UT_Id quickId = quick->GetId();
    const unsigned int size = ContentSize(quick);
    const std::size_t before = items.Size();
    TB_DeleteNodeCommand remove(walks, &list, &tree, AS_DopeSheetId(1));
    std::unique_ptr<UT_Command> undo(remove.Execute());
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(Names(*root), QStringList{});
    EXPECT_EQ(Entries(rootItem), QStringList{});
    // Four nodes go but only two entries, as the templates Run.zqv and Quick.zqv add nothing to
    // the count here.
    EXPECT_EQ(items.Size(), before - 2) << "the entries of Walks and Fast";
    EXPECT_EQ(media.FindTemplateNode(quickId), nullptr);

    std::unique_ptr<UT_Command> redo(undo->Execute());
    ASSERT_NE(redo, nullptr);
    ASSERT_EQ(Names(*root), QStringList{"Walks"});
    EXPECT_EQ(Entries(rootItem), QStringList{"Walks"});
    EXPECT_EQ(Entries(rootItem->child(0)), QStringList{"Fast"});
    // The pointer quick belongs to the deleted node, so the restored one is found by its id.
    TB_Node* back = media.FindTemplateNode(quickId);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetParent()->GetName(), UT_String("Fast"));
    EXPECT_EQ(ContentSize(back), size);

    // A second run of the same delete finds nothing once the node is gone.
    std::unique_ptr<UT_Command> gone(redo->Execute());
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(std::unique_ptr<UT_Command>(redo->Execute()), nullptr);
}

TEST_F(TB_Commands, renames_and_moves_are_undone_and_the_list_follows)
{
    Show(walks);
    // The command is given the id, not the node, and finds the node when it runs.
    TB_RenameNodeCommand rename(run->GetId(), UT_String("Sprint.zqv"), &list, &tree, AS_DopeSheetId(1));
    std::unique_ptr<UT_Command> undo(rename.Execute());
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(run->GetName(), UT_String("Sprint.zqv"));
    EXPECT_EQ(Listed(), QStringList{"Sprint.zqv"});
    std::unique_ptr<UT_Command> redo(undo->Execute());
    EXPECT_EQ(run->GetName(), UT_String("Run.zqv"));
    EXPECT_EQ(Listed(), QStringList{"Run.zqv"});
    // Only the letter case: nothing changes, but there is still a reverse.
    TB_RenameNodeCommand upper(run->GetId(), UT_String("RUN.zqv"), &list, &tree, AS_DopeSheetId(1));
    EXPECT_NE(std::unique_ptr<UT_Command>(upper.Execute()), nullptr);

    // A catalog's entry follows its rename.
    TB_RenameNodeCommand renameFast(fast->GetId(), UT_String("Brisk"), &list, &tree, AS_DopeSheetId(1));
    // This reverse is held but never run, so Fast is still called Brisk during the move below. The
    // move names its target by id and is not affected.
    std::unique_ptr<UT_Command> back(renameFast.Execute());
    EXPECT_EQ(Entries(WalksEntry()), QStringList{"Brisk"});

    // Moved into Fast and back again.
    TB_MoveNodeCommand move(run, fast->GetId(), &list, &tree, AS_DopeSheetId(1));
    std::unique_ptr<UT_Command> moveBack(move.Execute());
    ASSERT_NE(moveBack, nullptr);
    // The same node object changes its parent, so run stays valid, unlike after a delete and
    // restore.
    EXPECT_EQ(run->GetParent(), fast);
    // The list still shows Walks, whose one remaining child, Fast, is a catalog and gets no row.
    EXPECT_EQ(Listed(), QStringList{});
    std::unique_ptr<UT_Command> moveAgain(moveBack->Execute());
    EXPECT_EQ(run->GetParent(), walks);
    EXPECT_EQ(Listed().size(), 1);
}

TEST_F(TB_Commands, a_command_whose_node_or_catalog_is_gone_does_nothing)
{
    // A default id matches no node, so it serves both as a missing node and as a missing target.
    const UT_Id nowhere;
    TB_RenameNodeCommand rename(nowhere, UT_String("X"), &list, &tree, AS_DopeSheetId(1));
    EXPECT_EQ(std::unique_ptr<UT_Command>(rename.Execute()), nullptr);
    TB_MoveNodeCommand move(run, nowhere, &list, &tree, AS_DopeSheetId(1));
    EXPECT_EQ(std::unique_ptr<UT_Command>(move.Execute()), nullptr);
    EXPECT_EQ(run->GetParent(), walks);

    // A new node for a catalog deleted meanwhile.
    TB_CatalogNode made(nullptr, UT_String("Jumps"), true);
    TB_NewNodeCommand create(&made, &list, &tree, fast->GetId(), UT_String(), AS_DopeSheetId(1));
    // The order matters: create is built while Fast still exists and run after it is deleted,
    // which shows that the target is looked up at Execute.
    TB_DeleteNodeCommand remove(fast, &list, &tree, AS_DopeSheetId(1));
    std::unique_ptr<UT_Command> restore(remove.Execute());
    EXPECT_EQ(std::unique_ptr<UT_Command>(create.Execute()), nullptr);
    EXPECT_EQ(Names(*walks), QStringList{"Run.zqv"});

    // A payload that makes no node gives a command that adds nothing.
    DD_DragObject empty;
    TB_NewNodeCommand nothing(empty, &list, &tree, walks->GetId(), UT_String("None"), AS_DopeSheetId(1),
                              nullptr);
    EXPECT_FALSE(nothing.HasSnapshot());
    EXPECT_EQ(std::unique_ptr<UT_Command>(nothing.Execute()), nullptr);
    // Only Run.zqv is left, since Fast was deleted above.
    EXPECT_EQ(walks->CountChildren(), 1u);
}

} // namespace
