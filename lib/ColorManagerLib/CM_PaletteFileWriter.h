#pragma once
// Writes chosen palettes of a palette list to a palette exchange file
// ("qzkp"): the signature, the version, the user's notice and name texts, then
// each palette as a typed object with its entries and texture images (each
// image once). The file is written beside its destination and renamed over it
// only when complete, so a failed export leaves any earlier file as it was.

#include "CM_ColorId_t.h"
#include "DB_ReplaceFile.h"
#include "PL_FileSpec.h"
#include "UT_String.h"

#include <memory>
#include <optional>
#include <vector>

class CM_PaletteList;
class CPersistentStore;
class DB_File;

class CM_PaletteFileWriter
{
public:
    // Takes the notice and name texts from the preferences; touches no file.
    CM_PaletteFileWriter(CM_PaletteList* palettes, std::vector<CM_ColorId_t> paletteIds,
                         const PL_FileSpec& file);
    ~CM_PaletteFileWriter();

    CM_PaletteFileWriter(const CM_PaletteFileWriter&) = delete;
    CM_PaletteFileWriter& operator=(const CM_PaletteFileWriter&) = delete;

    // 1 on success (also for an empty choice, which writes nothing), 0 when
    // the file could not be written.
    int ExportInFile();
    // Makes the temporary the export writes, empty and this writer's alone, so
    // that another writer of the same file never chooses it; ExportInFile
    // makes it when it was not made before. False when it cannot be made.
    bool CreateTemporary();
    // The temporary once made, else null.
    const PL_FileSpec* GetTemporary() const;

    // The two parts of the file, written to the export's stream; they do
    // nothing outside ExportInFile.
    void SaveHeader(const char* signature, int version, const UT_String& notice, const UT_String& author);
    void SaveBody(const CM_PaletteList& palettes, const std::vector<CM_ColorId_t>& paletteIds);

    const UT_String& GetNotice() const { return m_notice; }
    const UT_String& GetAuthor() const { return m_author; }

private:
    // Writes the whole file to `temporary`; throws DB_Exception on failure.
    void WriteFile(const PL_FileSpec& temporary);

    std::optional<DB_ReplaceFile> m_replacement;
    std::unique_ptr<CPersistentStore> m_store;
    std::unique_ptr<DB_File> m_output;
    CM_PaletteList* m_palettes;
    std::vector<CM_ColorId_t> m_paletteIds;
    PL_FileSpec m_file;
    UT_String m_notice;
    UT_String m_author;
};
