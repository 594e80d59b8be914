/*
 * Saves and loads one persistent object behind the common file header. A save builds a FileStore,
 * sets up its store and hands WriteFile a lambda that writes header and body, so opening, closing,
 * error texts and the final replacement are handled in one place. A load opens the file, lets
 * ParseHeader settle version and system flag, and only then reads the body. A version chosen by
 * the caller must be set before the header is written, because the header takes its version from
 * the store. Failures found here leave as DB_Exception.
 */
#include "DB_FileIO.h"

#include "CPersistentObjBase.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_File.h"
#include "DB_ProjectLink.h"
#include "DB_ReplaceFile.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

// The header texts are short; anything longer is not one of our files.
constexpr unsigned int kMaxMagicBytes = 64;
constexpr unsigned int kMaxVersionBytes = 32;

UT_String FormatError(const char* id, const UT_String& name)
{
    return UT_FormatMessage(UT_LoadString(UT_String(id), "DB_Strings"), name);
}

[[noreturn]] void ThrowNotOurFile(const CPersistentStore& store)
{
    throw DB_Exception(FormatError("IDS_DB_IS_NOT_XRV_FILE", store.GetStreamName()));
}

// atoi without its overflow: leading blanks and a sign, digits up to the first
// other character, no digits give 0, values beyond int saturate.
int ParseVersion(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long value = 0;
    // The cap of 2147483648, one past INT_MAX, keeps the next multiplication well inside long long
    // and still lets a minus sign reach INT_MIN: "-2147483648" gives exactly that, while
    // "2147483648" is clamped to 2147483647.
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
        value = std::min<long long>(value * 10 + (*text - '0'), 1ll + INT_MAX);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

void WriteTypedBody(CPersistentStore& store, DB_FileIO::FileType type, const CPersistentObjBase* object);

// Decides on the flag byte for WriteHeader and ParseHeader alike; if the two disagreed, the body
// would be read one byte off.
bool HasFlagByte(int version)
{
    return version != 30 && version != 31;
}

// An open file with an object store over it; the file is closed when this goes,
// also when an exception passes.
class FileStore
{
public:
    FileStore() : store(file, false) {}

    // The file has to stay declared before the store: members are constructed in this order and
    // destroyed in reverse, so the store never outlives the stream it works on.
    DB_File file;
    CPersistentStore store;
};

void OpenForInput(FileStore& io, const PL_FileSpec& spec, const char* errorId)
{
    if (io.file.OpenForInput(spec))
        return;
    // Something other than a file is there: it cannot be one of ours.
    if (io.file.GetOpenError() == ENXIO)
        throw DB_Exception(FormatError("IDS_DB_IS_NOT_XRV_FILE", spec.GetName(true)));
    // A missing file and a path that leads through something that is no folder get the same text;
    // any other cause, such as denied permission, gets the text the caller chose.
    if (io.file.GetOpenError() == ENOENT || io.file.GetOpenError() == ENOTDIR)
        throw DB_Exception(FormatError("IDS_DB_FILE_MISSING", spec.GetName(true)));
    throw DB_Exception(FormatError(errorId, spec.GetName(true)));
}

// Writes header and body to a temporary beside the file and puts it in place
// only when all of it reached the disk; a write error may only show when the
// buffered bytes are flushed at close. On any failure the temporary goes and
// whatever was at the path stays.
template <class WriteBody>
void WriteFile(const PL_FileSpec& spec, FileStore& io, DB_FileIO::Output output, WriteBody writeBody)
{
    // Stays empty for Output::Temporary: the bytes then go straight to spec and there is nothing
    // to commit.
    std::optional<DB_ReplaceFile> replacement;
    if (output == DB_FileIO::Output::Replace)
        replacement.emplace(spec);
    const bool opened =
        replacement ? io.file.CreateForOutput(replacement->GetTemporary()) : io.file.CreateForOutput(spec);
    if (!opened)
        throw DB_Exception(DB_ReplaceFile::CreateErrorText(spec, io.file.GetOpenError()));
    try {
        writeBody();
    } catch (const DB_Exception&) {
        // The bytes went to the temporary: the user hears of the file itself.
        if (io.file.GetWriteError() != 0)
            throw DB_Exception(DB_ReplaceFile::WriteErrorText(spec, io.file.GetWriteError()));
        // Without a write error the exception came from the object or the store, for example for
        // an unregistered class, and its own text is passed on unchanged.
        throw;
    }
    if (io.file.Close() != 0)
        throw DB_Exception(DB_ReplaceFile::WriteErrorText(spec, io.file.GetWriteError()));
    if (replacement)
        replacement->Commit();
}

void WriteTypedBody(CPersistentStore& store, DB_FileIO::FileType type, const CPersistentObjBase* object)
{
    DB_FileIO::WriteHeader(store, type);
    // A class that cannot be stored is reported by the return value; if it were ignored, WriteFile
    // would go on to commit an incomplete file.
    if (!store.StoreObject(object))
        throw DB_Exception("Unable to store an object of an unregistered class");
}

} // namespace

bool DB_FileIO::IsVersionSupported(int version)
{
    // 30, 31 and 51 to 57 inclusive; 50 and 58 are refused.
    return version == 30 || version == 31 || (version >= 51 && version <= 57);
}

bool DB_FileIO::IsVersionSupported(int version, FileType type)
{
    // 10002 passes only for a catalog; a project or drawing with that number is refused as
    // unsupported.
    return IsVersionSupported(version) || (type == kCatalogFile && version == kCatalogVersionWithIds);
}

void DB_FileIO::WriteHeader(CPersistentStore& store, FileType type)
{
    store.WriteStringNull(kFileHeader);
    // The version goes out as text, 57 as the characters 5 and 7 with a closing NUL, and
    // ParseVersion turns it back into a number.
    store.WriteStringNull(std::to_string(store.GetFileVersion()).c_str());
    store << static_cast<int>(type);
    if (HasFlagByte(store.GetFileVersion()))
        store << static_cast<unsigned char>(1);
}

void DB_FileIO::ParseHeader(CPersistentStore& store, FileType expected)
{
    // The array sizes and the limits passed to ReadStringNull must stay the same constants, so
    // that a long string cannot run past its buffer.
    char magic[kMaxMagicBytes];
    char version[kMaxVersionBytes];
    if (!store.ReadStringNull(magic, kMaxMagicBytes) || !store.ReadStringNull(version, kMaxVersionBytes))
        ThrowNotOurFile(store);
    int type = 0;
    store >> type;
    store.SetFileVersion(ParseVersion(version));
    // Magic and type are judged before the version, so a foreign file is reported as not ours
    // rather than as an unsupported version.
    if (std::strcmp(magic, kFileHeader) != 0 || type != expected)
        ThrowNotOurFile(store);
    if (!IsVersionSupported(store.GetFileVersion(), expected))
        throw DB_Exception(FormatError("IDS_DB_NOT_SUPPORTED_VERSION", store.GetStreamName()));
    if (!HasFlagByte(store.GetFileVersion())) {
        // Without a flag byte the file counts as a system file, and the store already stands at
        // the body.
        store.SetSystem(true);
        return;
    }
    unsigned char flag = 0;
    store >> flag;
    // Only the value 1 sets it; 0 and any other byte clear it.
    store.SetSystem(flag == 1);
}

void DB_FileIO::StoreFile(const PL_FileSpec& file, CPersistentObjBase* object, FileType type,
                          CM_PaletteList* palettes, Output output)
{
    FileStore io;
    io.store.SetColorContext(palettes, DB_ProjectLink::CurrentSceneId());
    WriteFile(file, io, output, [&] {
        WriteHeader(io.store, type);
        // Store is called directly, so no type id precedes the body and the loader must already
        // know the class.
        object->Store(io.store);
    });
}

void DB_FileIO::LoadFile(const PL_FileSpec& file, CPersistentObjBase* object, FileType type,
                         CM_PaletteList* palettes, bool early57)
{
    FileStore io;
    OpenForInput(io, file, "IDS_DB_IS_READ_ONLY");
    io.store.SetColorContext(palettes, AS_DopeSheetId(-1));
    ParseHeader(io.store, type);
    // ParseHeader accepts every supported version, so this stricter demand is checked here, before
    // the body is read.
    if (early57 && io.store.GetFileVersion() != CPersistentStore::kCurrentVersion)
        throw DB_Exception(FormatError("IDS_DB_NOT_SUPPORTED_VERSION", io.store.GetStreamName()));
    io.store.SetEarlyLayout57(early57);
    object->Load(io.store);
}

void DB_FileIO::StoreTaggedFile(const PL_FileSpec& file, CPersistentObjBase* object, FileType type,
                                const AS_DopeSheetId& scene, CM_PaletteList* palettes, int version,
                                Output output)
{
    FileStore io;
    io.store.SetColorContext(palettes, scene);
    // 0 keeps the version the store starts with.
    if (version != 0)
        io.store.SetFileVersion(version);
    WriteFile(file, io, output, [&] { WriteTypedBody(io.store, type, object); });
}

void DB_FileIO::LoadTaggedFile(const PL_FileSpec& file, CPersistentObjBase* object, FileType type,
                               CM_PaletteList* palettes)
{
    FileStore io;
    OpenForInput(io, file, "IDS_DB_IS_NOT_XRV_FILE");
    io.store.SetColorContext(palettes, DB_ProjectLink::CurrentSceneId());
    ParseHeader(io.store, type);
    // Fills the object passed in, whereas LoadDynamicFile gets a new one from the store.
    io.store.LoadObject(object);
}

void DB_FileIO::StoreDynamicFile(const PL_FileSpec& file, CPersistentObjBase* object, FileType type,
                                 Output output)
{
    // Neither dynamic method sets a colour context, so a body stored this way must do without
    // palettes and scene.
    FileStore io;
    WriteFile(file, io, output, [&] { WriteTypedBody(io.store, type, object); });
}

CPersistentObjBase* DB_FileIO::LoadDynamicFile(const PL_FileSpec& file, FileType type)
{
    FileStore io;
    OpenForInput(io, file, "IDS_DB_IS_NOT_XRV_FILE");
    ParseHeader(io.store, type);
    return io.store.LoadDynamic();
}
