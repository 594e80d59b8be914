#include "DB_SaveLog.h"

#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

using Entry = DB_SaveLog::Entries::Entry;
using Entries = DB_SaveLog::Entries;

enum class Presence { Free, Taken, Unknown };

int RenameOnDisk(const PL_FileSpec& item, const UT_String& newName)
{
    return item.Rename(newName);
}

DB_SaveLog::RenameFunction s_rename = RenameOnDisk;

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

UT_String CantAccessText(const PL_FileSpec& path)
{
    return UT_FormatMessage(UT_LoadString(UT_String("IDS_DB_CANT_ACCESS_FILE"), "DB_Strings"),
                            path.GetName(true));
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
    if (s_rename(first, newName) != 0) {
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

void DB_SaveLog::SetRenameFunction(RenameFunction rename)
{
    s_rename = rename ? rename : RenameOnDisk;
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

bool DB_SaveLog::Execute()
{
    m_errorText.clear();
    const bool aborted = m_abort;
    m_abort = false;
    if (aborted || !AccessCheck()) {
        RemoveTemporaryFiles(m_entries, 0);
        m_entries.clear();
        return false;
    }

    Entries done;
    if (ExecuteList(m_entries, done, m_errorText)) {
        // The set-aside copies of replaced and deleted files.
        RemoveTemporaryFiles(done, 0);
        m_entries.clear();
        return true;
    }

    Entries undone;
    ExecuteList(done, undone, m_errorText);
    // The temporary new files withdrawn again.
    RemoveTemporaryFiles(undone, 0);
    // A rollback that stops keeps the set-aside copies of the steps it could
    // not undo: they may be the only copy of a file the save was replacing.
    // The failed step and those after it never put their new files in place.
    RemoveTemporaryFiles(m_entries, done.size());
    m_entries.clear();
    return false;
}
