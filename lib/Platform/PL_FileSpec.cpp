/*
 * Holds one absolute path as text and turns it into file-system calls on demand, so a spec may
 * name something that does not exist. The setters clear the path first and fill it only on
 * success, which is why validity can be read from the path alone. Disk operations take their path
 * from GetUTF8Path, whose empty result means that no usable system path exists and is handled
 * before the system is called. To survive moves, an item is reduced to device, inode and last
 * path, and PL_FileLocator later turns these back into a path. Deletion works through open folder
 * descriptors instead of paths, with two helpers calling each other down the tree.
 */
#include "PL_FileSpec.h"

#include "PL_FileLocator.h"
#include "PL_SavableRecord.h"
#include "PL_TempFolder.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <QDir>
#include <QStandardPaths>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Counted in UTF-16 units, not in the bytes of the UTF-8 form, which can be longer.
constexpr std::size_t kMaxNameUnits = 255;
constexpr char kBundleAttribute[] = "user.celvane.bundle";
// Folder extensions this program treats as packages, as its document types do.
const char16_t* const kPackageExtensions[] = {u"qzpd"};

// A high surrogate must be followed at once by a low one. Text that breaks this has no valid UTF-8
// form, so GetUTF8Path refuses it.
bool HasUnpairedSurrogate(UT_String const& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return true;
            // Steps over the low half of a good pair; otherwise the next round would take it for a
            // stray one.
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

bool HasAnyOf(UT_String const& name, std::u16string_view set)
{
    return name.find_first_of(set.data(), 0, set.size()) != UT_String::npos;
}

// The characters Add and Rename refuse in a component.
bool IsAcceptableComponent(UT_String const& name)
{
    // "." and ".." are refused because they would make the path point at the folder itself or its
    // parent instead of at a new component.
    return !name.empty() && name.size() <= kMaxNameUnits && !HasAnyOf(name, u"?*:/\\") && name != u"." &&
           name != u"..";
}

// Position of the "." that starts the extension of the last component, or npos.
std::size_t ExtensionDot(UT_String const& path)
{
    const std::size_t slash = path.rfind(u'/');
    const std::size_t start = slash == UT_String::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind(u'.');
    // A dot in an earlier folder or at the very start of the name does not count. In "/a.b/c" the
    // dot is at 2 and the name starts at 5, so there is no extension; in "/a/.rc" both are 3, so
    // the hidden file keeps its whole name.
    if (dot == UT_String::npos || dot <= start)
        return UT_String::npos;
    return dot;
}

// Declared ahead because the two removal functions call each other, one level of folders per
// round.
int RemoveItemAt(int folderFd, char const* name);

// Empties the open folder, never leaving it through a symbolic link.
int RemoveFolderContents(int folderFd)
{
    // fdopendir takes over the descriptor it is given and closedir closes it. The copy leaves
    // folderFd open for the removals below and for the caller, who closes it.
    const int listFd = dup(folderFd);
    if (listFd < 0)
        return errno;
    DIR* dir = fdopendir(listFd);
    if (!dir) {
        const int error = errno;
        close(listFd);
        return error;
    }
    int result = 0;
    // readdir returns null both at the end and on an error, and only errno tells them apart. It
    // has to be cleared before each call, since the removals in between may leave it set.
    errno = 0;
    while (dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        result = RemoveItemAt(folderFd, entry->d_name);
        if (result != 0)
            break;
        // The listing stays valid while entries are removed.
        errno = 0;
    }
    if (result == 0 && errno != 0)
        result = errno;
    closedir(dir);
    return result;
}

int RemoveItemAt(int folderFd, char const* name)
{
    struct stat info;
    // An entry that has vanished in the meantime counts as removed, so something else deleting in
    // the same folder does not make the whole removal fail.
    if (fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : errno;
    // Because the link itself was examined, a symbolic link to a folder lands here and is unlinked
    // while its target stays untouched.
    if (!S_ISDIR(info.st_mode))
        return unlinkat(folderFd, name, 0) == 0 ? 0 : errno;
    // O_NOFOLLOW repeats the link test at the moment of opening: if the folder has been replaced
    // by a link since fstatat, the open fails instead of leading elsewhere.
    const int childFd = openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (childFd < 0)
        return errno;
    const int result = RemoveFolderContents(childFd);
    close(childFd);
    if (result != 0)
        return result;
    // AT_REMOVEDIR succeeds only on an empty folder, so the contents must be gone first.
    return unlinkat(folderFd, name, AT_REMOVEDIR) == 0 ? 0 : errno;
}

// Follows symbolic links, so callers see the target: a link to a folder counts as a folder, and a
// dangling link as missing. Code that cares about the link itself uses lstat instead.
int StatError(std::string const& path, struct stat& info)
{
    if (path.empty())
        return ENOENT;
    return stat(path.c_str(), &info) == 0 ? 0 : errno;
}

std::string ParentPath(std::string const& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // The root keeps its slash: "/a/b" gives "/a", but "/a" gives "/" and not an empty string,
    // which would mean no parent.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

// ---- SavableID -------------------------------------------------------------

PL_FileSpec::SavableID::SavableID() : m_buffer(1, 0) {}

PL_FileSpec::SavableID::SavableID(void const* bytes, unsigned long length) : m_buffer(1, 0)
{
    assign(bytes, length);
}

void PL_FileSpec::SavableID::assign(void const* bytes, unsigned long length)
{
    auto const* first = static_cast<unsigned char const*>(bytes);
    // A null pointer gives an empty block whatever the length. The new buffer is complete before
    // the swap, so bytes may point into the current data, and running out of memory leaves the old
    // block intact.
    std::vector<unsigned char> buffer(first, first + (bytes ? length : 0));
    buffer.push_back(0);
    m_buffer.swap(buffer);
}

void PL_FileSpec::SavableID::resize(unsigned long length)
{
    m_buffer.resize(static_cast<std::size_t>(length) + 1, 0);
    // After shrinking, the last byte is former data. Going from 3 bytes to 2 cuts the buffer from
    // 4 to 3, and the old third byte becomes the spare one. It must be zero again because
    // operator== compares the whole buffer.
    m_buffer.back() = 0;
}

// ---- Setting a spec --------------------------------------------------------

PL_FileSpec::PL_FileSpec(UT_String const& path)
{
    // The result is dropped here; a caller learns of a refused path through IsValid.
    IFileSpec(path);
}

PL_FileSpec::PL_FileSpec(FSRef const& ref)
{
    IFileSpec(ref);
}

int PL_FileSpec::IFileSpec()
{
    m_path.clear();
    return 0;
}

int PL_FileSpec::IFileSpec(UT_String const& path)
{
    m_path.clear();
    if (path.empty() || path[0] != u'/')
        return -1;
    const std::size_t last = path.find_last_not_of(u'/');
    if (last == UT_String::npos)
        return -1; // only slashes: the root is never a spec
    // Trailing slashes go, as the name functions take whatever follows the last slash as the name:
    // in "/a/b//" the last other character is at 3, so four characters, "/a/b", are kept.
    m_path = path.substr(0, last + 1);
    return 0;
}

int PL_FileSpec::IFileSpec(PL_FileSpec const& other)
{
    m_path = other.m_path;
    return 0;
}

int PL_FileSpec::IFileSpec(FSRef const& ref)
{
    m_path.clear();
    // The reference holds no birth time, so after a move device and inode alone decide. The stored
    // path is where the search starts; without a usable one the result is ENOENT even if the inode
    // still exists.
    const std::string found =
        PL_FileLocator().Find(ref.device, ref.inode, PL_FileSpec(ref.path).GetUTF8Path());
    if (found.empty())
        return ENOENT;
    return IFileSpec(UT_String(found));
}

int PL_FileSpec::IFileSpec(SpecialFolderType type)
{
    m_path.clear();
    if (type == kTempFile)
        return InitTempFile();
    return SetSpecialFolder(type);
}

int PL_FileSpec::IFileSpec(SavableID const& id, PL_FileSpec const* relativeTo)
{
    m_path.clear();
    if (id.empty())
        return -1;
    PL_SavableRecord record;
    if (!record.Read(id))
        return EINVAL;
    struct stat info;
    // The relative path is tried before the inode, so when a folder tree is copied or moved as a
    // whole, the neighbour inside the new tree is found and not the original. Only existence is
    // tested here; device and inode are not compared.
    if (!record.relativePath.empty() && relativeTo && relativeTo->TestAccess(false) == 0) {
        const QString base = PL_SavableRecord::BaseFolder(*relativeTo).GetFilePath().ToQString();
        // cleanPath folds ".." purely as text: base "/p/scenes" with "../img/a.png" gives
        // "/p/img/a.png".
        const QString candidate =
            QDir::cleanPath(base + QLatin1Char('/') + QString::fromUtf8(record.relativePath));
        if (lstat(candidate.toUtf8().constData(), &info) == 0)
            return IFileSpec(UT_String(candidate));
    }
    const std::string found =
        PL_FileLocator().Find(record.device, record.inode, record.path, record.birthTime);
    if (found.empty())
        return ENOENT;
    return IFileSpec(UT_String(found));
}

int PL_FileSpec::SetSpecialFolder(SpecialFolderType type)
{
    QStandardPaths::StandardLocation location;
    switch (type) {
    case kDesktopFolder:
        location = QStandardPaths::DesktopLocation;
        break;
    case kDocumentsFolder:
        location = QStandardPaths::DocumentsLocation;
        break;
    case kPicturesFolder:
        location = QStandardPaths::PicturesLocation;
        break;
    case kMusicFolder:
        location = QStandardPaths::MusicLocation;
        break;
    case kMoviesFolder:
        location = QStandardPaths::MoviesLocation;
        break;
    default:
        // Leaves before location is read, as it has no value for an unknown type.
        return -1;
    }
    PL_FileSpec folder(UT_String(QStandardPaths::writableLocation(location)));
    if (!folder.IsValid())
        return ENOENT;
    // Succeeds without change when the folder already exists. The path is taken over only
    // afterwards, so a failure leaves this spec empty.
    if (const int error = folder.CreateFolder())
        return error;
    m_path = folder.m_path;
    return 0;
}

int PL_FileSpec::InitUserFolder()
{
    return IFileSpec(kDesktopFolder);
}
int PL_FileSpec::InitUserDocumentsFolder()
{
    return IFileSpec(kDocumentsFolder);
}
int PL_FileSpec::InitUserPicturesFolder()
{
    return IFileSpec(kPicturesFolder);
}
int PL_FileSpec::InitUserMusicFolder()
{
    return IFileSpec(kMusicFolder);
}
int PL_FileSpec::InitUserMoviesFolder()
{
    return IFileSpec(kMoviesFolder);
}

int PL_FileSpec::InitTempFile()
{
    m_path.clear();
    return PL_TempFolder::Instance().NewFile(*this);
}

// ---- Paths and names -------------------------------------------------------

int PL_FileSpec::Up()
{
    const std::size_t slash = m_path.rfind(u'/');
    if (slash == UT_String::npos || slash == 0)
        return -1;
    m_path.resize(slash);
    return 0;
}

int PL_FileSpec::Add(UT_String const& name)
{
    // IsFolder looks at the disk, so a path can grow only below a folder that exists, while the
    // added item itself need not. An empty spec fails the same test.
    if (!IsAcceptableComponent(name) || !IsFolder())
        return -1;
    m_path += u'/';
    m_path += name;
    return 0;
}

UT_String PL_FileSpec::GetName(bool withExtension) const
{
    const std::size_t slash = m_path.rfind(u'/');
    const std::size_t start = slash == UT_String::npos ? 0 : slash + 1;
    // Only the last extension is dropped: "/a/b.tar.gz" gives "b.tar".
    const std::size_t dot = withExtension ? UT_String::npos : ExtensionDot(m_path);
    return m_path.substr(start, dot == UT_String::npos ? UT_String::npos : dot - start);
}

UT_String PL_FileSpec::GetExtension() const
{
    const std::size_t dot = ExtensionDot(m_path);
    // A name ending in a dot gives the same empty result as a name without one.
    return dot == UT_String::npos ? UT_String() : m_path.substr(dot + 1);
}

bool PL_FileSpec::HasExtension(UT_String const& extension) const
{
    return GetExtension() == extension;
}

void PL_FileSpec::SetExtension(UT_String const& extension)
{
    if (m_path.empty())
        return;
    // With an extension present the dot is kept and the rest replaced: "/a/b.txt" with "png" is
    // cut to "/a/b." and then extended. An empty argument removes the dot as well.
    const std::size_t dot = ExtensionDot(m_path);
    if (dot != UT_String::npos)
        m_path.resize(extension.empty() ? dot : dot + 1);
    else if (!extension.empty())
        m_path += u'.';
    m_path += extension;
}

void PL_FileSpec::AddExtension(UT_String const& extension)
{
    if (m_path.empty() || extension.empty())
        return;
    // Adds to an existing extension instead of replacing it: "/a/b.txt" with "bak" becomes
    // "/a/b.txt.bak".
    m_path += u'.';
    m_path += extension;
}

// This platform shows names as they are, extensions included.
UT_String PL_FileSpec::GetDisplayName() const
{
    return GetName(true);
}

UT_String PL_FileSpec::GetDisplayFilePath() const
{
    if (m_path.empty())
        return UT_String();
    struct stat info;
    const std::string path = GetUTF8Path();
    // lstat lets a dangling link count as present, so its path is still shown.
    if (!path.empty() && lstat(path.c_str(), &info) == 0)
        return m_path;
    const std::string parent = ParentPath(path);
    if (parent.empty() || StatError(parent, info) != 0 || !S_ISDIR(info.st_mode))
        return UT_String();
    return m_path;
}

std::string PL_FileSpec::GetUTF8Path() const
{
    // A replacement character stands for bytes that could not be decoded: the
    // path cannot name the item it came from, so it names none.
    if (m_path.empty() || HasUnpairedSurrogate(m_path) ||
        std::find(m_path.begin(), m_path.end(), UT_Char(0xFFFD)) != m_path.end())
        return std::string();
    std::string path = m_path.utf8();
    // PATH_MAX includes the terminating zero, hence the >=. A zero inside the text would make the
    // C functions stop early and act on a different, shorter path.
    if (path.size() >= PATH_MAX || path.find('\0') != std::string::npos)
        return std::string();
    return path;
}

QUrl PL_FileSpec::GetURL() const
{
    return m_path.empty() ? QUrl() : QUrl::fromLocalFile(m_path.ToQString());
}

// ---- File-system operations ------------------------------------------------

int PL_FileSpec::TestAccess(bool readWrite) const
{
    const std::string path = GetUTF8Path();
    if (path.empty())
        return ENOENT;
    return access(path.c_str(), readWrite ? (R_OK | W_OK) : R_OK) == 0 ? 0 : errno;
}

bool PL_FileSpec::IsFolder() const
{
    struct stat info;
    return StatError(GetUTF8Path(), info) == 0 && S_ISDIR(info.st_mode);
}

bool PL_FileSpec::IsFile() const
{
    struct stat info;
    return StatError(GetUTF8Path(), info) == 0 && S_ISREG(info.st_mode);
}

int PL_FileSpec::GetFileTime(std::int64_t& changed, std::int64_t& modified) const
{
    struct stat info;
    if (const int error = StatError(GetUTF8Path(), info))
        return error;
    // st_ctime is the last change of the item's status, such as its permissions or name, and not
    // its creation. Both outputs stay untouched on failure.
    changed = info.st_ctime;
    modified = info.st_mtime;
    return 0;
}

std::int64_t PL_FileSpec::GetFileLength() const
{
    struct stat info;
    // An empty file also gives 0, so the result alone does not show that the item exists.
    return StatError(GetUTF8Path(), info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
}

std::FILE* PL_FileSpec::get_fs(char const* mode) const
{
    const std::string path = GetUTF8Path();
    if (path.empty() || !mode)
        return nullptr;
    // The caller owns the returned stream and has to close it.
    return std::fopen(path.c_str(), mode);
}

void PL_FileSpec::get_fstream(std::ifstream& stream, std::ios_base::openmode mode) const
{
    const std::string path = GetUTF8Path();
    if (path.empty()) {
        // Sets the same state a failed open would, so callers need only one test of the stream.
        stream.setstate(std::ios_base::failbit);
        return;
    }
    stream.open(path, mode);
}

int PL_FileSpec::CreateFolder() const
{
    const std::string path = GetUTF8Path();
    if (path.empty())
        return -1;
    std::size_t end = 0;
    do {
        // Starting one past the previous slash skips the root and takes one more level each round.
        // For "/a/b" end is 2 and "/a" is made, then npos and the full path is made, which ends
        // the loop.
        end = path.find('/', end + 1);
        const std::string level = path.substr(0, end);
        // Creating first and asking afterwards means that a folder made by another process at the
        // same moment is accepted. The stat follows links, so a link to a folder also serves as a
        // level.
        if (mkdir(level.c_str(), 0777) != 0) {
            if (errno != EEXIST)
                return errno;
            struct stat info;
            if (stat(level.c_str(), &info) != 0)
                return errno;
            if (!S_ISDIR(info.st_mode))
                return ENOTDIR;
        }
    } while (end != std::string::npos);
    return 0;
}

int PL_FileSpec::Delete() const
{
    const std::string path = GetUTF8Path();
    if (path.empty())
        return 0;
    const std::string parent = ParentPath(path);
    // Removing an entry needs no right to list the folder that holds it.
    const int parentFd = open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // Without the parent folder the item cannot exist either, which counts as already deleted.
    if (parentFd < 0)
        return errno == ENOENT ? 0 : errno;
    // Points at the name inside path, which must therefore outlive the call. For "/a/b" the parent
    // has 2 characters and the slash is skipped, giving "b"; for "/a" the parent "/" already
    // covers the slash, giving "a".
    const int result = RemoveItemAt(parentFd, path.c_str() + parent.size() + (parent.size() > 1 ? 1 : 0));
    close(parentFd);
    return result;
}

int PL_FileSpec::Rename(UT_String const& newName) const
{
    if (m_path.empty() || newName.empty() || HasAnyOf(newName, u"?*:/\\"))
        return -1;
    PL_FileSpec target(*this);
    // Up refuses an item directly below the root, so such items cannot be renamed. Add also checks
    // the length and rejects "." and "..".
    if (target.Up() != 0 || target.Add(newName) != 0)
        return -1;
    const std::string from = GetUTF8Path();
    const std::string to = target.GetUTF8Path();
    if (from.empty() || to.empty())
        return -1;
    struct stat info;
    // Comes before the comparison of the names, so renaming a missing item to its own name still
    // reports ENOENT.
    if (lstat(from.c_str(), &info) != 0)
        return errno;
    if (from == to)
        return 0;
    // Like the original platform, never replace an existing item.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // These two codes mean that the kernel or the file system does not support the no-replace
    // flag; any other error is final. Plain rename would replace an existing file, so the fallback
    // must look for the target itself.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (lstat(to.c_str(), &info) == 0)
        return EEXIST;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool PL_FileSpec::IsBundle() const
{
    if (!IsFolder())
        return false;
    for (const char16_t* extension : kPackageExtensions)
        if (HasExtension(UT_String(extension)))
            return true;
    // With size 0 the call returns only the length of the value, so any value, even an empty one,
    // marks a bundle; a missing attribute gives -1.
    return getxattr(GetUTF8Path().c_str(), kBundleAttribute, nullptr, 0) >= 0;
}

bool PL_FileSpec::MakeBundle()
{
    if (!IsFolder())
        return false;
    if (setxattr(GetUTF8Path().c_str(), kBundleAttribute, "1", 1, 0) == 0)
        return true;
    // Where the attribute cannot be written, the folder may still count as a bundle through its
    // extension or an earlier mark.
    return IsBundle();
}

int PL_FileSpec::GetFSRef(FSRef& ref) const
{
    struct stat info;
    if (m_path.empty())
        return -1;
    if (const int error = StatError(GetUTF8Path(), info))
        return error;
    ref.device = info.st_dev;
    ref.inode = info.st_ino;
    ref.path = m_path;
    return 0;
}

int PL_FileSpec::GetFSRef(FSRef& folder, UT_String& name) const
{
    if (m_path.empty())
        return -1;
    // Only the parent folder is examined, which is why the item itself may be missing.
    const std::string parent = ParentPath(GetUTF8Path());
    struct stat info;
    if (const int error = StatError(parent, info))
        return error;
    folder.device = info.st_dev;
    folder.inode = info.st_ino;
    folder.path = UT_String(parent);
    name = GetName(true);
    return 0;
}

int PL_FileSpec::GetFSSpec(FSSpec& spec) const
{
    // Reset first, so a failure leaves the default values and nothing from an earlier use.
    spec = FSSpec();
    FSRef folder;
    UT_String name;
    if (const int error = GetFSRef(folder, name))
        return error;
    spec.volume = folder.device;
    spec.parentID = folder.inode;
    spec.name = name.utf8();
    return 0;
}

int PL_FileSpec::GetSavableID(SavableID& id, PL_FileSpec const* relativeTo) const
{
    struct stat info;
    if (TestAccess(false) != 0 || StatError(GetUTF8Path(), info) != 0)
        return -1;
    PL_SavableRecord record;
    record.device = info.st_dev;
    record.inode = info.st_ino;
    // A result of 0 is stored as it is and makes the later search go by device and inode alone.
    record.birthTime = PL_FileLocator::BirthTime(GetUTF8Path());
    record.path = GetUTF8Path();
    if (relativeTo && relativeTo->TestAccess(false) == 0) {
        const QDir base(PL_SavableRecord::BaseFolder(*relativeTo).GetFilePath().ToQString());
        // The counterpart of the lookup in IFileSpec, which must use the same BaseFolder: from
        // "/p/scenes" the item "/p/img/a.png" is stored as "../img/a.png".
        record.relativePath = base.relativeFilePath(m_path.ToQString()).toStdString();
    }
    // id is written only here, so it keeps its former content when the item cannot be read.
    record.Write(id);
    return 0;
}

PL_FileSpec::iterator PL_FileSpec::begin() const
{
    return iterator(*this);
}

PL_FileSpec::iterator PL_FileSpec::end() const
{
    // A default-constructed iterator stands for the end of any folder.
    return iterator();
}

// ---- Names and deletability ------------------------------------------------

bool ValidateXRVName(UT_String const& name)
{
    // Stricter than Add in refusing quotes, angle brackets and "|", but looser in that an empty
    // name, "." and ".." pass; a caller about to create a file still depends on the checks in Add.
    return name.size() <= kMaxNameUnits && !HasAnyOf(name, u"\\/:*?\"<>|");
}

bool ValidateFileName(UT_String const& name)
{
    return ValidateXRVName(name);
}
