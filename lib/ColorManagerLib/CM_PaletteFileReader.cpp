/*
 * Turns a palette exchange file into palettes the caller owns. GetPaletteList opens the file and
 * runs LoadHeader, then LoadBody if the header was accepted. The palettes wait in m_palettes and
 * are released to the caller only after the whole body has been read.
 */
#include "CM_PaletteFileReader.h"

#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_File.h"
#include "DB_FileIO.h"

UT_String CM_PaletteFileReader::kFileFilter()
{
    return UT_String("Quorrel Color Palette (*.") + UT_String(kFileExtension()) + UT_String(")");
}

CM_PaletteFileReader::CM_PaletteFileReader(const PL_FileSpec& file, CM_PaletteList* palettes)
    : m_file(file), m_paletteList(palettes)
{
}

CM_PaletteFileReader::~CM_PaletteFileReader() = default;

void CM_PaletteFileReader::GetPaletteList(std::vector<CM_Palette*>& out)
{
    m_palettes.clear();
    m_input = std::make_unique<DB_File>();
    if (!m_input->OpenForInput(m_file))
        return;
    m_store = std::make_unique<CPersistentStore>(*m_input, true);
    m_store->SetColorContext(m_paletteList, m_store->GetDopeSheetId());
    if (LoadHeader())
        LoadBody();
    m_store.reset();
    m_input.reset();
    for (auto& palette : m_palettes)
        out.push_back(palette.release());
    m_palettes.clear();
}

bool CM_PaletteFileReader::LoadHeader()
{
    // Cleared first, so that any early return keeps LoadBody from reading.
    m_versionAccepted = false;
    if (!m_store)
        return false;
    try {
        char buffer[kSignatureBuffer] = {};
        if (!m_store->ReadStringNull(buffer, kSignatureBuffer))
            return false;
        m_signature = buffer;
        if (m_signature != kSignature())
            return false;
        *m_store >> m_version;
        if (!DB_FileIO::IsVersionSupported(m_version))
            return false;
        // Needed before the body is read, because CM_Palette::Load chooses its format by this
        // version.
        m_store->SetFileVersion(m_version);
        *m_store >> m_notice >> m_author;
    } catch (const DB_Exception&) {
        // A read error in the header counts as a rejected file; one in the body reaches the
        // caller.
        return false;
    }
    m_versionAccepted = true;
    return true;
}

void CM_PaletteFileReader::LoadBody()
{
    if (!m_store || !m_versionAccepted)
        return;
    // Collected locally, so an exception midway frees the palettes already read and leaves
    // m_palettes alone.
    std::vector<std::unique_ptr<CM_Palette>> read;
    const std::size_t count = m_store->ReadCount();
    for (std::size_t i = 0; i < count; ++i) {
        CM_Palette temporary;
        m_store->LoadObject(&temporary);
        // The style given by this constructor is replaced when Copy takes over the styles read.
        auto palette = std::make_unique<CM_Palette>(temporary.GetName(), UT_String());
        palette->Copy(temporary);
        read.push_back(std::move(palette));
    }
    m_palettes = std::move(read);
}
