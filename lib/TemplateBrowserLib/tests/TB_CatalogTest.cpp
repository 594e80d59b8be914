// Library trees: names, finding, adding, moving, copying and deleting
// subtrees, nodes from files and payloads, catalog files and undo snapshots.

#include "CDatabaseManager.h"
#include "DB_UtilityEncodings.h"
#include "DD_DragCatalogFileDescriptor.h"
#include "DD_DragFile.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_DropMode.h"
#include "TB_FileNodes.h"
#include "TB_QuorrelTemplate.h"
#include "TB_TestLibrary.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Each test starts from a small library tree that stands both in memory and on disk. The raw
// pointers only point into the tree held by root, so a test that deletes a subtree must take the
// ids it still needs first.
class TB_Catalogs : public ::testing::Test, public TB_LibraryFixture
{
protected:
    // Local: Walks (Walk.zqv, Left (Step.zqv)), Walk cycle (Run.zqv), Fond.png
    void SetUp() override
    {
        // The root comes first because the catalogs below are created with it as parent. The order
        // of the calls is also the order of the children, which later tests compare: Walks, Walk
        // cycle, Fond.png.
        root = Root();
        walks = AddCatalog(root.get(), "Walks");
        walk = AddTemplate(walks, "Walk.zqv");
        left = AddCatalog(walks, "Left");
        step = AddTemplate(left, "Step.zqv");
        cycle = AddCatalog(root.get(), "Walk cycle");
        run = AddTemplate(cycle, "Run.zqv");
        // This store lives only until SetUp returns. The image gets neither a save path nor a
        // file, unlike the templates.
        std::unique_ptr<DD_DragDataStore> pixels(StoreOf({1, 2, 3, 4}));
        auto* image = new TB_ImageFileNode(root.get(), UT_String("Fond.png"), pixels.get(), false);
        root->AddChild(image);
        // Adding a child marks the holding catalog as modified. Clearing the marks here means that
        // a mark seen in a test comes from the test's own steps.
        root->SaveWasSuccessfull();
    }
    TB_CatalogNode* AddCatalog(TB_CatalogNode* parent, const char* name)
    {
        auto* catalog = new TB_CatalogNode(parent, UT_String(name), false);
        // Passing the parent to the constructor does not list the node; AddChild does that, and
        // without it the catalog would be missing from iteration and lookups.
        parent->AddChild(catalog);
        return catalog;
    }
    // An item whose file lies in the template folder under its name.
    TB_QuorrelTemplate* AddTemplate(TB_CatalogNode* parent, const char* name)
    {
        // The same bytes go to the file and into the node, so both agree until a test rewrites one
        // of them.
        const std::vector<unsigned char> bytes = TemplateBytes("v4.0", 57, "(c)", "Ann");
        WriteFile(name, bytes);
        std::unique_ptr<DD_DragDataStore> content(StoreOf(bytes));
        auto* item = new TB_QuorrelTemplate(parent, UT_String(name), UT_String("Ann"), UT_String("(c)"),
                                            "v4.0", content.get());
        // The constructor gets only the name. The save path ties the item to the file just
        // written, and it is what the delete list reports later.
        item->SetSavePath(UT_String(name));
        parent->AddChild(item);
        return item;
    }
    static std::vector<UT_String> Names(const TB_CatalogNode& catalog)
    {
        // The names keep the order of the children, so comparing the result also checks their
        // order.
        std::vector<UT_String> names;
        for (auto it = catalog.Begin(); it != catalog.End(); ++it)
            names.push_back((*it)->GetName());
        return names;
    }

    std::unique_ptr<TB_CatalogRootNode> root;
    TB_CatalogNode* walks = nullptr;
    TB_QuorrelTemplate* walk = nullptr;
    TB_CatalogNode* left = nullptr;
    TB_QuorrelTemplate* step = nullptr;
    TB_CatalogNode* cycle = nullptr;
    TB_QuorrelTemplate* run = nullptr;
};

} // namespace

TEST_F(TB_Catalogs, renames_keep_the_extension_and_the_first_previous_name_and_ignore_letter_case)
{
    // The new name differs from Walk.zqv in letter case alone, which counts as no change: the call
    // returns false and leaves no mark.
    EXPECT_FALSE(walk->Rename(UT_String("walk.zqv")));
    EXPECT_FALSE(walk->IsModified());
    // A name given without extension gets the item's own one back, so "Run" becomes "Run.zqv".
    EXPECT_TRUE(walk->Rename(UT_String("Run")));
    EXPECT_EQ(walk->GetName(), UT_String("Run.zqv"));
    EXPECT_EQ(walk->GetFileExtension(), UT_String("zqv"));
    EXPECT_TRUE(walk->IsModified());
    EXPECT_TRUE(walk->IsRename());
    // The second rename passes the extension itself, and the previous name stays Walk.zqv rather
    // than Run.zqv. That is the name the file still has on disk, so a save can find and remove it.
    EXPECT_TRUE(walk->Rename(UT_String("Trot.zqv")));
    EXPECT_EQ(walk->GetPreviousName(), UT_String("Walk.zqv"));
    // A catalog's name carries no extension.
    EXPECT_TRUE(left->Rename(UT_String("Right")));
    EXPECT_EQ(left->GetName(), UT_String("Right"));
    // The display name joins the current names from the root down with slashes, so the rename
    // shows in it at once.
    EXPECT_EQ(left->GetFullDisplayName(), UT_String("Local/Walks/Right"));
}

TEST_F(TB_Catalogs, unique_names_count_up_past_every_sibling)
{
    // Both Walk.zqv and Walk (2).zqv are now taken, so the search has to pass two siblings.
    AddTemplate(walks, "Walk (2).zqv");
    // The comparison ignores letter case but the result keeps the case asked for: walk.zqv meets
    // Walk.zqv, walk (2).zqv meets Walk (2).zqv, and walk (3).zqv is free.
    EXPECT_EQ(walks->GetUniqName(UT_String("walk.zqv")), UT_String("walk (3).zqv"));
    EXPECT_EQ(walks->GetUniqName(UT_String("Trot.zqv")), UT_String("Trot.zqv"));
    const struct
    {
        const char* name;
        const char* next;
    } cases[] = {{"Walk.zqv", "Walk (2).zqv"},
                 {"Walk (9).zqv", "Walk (10).zqv"},
                 {"Left", "Left (2)"},
                 {"Fond (2)", "Fond (3)"}};
    for (const auto& c : cases) {
        // GetNewName changes its argument in place and looks at no siblings. It raises a number in
        // brackets before the extension or appends (2); 9 becomes 10, so the number is counted up
        // as a whole.
        UT_String name(c.name);
        TB_CatalogNode::GetNewName(name);
        EXPECT_EQ(name, UT_String(c.next)) << c.name;
    }
    // Items alone are no children for the tree.
    EXPECT_FALSE(left->HasChildren());
    EXPECT_TRUE(walks->HasChildren());
    // The question covers any depth: Step.zqv lies two catalogs below the root.
    EXPECT_TRUE(root->IsAParent(step));
    EXPECT_FALSE(cycle->IsAParent(step));
    // The parent of step is left itself, so this asks whether a catalog is its own parent, and the
    // answer is no.
    EXPECT_FALSE(step->GetParent()->IsAParent(left));
}

TEST_F(TB_Catalogs, find_decides_on_the_whole_name_of_a_node_not_on_a_part_of_it)
{
    // "Local/Walk" is a part of "Local/Walk cycle/Run.zqv" and of "Local/Walks".
    AddCatalog(root.get(), "Walk");
    root->SaveWasSuccessfull();
    EXPECT_EQ(root->Find(UT_String("Local/Walk cycle/Run.zqv")), run);
    EXPECT_EQ(root->Find(UT_String("Local/Walks/Left/Step.zqv")), step);
    EXPECT_EQ(root->Find(UT_String("Local/Walks/Left")), left);
    // The root's name alone is a full path and yields the root.
    EXPECT_EQ(root->Find(UT_String("Local")), root.get());
    EXPECT_EQ(root->Find(UT_String("Local/Walk cycle/Trot.zqv")), nullptr);
    // Walk.zqv exists, but an item has nothing below it, so a path that goes on past it finds
    // nothing instead of stopping at the item.
    EXPECT_EQ(root->Find(UT_String("Local/Walks/Walk.zqv/more")), nullptr);
    // The first part of the path must be the root's own name, even if the rest would match.
    EXPECT_EQ(root->Find(UT_String("Other/Walks")), nullptr);
}

TEST_F(TB_Catalogs, adding_and_deleting_a_subtree_registers_it_and_marks_only_the_holding_catalog)
{
    // The branch is built without a parent and filled before it joins the library, so the single
    // AddChild on cycle has to take care of the nodes already below it.
    auto* branch = new TB_CatalogNode(nullptr, UT_String("Jumps"), false);
    auto* inner = new TB_CatalogNode(nullptr, UT_String("High"), false);
    branch->AddChild(inner);
    std::unique_ptr<DD_DragDataStore> content(StoreOf(TemplateBytes("v4.0", 57)));
    auto* jump =
        new TB_QuorrelTemplate(inner, UT_String("Jump.zqv"), UT_String(), UT_String(), "v4.0", content.get());
    inner->AddChild(jump);
    // Filling the branch left marks on it. They are cleared so that the checks after the join show
    // whether joining itself sets any.
    branch->SaveWasSuccessfull();
    cycle->AddChild(branch);
    // Joining registers the nodes at each of the three depths by id, not just the top one.
    EXPECT_EQ(media.FindTemplateNode(branch->GetId()), branch);
    EXPECT_EQ(media.FindTemplateNode(inner->GetId()), inner);
    EXPECT_EQ(media.FindTemplateNode(jump->GetId()), jump);
    EXPECT_EQ(branch->GetParent(), cycle);
    EXPECT_EQ(jump->GetFullDisplayName(), UT_String("Local/Walk cycle/Jumps/High/Jump.zqv"));
    EXPECT_TRUE(cycle->IsModified());
    EXPECT_FALSE(branch->IsModified());
    EXPECT_FALSE(inner->IsModified());
    // Adding a listed node again appends nothing.
    cycle->AddChild(branch);
    // The two children are Run.zqv and Jumps.
    EXPECT_EQ(cycle->CountChildren(), 2u);

    root->SaveWasSuccessfull();
    // The save path now differs from the name, so the delete list can show which of the two it
    // collects.
    step->SetSavePath(UT_String("Step1.zqv"));
    // The ids are copied before the deletion, because walks and step must not be used after it.
    const UT_Id walksId = walks->GetId();
    const UT_Id stepId = step->GetId();
    root->DeleteChild(walks);
    EXPECT_EQ(media.FindTemplateNode(walksId), nullptr);
    EXPECT_EQ(media.FindTemplateNode(stepId), nullptr);
    EXPECT_TRUE(root->IsModified());
    // The mark goes to the catalog that lost the child; the sibling catalog stays unmodified.
    EXPECT_FALSE(cycle->IsSomethingModified());
    EXPECT_EQ(Names(*root), (std::vector<UT_String>{UT_String("Walk cycle"), UT_String("Fond.png")}));
    // The list holds the save paths of the items from both depths, Step1.zqv and not Step.zqv. The
    // catalogs Walks and Left add no entry.
    EXPECT_EQ(root->GetDelList(), (std::set<UT_String>{UT_String("Step1.zqv"), UT_String("Walk.zqv")}));
}

TEST_F(TB_Catalogs, moving_keeps_the_file_within_a_library_and_loads_it_into_another)
{
    // The file now says Bo while the node in memory still says Ann. A later Bo can therefore come
    // only from reading the file.
    WriteFile("Run.zqv", TemplateBytes("v4.0", 57, "(c)", "Bo"));
    root->SaveWasSuccessfull();
    // Move is called on the catalog that holds the node and takes the ids of the node and of its
    // new parent.
    ASSERT_TRUE(cycle->Move(run->GetId(), walks->GetId()));
    EXPECT_EQ(run->GetParent(), walks);
    EXPECT_EQ(run->GetSavePath(), UT_String("Run.zqv"));
    // Within one library the file stays where it is, so the item needs no new save and nothing is
    // listed for deletion. Only the two catalogs, whose lists of children changed, are marked.
    EXPECT_FALSE(run->IsModified());
    EXPECT_TRUE(root->GetDelList().empty());
    EXPECT_TRUE(cycle->IsModified());
    EXPECT_TRUE(walks->IsModified());
    // A catalog cannot go below itself.
    EXPECT_FALSE(root->Move(walks->GetId(), left->GetId()));

    QTemporaryDir otherFolder;
    // The other library has its own folder, declared before its root so that the folder outlives
    // it.
    const PL_FileSpec otherSpec(UT_String(otherFolder.path()));
    std::unique_ptr<TB_CatalogRootNode> other = Root("Shared", &otherSpec);
    ASSERT_TRUE(walks->Move(run->GetId(), other->GetId()));
    EXPECT_EQ(run->GetRoot(), other.get());
    // The file lies in the old library's folder, so the path means nothing in the new one. The
    // item instead holds the content in memory and stays modified, while the old library lists the
    // file for deletion.
    EXPECT_TRUE(run->GetSavePath().empty());
    EXPECT_TRUE(run->IsModified());
    EXPECT_TRUE(run->HoldsContent());
    EXPECT_EQ(run->GetArtistName(), UT_String("Bo"));
    EXPECT_EQ(root->GetDelList(), std::set<UT_String>{UT_String("Run.zqv")});
    // The item has already left walks, so asking walks to move it again fails.
    EXPECT_FALSE(walks->Move(run->GetId(), other->GetId()));
}

TEST_F(TB_Catalogs, copies_of_a_subtree_come_in_reverse_order_linked_to_their_sources)
{
    // A version id set by hand makes it visible whether the copy takes the id over.
    walk->SetVersionId(UT_Id::FromInt64(77));
    auto* copy = new TB_CatalogNode(nullptr, UT_String("Walks copy"), false);
    cycle->AddChild(copy);
    walks->CopyChildren(copy);
    // The source order is Walk.zqv, Left, and the copies stand the other way round. This assertion
    // also guards the casts below, which rely on that order and on two children.
    ASSERT_EQ(Names(*copy), (std::vector<UT_String>{UT_String("Left"), UT_String("Walk.zqv")}));
    const auto* leftCopy = static_cast<const TB_CatalogNode*>(*copy->Begin());
    const auto* walkCopy = static_cast<const TB_QuorrelTemplate*>(*(copy->Begin() + 1));
    EXPECT_EQ(leftCopy->GetLinkSrcId(), left->GetId());
    // A copy gets an id of its own and keeps the source's id only as its link.
    EXPECT_NE(leftCopy->GetId(), left->GetId());
    EXPECT_EQ(walkCopy->GetLinkSrcId(), walk->GetId());
    EXPECT_EQ(walkCopy->GetVersionId(), UT_Id::FromInt64(77));
    EXPECT_EQ(walkCopy->GetArtistName(), UT_String("Ann"));
    EXPECT_EQ(walkCopy->GetStoreVersion(), 57);
    ASSERT_EQ(Names(*leftCopy), std::vector<UT_String>{UT_String("Step.zqv")});
    EXPECT_EQ(walkCopy->GetParent(), copy);
}

TEST_F(TB_Catalogs, nodes_are_built_from_files_by_their_extension_under_unique_names)
{
    WriteFile("Walk.zqv", TemplateBytes("v3.5", 56));
    // The signature marks the file as a template, but nothing follows it, so reading has to fail
    // after the kind was recognised.
    const std::string signature = TB_Version::kSignature();
    WriteFile("Damaged.zqv", std::vector<unsigned char>(signature.begin(), signature.end()));
    WriteFile("tone.wav", {1, 2, 3});
    WriteFile("film.swf", {'F', 'W', 'S'});
    WriteFile("notes.txt", {'x'});
    // BuildNode uses walks to find a unique name but does not add the node there, so the caller
    // owns the result.
    std::unique_ptr<TB_Node> fromTemplate(TB_Node::BuildNode(Spec("Walk.zqv"), walks));
    ASSERT_NE(dynamic_cast<TB_QuorrelTemplate*>(fromTemplate.get()), nullptr);
    EXPECT_EQ(fromTemplate->GetName(), UT_String("Walk (2).zqv"));
    ASSERT_EQ(messages.texts.size(), 1u);
    // Reading this v3.5 template gives one message, which names the item by its new unique name
    // and not by the file's name.
    EXPECT_NE(messages.texts[0].find(u"\u201cWalk (2).zqv\u201d"), UT_String::npos)
        << messages.texts[0].utf8();
    EXPECT_EQ(static_cast<TB_QuorrelTemplate*>(fromTemplate.get())->GetStoreVersion(), 56);
    EXPECT_FALSE(fromTemplate->IsModified());
    std::unique_ptr<TB_Node> sound(TB_Node::BuildNode(Spec("tone.wav"), walks));
    EXPECT_NE(dynamic_cast<TB_SoundFileNode*>(sound.get()), nullptr);
    std::unique_ptr<TB_Node> movie(TB_Node::BuildNode(Spec("film.swf"), walks));
    EXPECT_NE(dynamic_cast<TB_MovieFileNode*>(movie.get()), nullptr);
    EXPECT_EQ(movie->GetSize(), 3u);
    // An extension of no known kind yields null without a message: the count below rises from one
    // to two through the damaged template alone.
    EXPECT_EQ(TB_Node::BuildNode(Spec("notes.txt"), walks), nullptr);
    // A damaged template becomes no item, and the user is told.
    EXPECT_EQ(TB_Node::BuildNode(Spec("Damaged.zqv"), walks), nullptr);
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_NE(messages.texts[1].find(u"Damaged.zqv"), UT_String::npos) << messages.texts[1].utf8();
}

TEST_F(TB_Catalogs, nodes_are_built_from_payloads_of_levels_files_and_catalogs)
{
    DD_DragObject levels(TwoElementLevels("Trot"), TwoElementDescriptors());
    UT_String name;
    bool askName = false;
    // DetermineFileName returns the extension and fills in the name without it. Dragged elements
    // have no file name yet, so askName is set.
    EXPECT_EQ(walks->DetermineFileName(name, levels, DD_DropMode(), nullptr, askName), UT_String("zqv"));
    EXPECT_EQ(name, UT_String("Trot"));
    EXPECT_TRUE(askName);
    std::unique_ptr<TB_Node> made(walks->CreateFileNode(UT_String("Trot.zqv"), levels, nullptr));
    ASSERT_NE(dynamic_cast<TB_QuorrelTemplate*>(made.get()), nullptr);
    // The new template has no file behind it, so it starts as modified.
    EXPECT_TRUE(made->IsModified());

    DD_DragObject dragged(walk->ConvertToDragFile(), walk->CreateDragFileDescriptor(), 0);
    DD_DropMode move;
    move.m_move = true;
    // An item moved from the library keeps its name, so the user is not asked.
    EXPECT_EQ(cycle->DetermineFileName(name, dragged, move, nullptr, askName), UT_String("zqv"));
    EXPECT_EQ(name, UT_String("Walk"));
    EXPECT_FALSE(askName);
    // The last argument is the source node; its id becomes the link of the copy.
    std::unique_ptr<TB_Node> copied(cycle->CreateFileNode(UT_String("Walk.zqv"), dragged, walk));
    ASSERT_NE(dynamic_cast<TB_QuorrelTemplate*>(copied.get()), nullptr);
    EXPECT_EQ(copied->GetLinkSrcId(), walk->GetId());
    EXPECT_EQ(copied->GetArtistName(), UT_String("Ann"));

    DD_DragObject folder(walks->ConvertToDragFile(), walks->CreateDragFileDescriptor(), 0);
    std::unique_ptr<TB_Node> catalog(cycle->CreateFileNode(UT_String("Walks"), folder, walks));
    ASSERT_NE(dynamic_cast<TB_CatalogNode*>(catalog.get()), nullptr);
    EXPECT_EQ(catalog->GetLinkSrcId(), walks->GetId());
    // A catalog payload brings its content along: the copies of Walk.zqv and Left.
    EXPECT_EQ(static_cast<TB_CatalogNode*>(catalog.get())->CountChildren(), 2u);

    // No node is registered under this id and no source is passed, so there is nothing to copy.
    // CreateFileNode then throws instead of returning null.
    DD_DragObject gone(new DD_DragFile(UT_Id::FromInt64(12345), UT_String("Gone.zqv")),
                       new DD_DragTemplateFileDescriptor, 0);
    EXPECT_THROW(cycle->CreateFileNode(UT_String("Gone.zqv"), gone, nullptr), std::runtime_error);
}

TEST_F(TB_Catalogs, a_catalog_file_reads_back_equal_and_unmodified)
{
    // The rename is still pending when the library is saved, so the save has to move the file to
    // its new name as well as write the catalog.
    walk->Rename(UT_String("Trot"));
    const PL_FileSpec catalogFile = Spec("Local.qzk");
    {
        // StoreTemplateRoot is not handed the journal, yet it works with the one fetched here. The
        // file changes are carried out by Execute, so the abort flag is checked before it.
        SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
        CDatabaseManager::StoreTemplateRoot(catalogFile, root.get());
        ASSERT_FALSE(journal->GetAbortFlag());
        ASSERT_TRUE(journal->Execute());
    }
    // The marks are cleared only after the journal ran through.
    root->SaveWasSuccessfull();
    std::unique_ptr<CPersistentObjBase> loaded(CDatabaseManager::LoadTemplateRoot(catalogFile));
    auto* back = dynamic_cast<TB_CatalogRootNode*>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->IsSomethingModified());
    EXPECT_EQ(back->GetFileVersion(), 57);
    // Same tree: names, ids, kinds, extensions and save paths, in order.
    std::function<void(const TB_Node&, const TB_Node&)> same = [&](const TB_Node& a, const TB_Node& b) {
        SCOPED_TRACE(a.GetFullDisplayName().utf8());
        EXPECT_EQ(a.GetName(), b.GetName());
        EXPECT_EQ(a.GetId(), b.GetId());
        EXPECT_EQ(a.GetFileType(), b.GetFileType());
        EXPECT_EQ(a.GetFileExtension(), b.GetFileExtension());
        EXPECT_EQ(a.GetSavePath(), b.GetSavePath());
        // The previous name is not carried over by a catalog file, so a loaded node does not count
        // as renamed.
        EXPECT_TRUE(b.GetPreviousName().empty());
        const auto* ca = dynamic_cast<const TB_CatalogNode*>(&a);
        const auto* cb = dynamic_cast<const TB_CatalogNode*>(&b);
        ASSERT_EQ(ca == nullptr, cb == nullptr);
        if (!ca)
            return;
        ASSERT_EQ(ca->CountChildren(), cb->CountChildren());
        for (std::size_t i = 0; i < ca->CountChildren(); ++i) {
            // The parent pointers must lead to the loaded catalog and not into the tree that was
            // saved.
            EXPECT_EQ((*(cb->Begin() + static_cast<long>(i)))->GetParent(), cb);
            same(**(ca->Begin() + static_cast<long>(i)), **(cb->Begin() + static_cast<long>(i)));
        }
    };
    same(*root, *back);
    EXPECT_EQ(walk->GetSavePath(), UT_String("Trot.zqv"));
    // The item was renamed but its content is the same, so the bytes under the new name equal the
    // old ones.
    EXPECT_EQ(ReadFile("Trot.zqv"), TemplateBytes("v4.0", 57, "(c)", "Ann"));
    // The old name's file goes with the journal.
    EXPECT_FALSE(Spec("Walk.zqv").IsFile());
}

TEST_F(TB_Catalogs, a_later_version_catalog_yields_its_link_and_version_ids)
{
    // A root holding one template, as a version 10002 catalog body writes it.
    DB_MemFile memory;
    CPersistentStore out(&memory, false);
    // The version is set by hand on the writer and again on the reader, since the body carries no
    // version of its own.
    out.SetFileVersion(10002);
    out << static_cast<unsigned short>(100) << 1u;
    // In this version the version id and its flag stand ahead of the common fields, and the link
    // id comes last.
    out << static_cast<unsigned short>(105) << UT_Id::FromInt64(555) << true;
    out << UT_String("Walk.zqv") << UT_Id::FromInt64(21) << UT_String("zqv") << UT_String("Walk.zqv")
        << static_cast<unsigned int>(TB_Node::kTemplate) << UT_Id::FromInt64(9);
    // The root's own fields follow its children, so a reader meets the item before it knows the
    // root's name.
    out << UT_String("Later") << UT_Id::FromInt64(20) << UT_String() << UT_String("Later.qzk")
        << static_cast<unsigned int>(TB_Node::kCatalog) << UT_Id::FromInt64(0);
    memory.Reset();
    CPersistentStore in(&memory, false);
    in.SetFileVersion(10002);
    std::unique_ptr<CPersistentObjBase> object(in.LoadDynamic());
    auto* later = dynamic_cast<TB_CatalogRootNode*>(object.get());
    ASSERT_NE(later, nullptr);
    // No byte left over shows that the reader took exactly the fields written; a field missed or
    // read twice would shift the ones after it.
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    EXPECT_EQ(later->GetFileVersion(), 10002);
    ASSERT_EQ(later->CountChildren(), 1u);
    const auto* item = dynamic_cast<const TB_QuorrelTemplate*>(*later->Begin());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetVersionId(), UT_Id::FromInt64(555));
    EXPECT_TRUE(item->IsVersionIdSet());
    EXPECT_EQ(item->GetLinkSrcId(), UT_Id::FromInt64(9));
    EXPECT_EQ(item->GetId(), UT_Id::FromInt64(21));
    EXPECT_EQ(item->GetParent(), later);
    // Version 57 catalogs carry neither id.
    DB_MemFile current;
    CPersistentStore write(&current, false);
    TB_QuorrelTemplate plain;
    write.StoreObject(&plain);
    current.Reset();
    CPersistentStore read(&current, false);
    std::unique_ptr<CPersistentObjBase> back(read.LoadDynamic());
    EXPECT_EQ(static_cast<TB_QuorrelTemplate*>(back.get())->GetVersionId(), UT_Id(0));
    EXPECT_EQ(read.GetBytesLeft(), 0u);
}

TEST_F(TB_Catalogs, an_undo_snapshot_restores_a_node_modified_with_its_previous_name_and_content)
{
    walk->Rename(UT_String("Trot"));
    DB_MemFile memory;
    {
        // The second argument true makes this an undo store, which also keeps the editing state.
        // The block ends the writer before the memory is read back.
        CPersistentStore snapshot(&memory, true);
        ASSERT_TRUE(snapshot.StoreObject(walks));
    }
    memory.Reset();
    CPersistentStore restore(&memory, true);
    std::unique_ptr<CPersistentObjBase> object(restore.LoadDynamic());
    auto* back = dynamic_cast<TB_CatalogNode*>(object.get());
    ASSERT_NE(back, nullptr);
    // Unlike a catalog loaded from its file, a restored node comes back modified and its item
    // keeps the previous name and content, so a pending rename survives the undo.
    EXPECT_TRUE(back->IsModified());
    const auto* item = dynamic_cast<const TB_QuorrelTemplate*>(*back->Begin());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsModified());
    EXPECT_EQ(item->GetName(), UT_String("Trot.zqv"));
    EXPECT_EQ(item->GetPreviousName(), UT_String("Walk.zqv"));
    EXPECT_TRUE(item->IsRename());
    EXPECT_TRUE(item->HoldsContent());
    EXPECT_EQ(item->GetArtistName(), UT_String("Ann"));
    EXPECT_EQ(item->GetStoreVersion(), 57);
}

TEST_F(TB_Catalogs, names_and_save_paths_of_a_hostile_catalog_stay_inside_the_template_folder)
{
    // A catalog of someone else's: an item whose save path and name climb out.
    DB_MemFile memory;
    CPersistentStore out(&memory, false);
    out << static_cast<unsigned short>(100) << 1u;
    // The fields are the name, the id, the extension, the save path and the kind. Name and save
    // path climb to different depths, so the two can be told apart below.
    out << static_cast<unsigned short>(106) << UT_String("../../Evil.png") << UT_Id::FromInt64(21)
        << UT_String("png") << UT_String("../Evil.png") << static_cast<unsigned int>(TB_Node::kImageFile);
    out << UT_String("Hostile") << UT_Id::FromInt64(20) << UT_String() << UT_String("Hostile.qzk")
        << static_cast<unsigned int>(TB_Node::kCatalog);
    memory.Reset();
    CPersistentStore in(&memory, false);
    std::unique_ptr<CPersistentObjBase> object(in.LoadDynamic());
    auto* hostile = dynamic_cast<TB_CatalogRootNode*>(object.get());
    ASSERT_NE(hostile, nullptr);
    auto* item = dynamic_cast<TB_ImageFileNode*>(*hostile->Begin());
    ASSERT_NE(item, nullptr);
    // A save path that leaves the folder is dropped on reading, which leaves the item without a
    // file.
    EXPECT_TRUE(item->GetSavePath().empty());
    // The library lies one folder deeper, so a file written one level up would still land in the
    // temporary folder, where the test can look for it.
    QDir(folder.path()).mkdir("Library");
    hostile->SetTemplateFolder(Spec("Library"));
    std::unique_ptr<DD_DragDataStore> pixels(StoreOf({1, 2, 3}));
    // With content and no save path, the item gets a new path from its name when it is saved.
    item->UpdateDataStore(pixels.get());
    {
        SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
        CDatabaseManager::StoreTemplateRoot(Spec("Library/Hostile.qzk"), hostile);
        ASSERT_TRUE(journal->Execute());
    }
    // Each slash of the name became an underscore: ../../Evil.png turns into .._.._Evil.png, a
    // single file name with no folder part.
    EXPECT_EQ(item->GetSavePath(), UT_String(".._.._Evil.png"));
    EXPECT_TRUE(Spec("Library/.._.._Evil.png").IsFile());
    // From Library, one step up would be this file, and two steps up the one checked next.
    EXPECT_FALSE(Spec("Evil.png").IsFile());
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath("../Evil.png")));
}
