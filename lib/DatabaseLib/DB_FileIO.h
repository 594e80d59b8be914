#pragma once
// The common header of project, drawing and catalog files, and the loading and
// storing of one persistent object behind it:
//
//   "QuorrelTechnologiesInc " NUL | version digits NUL | int32 file type |
//   Mac-system flag byte (not in versions 30 and 31) | body
//
// Bodies are plain (the object's own Store), or typed (type id, then the body).

#include "AS_DopeSheetId.h"
#include "PL_FileSpec.h"

class CM_PaletteList;
class CPersistentObjBase;
class CPersistentStore;

class DB_FileIO
{
public:
    enum FileType {
        kProjectFile = 0,       // "qzp", plain body: the project
        kVectorDrawingFile = 1, // "qzd", tagged body: a vector drawing
        kCatalogFile = 3        // "qzk", dynamic body: the catalog's root node
    };

    static constexpr const char* kFileHeader = "QuorrelTechnologiesInc ";

    static bool IsVersionSupported(int version);
    // Catalogs are also read in the layout of version 10002, whose nodes carry
    // the ids of their sources and versions; nothing is written in it.
    static constexpr int kCatalogVersionWithIds = 10002;
    static bool IsVersionSupported(int version, FileType type);

    static void WriteHeader(CPersistentStore& store, FileType type);
    // Leaves the store at the body with its version and Mac-system flag set.
    static void ParseHeader(CPersistentStore& store, FileType expected);

    // Where a store's bytes go: over the file, through a synced temporary
    // renamed over it, or straight into a file the caller makes durable and
    // publishes itself (a temporary of the save journal, which syncs it once
    // before any rename).
    enum class Output { Replace, Temporary };

    // Colour context: the palettes and the current scene.
    static void StoreFile(const PL_FileSpec& file, CPersistentObjBase* object, FileType type,
                          CM_PaletteList* palettes, Output output = Output::Replace);
    // Colour context: the palettes and no scene. With `early57` the body is
    // read as the first files of version 57 were written, and any other
    // version is refused.
    static void LoadFile(const PL_FileSpec& file, CPersistentObjBase* object, FileType type,
                         CM_PaletteList* palettes, bool early57 = false);
    // A version other than 0 is written in the header and used for the body.
    static void StoreTaggedFile(const PL_FileSpec& file, CPersistentObjBase* object, FileType type,
                                const AS_DopeSheetId& scene, CM_PaletteList* palettes, int version = 0,
                                Output output = Output::Replace);
    // Colour context: the palettes and the current scene; the type id must be
    // the object's.
    static void LoadTaggedFile(const PL_FileSpec& file, CPersistentObjBase* object, FileType type,
                               CM_PaletteList* palettes);
    static void StoreDynamicFile(const PL_FileSpec& file, CPersistentObjBase* object, FileType type,
                                 Output output = Output::Replace);
    // A new object, owned by the caller.
    static CPersistentObjBase* LoadDynamicFile(const PL_FileSpec& file, FileType type);
};
