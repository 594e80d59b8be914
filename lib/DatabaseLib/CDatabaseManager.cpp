#include "CDatabaseManager.h"

#include "CPersistentObjBase.h"
#include "CPersistentStore.h"
#include "CTypeInfoRepository.h"
#include "DB_Exception.h"
#include "DB_FileIO.h"
#include "DB_PersistentTypeIds.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <cstdio>
#include <memory>
#include <typeinfo>

namespace {

// The extension of the project file inside a project folder.
const char* const kProjectExtension = "qzp";

// Non-owning: they only remember the current shared objects.
SmPtr<DB_SaveLog> s_saveLog;
SmPtr<DB_ErrorLog> s_errorLog;

template <class T> SmPtr<T> GetShared(SmPtr<T>& current)
{
    SmPtr<T> handle;
    if (current.get()) {
        handle.Assign(current, true);
    } else {
        handle = SmPtr<T>(new T);
        current.Assign(handle, false);
    }
    return handle;
}

UT_String LoadDbString(const char* id)
{
    return UT_LoadString(UT_String(id), "DB_Strings");
}

// The temporary path of a new file in the journal, or the journal's reason.
const PL_FileSpec& AddNewFile(DB_SaveLog& journal, const PL_FileSpec& target)
{
    const PL_FileSpec* temporary = journal.AddNewFileEntry(target);
    if (!temporary)
        throw DB_Exception(journal.GetErrorText());
    return *temporary;
}

// Runs a store through the journal: a failure is logged, marks the journal to
// abort so that no existing file is replaced, and passes on.
template <class Store> void StoreThroughJournal(const PL_FileSpec& target, Store store)
{
    SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
    SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
    try {
        store(AddNewFile(*journal, target));
    } catch (const DB_Exception& exception) {
        journal->SetAbortFlag(true);
        errors->AddErrorMessage(exception);
        throw;
    } catch (...) {
        journal->SetAbortFlag(true);
        throw;
    }
}

// Runs a load or a direct store; a persistence failure is logged and passes on.
template <class Operation> auto LogFailure(Operation operation)
{
    try {
        return operation();
    } catch (const DB_Exception& exception) {
        CDatabaseManager::GetErrorLog()->AddErrorMessage(exception);
        throw;
    }
}

} // namespace

SmPtr<DB_SaveLog> CDatabaseManager::GetSaveLog()
{
    return GetShared(s_saveLog);
}

SmPtr<DB_ErrorLog> CDatabaseManager::GetErrorLog()
{
    return GetShared(s_errorLog);
}

void CDatabaseManager::AddDeleteFileEntry(const PL_FileSpec& file)
{
    GetSaveLog()->AddDeleteFileEntry(file);
}

void CDatabaseManager::AddDeleteDirectoryEntry(const PL_FileSpec& folder)
{
    GetSaveLog()->AddDeleteDirectoryEntry(folder);
}

void CDatabaseManager::AddRenameEntry(const PL_FileSpec& from, const PL_FileSpec& to)
{
    GetSaveLog()->AddRenameFileEntry(from, to);
}

bool CDatabaseManager::FileExists(const PL_FileSpec& path)
{
    return path.TestAccess(false) == 0;
}

bool CDatabaseManager::StoreProject(const PL_FileSpec& folder, CPersistentObjBase* project,
                                    const std::function<void(const PL_FileSpec&)>& setRootDirectory,
                                    const std::function<UT_String()>& projectName)
{
    SmPtr<DB_ErrorLog> errors = GetErrorLog();
    if (!errors->GetDisplayFlag()) {
        errors->SetHeading(LoadDbString("IDS_DB_ERROR_SAVE_AS"));
        errors->SetDisplayFlag(true);
    }

    if (!FileExists(folder) && (folder.CreateFolder() != 0 || !FileExists(folder))) {
        errors->AddErrorMessage(LoadDbString("IDS_DB_CANT_CREATE_PROJECT_DIR"));
        return false;
    }
    setRootDirectory(folder);

    SmPtr<DB_SaveLog> journal = GetSaveLog();
    bool stored = true;
    try {
        PL_FileSpec file(folder);
        if (file.Add(projectName()) != 0)
            throw DB_Exception(UT_FormatMessage(LoadDbString("IDS_DB_CANT_ACCESS_FILE"), projectName()));
        file.SetExtension(UT_String(kProjectExtension));
        DB_FileIO::StoreFile(AddNewFile(*journal, file), project, DB_FileIO::kProjectFile, nullptr);
    } catch (const DB_Exception& exception) {
        journal->SetAbortFlag(true);
        errors->AddErrorMessage(exception);
        stored = false;
    } catch (...) {
        journal->SetAbortFlag(true);
        throw;
    }
    // Drawings written by the project's store may have logged errors of their own.
    return stored && errors->IsEmpty();
}

bool CDatabaseManager::LoadAnimationSet(const PL_FileSpec& file, CPersistentObjBase* project)
{
    PL_FileSpec projectFile(file);
    if (projectFile.GetExtension() != UT_String(kProjectExtension))
        projectFile.SetExtension(UT_String(kProjectExtension));
    try {
        DB_FileIO::LoadFile(projectFile, project, DB_FileIO::kProjectFile, nullptr);
    } catch (const DB_Exception& exception) {
        UT_MessageBox(UT_MessageHandler::Error, UT_String(), exception.GetMessage(), UT_String(), UT_String(),
                      UT_String());
        return false;
    }
    return true;
}

void CDatabaseManager::StoreVectorObj(const PL_FileSpec& path, CPersistentObjBase* drawing,
                                      CM_PaletteList* palettes, const AS_DopeSheetId& scene)
{
    StoreThroughJournal(path, [&](const PL_FileSpec& temporary) {
        DB_FileIO::StoreTaggedFile(temporary, drawing, DB_FileIO::kVectorDrawingFile, scene, palettes,
                                   CPersistentStore::kCurrentVersion);
    });
}

void CDatabaseManager::LoadVectorObj(const PL_FileSpec& path, CPersistentObjBase* drawing,
                                     CM_PaletteList* palettes)
{
    LogFailure([&] { DB_FileIO::LoadTaggedFile(path, drawing, DB_FileIO::kVectorDrawingFile, palettes); });
}

void CDatabaseManager::StoreBitmapObj(const PL_FileSpec& path, const ImageFileAction& save)
{
    StoreThroughJournal(path, [&](const PL_FileSpec& temporary) {
        if (!save(temporary))
            throw DB_Exception(
                UT_FormatMessage(LoadDbString("IDS_DB_CANT_SAVE_IMAGE"), temporary.GetName(true)));
    });
}

void CDatabaseManager::LoadBitmapObj(const PL_FileSpec& path, const ImageFileAction& load)
{
    LogFailure([&] {
        if (!load(path))
            throw DB_Exception(UT_FormatMessage(LoadDbString("IDS_DB_CANT_LOAD_IMAGE"), path.GetName(true)));
    });
}

void CDatabaseManager::StoreTemplateRoot(const PL_FileSpec& path, CPersistentObjBase* root)
{
    LogFailure([&] {
        PL_FileSpec temporary;
        if (!DB_SaveLog::GetUniqueName(path, "new", temporary))
            throw DB_Exception(UT_FormatMessage(LoadDbString("IDS_DB_CANT_ACCESS_FILE"), path.GetName(true)));
        // A failed write removes its own half-written file.
        DB_FileIO::StoreDynamicFile(temporary, root, DB_FileIO::kCatalogFile);
        // Replaces the old catalog in one step.
        if (std::rename(temporary.GetUTF8Path().c_str(), path.GetUTF8Path().c_str()) != 0) {
            temporary.Delete();
            throw DB_Exception(UT_FormatMessage(LoadDbString("IDS_DB_CANT_RENAME"), temporary.GetName(true),
                                                path.GetName(true)));
        }
    });
}

CPersistentObjBase* CDatabaseManager::LoadTemplateRoot(const PL_FileSpec& path)
{
    std::unique_ptr<CPersistentObjBase> object(
        LogFailure([&] { return DB_FileIO::LoadDynamicFile(path, DB_FileIO::kCatalogFile); }));
    if (!object)
        return nullptr;
    const CPersistentObjBase& loaded = *object;
    unsigned short id = 0;
    if (!CTypeInfoRepository::FindId(typeid(loaded), id) || id != DB_TypeId::kTB_CatalogRootNode)
        return nullptr;
    return object.release();
}
