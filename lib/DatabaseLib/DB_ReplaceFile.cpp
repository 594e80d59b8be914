/*
 * Swaps a file's contents by writing a neighbour and renaming it over the original. The
 * constructor settles the real target and creates the temporary, the caller fills and closes it,
 * and Commit copies the access rights, syncs and renames. Until that rename succeeds the
 * destructor deletes the temporary, so an exception on the way leaves the target alone. The static
 * functions work without an instance.
 */
#include "DB_ReplaceFile.h"

#include "DB_DiskAccess.h"
#include "DB_Exception.h"
#include "DB_SaveLog.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

UT_String ReplaceFileText(const char* id, const UT_String& name)
{
    return UT_FormatMessage(UT_LoadString(UT_String(id), "DB_Strings"), name);
}

PL_FileSpec FolderOfFile(const PL_FileSpec& file)
{
    PL_FileSpec folder(file);
    folder.Up();
    return folder;
}

// The path itself, or the file a symbolic link at it leads to.
PL_FileSpec Resolve(const PL_FileSpec& path)
{
    const std::string native = path.GetUTF8Path();
    std::error_code error;
    if (native.empty() || !std::filesystem::is_symlink(std::filesystem::symlink_status(native, error)))
        return path;
    // Working on the resolved path puts the temporary in the real file's folder, where the final
    // rename stays within one directory.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(native, error);
    if (error)
        throw DB_Exception(ReplaceFileText("IDS_DB_NOT_A_REGULAR_FILE", path.GetName(true)));
    return PL_FileSpec(UT_String(resolved.string()));
}

} // namespace

DB_ReplaceFile::DB_ReplaceFile(const PL_FileSpec& target) : m_target(Resolve(target))
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(m_target.GetUTF8Path(), error);
    const auto type = status.type();
    // A missing target is accepted as a new file. A status that could not be read has neither type
    // and is refused as well.
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular)
        throw DB_Exception(ReplaceFileText("IDS_DB_NOT_A_REGULAR_FILE", target.GetName(true)));
    // Made at once, so that another save of the same file never writes to it.
    int createError = 0;
    // An error still at 0 after a failure means no usable name was found, so there is no errno
    // value to explain.
    if (!DB_SaveLog::CreateUniqueFile(m_target, "new", m_temporary, createError))
        throw DB_Exception(createError != 0
                               ? CreateErrorText(target, createError)
                               : ReplaceFileText("IDS_DB_CANT_ACCESS_FILE", target.GetName(true)));
}

DB_ReplaceFile::~DB_ReplaceFile()
{
    // Also covers a Commit that threw, since the flag is set only after the rename.
    if (!m_committed)
        m_temporary.Delete();
}

void DB_ReplaceFile::Commit()
{
    const PL_FileSpec folder = FolderOfFile(m_target);
    // Done before the sync and rename, so the file never appears under its real name with the
    // temporary's own mode.
    KeepAccess(m_target, m_temporary);
    // The bytes and the temporary's entry reach the disk before the rename
    // publishes them: a crash never leaves the real name on an empty file.
    if (DB_DiskAccess::Sync(m_temporary) != 0 || DB_DiskAccess::Sync(folder) != 0)
        throw DB_Exception(ReplaceFileText("IDS_DB_CANT_SYNC", m_target.GetName(true)));
    if (DB_DiskAccess::Rename(m_temporary, m_target.GetName(true), true) != 0)
        throw DB_Exception(UT_FormatMessage(UT_LoadString(UT_String("IDS_DB_CANT_RENAME"), "DB_Strings"),
                                            m_temporary.GetName(true), m_target.GetName(true)));
    // The temporary's name is free again from here, so the destructor must not delete whatever may
    // later stand there.
    m_committed = true;
    // The file is in place; a failure here only delays its entry's durability.
    DB_DiskAccess::Sync(folder);
}

// Does its best and reports nothing: for a missing original the replacement keeps its own access.
// Only the permission and set-id bits are passed on, so st_mode 0100640 gives 0640.
void DB_ReplaceFile::KeepAccess(const PL_FileSpec& original, const PL_FileSpec& replacement)
{
    struct stat info;
    const std::string from = original.GetUTF8Path();
    const std::string to = replacement.GetUTF8Path();
    if (from.empty() || to.empty() || stat(from.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    // Changing the owner usually needs privilege; the second call passes -1 to leave the owner
    // alone and still tries the group.
    if (lchown(to.c_str(), info.st_uid, info.st_gid) != 0)
        (void)lchown(to.c_str(), static_cast<uid_t>(-1), info.st_gid);
    // After the owner: changing it clears the set-id bits.
    chmod(to.c_str(), info.st_mode & 07777);
}

UT_String DB_ReplaceFile::CreateErrorText(const PL_FileSpec& file, int error)
{
    // Only errors about the folder are told apart here; ENOSPC, for one, falls through to
    // WriteErrorText and gives the disk-full text.
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return ReplaceFileText("IDS_DB_FOLDER_NOT_WRITABLE", FolderOfFile(file).GetDisplayName());
    case ENOENT:
    case ENOTDIR:
        return ReplaceFileText("IDS_DB_FOLDER_MISSING", FolderOfFile(file).GetDisplayName());
    default:
        return WriteErrorText(file, error);
    }
}

UT_String DB_ReplaceFile::WriteErrorText(const PL_FileSpec& file, int error)
{
    // Space and size errors name the file, permission errors its folder; others, such as EIO, get
    // the general sync text.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ReplaceFileText("IDS_DB_DISK_FULL", file.GetName(true));
    case EACCES:
    case EPERM:
    case EROFS:
        return ReplaceFileText("IDS_DB_FOLDER_NOT_WRITABLE", FolderOfFile(file).GetDisplayName());
    default:
        return ReplaceFileText("IDS_DB_CANT_SYNC", file.GetName(true));
    }
}
