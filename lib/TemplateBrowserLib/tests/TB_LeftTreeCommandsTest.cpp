// The catalog commands of the Library window's tree: renaming in place,
// deleting and making catalogs as steps of the project's undo list, with
// their enabled states and texts, and the library's properties message.
#include "GUT_CmdUI.h"
#include "TB_ItemCol.h"
#include "TB_LeftTreeCtrl.h"
#include "TB_PreviewCtrl.h"
#include "TB_RightListCtrl.h"
#include "TB_TestLibrary.h"
#include "TB_TestPanes.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <gtest/gtest.h>

namespace {

// Each test picks a node, calls the tree's command handler directly and then looks at what
// changed. One change can show in several places: the node's name or children, the tree item, the
// undo count and label, and the message log that the texts of refusals are read from. Command
// states are asked through a GUT_CmdUI handed to the matching update handler.
class TB_TreeCommands : public TB_PanesFixture
{
protected:
    // Looks the item up by node id at each call, so no item pointer has to be kept across an undo
    // that puts items back.
    TB_LeftTreeCtrlItem* Entry(TB_Node* node) const { return tree.GetItemFromGuid(node->GetId()); }
    void Select(TB_Node* node) { tree.setCurrentItem(Entry(node)); }
    UT_UndoRedoManager& Undo() { return *scenes.project.GetUndoRedoManager(); }
    // Expected texts come from the string table, so rewording a string breaks no test.
    QString Text(const char* id) { return UT_LoadString(UT_String(id), "TB_Strings").ToQString(); }
};

TEST_F(TB_TreeCommands, an_in_place_rename_is_one_undo_step_and_bad_names_are_refused)
{
    const std::size_t before = Undo().GetUndoCount();
    // Setting column 0 stands for committing the in-place editor: the tree takes the new text as a
    // rename of the node behind the item.
    Entry(fast)->setText(0, QStringLiteral("Brisk"));
    EXPECT_EQ(fast->GetName(), UT_String("Brisk"));
    EXPECT_EQ(Undo().GetUndoCount(), before + 1);
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), Text("IDS_TB_RENAME_COMMAND_LABEL"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(fast->GetName(), UT_String("Fast"));
    EXPECT_EQ(Entry(fast)->text(0), QStringLiteral("Fast"));

    // The same name is no step; an empty one and a sibling's are refused.
    const std::size_t now = Undo().GetUndoCount();
    Entry(fast)->setText(0, QStringLiteral("Fast"));
    Entry(fast)->setText(0, QString());
    EXPECT_EQ(Entry(fast)->text(0), QStringLiteral("Fast")) << "the old text comes back";
    // The clash is with a template, which has no tree item, so comparing the new name with the
    // tree's items would not find it.
    Entry(fast)->setText(0, QStringLiteral("Run.zqv"));
    EXPECT_EQ(fast->GetName(), UT_String("Fast"));
    EXPECT_EQ(Undo().GetUndoCount(), now);
    // Three attempts but two messages: the unchanged name passes silently, then the empty one and
    // the sibling's report in that order.
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[0].ToQString(), Text("IDS_TB_RENAME_EMPTY_ERROR"));
    EXPECT_EQ(messages.texts[1].ToQString(), Text("IDS_TB_RENAME_ALREADY_EXIST_ERROR"));

    // A library root has no siblings to compare with.
    rootItem->setText(0, QStringLiteral("Walks"));
    EXPECT_EQ(root->GetName(), UT_String("Walks"));
}

TEST_F(TB_TreeCommands, a_catalog_is_deleted_as_one_step_and_roots_never_are)
{
    GUT_CmdUI update;
    Select(root.get());
    tree.OnUpdateTbLeftContextDelete(&update);
    EXPECT_FALSE(update.IsEnabled());
    EXPECT_EQ(update.GetText().ToQString(), Text("IDS_TB_DELETE"));
    // The handler is called although its command is disabled, to show that it spares the root by
    // itself.
    tree.OnTbLeftContextDelete();
    EXPECT_EQ(rootItem->childCount(), 1);

    Select(walks);
    // A second GUT_CmdUI, so that the state left by the root's query cannot pass for the answer
    // here.
    GUT_CmdUI enabled;
    tree.OnUpdateTbLeftContextDelete(&enabled);
    EXPECT_TRUE(enabled.IsEnabled());
    EXPECT_EQ(enabled.GetText().ToQString(), Text("IDS_TB_DELETE_CATALOG"));
    // Kept before the delete, because afterwards the catalog is reached through the root and
    // recognised by its id, not by the old pointer.
    const UT_Id id = walks->GetId();
    tree.OnTbLeftContextDelete();
    EXPECT_EQ(root->CountChildren(), 0u);
    EXPECT_EQ(rootItem->childCount(), 0);
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), Text("IDS_TB_DELETE_CATALOG_LABEL"));
    ASSERT_TRUE(Undo().Undo());
    ASSERT_EQ(root->CountChildren(), 1u);
    EXPECT_EQ((*root->Begin())->GetId(), id);
    EXPECT_EQ(TB_ChildTexts(rootItem), QStringList{"Walks"});
    // The undo restores the whole branch, the nested catalog included.
    EXPECT_EQ(TB_ChildTexts(rootItem->child(0)), QStringList{"Fast"});
}

TEST_F(TB_TreeCommands, new_catalogs_take_unique_default_names_and_undo_away)
{
    Select(walks);
    tree.GetSelectedItemElem();
    GUT_CmdUI update;
    tree.OnUpdateTbLeftContextNewCatalog(&update);
    EXPECT_TRUE(update.IsEnabled());
    tree.OnTbLeftContextNewCatalog();
    const QString name = Text("IDS_TB_DEFAULT_CATALOG_NAME");
    EXPECT_EQ(TB_ChildTexts(Entry(walks)), (QStringList{"Fast", name}));
    EXPECT_EQ(tree.currentItem()->text(0), name) << "the new catalog is chosen to be named";
    // Making a catalog moved the selection onto it, so Walks is chosen again for the second one to
    // land beside the first.
    tree.setCurrentItem(Entry(walks));
    tree.GetSelectedItemElem();
    tree.OnTbLeftContextNewCatalog();
    const QStringList names = TB_ChildTexts(Entry(walks));
    ASSERT_EQ(names.size(), 3);
    // Just the difference is checked; how the variant is formed is left open.
    EXPECT_NE(names[2], name) << "a unique variant";
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), Text("IDS_TB_NEW_CATALOG_LABEL"));
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(TB_ChildTexts(Entry(walks)), QStringList{"Fast"});
    // Fast and the template that the tree does not show, which is the count before the two new
    // catalogs.
    EXPECT_EQ(walks->CountChildren(), 2u);

    // A locked library takes no catalog.
    root->Lock(true);
    tree.setCurrentItem(Entry(walks));
    tree.GetSelectedItemElem();
    GUT_CmdUI locked;
    tree.OnUpdateTbLeftContextNewCatalog(&locked);
    EXPECT_FALSE(locked.IsEnabled());
    // Again called in spite of the disabled command: the lock has to hold in the handler too.
    tree.OnTbLeftContextNewCatalog();
    EXPECT_EQ(walks->CountChildren(), 2u);
}

TEST_F(TB_TreeCommands, the_properties_name_the_library_of_a_catalog)
{
    // Fast lies two levels below the root, so the handler has to climb to the library to find the
    // name "Local".
    Select(fast);
    GUT_CmdUI update;
    tree.OnUpdateProperty(&update);
    EXPECT_TRUE(update.IsEnabled());
    tree.OnProperty();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].ToQString().indexOf(QStringLiteral("Local")), -1)
        << messages.texts[0].ToQString().toStdString();
    // The project item belongs to no library, so there are no properties to show.
    tree.setCurrentItem(tree.GetProjectItem());
    GUT_CmdUI project;
    tree.OnUpdateProperty(&project);
    EXPECT_FALSE(project.IsEnabled());
}

} // namespace
