// Library items: content on demand, failed loads, writing under unique names
// through the save journal, a failed write, and templates made from dropped
// levels.

#include "AS_MediaObj.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CDatabaseManager.h"
#include "CDopeSheetObj.h"
#include "DB_Exception.h"
#include "DD_DragFile.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragLevel.h"
#include "DD_DragObjectDataList.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "PR_Preferences.h"
#include "TB_FileNodes.h"
#include "TB_QuorrelTemplate.h"
#include "TB_TestLibrary.h"
#include "TB_Utilities.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Fixture for the tests below. SetUp builds a small tree, a root with one catalog "Walks", and the
// tests hang their items on it. The root is held by unique_ptr, while catalog is a plain pointer
// into that tree and must not be used once root is gone.
class TB_Items : public ::testing::Test, public TB_LibraryFixture
{
protected:
    void SetUp() override
    {
        root = Root();
        catalog = new TB_CatalogNode(root.get(), UT_String("Walks"), false);
        root->AddChild(catalog);
    }
    // An item as a catalog file gives it: a name and a save path, no content.
    template <class Node> Node* Listed(const char* name)
    {
        // SaveWasSuccessfull has to come last: it makes the name, extension and save path set
        // above count as the saved state, so the item starts out unmodified. The file itself need
        // not exist; a test writes it before or after, or not at all. The returned pointer is
        // borrowed from the catalog.
        auto* node = new Node;
        node->Rename(UT_String(name));
        node->SetFileExtension(TB_Node::ExtensionOf(UT_String(name)));
        node->SetSavePath(UT_String(name));
        catalog->AddChild(node);
        node->SaveWasSuccessfull();
        return node;
    }
    // Writes the library as the manager does: the catalog file, then the journal.
    bool Save()
    {
        // Both logs are fetched before the store and held until the end, because the messages and
        // the journal of this one save are read from them afterwards.
        SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
        SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
        try {
            // An exception here ends the save before the journal is executed. The messages are
            // copied on this path too, so a test can look at them after either outcome.
            CDatabaseManager::StoreTemplateRoot(Spec("Local.qzk"), root.get());
        } catch (const DB_Exception&) {
            errorMessages = errors->GetMessages();
            return false;
        }
        errorMessages = errors->GetMessages();
        // The abort flag is tested first, so an aborted journal is never executed.
        if (journal->GetAbortFlag() || !journal->Execute())
            return false;
        // Reached only when the journal went through. Marking the tree as saved any earlier would
        // make items lose their modified state although their files were not written.
        root->SaveWasSuccessfull();
        return true;
    }

    std::unique_ptr<TB_CatalogRootNode> root;
    TB_CatalogNode* catalog = nullptr;
    std::vector<UT_String> errorMessages;
};

// Writes beyond this many bytes fail (EFBIG) while it lives.
class FileSizeLimit
{
public:
    // Scope guard around the process-wide file size limit. It affects every file the process
    // writes, so keep its scope as small as the save being tested.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default SIGXFSZ ends the process. It must be ignored before the limit is lowered, so
        // that a write which is too long returns an error instead.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        // Only the soft limit is lowered. The hard limit stays as it was, which is what allows an
        // unprivileged process to raise the soft limit again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order: the limit goes back first, while the signal is still ignored.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace

TEST_F(TB_Items, items_load_on_demand_and_hold_their_file_only_while_modified)
{
    const std::vector<unsigned char> bytes = TemplateBytes("v3.5", 56, "(c) Old", "Cy");
    WriteFile("Walk.zqv", bytes);
    auto* walk = Listed<TB_QuorrelTemplate>("Walk.zqv");
    // Store version 0 means that the header has not been read yet. This check must stay ahead of
    // the getters below, since asking for the artist name reads the header and turns the value
    // into 56.
    EXPECT_EQ(walk->GetStoreVersion(), 0);
    EXPECT_EQ(walk->GetSize(), bytes.size());
    EXPECT_FALSE(walk->HoldsContent());
    EXPECT_EQ(walk->GetArtistName(), UT_String("Cy"));
    EXPECT_EQ(walk->GetVersion(), "v3.5");
    EXPECT_EQ(walk->GetStoreVersion(), 56);
    // The caller owns the cloned array. Cloning reads the bytes from the file without leaving them
    // in the item, as the HoldsContent check after it shows.
    std::unique_ptr<unsigned char[]> copy(walk->CloneFileBuffer());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), copy.get()));
    EXPECT_FALSE(walk->HoldsContent());

    std::unique_ptr<DD_DragDataStore> content(StoreOf(TemplateBytes("v4.0", 57)));
    const UT_Id before = walk->GetVersionId();
    // The test keeps ownership of content and passes it in twice. Each update gives a new version
    // id, even the second one with identical bytes, so the id tells that an update happened and
    // not that the bytes differ.
    walk->UpdateDataStore(content.get());
    const UT_Id first = walk->GetVersionId();
    EXPECT_NE(first, before);
    EXPECT_FALSE(walk->IsVersionIdSet());
    std::unique_ptr<DD_DragDataStore> given(walk->GetDataStore());
    EXPECT_TRUE(walk->HoldsContent());
    EXPECT_TRUE(walk->IsModified());
    walk->UpdateDataStore(content.get());
    EXPECT_NE(walk->GetVersionId(), first);
}

TEST_F(TB_Items, a_missing_file_fails_once_and_is_not_tried_again)
{
    auto* sound = Listed<TB_SoundFileNode>("tone.wav");
    // The first access tries the file and fails, which sets a lasting flag on the item.
    EXPECT_EQ(sound->GetSize(), 0u);
    EXPECT_TRUE(sound->HasFailToLoad());
    // The file now exists with 4 bytes, yet the size stays 0 and both the data store and the
    // duplicate are null, because the earlier failure is remembered.
    WriteFile("tone.wav", {1, 2, 3, 4});
    EXPECT_EQ(sound->GetSize(), 0u);
    EXPECT_EQ(std::unique_ptr<DD_DragDataStore>(sound->GetDataStore()), nullptr);
    EXPECT_EQ(sound->DuplicateNode(), nullptr);

    auto* image = Listed<TB_ImageFileNode>("Fond.png");
    // Setting the failure by hand, before any read, has the same effect: the 2 bytes written next
    // are never looked at.
    image->FailToLoad();
    WriteFile("Fond.png", {1, 2});
    EXPECT_EQ(image->GetSize(), 0u);
}

TEST_F(TB_Items, new_and_renamed_items_are_written_under_unique_names_and_keep_them)
{
    std::unique_ptr<DD_DragDataStore> content(StoreOf(TemplateBytes("v4.0", 57)));
    auto* first = new TB_QuorrelTemplate(catalog, UT_String("Walk.zqv"), UT_String(), UT_String(), "v4.0",
                                         content.get());
    // The item has to be marked as modified for the save to write it. Passing the catalog to the
    // constructor does not replace AddChild, which puts the item into the tree that is saved.
    first->SetModif(true);
    catalog->AddChild(first);
    auto* other = new TB_CatalogNode(root.get(), UT_String("Runs"), true);
    root->AddChild(other);
    // Same name as the first item but in another catalog. Both files go into one flat folder, so
    // the names clash there although they do not clash in the tree.
    auto* second =
        new TB_QuorrelTemplate(other, UT_String("Walk.zqv"), UT_String(), UT_String(), "v4.0", content.get());
    second->SetModif(true);
    other->AddChild(second);
    ASSERT_TRUE(Save());
    EXPECT_EQ(first->GetSavePath(), UT_String("Walk.zqv"));
    // The first item keeps the plain name, and the second gets a number before the extension:
    // Walk.zqv, then Walk1.zqv.
    EXPECT_EQ(second->GetSavePath(), UT_String("Walk1.zqv"));
    EXPECT_EQ(ReadFile("Walk1.zqv"), TemplateBytes("v4.0", 57));
    EXPECT_FALSE(first->HoldsContent());
    EXPECT_FALSE(root->IsSomethingModified());
    // A save without changes must not number the names again, otherwise the second item would move
    // to a new file each time.
    ASSERT_TRUE(Save());
    EXPECT_EQ(second->GetSavePath(), UT_String("Walk1.zqv"));

    // The new name has no extension; the save path still becomes Trot.zqv. No new content was
    // supplied, so the template bytes have to be carried over to the new file before Walk1.zqv is
    // removed.
    ASSERT_TRUE(second->Rename(UT_String("Trot")));
    ASSERT_TRUE(Save());
    EXPECT_EQ(second->GetSavePath(), UT_String("Trot.zqv"));
    EXPECT_EQ(ReadFile("Trot.zqv"), TemplateBytes("v4.0", 57));
    EXPECT_FALSE(Spec("Walk1.zqv").IsFile());
    // The file of the other item, whose name was the cause of the number, is left alone.
    EXPECT_TRUE(Spec("Walk.zqv").IsFile());
    EXPECT_TRUE(errorMessages.empty());
}

TEST_F(TB_Items, a_failed_item_write_aborts_the_save_and_keeps_the_item_and_the_files_on_disk)
{
    WriteFile("Walk.zqv", TemplateBytes("v4.0", 57));
    auto* walk = Listed<TB_QuorrelTemplate>("Walk.zqv");
    // This save creates the catalog file, giving a known state on disk to compare with after the
    // failure.
    ASSERT_TRUE(Save());
    const std::vector<unsigned char> catalogBefore = ReadFile("Local.qzk");
    const std::vector<unsigned char> itemBefore = ReadFile("Walk.zqv");
    ASSERT_FALSE(catalogBefore.empty());

    // New content bigger than any file may grow now.
    std::vector<unsigned char> big = TemplateBytes("v4.0", 57);
    // The 8192 added bytes alone exceed the limit of 2048 set below, so the write fails whatever
    // the size of the template itself.
    big.resize(big.size() + 8192, 0);
    std::unique_ptr<DD_DragDataStore> content(StoreOf(big));
    walk->UpdateDataStore(content.get());
    bool saved = true;
    {
        // The limit lives only inside this block. The reads below and the second save run with the
        // old limit back in place.
        const FileSizeLimit limit(2048);
        saved = Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(errorMessages.empty());
    EXPECT_EQ(ReadFile("Local.qzk"), catalogBefore);
    EXPECT_EQ(ReadFile("Walk.zqv"), itemBefore);
    // Modified flag, content and save path all survive the failure; together they let the next
    // save write the same item without help from the user.
    EXPECT_TRUE(walk->IsModified());
    EXPECT_TRUE(walk->HoldsContent());
    EXPECT_EQ(walk->GetSavePath(), UT_String("Walk.zqv"));
    // No temporary is left beside them.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    // The next save writes it.
    ASSERT_TRUE(Save());
    EXPECT_EQ(ReadFile("Walk.zqv"), big);
}

TEST_F(TB_Items, a_template_made_from_dropped_levels_carries_the_preferences_and_gives_them_back)
{
    PR_Preferences& preferences = PR_Preferences::GetInstance();
    // The preferences are one shared instance, so the old values are copied here and put back
    // right after the item is built, before any check that could leave the test early.
    const UT_String name = preferences.m_templateName;
    const UT_String copyright = preferences.m_templateCopyright;
    preferences.m_templateName = UT_String("Dee");
    preferences.m_templateCopyright = UT_String("(c) 2026 Dee");
    DD_DragObject payload(TwoElementLevels("Trot"), TwoElementDescriptors());
    TB_QuorrelTemplate made(catalog, UT_String("Trot.zqv"), payload);
    preferences.m_templateName = name;
    preferences.m_templateCopyright = copyright;

    EXPECT_TRUE(made.IsModified());
    EXPECT_EQ(made.GetArtistName(), UT_String("Dee"));
    EXPECT_EQ(made.GetCopyright(), UT_String("(c) 2026 Dee"));
    EXPECT_EQ(made.GetVersion(), "v4.0");
    EXPECT_EQ(made.GetStoreVersion(), 57);
    // The fixture's file but for the list's name, which is as long.
    std::unique_ptr<unsigned char[]> bytes(made.CloneFileBuffer());
    std::vector<unsigned char> expected = TemplateBytes("v4.0", 57, "(c) 2026 Dee", "Dee");
    ASSERT_EQ(made.GetSize(), expected.size());
    // Total sizes must agree, but only the first 100 bytes are compared; the level list's name,
    // which differs, lies further on.
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 100, bytes.get()));
    std::unique_ptr<DD_DragObject> object(made.ConvertToDragObject());
    ASSERT_NE(object, nullptr);
    const auto* descriptors = dynamic_cast<DD_DragObjectDescriptorList*>(object->GetDragObjectDescriptor());
    const auto* data = dynamic_cast<DD_DragObjectDataList*>(object->GetDragDataObject());
    ASSERT_NE(descriptors, nullptr);
    ASSERT_NE(data, nullptr);
    // The two lists run in parallel: entry 0 describes and holds the levels, entry 1 the template
    // file. Changing the order in one of them requires the same in the other.
    ASSERT_EQ(descriptors->CountObjectDescriptor(), 2u);
    ASSERT_EQ(data->CountData(), 2u);
    EXPECT_NE(dynamic_cast<DD_DragLevelDescriptorList*>(descriptors->GetObjectDescriptor(0)), nullptr);
    EXPECT_NE(dynamic_cast<DD_DragTemplateFileDescriptor*>(descriptors->GetObjectDescriptor(1)), nullptr);
    const auto* levels = dynamic_cast<DD_DragLevelList*>(data->GetData(0));
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->GetName(), UT_String("Trot"));
    const auto* file = dynamic_cast<DD_DragFile*>(data->GetData(1));
    ASSERT_NE(file, nullptr);
    // The file entry carries the id of the item, which links the dragged payload to its source in
    // the library.
    EXPECT_EQ(file->GetGuid(), made.GetId());
    EXPECT_EQ(object->GetDataVersion(), 57);

    // A payload without levels makes an item without content, which writes no file.
    DD_DragObject files(new DD_DragFile(made.GetId(), UT_String("Trot.zqv")),
                        new DD_DragTemplateFileDescriptor, 0);
    TB_QuorrelTemplate empty(catalog, UT_String("Empty.zqv"), files);
    EXPECT_FALSE(empty.HoldsContent());
    EXPECT_EQ(empty.ConvertToDragObject(), nullptr);
    // A duplicate keeps the header texts.
    std::unique_ptr<TB_Node> copy(made.DuplicateNode());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetCopyright(), UT_String("(c) 2026 Dee"));
    EXPECT_EQ(static_cast<TB_QuorrelTemplate*>(copy.get())->GetStoreVersion(), 57);
}

TEST_F(TB_Items, level_types_and_file_kinds_follow_the_descriptor_classes)
{
    std::unique_ptr<DD_DragLevelDescriptorList> descriptors(TwoElementDescriptors());
    // The expected values are the ones tied to the descriptor class; a
    // DD_DragVectorLevelDescriptor gives 59414 in a later test as well. A null descriptor gives 0
    // and an empty text.
    EXPECT_EQ(TB_Utilities::GetLevelType(descriptors->GetLevelDescriptor(0)), 59414u);
    EXPECT_EQ(TB_Utilities::GetLevelType(descriptors->GetLevelDescriptor(1)), 59422u);
    EXPECT_EQ(TB_Utilities::GetLevelType(nullptr), 0u);
    EXPECT_TRUE(TB_Utilities::GetLevelTypeAsString(nullptr).empty());
    EXPECT_FALSE(TB_Utilities::GetLevelTypeAsString(descriptors->GetLevelDescriptor(0)).empty());
    // Case does not matter in the extension: "zqv" and "ZQV" both give 1. Extensions that are not
    // item files, the catalog's own "qzk" among them, give 0.
    const struct
    {
        const char* extension;
        int kind;
    } kinds[] = {{"zqv", 1}, {"ZQV", 1}, {"png", 2}, {"wav", 4}, {"swf", 3}, {"qzk", 0}, {"txt", 0}};
    for (const auto& k : kinds)
        EXPECT_EQ(TB_Utilities::GetFileFormat(UT_String(k.extension)), k.kind) << k.extension;
    // This function takes the node type constants and not the kinds from the table above: 1 is the
    // kind of a template there, but no known type here, so the text is empty.
    EXPECT_EQ(TB_Node::GetFileTypeAsString(1u), UT_String());
    EXPECT_FALSE(TB_Node::GetFileTypeAsString(TB_Node::kTemplate).empty());
}

namespace {

// A template file of one vector element, as a scene drags it.
std::vector<unsigned char> OneElementTemplate(const std::string& version, int storeVersion)
{
    // Must be declared before the store, which writes into it through its address.
    DB_MemFile memory;
    CPersistentStore store(&memory, false);
    // Set before anything is written. The store version and the version text are independent
    // arguments, so callers have to pass a matching pair such as "v3.5" with 56.
    store.SetFileVersion(storeVersion);
    DD_DragLevelDescriptorList descriptors;
    // One descriptor here and one level below: the two lists must have the same length, as they
    // are matched by index.
    descriptors.AddObjectDescriptor(new DD_DragVectorLevelDescriptor(1, true), true);
    DD_DragLevelList levels(UT_String("Walk"), AS_DopeSheetId(3));
    levels.AddLevel(new DD_DragLevel, true);
    // The temporary does all its writing within this statement, so the buffer is complete when it
    // is copied out below.
    TB_QuorrelTemplateWriter(store, TB_Version::kSignature(), UT_String("(c) Old"), UT_String("Cy"), version,
                             &descriptors, &levels);
    return std::vector<unsigned char>(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
}

bool StartsWithHeader(const std::vector<unsigned char>& bytes, const std::string& version)
{
    // Layout checked: signature, zero byte, version text, zero byte. The closing zero keeps "v4.0"
    // from matching a longer version that merely begins the same way.
    const std::string header =
        TB_Version::kSignature() + std::string(1, '\0') + version + std::string(1, '\0');
    // The strict size test keeps the comparison inside the buffer and also demands that something
    // follows the header.
    return bytes.size() > header.size() && std::equal(header.begin(), header.end(), bytes.begin());
}

} // namespace

TEST_F(TB_Items, an_older_template_that_was_read_is_rewritten_in_the_current_format_at_the_next_save)
{
    WriteFile("Walk.zqv", OneElementTemplate("v3.5", 56));
    // Same bytes as the first file, but this item is never asked for anything, so it shows that
    // reading, not age alone, leads to a rewrite.
    WriteFile("Kept.zqv", OneElementTemplate("v3.5", 56));
    auto* walk = Listed<TB_QuorrelTemplate>("Walk.zqv");
    auto* kept = Listed<TB_QuorrelTemplate>("Kept.zqv");
    // Read since the program started: its header says 56.
    EXPECT_EQ(walk->GetArtistName(), UT_String("Cy"));
    EXPECT_EQ(walk->GetStoreVersion(), 56);
    // Nothing was modified by the test. The item is written because its header was read and gave
    // 56, below the current 57.
    ASSERT_TRUE(Save());
    const std::vector<unsigned char> rewritten = ReadFile("Walk.zqv");
    EXPECT_TRUE(StartsWithHeader(rewritten, "v4.0"));
    EXPECT_EQ(walk->GetStoreVersion(), 57);
    EXPECT_EQ(walk->GetVersion(), "v4.0");
    ASSERT_NE(walk->GetMediaObj(false, false), nullptr);
    EXPECT_TRUE(walk->GetMediaObj(false, false)->IsLoaded());
    // Its element comes back from the rewritten file.
    std::unique_ptr<DD_DragLevelList> levels;
    std::unique_ptr<DD_DragLevelDescriptorList> descriptors;
    int dataVersion = 0;
    // Fills all three arguments. The later call with the same pointers replaces the lists they
    // own.
    walk->GetDragLevelList(levels, descriptors, dataVersion);
    ASSERT_NE(descriptors, nullptr);
    EXPECT_EQ(descriptors->CountObjectDescriptor(), 1u);
    EXPECT_EQ(TB_Utilities::GetLevelType(descriptors->GetLevelDescriptor(0)), 59414u);
    // While it is open as a scene, a save writes the scene as it is now.
    CDopeSheetObj* scene = walk->GetMediaObj(false, false)->GetDopeSheet();
    ASSERT_NE(scene, nullptr);
    // The level is added directly to the open scene and the item itself is not told. The save
    // still has to pick it up, taking the count from 1 to 2.
    scene->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String("Added"), scene->GetNextLevelId()));
    ASSERT_TRUE(Save());
    walk->GetDragLevelList(levels, descriptors, dataVersion);
    ASSERT_NE(descriptors, nullptr);
    EXPECT_EQ(descriptors->CountObjectDescriptor(), 2u);
    // A second item reads the same file from disk, so the count of 2 below comes from what was
    // written and not from the scene in memory.
    TB_QuorrelTemplate reread(catalog, UT_String("Reread.zqv"), Spec("Walk.zqv"));
    std::unique_ptr<DD_DragObject> fromFile(reread.ConvertToDragObject());
    ASSERT_NE(fromFile, nullptr);
    const auto* fileDescriptors =
        static_cast<DD_DragObjectDescriptorList*>(fromFile->GetDragObjectDescriptor());
    EXPECT_EQ(static_cast<DD_DragLevelDescriptorList*>(fileDescriptors->GetObjectDescriptor(0))
                  ->CountObjectDescriptor(),
              2u);
    // Never read: its file stays as it was.
    EXPECT_EQ(kept->GetStoreVersion(), 0);
    // Two saves have passed, and neither may read or touch this file.
    EXPECT_EQ(ReadFile("Kept.zqv"), OneElementTemplate("v3.5", 56));
}

TEST_F(TB_Items, items_are_dragged_as_files_and_damaged_content_is_named_in_the_error)
{
    std::unique_ptr<DD_DragDataStore> pixels(StoreOf({1, 2, 3}));
    // Lives on the stack with the catalog as its parent, but is never added to it, so the tree
    // does not refer to it after the test.
    TB_ImageFileNode image(catalog, UT_String("Fond.png"), pixels.get(), true);
    std::unique_ptr<DD_DragObject> dragged(image.ConvertToDragObject());
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->GetDataVersion(), 0);
    EXPECT_NE(dynamic_cast<DD_DragImageFileDescriptor*>(dragged->GetDragObjectDescriptor()), nullptr);
    const auto* file = dynamic_cast<DD_DragFile*>(dragged->GetDragDataObject());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetGuid(), image.GetId());
    EXPECT_EQ(file->GetName(), UT_String("Fond.png"));

    // Content put back by undo and cut short on the way.
    std::vector<unsigned char> bytes = TemplateBytes("v4.0", 57);
    // With the last 10 bytes gone the item can still be constructed; the damage shows only when
    // the content is converted.
    bytes.resize(bytes.size() - 10);
    std::unique_ptr<DD_DragDataStore> cut(StoreOf(bytes));
    TB_QuorrelTemplate walk(catalog, UT_String("Walk.zqv"), UT_String(), UT_String(), "v4.0", cut.get());
    walk.SetModif(true);
    try {
        // Owned at once, so that a payload returned against expectation is released before the
        // failure is reported.
        std::unique_ptr<DD_DragObject> none(walk.ConvertToDragObject());
        ADD_FAILURE() << "a damaged template gave a payload";
    } catch (const DB_Exception& error) {
        // The message must contain the item's name, since that is how a user finds the damaged one
        // among many.
        EXPECT_NE(error.GetMessage().find(u"Walk.zqv"), UT_String::npos) << error.GetMessage().utf8();
    }
    // A failed conversion must not discard the content, which was never saved and exists only in
    // the item.
    EXPECT_TRUE(walk.HoldsContent());
}

TEST_F(TB_Items, an_item_leaves_a_folder_tree_that_mirrors_its_catalogs)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath("Walks/Left"));
    WriteFile("Walks/Left/Step.zqv", {1});
    // Same file name one level higher. No item in the tree corresponds to it, so it shows whether
    // the removal follows the full catalog path or just the name.
    WriteFile("Walks/Step.zqv", {1});
    auto* left = new TB_CatalogNode(catalog, UT_String("Left"), false);
    catalog->AddChild(left);
    std::unique_ptr<DD_DragDataStore> content(StoreOf({1}));
    auto* step = new TB_ImageFileNode(left, UT_String("Step.zqv"), content.get(), false);
    left->AddChild(step);
    // Called on the outer catalog, it goes down the tree and builds the path from the catalog
    // names: Walks, then Left, then Step.zqv. Only that file is deleted.
    catalog->RemoveFromOldPath(Folder());
    EXPECT_FALSE(Spec("Walks/Left/Step.zqv").IsFile());
    EXPECT_TRUE(Spec("Walks/Step.zqv").IsFile());
}
