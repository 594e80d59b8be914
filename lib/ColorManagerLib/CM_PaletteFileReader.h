#pragma once
// Reads a palette exchange file ("qzkp") into new palettes: every palette of
// the file, in file order, with fresh palette and entry ids and without its
// corrected colours, its texture values sharing the images read. A file with
// another signature or an unsupported version gives no palettes.

#include "PL_FileSpec.h"
#include "UT_String.h"

#include <memory>
#include <string>
#include <vector>

class CM_Palette;
class CM_PaletteList;
class CPersistentStore;
class DB_File;

class CM_PaletteFileReader
{
public:
    static const char* kSignature() { return "Palette - Quorrel Animation (c)2006"; }
    static const char* kFileExtension() { return "qzkp"; }
    static int kVersionCurrent() { return 57; }
    // "Quorrel Color Palette (*.qzkp)"
    static UT_String kFileFilter();

    // Opens nothing yet; corrected colours read bind to `palettes`.
    CM_PaletteFileReader(const PL_FileSpec& file, CM_PaletteList* palettes);
    ~CM_PaletteFileReader();

    CM_PaletteFileReader(const CM_PaletteFileReader&) = delete;
    CM_PaletteFileReader& operator=(const CM_PaletteFileReader&) = delete;

    // Appends the palettes read, which the caller then owns. A file that
    // cannot be opened or is rejected leaves `out` unchanged; damage in the
    // body raises DB_Exception, also leaving `out` unchanged.
    void GetPaletteList(std::vector<CM_Palette*>& out);

    // The two steps of reading, on the opened stream. LoadHeader tells
    // whether the file is accepted; LoadBody reads only an accepted file.
    bool LoadHeader();
    void LoadBody();

    const std::string& GetSignature() const { return m_signature; }
    int GetVersion() const { return m_version; }
    const UT_String& GetNotice() const { return m_notice; }
    const UT_String& GetAuthor() const { return m_author; }
    bool IsVersionAccepted() const { return m_versionAccepted; }

private:
    // The longest signature read, its zero byte included.
    static constexpr unsigned int kSignatureBuffer = 38;

    PL_FileSpec m_file;
    std::unique_ptr<CPersistentStore> m_store;
    std::unique_ptr<DB_File> m_input;
    std::string m_signature;
    int m_version = 0;
    UT_String m_notice;
    UT_String m_author;
    std::vector<std::unique_ptr<CM_Palette>> m_palettes;
    bool m_versionAccepted = false;
    CM_PaletteList* m_paletteList;
};
