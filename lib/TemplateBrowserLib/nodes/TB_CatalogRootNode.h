#pragma once
// The root of a library: a catalog that knows its template folder, the files
// to delete at the next save and whether it may be changed. Writing it into a
// catalog file lets every item write its own file through the save journal,
// then removes the files no item uses any more; when an item's file could
// not be written the catalog is not replaced either.

#include "PL_LockFile.h"
#include "TB_CatalogNode.h"

#include <optional>

class TB_CatalogRootNode : public TB_CatalogNode
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kTB_CatalogRootNode;
    // The catalog format the program writes.
    static constexpr int kCurrentFileVersion = 57;

    TB_CatalogRootNode();
    explicit TB_CatalogRootNode(const UT_String& name);
    ~TB_CatalogRootNode() override;

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    TB_Node* DuplicateNode() const override;
    const TB_CatalogRootNode* GetRoot() const override { return this; }
    TB_CatalogRootNode* GetRoot() override { return this; }
    UT_String GetFullDisplayName() const override { return GetName(); }
    void SaveWasSuccessfull() override;

    bool IsGlobal() const { return m_global; }
    void SetGlobal(bool global) { m_global = global; }
    bool GetTemplateFolder(PL_FileSpec& folder) const;
    void SetTemplateFolder(const PL_FileSpec& folder) { m_folder = folder; }
    bool IsRootLocked() const { return m_locked; }
    // Whether the library is in the asked state afterwards. Unlocking a global
    // library takes its lock file ("<name>.lock" in the template folder), which
    // fails while another instance holds it or a crashed one left it behind.
    bool Lock(bool lock);
    bool HoldsLockFile() const { return m_lockFile.IsLocked(); }
    int GetFileVersion() const { return m_fileVersion; }
    void SetFileVersion(int version) { m_fileVersion = version; }
    // Whether the catalog may be written in the current format now; an older
    // one is converted only when the user agrees (asked only when ask is set).
    bool UpgradeWantedOrNotNeeded(bool ask) const;
    // The default global library of the global template path the user left.
    bool IsFormerDefault() const { return m_formerDefault; }
    void SetFormerDefault(bool formerDefault) { m_formerDefault = formerDefault; }
    using TB_Node::GetSavePath;
    // A path in the template folder whose name no node uses as its save path.
    PL_FileSpec GetSavePath(const UT_String& name) const;
    void AddToDelList(const UT_String& fileName) { m_deleteList.insert(fileName); }
    const std::set<UT_String>& GetDelList() const { return m_deleteList; }
    // Asks the journal to delete, at commit, the files that no node uses now.
    void DeleteObsoleteFiles(const std::set<UT_String>& savePathsBefore) const;

private:
    // While the catalog file is written: every save path in lower case, so
    // that each new item's unique name costs no walk over the whole tree.
    mutable std::optional<std::set<UT_String>> m_takenPaths;
    std::set<UT_String> m_deleteList;
    PL_FileSpec m_folder;
    bool m_locked = false;
    PL_LockFile m_lockFile;
    bool m_global = true;
    int m_fileVersion = kCurrentFileVersion;
    bool m_formerDefault = false;
};
