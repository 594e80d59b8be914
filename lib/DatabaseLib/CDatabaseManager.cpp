#include "CDatabaseManager.h"

#include "CPersistentObjBase.h"
#include "CPersistentStore.h"
#include "CPersistentTypeBase.h"
#include "CTypeInfoRepository.h"
#include "DB_Exception.h"
#include "DB_FileIO.h"
#include "DB_PersistentTypeIds.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <typeinfo>
#include <vector>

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

UT_String FormatDbString(const char* id, const UT_String& name)
{
    return UT_FormatMessage(LoadDbString(id), name);
}

// Whether some caller holds the shared journal; otherwise an operation's
// journal is its own and must be carried out before it answers.
bool IsSaveLogShared()
{
    return s_saveLog.get() != nullptr;
}

// Carries out an operation's own journal; a failure lands in the error log.
bool ExecuteOwnJournal(DB_SaveLog& journal, DB_ErrorLog& errors)
{
    if (journal.Execute())
        return true;
    if (!journal.GetErrorText().empty())
        errors.AddErrorMessage(journal.GetErrorText());
    return false;
}

// A read-only file is replaced only when the user agrees.
void ConfirmReplacing(const PL_FileSpec& target)
{
    struct stat info;
    const std::string native = target.GetUTF8Path();
    if (native.empty() || stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        (info.st_mode & S_IWUSR))
        return;
    const UT_String name = target.GetName(true);
    if (UT_MessageBox(UT_MessageHandler::Warning, UT_String(),
                      FormatDbString("IDS_DB_REPLACE_READ_ONLY", name), LoadDbString("IDS_DB_REPLACE"),
                      UT_String("Cancel"), UT_String()) != 1)
        throw DB_Exception(FormatDbString("IDS_DB_READ_ONLY_KEPT", name));
}

// The temporary path of a new file in the journal, or the journal's reason.
const PL_FileSpec& AddNewFile(DB_SaveLog& journal, const PL_FileSpec& target)
{
    ConfirmReplacing(target);
    const PL_FileSpec* temporary = journal.AddNewFileEntry(target);
    if (!temporary)
        throw DB_Exception(journal.GetErrorText());
    return *temporary;
}

// Runs a store through the journal: a failure is logged, marks the journal to
// abort so that no existing file is replaced, and passes on. A store outside a
// save is carried out before it returns, and its renames' failure is thrown.
template <class Store> void StoreThroughJournal(const PL_FileSpec& target, Store store)
{
    const bool ownJournal = !IsSaveLogShared();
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
    if (ownJournal && !ExecuteOwnJournal(*journal, *errors))
        throw DB_Exception(journal->GetErrorText());
}

// Whether a project file that failed to load reads whole as the first files
// of version 57 were written, before drawing elements kept their drawings,
// cells and placement (a layout wrong for that version): such a file is of a
// version this one cannot read, not a damaged one. Read into an object of
// its own, which goes again.
bool HasEarlyLayout57(const PL_FileSpec& file, const CPersistentObjBase& project)
{
    unsigned short id = 0;
    CPersistentTypeBase* factory =
        CTypeInfoRepository::FindId(typeid(project), id) ? CTypeInfoRepository::FindFactory(id) : nullptr;
    if (!factory)
        return false;
    try {
        std::unique_ptr<CPersistentObjBase> scratch(factory->CreateObject());
        DB_FileIO::LoadFile(file, scratch.get(), DB_FileIO::kProjectFile, nullptr, true);
    } catch (const std::exception&) {
        return false;
    }
    return true;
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

bool CDatabaseManager::CreateSaveFolder(const PL_FileSpec& folder)
{
    // The missing levels, deepest first.
    std::vector<PL_FileSpec> missing;
    for (PL_FileSpec level(folder); level.IsValid() && !FileExists(level);) {
        missing.push_back(level);
        if (level.Up() != 0)
            break;
    }
    const bool created = folder.CreateFolder() == 0 && folder.IsFolder();
    SmPtr<DB_SaveLog> journal = GetSaveLog();
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        if (FileExists(*level))
            journal->AddCreatedFolder(*level);
    }
    return created;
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

    // Without a caller holding the journal this save carries it out itself,
    // and answers only once every rename is done.
    const bool ownJournal = !IsSaveLogShared();
    SmPtr<DB_SaveLog> journal = GetSaveLog();
    if (!FileExists(folder) && !CreateSaveFolder(folder)) {
        errors->AddErrorMessage(LoadDbString("IDS_DB_CANT_CREATE_PROJECT_DIR"));
        return false;
    }
    setRootDirectory(folder);
    // A save cut short earlier is settled before this one lists its files.
    RecoverInterruptedSave(folder);
    journal->SetRecoveryFolder(folder);

    bool stored = true;
    try {
        PL_FileSpec file(folder);
        if (file.Add(projectName()) != 0)
            throw DB_Exception(UT_FormatMessage(LoadDbString("IDS_DB_CANT_ACCESS_FILE"), projectName()));
        file.SetExtension(UT_String(kProjectExtension));
        DB_FileIO::StoreFile(AddNewFile(*journal, file), project, DB_FileIO::kProjectFile, nullptr,
                             DB_FileIO::Output::Temporary);
    } catch (const DB_Exception& exception) {
        journal->SetAbortFlag(true);
        errors->AddErrorMessage(exception);
        stored = false;
    } catch (...) {
        journal->SetAbortFlag(true);
        throw;
    }
    // Drawings written by the project's store may have logged errors of their own.
    stored = stored && errors->IsEmpty();
    if (ownJournal)
        stored = ExecuteOwnJournal(*journal, *errors) && stored;
    return stored;
}

bool CDatabaseManager::RecoverInterruptedSave(const PL_FileSpec& folder)
{
    const DB_SaveLog::Recovery recovery = DB_SaveLog::Recover(folder);
    if (!recovery.found)
        return true;
    UT_String names;
    for (const UT_String& name : recovery.names)
        names += (names.empty() ? UT_String() : UT_String(", ")) + name;
    UT_String text;
    if (recovery.refused) {
        // Nothing was done: the record came from elsewhere or names what no
        // save of this folder makes.
        const UT_String kept =
            recovery.refusedName.empty() ? UT_String(DB_SaveRecord::FileName()) : recovery.refusedName;
        UT_MessageBox(
            UT_MessageHandler::Warning, UT_String(),
            UT_FormatMessage(LoadDbString("IDS_DB_SAVE_RECORD_REFUSED"), folder.GetName(true), kept),
            UT_String(), UT_String(), UT_String());
        return true;
    }
    if (!recovery.whole)
        text = FormatDbString("IDS_DB_SAVE_NOT_RECOVERED", folder.GetName(true));
    else if (!recovery.names.empty())
        text = UT_FormatMessage(
            LoadDbString(recovery.completed ? "IDS_DB_SAVE_COMPLETED" : "IDS_DB_SAVE_UNDONE"),
            folder.GetName(true), names);
    if (!text.empty())
        UT_MessageBox(recovery.whole ? UT_MessageHandler::Information : UT_MessageHandler::Error, UT_String(),
                      text, UT_String(), UT_String(), UT_String());
    return recovery.whole;
}

bool CDatabaseManager::LoadAnimationSet(const PL_FileSpec& file, CPersistentObjBase* project)
{
    PL_FileSpec folder(file);
    if (folder.Up() == 0)
        RecoverInterruptedSave(folder);
    PL_FileSpec projectFile(file);
    if (projectFile.GetExtension() != UT_String(kProjectExtension))
        projectFile.SetExtension(UT_String(kProjectExtension));
    try {
        DB_FileIO::LoadFile(projectFile, project, DB_FileIO::kProjectFile, nullptr);
    } catch (const DB_Exception& exception) {
        const UT_String text = HasEarlyLayout57(projectFile, *project)
                                   ? FormatDbString("IDS_DB_NOT_SUPPORTED_VERSION", projectFile.GetName(true))
                                   : exception.GetMessage();
        UT_MessageBox(UT_MessageHandler::Error, UT_String(), text, UT_String(), UT_String(), UT_String());
        return false;
    }
    return true;
}

void CDatabaseManager::StoreVectorObj(const PL_FileSpec& path, CPersistentObjBase* drawing,
                                      CM_PaletteList* palettes, const AS_DopeSheetId& scene)
{
    StoreThroughJournal(path, [&](const PL_FileSpec& temporary) {
        DB_FileIO::StoreTaggedFile(temporary, drawing, DB_FileIO::kVectorDrawingFile, scene, palettes,
                                   CPersistentStore::kCurrentVersion, DB_FileIO::Output::Temporary);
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

void CDatabaseManager::StoreDataFile(const PL_FileSpec& path, const void* bytes, std::size_t count)
{
    StoreThroughJournal(path, [&](const PL_FileSpec& temporary) {
        std::FILE* file = temporary.get_fs("wb");
        bool written = file != nullptr;
        if (file) {
            written = (count == 0 || std::fwrite(bytes, 1, count, file) == count);
            written = std::fclose(file) == 0 && written;
        }
        if (!written)
            throw DB_Exception(
                UT_FormatMessage(LoadDbString("IDS_DB_CANT_ACCESS_FILE"), temporary.GetName(true)));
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
        ConfirmReplacing(path);
        // Written beside the catalog and renamed over it in one step.
        DB_FileIO::StoreDynamicFile(path, root, DB_FileIO::kCatalogFile);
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
