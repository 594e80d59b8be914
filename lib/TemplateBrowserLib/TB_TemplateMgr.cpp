/*
 * Keeps the open template libraries, one root catalog each, and finds, opens, reloads, saves and
 * closes them. The manager owns the roots in its list; inserting one also registers its nodes with
 * the media manager, where there is one, and deleting one through DeleteRootNode takes them out by
 * id. Saving has two halves: SaveTemplates writes temporary files through the save journal and
 * notes the global libraries' paths in the preferences, and SaveWasSuccessfull marks the roots as
 * saved once the files are in place. TryRecover adds an item that lies on disk but is not in the
 * tree.
 */
#include "TB_TemplateMgr.h"

#include "AS_MediaManager.h"
#include "CAnimationSetObj.h"
#include "CDatabaseManager.h"
#include "DB_ErrorLog.h"
#include "DB_Exception.h"
#include "DB_SaveLog.h"
#include "PR_Preferences.h"
#include "RM_ResourcePath.h"
#include "TB_CatalogRootNode.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"

#include <QStandardPaths>

#include <algorithm>
#include <exception>
#include <memory>

// Made by the first GetInstance and destroyed with the program's statics, which deletes the roots
// still open. Clear closes them earlier and keeps the manager.
std::unique_ptr<TB_TemplateMgr> TB_TemplateMgr::s_instance;

namespace {

// The count entry holds n, and GlobalTemplatePath1 to GlobalTemplatePath<n> hold the catalog
// files. Under other names, lists already stored would no longer be found.
const UT_String kSection(u"Template");
const UT_String kCountEntry(u"GlobalTemplateCount");
// Part of the path on disk: with another name the default global library of existing users would
// not be found.
constexpr char16_t kGlobalFolderName[] = u"Celvane - Global Library 4.0";

UT_String MgrString(const char* id)
{
    return UT_LoadString(UT_String(id), "TB_Strings");
}

UT_String PathEntry(int n)
{
    return UT_FormatMessage("%s%i", "GlobalTemplatePath", n);
}

// As the preferences hold it now: a change in the preferences dialog counts
// at once, although it is stored only when the program ends.
PL_FileSpec GlobalTemplatePath()
{
    return PR_Preferences::GetInstance().m_globalTemplatePath;
}

// The caller owns the result. Null means the file held another kind of object, which is deleted
// here; errors while reading pass through as exceptions, so callers must tell the two apart.
TB_CatalogRootNode* ReadCatalog(const PL_FileSpec& file)
{
    std::unique_ptr<CPersistentObjBase> object(CDatabaseManager::LoadTemplateRoot(file));
    auto* root = dynamic_cast<TB_CatalogRootNode*>(object.get());
    // Both pointers name one object, so ownership is given up only once the cast has succeeded.
    if (root)
        object.release();
    return root;
}

UT_String InvalidFolderText(bool global, const PL_FileSpec& folder, bool ownFolderInvalid)
{
    UT_String text = UT_FormatMessage(
        MgrString(global ? "IDS_TB_INVALID_GLOBAL_LIRBARY_PATH" : "IDS_TB_INVALID_LOCAL_LIRBARY_PATH"),
        folder.GetDisplayFilePath());
    // The hint about changing the location is added only for a global library with no folder of
    // its own, as that one depends on the folder set in the preferences.
    if (global && ownFolderInvalid)
        text = text + UT_String(u"\n") + MgrString("IDS_TB_CHANGE_LIBRARY_LOCATION_INFO");
    return text;
}

// A part of a recovered key that names something inside its folder.
bool IsKeyPart(const UT_String& part)
{
    // An empty part comes from a leading, trailing or doubled slash, as in "a//b". A single dot
    // names the folder itself and two dots the one above it.
    return !part.empty() && part != UT_String(u".") && part != UT_String(u"..");
}

} // namespace

TB_TemplateMgr& TB_TemplateMgr::GetInstance()
{
    if (!s_instance)
        s_instance = std::make_unique<TB_TemplateMgr>();
    return *s_instance;
}

TB_TemplateMgr::~TB_TemplateMgr()
{
    ClearRoots();
}

void TB_TemplateMgr::Clear()
{
    GetInstance().ClearRoots();
}

void TB_TemplateMgr::ClearRoots()
{
    // The list is emptied before the first delete, so anything a node's destructor reaches through
    // the manager sees no roots rather than pointers already deleted.
    Roots roots;
    roots.swap(m_roots);
    for (TB_CatalogRootNode* root : roots)
        delete root;
}

PL_FileSpec TB_TemplateMgr::GetShippedCatalog()
{
    return PL_FileSpec(RM_GetResourcePath(UT_String(u"Templates/Quorrel Templates.qzk")));
}

// On false the folder is left untouched. On true only its base is known to exist: the library
// folder below may still have to be made, as SetRootNode and SaveTemplates do.
bool TB_TemplateMgr::GetTemplateFolder(PL_FileSpec& folder, bool local) const
{
    PL_FileSpec base;
    if (local) {
        // Without an open project the base stays unset, and the test below then answers false for
        // a local library.
        if (CAnimationSetObj::s_pAS)
            base = CAnimationSetObj::s_pAS->GetRootDirectory();
    } else {
        base = GlobalTemplatePath();
        // The preferences name the user's documents without making them:
        // the global library makes that folder when it first needs it (a
        // folder the user chose and that has gone stays a missing folder).
        const PL_FileSpec documents(
            UT_String(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
        if (base == documents && base.TestAccess(false) == ENOENT)
            base.CreateFolder();
    }
    if (!base.IsValid() || !base.IsFolder())
        return false;
    folder = TB_Node::InFolder(base, UT_String(local ? u"Templates" : kGlobalFolderName));
    return true;
}

void TB_TemplateMgr::SetRootNode(const UT_String& name, bool local)
{
    TB_TemplateMgr& mgr = GetInstance();
    PL_FileSpec folder;
    const bool found = mgr.GetTemplateFolder(folder, local);
    const UT_String savePath(local ? u"Local.qzk" : u"Global.qzk");
    std::unique_ptr<TB_CatalogRootNode> root;
    if (found) {
        folder.CreateFolder();
        if (folder.TestAccess(true) == 0) {
            const PL_FileSpec catalog = TB_Node::InFolder(folder, savePath);
            if (catalog.IsFile()) {
                try {
                    root.reset(ReadCatalog(catalog));
                } catch (const std::exception&) {
                    // A damaged catalog is left as it is on disk: opening an
                    // empty library in its place would overwrite it.
                    return;
                }
            }
        }
    }
    // No root here means no usable folder, no catalog file in it, or a file holding another kind
    // of object. A read error has already returned, so it never ends in an empty library.
    if (!root)
        root = std::make_unique<TB_CatalogRootNode>(name);
    root->SetGlobal(!local);
    // From the insertion on, the manager's list owns the root, so the smart pointer must let go of
    // it.
    TB_CatalogRootNode* added = root.release();
    mgr.InsertNode(added, savePath);
    if (found)
        added->SetTemplateFolder(folder);
    if (local) {
        added->SetModif(true);
        // SaveTemplates passes over locked roots, so the project's library has to be unlocked to
        // be written at all.
        added->Lock(false);
    }
}

void TB_TemplateMgr::LoadPreferedGlobals()
{
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    const int count = prefs.LoadUserPref(kSection, kCountEntry, 0);
    // Entries are numbered from 1, as SaveTemplates writes them. A library that cannot be opened
    // costs one warning and the rest are still tried.
    for (int n = 1; n <= count; ++n) {
        const PL_FileSpec path(prefs.LoadUserPref(kSection, PathEntry(n), UT_String()));
        if (!OpenGlobalRootNode(path, true))
            UT_MessageBox(UT_MessageHandler::Warning, MgrString("IDS_TB_ERROR_LABEL"),
                          MgrString("IDS_TB_CANT_OPEN_CATALOG_GENERAL"), UT_String(), UT_String(),
                          UT_String());
    }
}

// Null stands for every failure, be it a missing file, a read error or a wrong kind of object.
// With insert the manager owns the root and the caller only borrows it; without it the caller owns
// the root and has to insert or delete it.
TB_CatalogRootNode* TB_TemplateMgr::OpenGlobalRootNode(const PL_FileSpec& catalogFile, bool insert)
{
    if (!catalogFile.IsValid() || !catalogFile.IsFile() || catalogFile.TestAccess(false) != 0)
        return nullptr;
    std::unique_ptr<TB_CatalogRootNode> root;
    try {
        root.reset(ReadCatalog(catalogFile));
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!root)
        return nullptr;
    if (insert)
        InsertRootNode(root.get(), catalogFile);
    else {
        // The root learns its folder and file name as InsertRootNode would set them, but enters
        // neither the list nor the media manager.
        PL_FileSpec folder = catalogFile;
        folder.Up();
        root->SetSavePath(catalogFile.GetName(true));
        root->SetTemplateFolder(folder);
    }
    // The lock keeps SaveTemplates from writing over the catalog that comes with the program.
    if (catalogFile == GetShippedCatalog())
        root->Lock(true);
    return root.release();
}

// Nothing is written here: the catalog file comes into being with the next save.
TB_CatalogRootNode* TB_TemplateMgr::NewGlobalRootNode(const PL_FileSpec& catalogFile, const UT_String& name)
{
    auto* root = new TB_CatalogRootNode(name);
    root->SetGlobal(true);
    root->SetModif(true);
    InsertRootNode(root, catalogFile);
    return root;
}

// The new copy is read in full before the old root is touched, so on null the old one is still
// open and valid. On success the pointer passed in is dead, and callers must go on with the
// returned one.
TB_CatalogRootNode* TB_TemplateMgr::ReloadRootNode(TB_CatalogRootNode* root)
{
    PL_FileSpec folder;
    if (!root || !root->GetTemplateFolder(folder) || !folder.IsFolder())
        return nullptr;
    const PL_FileSpec catalog = TB_Node::InFolder(folder, root->GetSavePath());
    TB_CatalogRootNode* fresh = OpenGlobalRootNode(catalog, false);
    if (!fresh)
        return nullptr;
    const bool locked = fresh->IsRootLocked();
    // The old root leaves before the new one enters. The media manager removes by id, and a copy
    // read from the same catalog can carry the same ids, so the other order could take out the new
    // nodes.
    DeleteRootNode(root);
    InsertRootNode(fresh, catalog);
    if (locked)
        fresh->Lock(true);
    return fresh;
}

// The root must not be null. Its nodes and its own id are taken out of the media manager first,
// because both steps read the root, and the delete comes last.
bool TB_TemplateMgr::DeleteRootNode(TB_CatalogRootNode* root)
{
    RemoveNodeFromMap(root);
    if (AS_MediaManager* media = AS_MediaManager::GetInstance())
        media->RemoveTemplateNode(root->GetId());
    m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), root), m_roots.end());
    delete root;
    return true;
}

void TB_TemplateMgr::InsertNode(TB_CatalogRootNode* root, const UT_String& savePath)
{
    // Inserting a root again does not list it twice, which would delete it twice when the list is
    // cleared.
    if (std::find(m_roots.begin(), m_roots.end(), root) == m_roots.end())
        m_roots.push_back(root);
    // This covers only what lies below the root, so the root itself is registered separately.
    InsertNodeToMap(root);
    if (AS_MediaManager* media = AS_MediaManager::GetInstance())
        media->InsertTemplateNode(root);
    root->SetSavePath(savePath);
}

// The path is split in two: for /a/My.qzk the save path is My.qzk and the folder /a.
// ReloadRootNode and SaveTemplates put them together again.
void TB_TemplateMgr::InsertRootNode(TB_CatalogRootNode* root, const PL_FileSpec& catalogFile)
{
    InsertNode(root, catalogFile.GetName(true));
    PL_FileSpec folder = catalogFile;
    folder.Up();
    root->SetTemplateFolder(folder);
}

// The folders are compared, not the files: with /a/One.qzk open, /a/Two.qzk also counts as loaded.
bool TB_TemplateMgr::IsTemplateLoaded(const PL_FileSpec& catalogFile) const
{
    PL_FileSpec folder = catalogFile;
    folder.Up();
    return std::any_of(m_roots.begin(), m_roots.end(), [&folder](const TB_CatalogRootNode* root) {
        PL_FileSpec own;
        return root->GetTemplateFolder(own) && own == folder;
    });
}

bool TB_TemplateMgr::IsRootNodeLoaded(const UT_String& catalogPath) const
{
    return std::any_of(m_roots.begin(), m_roots.end(), [&catalogPath](const TB_CatalogRootNode* root) {
        // An exact comparison of text, so another spelling of the same path does not match.
        return root->GetFileName().GetFilePath() == catalogPath;
    });
}

void TB_TemplateMgr::InsertNodeToMap(TB_CatalogNode* catalog)
{
    AS_MediaManager* media = AS_MediaManager::GetInstance();
    if (!media || !catalog)
        return;
    for (auto it = catalog->Begin(); it != catalog->End(); ++it) {
        media->InsertTemplateNode(*it);
        // For a plain item the cast gives null, and the call returns at once; that ends the
        // recursion.
        InsertNodeToMap(dynamic_cast<TB_CatalogNode*>(*it));
    }
}

void TB_TemplateMgr::RemoveNodeFromMap(TB_CatalogNode* catalog)
{
    AS_MediaManager* media = AS_MediaManager::GetInstance();
    if (!media || !catalog)
        return;
    for (auto it = catalog->Begin(); it != catalog->End(); ++it) {
        RemoveNodeFromMap(dynamic_cast<TB_CatalogNode*>(*it));
        media->RemoveTemplateNode((*it)->GetId());
    }
}

// May change the root although the manager is const: a folder that had to be looked up is stored
// in it. A project library is looked up on each call, so it follows the project's directory, while
// a global one keeps a folder it already has.
bool TB_TemplateMgr::FolderOf(TB_CatalogRootNode& root, PL_FileSpec& folder) const
{
    if (root.IsGlobal() && root.GetTemplateFolder(folder))
        return true;
    if (!GetTemplateFolder(folder, !root.IsGlobal()))
        return false;
    root.SetTemplateFolder(folder);
    return true;
}

// A failed write sets the journal's abort flag but does not end the loop, so one pass collects the
// errors of all the libraries. The path list in the preferences is rebuilt on the way.
void TB_TemplateMgr::SaveTemplates(bool globalsOnly, bool ask)
{
    TB_TemplateMgr& mgr = GetInstance();
    SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
    SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
    if (errors->GetHeading().empty())
        errors->SetHeading(MgrString("IDS_TB_UNABLE_TO_SAVE_FILE"));
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    int count = 0;
    PL_FileSpec defaultFolder;
    mgr.GetTemplateFolder(defaultFolder, false);
    for (TB_CatalogRootNode* root : mgr.m_roots) {
        if (globalsOnly && !root->IsGlobal())
            continue;
        if (root->IsGlobal() && !root->UpgradeWantedOrNotNeeded(ask))
            continue;
        PL_FileSpec own;
        // Asked before FolderOf, which stores a folder in the root; afterwards a root without one
        // could not be told from the others.
        const bool ownValid = root->GetTemplateFolder(own);
        PL_FileSpec folder;
        const bool hasFolder = mgr.FolderOf(*root, folder);
        // The default library needs no entry, as it is found by its folder. With it and two others
        // open, the others become entries 1 and 2 and the count is 2.
        if (root->IsGlobal() && hasFolder && folder != defaultFolder && !root->IsFormerDefault()) {
            ++count;
            // As text: a new library's catalog file exists only after the commit.
            prefs.StoreUserPref(kSection, PathEntry(count),
                                TB_Node::InFolder(folder, root->GetSavePath()).GetFilePath());
        }
        // Placed after the path is noted: a locked library is never written, but it is still
        // opened again at the next start.
        if (root->IsRootLocked())
            continue;
        if (!hasFolder || (!folder.IsFolder() && !CDatabaseManager::CreateSaveFolder(folder))) {
            // The library is passed over with a message but, unlike a failed write below, without
            // setting the abort flag.
            errors->AddErrorMessage(InvalidFolderText(root->IsGlobal(), folder, !ownValid));
            continue;
        }
        try {
            const PL_FileSpec* temporary =
                journal->AddNewFileEntry(TB_Node::InFolder(folder, root->GetSavePath()));
            // Thrown so that a refused journal entry takes the same way as a failed write, through
            // the handlers below.
            if (!temporary)
                throw DB_Exception(UT_FormatMessage(MgrString("IDS_TB_CATALOG_NOT_SAVED"), root->GetName()));
            CDatabaseManager::StoreTemplateRoot(*temporary, root);
            root->SetFileVersion(TB_CatalogRootNode::kCurrentFileVersion);
        } catch (const DB_Exception& exception) {
            journal->SetAbortFlag(true);
            errors->AddErrorMessage(exception);
        } catch (const std::exception& exception) {
            journal->SetAbortFlag(true);
            errors->AddErrorMessage(UT_String(exception.what()));
        }
    }
    // Entries beyond the new count may remain from a longer list; they do no harm, because loading
    // stops at the count.
    prefs.StoreUserPref(kSection, kCountEntry, count);
}

void TB_TemplateMgr::SaveWasSuccessfull(bool globalsOnly)
{
    // Locked roots were not written, and with globalsOnly neither was the project's, so their
    // state must stay as it is.
    for (TB_CatalogRootNode* root : m_roots)
        if (!root->IsRootLocked() && (!globalsOnly || root->IsGlobal()))
            root->SaveWasSuccessfull();
    if (CAnimationSetObj::s_pAS)
        if (UT_UndoRedoManager* undo = CAnimationSetObj::s_pAS->GetUndoRedoManager())
            undo->SetGlobalTemplatesUnmodifiedMarker();
}

bool TB_TemplateMgr::AreGlobalsTemplateModified() const
{
    for (const TB_CatalogRootNode* root : m_roots)
        if (root->IsGlobal() && !root->IsRootLocked() && root->IsSomethingModified())
            return true;
    // Opening or closing a global library also counts as a change, even if no template was edited.
    return IsGlobalTemplateListModified();
}

bool TB_TemplateMgr::IsSomethingModified() const
{
    // Unlike AreGlobalsTemplateModified this takes in the project's library, and it ignores
    // changes to the list of libraries.
    return std::any_of(m_roots.begin(), m_roots.end(), [](const TB_CatalogRootNode* root) {
        return !root->IsRootLocked() && root->IsSomethingModified();
    });
}

bool TB_TemplateMgr::IsGlobalTemplateListModified() const
{
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    PL_FileSpec defaultFolder;
    GetTemplateFolder(defaultFolder, false);
    int count = 0;
    for (TB_CatalogRootNode* root : m_roots) {
        if (!root->IsGlobal())
            continue;
        PL_FileSpec folder;
        if (!FolderOf(*root, folder) || folder == defaultFolder)
            continue;
        ++count;
        // Entries are compared by position, so the same libraries in another order count as a
        // change.
        const UT_String stored = prefs.LoadUserPref(kSection, PathEntry(count), UT_String());
        if (stored != TB_Node::InFolder(folder, root->GetSavePath()).GetFilePath())
            return true;
    }
    // Catches a shorter list: with two stored and the second closed, entry 1 still matches, but 1
    // is not 2.
    return count != prefs.LoadUserPref(kSection, kCountEntry, 0);
}

// Finds the file a key names, reads it and adds it to the tree, which then owns it. Null means
// nothing was added. The first part of the key stands for the root, the last for the file and
// those between for catalogs.
TB_Node* TB_TemplateMgr::TryRecover(const UT_String& key, bool local) const
{
    std::vector<UT_String> parts;
    std::size_t start = 0;
    // The last part is stored before the loop ends, so "A/B/c" gives three parts, and a trailing
    // slash gives an empty one that is refused below.
    for (;;) {
        const std::size_t slash = key.find(u'/', start);
        parts.push_back(key.substr(start, slash == UT_String::npos ? UT_String::npos : slash - start));
        if (slash == UT_String::npos)
            break;
        start = slash + 1;
    }
    // The key comes from a project file: every part must stay inside its folder.
    if (parts.size() < 2 || !std::all_of(parts.begin(), parts.end(), IsKeyPart))
        return nullptr;
    PL_FileSpec folder;
    if (!GetTemplateFolder(folder, local))
        return nullptr;
    if (!local)
        folder.Up();
    const std::vector<UT_String> catalogs(parts.begin() + 1, parts.end() - 1);
    for (const UT_String& name : catalogs) {
        const PL_FileSpec below = TB_Node::InFolder(folder, name);
        // A catalog need not have a folder of its own: with A/B in the key and only A on disk, the
        // file is looked for in A.
        if (!below.IsFolder())
            break;
        folder = below;
    }
    if (folder.TestAccess(false) != 0)
        return nullptr;
    const PL_FileSpec file = TB_Node::InFolder(folder, parts.back());
    if (!file.IsFile())
        return nullptr;
    // Takes the first root of the wanted kind, since the two flags differ exactly when both mean
    // global or both mean local.
    const auto rootIt = std::find_if(m_roots.begin(), m_roots.end(), [local](const TB_CatalogRootNode* root) {
        return root->IsGlobal() != local;
    });
    if (rootIt == m_roots.end())
        return nullptr;
    TB_CatalogNode* catalog = *rootIt;
    UT_String prefix = parts.front();
    std::size_t next = 0;
    // The same catalogs are now followed in the tree, by their full keys: "Root/A", then
    // "Root/A/B". The index stops at the first one missing there.
    for (; next < catalogs.size(); ++next) {
        prefix = prefix + UT_String(u"/") + catalogs[next];
        auto* found = dynamic_cast<TB_CatalogNode*>(catalog->Find(prefix));
        if (!found)
            break;
        catalog = found;
    }
    // The missing catalogs are made aside and the item read into the deepest
    // one, so that a file of no known kind leaves the tree as it was.
    std::vector<std::unique_ptr<TB_CatalogNode>> made;
    for (; next < catalogs.size(); ++next)
        made.push_back(std::make_unique<TB_CatalogNode>(nullptr, catalogs[next], true));
    TB_CatalogNode* holder = made.empty() ? catalog : made.back().get();
    std::unique_ptr<TB_Node> item(TB_Node::BuildNode(file, holder));
    // Returning here also deletes the catalogs made aside, none of which has been attached yet.
    if (!item)
        return nullptr;
    // Attached from the top down. With A in the tree and B and C made, B goes into A and C into B;
    // the item then goes into C, the catalog it was built for.
    for (auto& below : made) {
        TB_CatalogNode* added = below.release();
        catalog->AddChild(added);
        catalog = added;
    }
    TB_Node* added = item.release();
    catalog->AddChild(added);
    return added;
}
