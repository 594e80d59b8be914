#include "TB_CatalogRootNode.h"

#include "CDatabaseManager.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_Exception.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

namespace {

CPersistentType<TB_CatalogRootNode> s_catalogRootNodeType("TB_CatalogRootNode");

// Catalogs of this version hold nothing.
constexpr int kEmptyCatalogVersion = 40;

UT_String LoadRootString(const char* id)
{
    return UT_LoadString(UT_String(id), "TB_Strings");
}

} // namespace

TB_CatalogRootNode::TB_CatalogRootNode() = default;

TB_CatalogRootNode::TB_CatalogRootNode(const UT_String& name) : TB_CatalogNode(nullptr, name, false) {}

// The lock file member releases the lock.
TB_CatalogRootNode::~TB_CatalogRootNode() = default;

TB_Node* TB_CatalogRootNode::DuplicateNode() const
{
    return new TB_CatalogRootNode(GetName());
}

void TB_CatalogRootNode::SaveWasSuccessfull()
{
    TB_CatalogNode::SaveWasSuccessfull();
    m_deleteList.clear();
}

bool TB_CatalogRootNode::GetTemplateFolder(PL_FileSpec& folder) const
{
    folder = m_folder;
    return m_folder.IsValid();
}

bool TB_CatalogRootNode::Lock(bool lock)
{
    if (m_locked == lock)
        return true;
    if (!m_global) {
        m_locked = lock;
        return true;
    }
    // Without a usable folder no other instance can hold a lock file either.
    if (m_folder.TestAccess(true) != 0 && (!m_folder.IsValid() || m_folder.CreateFolder() != 0)) {
        m_locked = lock;
        return true;
    }
    if (lock) {
        m_lockFile.Unlock();
    } else {
        // The name comes from the catalog file: the lock stays in the folder.
        UT_String name = GetName();
        for (char16_t& unit : name)
            if (unit == u'/' || unit == u'\0')
                unit = u'_';
        PL_FileSpec lockFile = InFolder(m_folder, name + UT_String(u".lock"));
        if (!m_lockFile.Lock(lockFile))
            return false;
    }
    m_locked = lock;
    return true;
}

bool TB_CatalogRootNode::UpgradeWantedOrNotNeeded(bool ask) const
{
    if (m_fileVersion >= kCurrentFileVersion)
        return true;
    if (!ask)
        return false;
    const UT_String text = UT_FormatMessage(
        UT_LoadString(UT_String("IDS_DB_WILL_UPGRADE_CATALOG"), "DB_Strings"), GetFullDisplayName());
    return UT_MessageBox(UT_MessageHandler::Information, UT_String(), text, UT_String("Yes"), UT_String("No"),
                         UT_String()) == 1;
}

PL_FileSpec TB_CatalogRootNode::GetSavePath(const UT_String& name) const
{
    // Names come from others' catalogs too: the file stays in the folder.
    UT_String fileName = name;
    for (char16_t& unit : fileName)
        if (unit == u'/' || unit == u'\0')
            unit = u'_';
    if (!IsPlainFileName(fileName))
        fileName = UT_String(u"_") + fileName;
    // Every candidate is looked up in one set of the library's save paths,
    // gathered once, rather than in a walk over the whole tree each.
    std::set<UT_String> gathered;
    if (!m_takenPaths) {
        std::set<UT_String> paths;
        GetAllSavePath(paths);
        for (const UT_String& path : paths)
            gathered.insert(NoCaseKey(path));
    }
    const std::set<UT_String>& names = m_takenPaths ? *m_takenPaths : gathered;
    const auto taken = [&names](const UT_String& candidate) { return names.count(NoCaseKey(candidate)) > 0; };
    while (taken(fileName)) {
        const std::size_t dot = fileName.rfind(u'.');
        fileName.insert(dot == UT_String::npos ? fileName.size() : dot, u"1");
    }
    // The item asking takes the name at once.
    if (m_takenPaths)
        m_takenPaths->insert(NoCaseKey(fileName));
    return InFolder(m_folder, fileName);
}

void TB_CatalogRootNode::DeleteObsoleteFiles(const std::set<UT_String>& savePathsBefore) const
{
    std::set<UT_String> candidates = savePathsBefore;
    candidates.insert(m_deleteList.begin(), m_deleteList.end());
    std::set<UT_String> survivors;
    GetAllSavePath(survivors);
    for (const UT_String& name : candidates) {
        if (survivors.count(name))
            continue;
        const PL_FileSpec file = InFolder(m_folder, name);
        if (m_folder.IsValid() && file.IsFile())
            CDatabaseManager::AddDeleteFileEntry(file);
    }
}

void TB_CatalogRootNode::Load(CPersistentStore& store)
{
    m_fileVersion = store.GetFileVersion();
    if (m_fileVersion == kEmptyCatalogVersion)
        return;
    TB_CatalogNode::Load(store);
    SetParentNode(nullptr);
    m_modified = false;
}

void TB_CatalogRootNode::Store(CPersistentStore& store) const
{
    if (store.IsStream1File()) {
        TB_CatalogNode::Store(store);
        return;
    }
    SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
    SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
    if (!m_folder.IsValid() ||
        (m_folder.TestAccess(true) != 0 && !CDatabaseManager::CreateSaveFolder(m_folder))) {
        UT_String text = UT_FormatMessage(LoadRootString(m_global ? "IDS_TB_INVALID_GLOBAL_LIRBARY_PATH"
                                                                  : "IDS_TB_INVALID_LOCAL_LIRBARY_PATH"),
                                          m_folder.GetDisplayFilePath());
        if (m_global && !m_folder.IsValid())
            text = text + UT_String(u"\n") + LoadRootString("IDS_TB_CHANGE_LIBRARY_LOCATION_INFO");
        errors->AddErrorMessage(text);
    }
    std::set<UT_String> before;
    GetAllSavePath(before);
    m_takenPaths.emplace();
    for (const UT_String& path : before)
        m_takenPaths->insert(NoCaseKey(path));
    try {
        TB_CatalogNode::Store(store);
    } catch (...) {
        m_takenPaths.reset();
        throw;
    }
    m_takenPaths.reset();
    // An item whose file could not be written aborted the journal: the
    // catalog that would name that file is not put in place either.
    if (journal->GetAbortFlag())
        throw DB_Exception(UT_FormatMessage(LoadRootString("IDS_TB_CATALOG_NOT_SAVED"), GetName()));
    DeleteObsoleteFiles(before);
}
