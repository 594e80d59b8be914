#pragma once
// The program's name for a file or folder: an absolute "/"-separated path
// with no trailing "/", and the file-system operations the rest of the
// program needs. Operations return 0 for success, a system error number
// (errno) on failure, and -1 for a refused argument; they never throw
// (except SavableID::resize when memory runs out).

#include "UT_String.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <QUrl>

class PL_FileSpec_iterator;

class PL_FileSpec
{
public:
    // 1 a new temporary file, 2 desktop, 3 documents, 4 pictures, 5 music, 6 movies.
    enum SpecialFolderType {
        kTempFile = 1,
        kDesktopFolder = 2,
        kDocumentsFolder = 3,
        kPicturesFolder = 4,
        kMusicFolder = 5,
        kMoviesFolder = 6
    };

    // A reference that finds a file again after it moved: an opaque byte
    // block (its format is this library's own), stored in the settings as
    // binary data. The buffer always keeps one spare byte after the data.
    class SavableID
    {
    public:
        SavableID();
        SavableID(void const* bytes, unsigned long length);

        void assign(void const* bytes, unsigned long length);
        // Keeps the bytes that still fit; throws std::bad_alloc when memory runs out.
        void resize(unsigned long length);

        unsigned char const* data() const { return m_buffer.data(); }
        unsigned char* data() { return m_buffer.data(); }
        unsigned long size() const { return static_cast<unsigned long>(m_buffer.size() - 1); }
        bool empty() const { return size() == 0; }

        bool operator==(SavableID const& other) const { return m_buffer == other.m_buffer; }

    private:
        std::vector<unsigned char> m_buffer; // data plus the spare byte
    };

    // The platform reference of an existing item: its device and inode, and
    // the path it had when the reference was made.
    struct FSRef
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        UT_String path;
    };

    // The classic file record: the volume (device) and the folder (inode) that
    // hold the item, and its name. On failure volume 32767, parent 0, no name.
    struct FSSpec
    {
        std::uint64_t volume = 32767;
        std::uint64_t parentID = 0;
        std::string name; // UTF-8, the file system's own encoding
    };

    using iterator = PL_FileSpec_iterator;

    PL_FileSpec() = default;
    // Text that is empty or does not start with "/" leaves this file spec empty.
    explicit PL_FileSpec(UT_String const& path);
    explicit PL_FileSpec(FSRef const& ref);

    // Each returns 0 or an error and leaves this file spec empty on failure.
    int IFileSpec();
    int IFileSpec(UT_String const& path); // -1 when empty or not absolute
    int IFileSpec(PL_FileSpec const& other);
    int IFileSpec(FSRef const& ref);       // the item's path when it still exists
    int IFileSpec(SpecialFolderType type); // -1 for an unknown type
    // Finds the file the record names (relative to relativeTo when it is given
    // and readable); -1 for an empty record, ENOENT when it cannot be found,
    // EINVAL for a damaged record.
    int IFileSpec(SavableID const& id, PL_FileSpec const* relativeTo);

    // Special folders of the user, created when missing (XDG user folders).
    int InitUserFolder(); // the desktop
    int InitUserDocumentsFolder();
    int InitUserPicturesFolder();
    int InitUserMusicFolder();
    int InitUserMoviesFolder();
    // A new, unused name "tmpfs_N.tmp" in this run's temporary folder (below
    // "CelvaneTempDir" in the user's data folder). The file is not created.
    int InitTempFile();

    // Paths and names.
    UT_String const& GetFilePath() const { return m_path; }
    bool IsValid() const { return !m_path.empty(); } // existence is not tested
    int Up();                                        // -1 (path kept) when it would reach the root
    int Add(UT_String const& name);                  // -1 for a bad name or when not an existing folder
    UT_String GetName(bool withExtension) const;
    UT_String GetExtension() const;
    bool HasExtension(UT_String const& extension) const; // case-sensitive
    void SetExtension(UT_String const& extension);       // empty removes it
    void AddExtension(UT_String const& extension);
    UT_String GetDisplayName() const;
    // The path as shown to the user; for a missing item its folder's display
    // path and its name; empty when not even the folder exists.
    UT_String GetDisplayFilePath() const;
    // The path in the file system's 8-bit form (UTF-8); empty when it cannot be formed.
    std::string GetUTF8Path() const;
    QUrl GetURL() const; // a file URL of the path

    // File-system operations.
    int TestAccess(bool readWrite) const;
    bool IsFolder() const;
    bool IsFile() const;
    int GetFileTime(std::int64_t& changed, std::int64_t& modified) const; // seconds since 1970
    std::int64_t GetFileLength() const; // 0 when the item cannot be examined
    std::FILE* get_fs(char const* mode) const;
    void get_fstream(std::ifstream& stream, std::ios_base::openmode mode) const;
    int CreateFolder() const; // with missing parents
    // A missing item gives 0; a folder is emptied first; symbolic links are
    // removed, never followed.
    int Delete() const;
    // Renames within the same folder; this file spec keeps its old path. -1 for a bad
    // name; ENOENT for a missing item; EEXIST when the new name is taken.
    int Rename(UT_String const& newName) const;
    bool IsBundle() const;
    bool MakeBundle(); // marks a folder so that IsBundle() holds
    int GetFSRef(FSRef& ref) const;
    int GetFSRef(FSRef& folder, UT_String& name) const; // for items that may not exist yet
    int GetFSSpec(FSSpec& spec) const;
    int GetSavableID(SavableID& id, PL_FileSpec const* relativeTo) const;

    // The items of a folder, in directory order, "." and ".." left out.
    iterator begin() const;
    iterator end() const;

    friend bool operator==(PL_FileSpec const& a, PL_FileSpec const& b) { return a.m_path == b.m_path; }
    friend bool operator!=(PL_FileSpec const& a, PL_FileSpec const& b) { return a.m_path != b.m_path; }
    friend bool operator<(PL_FileSpec const& a, PL_FileSpec const& b) { return a.m_path < b.m_path; }

private:
    int SetSpecialFolder(SpecialFolderType type);

    UT_String m_path;
};

// Names of scenes, elements, cells, library items and typed file names: at most
// 255 units and none of \ / : * ? " < > |.
bool ValidateXRVName(UT_String const& name);
bool ValidateFileName(UT_String const& name);

// Whether the current user may delete the item: it must be readable, a folder
// must be empty (or, when recursive, hold only deletable items), and the folder
// holding the item must let the user remove entries. Every item that fails is
// added to failures when given.
bool CanDeleteFile(PL_FileSpec const& item, bool recursive, std::set<PL_FileSpec>* failures);

#include "PL_FileSpec_iterator.h"
