#pragma once
// The root of a library: a catalog that knows its template folder, the files
// to delete at the next save and whether it may be changed. Writing it into a
// catalog file lets every item write its own file through the save journal,
// then removes the files no item uses any more; when an item's file could
// not be written the catalog is not replaced either.

#include "TB_CatalogNode.h"

#include <optional>

class TB_CatalogRootNode : public TB_CatalogNode
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kTB_CatalogRootNode;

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
    // Without lock files yet: the flag alone.
    bool Lock(bool lock);
    int GetFileVersion() const { return m_fileVersion; }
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
    bool m_global = true;
    int m_fileVersion = 57;
};
