#include "DB_SaveLog.h"

#include "DB_DiskAccess.h"
#include "DB_ReplaceFile.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

using Entry = DB_SaveLog::Entries::Entry;
using Entries = DB_SaveLog::Entries;

enum class Presence { Free, Taken, Unknown };

// SetAside's result when the record could not take the new set-aside name.
constexpr int kNotRecorded = std::numeric_limits<int>::min();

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

long long ChangeTime(const struct stat& info)
{
    return static_cast<long long>(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec;
}

// Creates the empty file that holds a temporary name; 0 or an errno value
// (EEXIST: another save took the name between the look and now).
int Reserve(const PL_FileSpec& path, struct stat& info)
{
    const std::string native = path.GetUTF8Path();
    if (native.empty())
        return EINVAL;
    if (const int error = DB_DiskAccess::Create(path); error != 0)
        return error;
    // Made here and now, exclusively: what is at the name is that file.
    const int error = lstat(native.c_str(), &info) == 0 ? 0 : errno;
    if (error != 0)
        unlink(native.c_str());
    return error;
}

// GetUniqueName, also avoiding the temporary names the journal has handed out
// but whose files are not written yet. With `reserved` the name is created
// empty before it is handed out; `error` tells why that failed.
bool FindUniqueName(const PL_FileSpec& path, const char* extension, const Entries* listed, PL_FileSpec& out,
                    const std::set<PL_FileSpec>* avoid = nullptr, struct stat* reserved = nullptr,
                    int* error = nullptr, const std::function<void(const PL_FileSpec&)>& beforeMaking = {})
{
    const UT_String dotExtension = UT_String(".") + UT_String(extension);
    PL_FileSpec candidate = WithSuffix(path, dotExtension);
    for (int i = 1;; ++i) {
        const Presence presence = Look(candidate);
        if (presence == Presence::Unknown)
            return false;
        if (presence == Presence::Free && !(listed && listed->UsesFirstPath(candidate)) &&
            !(avoid && avoid->count(candidate))) {
            if (reserved && beforeMaking)
                beforeMaking(candidate);
            const int reserveError = reserved ? Reserve(candidate, *reserved) : 0;
            if (reserveError == 0) {
                out = candidate;
                return true;
            }
            if (reserveError != EEXIST) {
                if (error)
                    *error = reserveError;
                return false;
            }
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

bool IsRegularFile(const PL_FileSpec& path)
{
    struct stat info;
    const std::string native = path.GetUTF8Path();
    return !native.empty() && lstat(native.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Gives a replaced file its set-aside name while it keeps its own: a second
// link, or a copy where the file system has none. 0 or an errno value
// (EEXIST: the name is taken).
int LinkAside(const PL_FileSpec& file, const PL_FileSpec& aside)
{
    const std::string from = file.GetUTF8Path();
    const std::string to = aside.GetUTF8Path();
    if (from.empty() || to.empty())
        return EINVAL;
    if (link(from.c_str(), to.c_str()) == 0)
        return 0;
    const int linkError = errno;
    if (linkError != EPERM && linkError != EXDEV && linkError != EMLINK && linkError != EOPNOTSUPP)
        return linkError;
    // The copy is made only where no item is, never over another save's.
    std::error_code error;
    if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, error) || error) {
        if (error != std::errc::file_exists)
            unlink(to.c_str());
        return error == std::errc::file_exists ? EEXIST : EIO;
    }
    DB_ReplaceFile::KeepAccess(file, aside);
    return 0;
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
    m_firstPaths.insert(entry.GetFirstPath());
    return m_list.emplace_back(entry);
}

void DB_SaveLog::Entries::Prepend(const Entry& entry)
{
    m_firstPaths.insert(entry.GetFirstPath());
    m_list.push_front(entry);
}

bool DB_SaveLog::Entries::Contains(const Entry& entry) const
{
    if (!UsesFirstPath(entry.GetFirstPath()))
        return false;
    return std::find(m_list.begin(), m_list.end(), entry) != m_list.end();
}

bool DB_SaveLog::GetUniqueName(const PL_FileSpec& path, const char* extension, PL_FileSpec& out)
{
    return FindUniqueName(path, extension, nullptr, out);
}

bool DB_SaveLog::CreateUniqueFile(const PL_FileSpec& path, const char* extension, PL_FileSpec& out,
                                  int& error)
{
    struct stat reserved;
    error = 0;
    return FindUniqueName(path, extension, nullptr, out, nullptr, &reserved, &error);
}

int DB_SaveLog::RenameToUniqueName(const PL_FileSpec& item, const char* extension, PL_FileSpec& out)
{
    std::set<PL_FileSpec> tried;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!FindUniqueName(item, extension, nullptr, out, &tried))
            return EEXIST;
        const int result = DB_DiskAccess::Rename(item, out.GetName(true), false);
        if (result != EEXIST)
            return result;
        tried.insert(out);
    }
    return EEXIST;
}

DB_SaveLog::DB_SaveLog() = default;

DB_SaveLog::~DB_SaveLog()
{
    if (!m_entries.empty())
        Execute();
}

const PL_FileSpec* DB_SaveLog::AddNewFileEntry(const PL_FileSpec& target)
{
    if (const auto listed = m_newFiles.find(target); listed != m_newFiles.end())
        return listed->second;
    if (Look(target) != Presence::Free)
        AddDeletionUnlessListed(Entries::Entry::kDeleteFile, target);
    // With a recovery folder each temporary is listed there before it is
    // made: a save killed in between leaves nothing the next open cannot find.
    const auto note = [this](const PL_FileSpec& candidate) {
        if (!m_recoveryFolder.IsValid() || m_recordRefused)
            return;
        if (m_saveStart == 0)
            m_saveStart = DB_SaveRecord::SaveStart();
        const bool started = m_recordStarted;
        if (!DB_SaveRecord::NoteTemporary(m_recoveryFolder, m_saveStart, candidate, m_recordStarted) &&
            !started)
            m_recordRefused = true;
    };
    PL_FileSpec temporary;
    struct stat reserved;
    int error = 0;
    if (!FindUniqueName(target, "new", &m_entries, temporary, nullptr, &reserved, &error, note)) {
        m_abort = true;
        // A folder the temporary cannot be made in is named as such.
        m_errorText = error != 0 ? DB_ReplaceFile::CreateErrorText(target, error) : CantAccessText(target);
        return nullptr;
    }
    m_reserved[temporary] =
        Reservation{static_cast<unsigned long long>(reserved.st_dev),
                    static_cast<unsigned long long>(reserved.st_ino), ChangeTime(reserved)};
    const PL_FileSpec* path =
        &m_entries.Append(Entries::Entry(Entries::Entry::kNewFile, temporary, target)).GetFirstPath();
    m_newFiles.emplace(target, path);
    return path;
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
        if (!CanDeleteFile(path, true, nullptr) || NeverWritten(entry)) {
            m_errorText = CantAccessText(path);
            return false;
        }
    }
    return true;
}

bool DB_SaveLog::NeverWritten(const Entries::Entry& entry) const
{
    if (entry.GetOperation() != Entries::Entry::kNewFile)
        return false;
    const auto reservation = m_reserved.find(entry.GetFirstPath());
    struct stat info;
    const std::string native = entry.GetFirstPath().GetUTF8Path();
    if (reservation == m_reserved.end() || native.empty() || lstat(native.c_str(), &info) != 0)
        return false;
    const Reservation& held = reservation->second;
    return info.st_size == 0 && static_cast<unsigned long long>(info.st_dev) == held.device &&
           static_cast<unsigned long long>(info.st_ino) == held.inode && ChangeTime(info) == held.changed;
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
    if (aborted || !AccessCheck() || !Plan() || !WriteRecord() || !LinkReplaced() || !MakeDurable()) {
        RemoveTemporaryFiles(m_entries, 0);
        for (const PL_FileSpec& aside : m_linkedAsides)
            aside.Delete();
        RemoveRecord();
        Finish(false);
        return false;
    }
    // From here on every new file is on the disk: a save cut short is finished.
    MarkRecord("commit");

    Entries done;
    if (ExecuteSteps(done)) {
        // The new names reach the disk before the old copies go.
        SyncFolders();
        // The set-aside copies of replaced and deleted files.
        RemoveTemporaryFiles(done, 0);
        RemoveRecord();
        Finish(true);
        return true;
    }

    MarkRecord("rollback");
    const bool whole = RollBack(done);
    // The failed step and those after it never put their new files in place,
    // and the files they would have replaced still hold their names.
    RemoveTemporaryFiles(m_entries, done.size());
    for (std::size_t index = done.size(); index < m_steps.size(); ++index) {
        if (m_steps[index].linked)
            m_steps[index].aside.Delete();
    }
    // What could not be undone now is undone when the project is next opened.
    if (whole)
        RemoveRecord();
    Finish(false);
    return false;
}

DB_SaveLog::Recovery DB_SaveLog::Recover(const PL_FileSpec& folder)
{
    return DB_SaveRecord::Recover(folder);
}

bool DB_SaveLog::Plan()
{
    using Entry = Entries::Entry;
    std::vector<const Entry*> list;
    for (const Entry& entry : m_entries)
        list.push_back(&entry);
    m_steps.assign(list.size(), Step());
    m_linkedAsides.clear();

    // A deletion whose name a later step fills again is a replacement.
    std::vector<bool> replaced(list.size(), false);
    std::set<PL_FileSpec> filledLater;
    for (std::size_t i = list.size(); i-- > 0;) {
        const Entry& entry = *list[i];
        if (entry.GetOperation() == Entry::kDeleteFile)
            replaced[i] = filledLater.count(entry.GetFirstPath()) > 0;
        if (entry.GetOperation() == Entry::kNewFile || entry.GetOperation() == Entry::kRename)
            filledLater.insert(entry.GetSecondPath());
    }

    std::set<PL_FileSpec> chosen;
    std::set<PL_FileSpec> kept;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry& entry = *list[i];
        Step& step = m_steps[i];
        const PL_FileSpec& first = entry.GetFirstPath();
        if (IsDeletion(entry.GetOperation())) {
            if (Look(first) == Presence::Free)
                continue;
            if (!FindUniqueName(first, "deleted", nullptr, step.aside, &chosen)) {
                step.aside = PL_FileSpec();
                if (entry.GetOperation() == Entry::kDeleteDirectory)
                    continue;
                m_errorText = CantRenameText(first, first.GetName(true) + UT_String(".deleted"));
                return false;
            }
            chosen.insert(step.aside);
            step.linked = replaced[i] && IsRegularFile(first);
            if (step.linked)
                kept.insert(first);
        } else if (entry.GetOperation() == Entry::kNewFile || entry.GetOperation() == Entry::kRename) {
            step.replace = kept.count(entry.GetSecondPath()) > 0;
        }
    }
    return true;
}

bool DB_SaveLog::LinkReplaced()
{
    std::size_t index = 0;
    for (const Entry& entry : m_entries) {
        Step& step = m_steps[index++];
        if (!step.linked)
            continue;
        if (const int result = SetAside(entry.GetFirstPath(), step, false); result != 0) {
            if (result != kNotRecorded)
                m_errorText = CantRenameText(entry.GetFirstPath(), step.aside.GetName(true));
            return false;
        }
        m_linkedAsides.insert(step.aside);
    }
    return true;
}

int DB_SaveLog::SetAside(const PL_FileSpec& item, Step& step, bool committed)
{
    const auto place = [&] {
        return step.linked ? LinkAside(item, step.aside)
                           : DB_DiskAccess::Rename(item, step.aside.GetName(true), false);
    };
    int result = place();
    std::set<PL_FileSpec> chosen;
    for (int attempt = 0; result == EEXIST && attempt < 100; ++attempt) {
        if (chosen.empty()) {
            for (const Step& other : m_steps)
                chosen.insert(other.aside);
        }
        PL_FileSpec next;
        if (!FindUniqueName(item, "deleted", nullptr, next, &chosen))
            break;
        chosen.insert(next);
        step.aside = next;
        // A save cut short must find the copy under the name it has.
        if (m_recording && !WriteRecord(committed))
            return kNotRecorded;
        result = place();
    }
    return result;
}

bool DB_SaveLog::WriteRecord(bool committed)
{
    if (!committed)
        m_recording = false;
    if (!m_recoveryFolder.IsValid())
        return true;
    std::vector<DB_SaveRecord::Step> steps;
    std::size_t index = 0;
    for (const Entries::Entry& entry : m_entries) {
        const Step& step = m_steps[index++];
        steps.push_back(DB_SaveRecord::Step{entry.GetOperation(), step.linked, entry.GetFirstPath(),
                                            entry.GetSecondPath(), step.aside});
    }
    if (m_saveStart == 0)
        m_saveStart = DB_SaveRecord::SaveStart();
    if (!DB_SaveRecord::Write(m_recoveryFolder, m_saveStart, steps, committed) ||
        (committed && DB_DiskAccess::Sync(m_recoveryFolder) != 0)) {
        if (!committed)
            DB_SaveRecord::Remove(m_recoveryFolder);
        m_errorText = DbText("IDS_DB_CANT_SYNC", UT_String(DB_SaveRecord::FileName()));
        return false;
    }
    m_recording = true;
    return true;
}

void DB_SaveLog::MarkRecord(const char* phase)
{
    if (m_recording)
        DB_SaveRecord::Mark(m_recoveryFolder, phase, std::string(phase) != "commit");
}

void DB_SaveLog::RemoveRecord()
{
    if (!m_recording && !m_recordStarted)
        return;
    DB_SaveRecord::Remove(m_recoveryFolder);
    m_recording = m_recordStarted = false;
}

bool DB_SaveLog::ExecuteSteps(Entries& reverse)
{
    using Entry = Entries::Entry;
    reverse.clear();
    std::size_t index = 0;
    for (const Entry& entry : m_entries) {
        Step& step = m_steps[index++];
        const Entry::Operation operation = entry.GetOperation();
        const PL_FileSpec& first = entry.GetFirstPath();
        Entry undo;
        if (IsDeletion(operation)) {
            if (step.linked) {
                // The file keeps its name until the new one is renamed over it.
                undo = Entry(Entry::kRestoreDeleted, step.aside, first);
            } else if (step.aside.IsValid() && Look(first) != Presence::Free) {
                const int result = SetAside(first, step, true);
                if (result == 0) {
                    undo = Entry(Entry::kRestoreDeleted, step.aside, first);
                } else if (operation != Entry::kDeleteDirectory || result == kNotRecorded) {
                    // A folder that cannot be set aside stays where it is; the save goes on.
                    if (result != kNotRecorded)
                        m_errorText = CantRenameText(first, step.aside.GetName(true));
                    return false;
                }
            }
        } else if (operation != Entry::kEmpty) {
            const UT_String name = entry.GetSecondPath().GetName(true);
            if (DB_DiskAccess::Rename(first, name, step.replace) != 0) {
                m_errorText = CantRenameText(first, name);
                return false;
            }
            const PL_FileSpec moved = Sibling(first, name);
            undo = operation == Entry::kRename ? Entry(Entry::kRename, moved, first)
                                               : Entry(Entry::kWithdrawNewFile, moved, first);
        }
        reverse.Prepend(undo);
    }
    return true;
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
    // The record's entry reaches the disk with the new files', before any rename.
    if (m_recording)
        folders.insert(m_recoveryFolder);
    bool synced = true;
    for (const PL_FileSpec& folder : folders)
        synced = DB_DiskAccess::Sync(folder) == 0 && synced;
    return synced;
}

bool DB_SaveLog::RollBack(const Entries& undo)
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
    std::set<PL_FileSpec> renamedBack;
    for (const Entry& entry : undo) {
        if (entry.GetOperation() != Entry::kRename)
            continue;
        if (RenameTo(entry.GetFirstPath(), entry.GetSecondPath().GetName(true), error)) {
            renamedBack.insert(entry.GetFirstPath());
        } else {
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
        if (m_linkedAsides.count(entry.GetFirstPath()) && !keepInPlace.count(target)) {
            // A replaced file that still holds its name needs only its second name removed.
            const bool filled = published.count(target) > 0 || renamedBack.count(target) > 0;
            if (!filled) {
                entry.GetFirstPath().Delete();
                continue;
            }
            if (DB_DiskAccess::Rename(entry.GetFirstPath(), name, true) != 0) {
                failures.push_back(CantRenameText(entry.GetFirstPath(), name));
                kept.push_back(&entry);
            }
            continue;
        }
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
        if (RenameToUniqueName(placed, "new", withdrawn) != 0) {
            const PL_FileSpec tried = withdrawn.IsValid() ? withdrawn : WithSuffix(placed, UT_String(".new"));
            failures.push_back(CantRenameText(placed, tried.GetName(true)));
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
    return failures.empty();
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
    m_newFiles.clear();
    m_reserved.clear();
    m_recordStarted = m_recordRefused = false;
    m_saveStart = 0;
    m_entries.clear();
    m_steps.clear();
    m_linkedAsides.clear();
}
