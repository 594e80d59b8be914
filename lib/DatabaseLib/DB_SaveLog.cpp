#include "DB_SaveLog.h"

#include "DB_DiskAccess.h"
#include "DB_ReplaceFile.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

using Entry = DB_SaveLog::Entries::Entry;
using Entries = DB_SaveLog::Entries;

enum class Presence { Free, Taken, Unknown };

// A dangling symbolic link counts as taken: renaming over it would replace it.
Presence Look(const PL_FileSpec& path)
{
    const std::string native = path.GetUTF8Path();
    if (native.empty())
        return Presence::Unknown;
    std::error_code error;
    const auto status = std::filesystem::symlink_status(native, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return Presence::Free;
    return error ? Presence::Unknown : Presence::Taken;
}

PL_FileSpec WithSuffix(const PL_FileSpec& path, const UT_String& suffix)
{
    return PL_FileSpec(path.GetFilePath() + suffix);
}

// The item of the same folder as `path` named `name`.
PL_FileSpec Sibling(const PL_FileSpec& path, const UT_String& name)
{
    PL_FileSpec sibling(path);
    sibling.Up();
    return PL_FileSpec(sibling.GetFilePath() + UT_String("/") + name);
}

// GetUniqueName, also avoiding the temporary names the journal has handed out
// but whose files are not written yet.
bool FindUniqueName(const PL_FileSpec& path, const char* extension, const Entries* listed, PL_FileSpec& out)
{
    const UT_String dotExtension = UT_String(".") + UT_String(extension);
    PL_FileSpec candidate = WithSuffix(path, dotExtension);
    for (int i = 1;; ++i) {
        const Presence presence = Look(candidate);
        if (presence == Presence::Unknown)
            return false;
        if (presence == Presence::Free && !(listed && listed->UsesFirstPath(candidate))) {
            out = candidate;
            return true;
        }
        if (i > 10000)
            return false;
        candidate = WithSuffix(path, UT_String(".") + UT_String(std::to_string(i)) + dotExtension);
    }
}

UT_String CantRenameText(const PL_FileSpec& from, const UT_String& newName)
{
    return UT_FormatMessage(UT_LoadString(UT_String("IDS_DB_CANT_RENAME"), "DB_Strings"), from.GetName(true),
                            newName);
}

UT_String DbText(const char* id, const UT_String& name)
{
    return UT_FormatMessage(UT_LoadString(UT_String(id), "DB_Strings"), name);
}

UT_String CantAccessText(const PL_FileSpec& path)
{
    return DbText("IDS_DB_CANT_ACCESS_FILE", path.GetName(true));
}

PL_FileSpec FolderOf(const PL_FileSpec& path)
{
    PL_FileSpec folder(path);
    folder.Up();
    return folder;
}

// Renames within the folder, never over an existing item.
bool RenameTo(const PL_FileSpec& item, const UT_String& newName, UT_String& error)
{
    if (DB_DiskAccess::Rename(item, newName, false) == 0)
        return true;
    error = CantRenameText(item, newName);
    return false;
}

bool IsDeletion(Entry::Operation operation)
{
    return operation == Entry::kDeleteFile || operation == Entry::kDeleteDirectory;
}

// Carries out one step and gives the step that undoes it.
bool ExecuteEntry(const Entry& entry, Entry& reverse, UT_String& error)
{
    const Entry::Operation operation = entry.GetOperation();
    const PL_FileSpec& first = entry.GetFirstPath();
    reverse = Entry();
    if (operation == Entry::kEmpty)
        return true;
    // A deletion of something already gone is done.
    if (IsDeletion(operation) && Look(first) == Presence::Free)
        return true;

    const bool freshName =
        operation == Entry::kDeleteAgain || operation == Entry::kWithdrawNewFile || IsDeletion(operation);
    PL_FileSpec moved;
    if (freshName) {
        const char* extension = operation == Entry::kWithdrawNewFile ? "new" : "deleted";
        if (!FindUniqueName(first, extension, nullptr, moved)) {
            if (operation == Entry::kDeleteDirectory)
                return true;
            error = CantRenameText(first, first.GetName(true) + UT_String(".") + UT_String(extension));
            return false;
        }
    } else {
        moved = Sibling(first, entry.GetSecondPath().GetName(true));
    }

    const UT_String newName = moved.GetName(true);
    if (DB_DiskAccess::Rename(first, newName, false) != 0) {
        // A folder that cannot be set aside stays where it is; the save goes on.
        if (operation == Entry::kDeleteDirectory)
            return true;
        error = CantRenameText(first, newName);
        return false;
    }

    switch (operation) {
    case Entry::kNewFile:
    case Entry::kRestoreNewFile:
        reverse = Entry(Entry::kWithdrawNewFile, moved, first);
        break;
    case Entry::kRename:
        reverse = Entry(Entry::kRename, moved, first);
        break;
    case Entry::kRestoreDeleted:
        reverse = Entry(Entry::kDeleteAgain, moved, first);
        break;
    case Entry::kWithdrawNewFile:
        reverse = Entry(Entry::kRestoreNewFile, moved, first);
        break;
    case Entry::kDeleteAgain:
    case Entry::kDeleteFile:
    case Entry::kDeleteDirectory:
        reverse = Entry(Entry::kRestoreDeleted, moved, first);
        break;
    case Entry::kEmpty:
        break;
    }
    return true;
}

// Runs the steps in order until one fails; `reverse` lists the undo steps of
// those that succeeded, most recent first.
bool ExecuteList(const Entries& list, Entries& reverse, UT_String& error)
{
    reverse.clear();
    for (const Entry& entry : list) {
        Entry undo;
        if (!ExecuteEntry(entry, undo, error))
            return false;
        reverse.Prepend(undo);
    }
    return true;
}

void RemoveTemporaryFiles(const Entries& list, std::size_t from)
{
    std::size_t index = 0;
    for (const Entry& entry : list) {
        if (index++ >= from && entry.HoldsTemporaryFile())
            entry.GetFirstPath().Delete();
    }
}

} // namespace

bool DB_SaveLog::Entries::Entry::HoldsTemporaryFile() const
{
    return m_operation == kNewFile || m_operation == kRestoreDeleted || m_operation == kRestoreNewFile;
}

DB_SaveLog::Entries::Entry& DB_SaveLog::Entries::Append(const Entry& entry)
{
    return m_list.emplace_back(entry);
}

void DB_SaveLog::Entries::Prepend(const Entry& entry)
{
    m_list.push_front(entry);
}

bool DB_SaveLog::Entries::Contains(const Entry& entry) const
{
    return std::find(m_list.begin(), m_list.end(), entry) != m_list.end();
}

bool DB_SaveLog::Entries::UsesFirstPath(const PL_FileSpec& path) const
{
    return std::any_of(m_list.begin(), m_list.end(),
                       [&](const Entry& entry) { return entry.GetFirstPath() == path; });
}

bool DB_SaveLog::GetUniqueName(const PL_FileSpec& path, const char* extension, PL_FileSpec& out)
{
    return FindUniqueName(path, extension, nullptr, out);
}

DB_SaveLog::DB_SaveLog() = default;

DB_SaveLog::~DB_SaveLog()
{
    if (!m_entries.empty())
        Execute();
}

const PL_FileSpec* DB_SaveLog::AddNewFileEntry(const PL_FileSpec& target)
{
    if (Look(target) != Presence::Free)
        AddDeletionUnlessListed(Entries::Entry::kDeleteFile, target);
    PL_FileSpec temporary;
    if (!FindUniqueName(target, "new", &m_entries, temporary)) {
        m_abort = true;
        m_errorText = CantAccessText(target);
        return nullptr;
    }
    return &m_entries.Append(Entries::Entry(Entries::Entry::kNewFile, temporary, target)).GetFirstPath();
}

void DB_SaveLog::AddRenameFileEntry(const PL_FileSpec& from, const PL_FileSpec& to)
{
    if (Look(to) != Presence::Free)
        AddDeletionUnlessListed(Entries::Entry::kDeleteFile, to);
    m_entries.Append(Entries::Entry(Entries::Entry::kRename, from, to));
}

void DB_SaveLog::AddDeleteFileEntry(const PL_FileSpec& file)
{
    AddDeletionUnlessListed(Entries::Entry::kDeleteFile, file);
}

void DB_SaveLog::AddDeleteDirectoryEntry(const PL_FileSpec& folder)
{
    AddDeletionUnlessListed(Entries::Entry::kDeleteDirectory, folder);
}

void DB_SaveLog::AddDeletionUnlessListed(Entries::Entry::Operation operation, const PL_FileSpec& path)
{
    const Entries::Entry entry(operation, path);
    if (!m_entries.Contains(entry))
        m_entries.Append(entry);
}

bool DB_SaveLog::AccessCheck()
{
    for (const Entries::Entry& entry : m_entries) {
        const PL_FileSpec& path = entry.GetFirstPath();
        // Deleting what is already gone needs no access.
        if (IsDeletion(entry.GetOperation()) && Look(path) == Presence::Free)
            continue;
        if (!CanDeleteFile(path, true, nullptr)) {
            m_errorText = CantAccessText(path);
            return false;
        }
    }
    return true;
}

void DB_SaveLog::AddCreatedFolder(const PL_FileSpec& folder)
{
    m_createdFolders.push_back(folder);
}

bool DB_SaveLog::Execute()
{
    m_errorText.clear();
    const bool aborted = m_abort;
    m_abort = false;
    if (aborted || !AccessCheck() || !MakeDurable()) {
        RemoveTemporaryFiles(m_entries, 0);
        Finish(false);
        return false;
    }

    Entries done;
    if (ExecuteList(m_entries, done, m_errorText)) {
        // The new names reach the disk before the old copies go.
        SyncFolders();
        // The set-aside copies of replaced and deleted files.
        RemoveTemporaryFiles(done, 0);
        Finish(true);
        return true;
    }

    RollBack(done);
    // The failed step and those after it never put their new files in place.
    RemoveTemporaryFiles(m_entries, done.size());
    Finish(false);
    return false;
}

bool DB_SaveLog::MakeDurable()
{
    for (const Entries::Entry& entry : m_entries) {
        if (entry.GetOperation() != Entries::Entry::kNewFile)
            continue;
        // A replacement keeps the mode and group the user gave the file.
        DB_ReplaceFile::KeepAccess(entry.GetSecondPath(), entry.GetFirstPath());
        if (DB_DiskAccess::Sync(entry.GetFirstPath()) != 0) {
            m_errorText = DbText("IDS_DB_CANT_SYNC", entry.GetSecondPath().GetName(true));
            return false;
        }
    }
    if (!SyncFolders()) {
        m_errorText = DbText("IDS_DB_CANT_SYNC", m_entries.begin()->GetFirstPath().GetName(true));
        return false;
    }
    return true;
}

bool DB_SaveLog::SyncFolders() const
{
    std::set<PL_FileSpec> folders;
    for (const Entries::Entry& entry : m_entries)
        folders.insert(FolderOf(entry.GetFirstPath()));
    bool synced = true;
    for (const PL_FileSpec& folder : folders)
        synced = DB_DiskAccess::Sync(folder) == 0 && synced;
    return synced;
}

void DB_SaveLog::RollBack(const Entries& undo)
{
    using Entry = Entries::Entry;
    // Names that hold a new file of this save: a set-aside copy returning there
    // replaces it in one rename, so the name is never missing in between.
    std::set<PL_FileSpec> published;
    for (const Entry& entry : undo) {
        if (entry.GetOperation() == Entry::kWithdrawNewFile)
            published.insert(entry.GetFirstPath());
    }
    std::vector<UT_String> failures;
    UT_String error;

    // Files the save renamed go back first: they free the names that set-aside
    // copies return to. Where one cannot, what is there is the user's and stays.
    std::set<PL_FileSpec> keepInPlace;
    for (const Entry& entry : undo) {
        if (entry.GetOperation() != Entry::kRename)
            continue;
        if (!RenameTo(entry.GetFirstPath(), entry.GetSecondPath().GetName(true), error)) {
            failures.push_back(error);
            keepInPlace.insert(entry.GetFirstPath());
        }
    }

    // Set-aside copies go back before anything else is cleaned up.
    std::set<PL_FileSpec> restoreTargets;
    std::vector<const Entry*> kept;
    for (const Entry& entry : undo) {
        if (entry.GetOperation() != Entry::kRestoreDeleted)
            continue;
        const PL_FileSpec& target = entry.GetSecondPath();
        restoreTargets.insert(target);
        const UT_String name = target.GetName(true);
        if (keepInPlace.count(target) ||
            DB_DiskAccess::Rename(entry.GetFirstPath(), name, published.count(target) > 0) != 0) {
            failures.push_back(CantRenameText(entry.GetFirstPath(), name));
            kept.push_back(&entry);
        }
    }

    // New files where nothing stood before are withdrawn and removed. Where a
    // copy could not return, the new file stays rather than leave the name empty.
    for (const Entry& entry : undo) {
        if (entry.GetOperation() != Entry::kWithdrawNewFile || restoreTargets.count(entry.GetFirstPath()))
            continue;
        const PL_FileSpec& placed = entry.GetFirstPath();
        PL_FileSpec withdrawn;
        if (!FindUniqueName(placed, "new", nullptr, withdrawn)) {
            failures.push_back(CantRenameText(placed, placed.GetName(true) + UT_String(".new")));
            continue;
        }
        if (!RenameTo(placed, withdrawn.GetName(true), error)) {
            failures.push_back(error);
            continue;
        }
        withdrawn.Delete();
    }

    for (const UT_String& failure : failures)
        m_errorText += UT_String("\n") + failure;
    for (const Entry* entry : kept) {
        m_errorText +=
            UT_String("\n") + UT_FormatMessage(UT_LoadString(UT_String("IDS_DB_KEPT_ASIDE"), "DB_Strings"),
                                               entry->GetSecondPath().GetName(true),
                                               entry->GetFirstPath().GetFilePath());
    }
}

void DB_SaveLog::Finish(bool saved)
{
    // Folders made for a failed save go again, the deepest first, when still empty.
    if (!saved) {
        for (auto folder = m_createdFolders.rbegin(); folder != m_createdFolders.rend(); ++folder) {
            const std::string native = folder->GetUTF8Path();
            if (!native.empty())
                rmdir(native.c_str());
        }
    }
    m_createdFolders.clear();
    m_entries.clear();
}
