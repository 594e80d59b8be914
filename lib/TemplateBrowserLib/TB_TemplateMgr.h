#pragma once
// The owner of every open library: the project's local library, the user's
// default global library, the libraries shipped with the program and any
// other global library the user opened. It opens them when a document opens,
// saves them (catalog files and item files through the save journal) with the
// list of open global libraries in the user preferences, and finds items that
// older projects refer to by path.

#include "PL_FileSpec.h"
#include "UT_String.h"

#include <memory>
#include <vector>

class TB_CatalogNode;
class TB_CatalogRootNode;
class TB_Node;

class TB_TemplateMgr
{
public:
    using Roots = std::vector<TB_CatalogRootNode*>;

    // Made on first use, destroyed at program exit.
    static TB_TemplateMgr& GetInstance();
    // Opens the local or the default global library under that name.
    static void SetRootNode(const UT_String& name, bool local);
    // Writes the libraries into the current save journal; failures go to the
    // shared error log. The caller commits the journal.
    static void SaveTemplates(bool globalsOnly, bool ask);
    // Closes every library (their nodes stay registered).
    static void Clear();

    TB_TemplateMgr() = default;
    ~TB_TemplateMgr();
    TB_TemplateMgr(const TB_TemplateMgr&) = delete;
    TB_TemplateMgr& operator=(const TB_TemplateMgr&) = delete;

    // The folder of the local or of the default global library; false when
    // the project folder or the global template path is not a folder.
    bool GetTemplateFolder(PL_FileSpec& folder, bool local) const;
    // Reopens the global libraries listed in the preferences.
    void LoadPreferedGlobals();
    TB_CatalogRootNode* OpenGlobalRootNode(const PL_FileSpec& catalogFile, bool insert);
    // A new empty global library; nothing is written before the next save.
    TB_CatalogRootNode* NewGlobalRootNode(const PL_FileSpec& catalogFile, const UT_String& name);
    // Null when the library could not be read again: the old root stays.
    TB_CatalogRootNode* ReloadRootNode(TB_CatalogRootNode* root);
    bool DeleteRootNode(TB_CatalogRootNode* root);
    void InsertNode(TB_CatalogRootNode* root, const UT_String& savePath);
    void InsertRootNode(TB_CatalogRootNode* root, const PL_FileSpec& catalogFile);
    bool IsTemplateLoaded(const PL_FileSpec& catalogFile) const;
    bool IsRootNodeLoaded(const UT_String& catalogPath) const;

    bool AreGlobalsTemplateModified() const;
    bool IsGlobalTemplateListModified() const;
    bool IsSomethingModified() const;
    void SaveWasSuccessfull(bool globalsOnly);

    // The item an older project names by "Local/..." or "Global/..." path,
    // found on disk and added to the library with the catalogs it lacks.
    TB_Node* TryRecover(const UT_String& key, bool local) const;

    static void InsertNodeToMap(TB_CatalogNode* catalog);
    static void RemoveNodeFromMap(TB_CatalogNode* catalog);

    const Roots& GetRoots() const { return m_roots; }
    // The catalog of the libraries shipped with the program.
    static PL_FileSpec GetShippedCatalog();

private:
    // The folder a root is written into (step shared by save and the list check).
    bool FolderOf(TB_CatalogRootNode& root, PL_FileSpec& folder) const;
    void ClearRoots();

    Roots m_roots;
    static std::unique_ptr<TB_TemplateMgr> s_instance;
};
