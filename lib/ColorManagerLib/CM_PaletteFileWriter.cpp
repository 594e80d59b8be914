/*
 * Exports the chosen palettes by way of a temporary file. ExportInFile makes the temporary unless
 * CreateTemporary already has, lets WriteFile fill and close it, then commits it over the
 * destination. The header and body follow the order in which CM_PaletteFileReader reads them.
 */
#include "CM_PaletteFileWriter.h"

#include "CM_PaletteFileReader.h"
#include "CM_PaletteList.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_File.h"
#include "PR_Preferences.h"

CM_PaletteFileWriter::CM_PaletteFileWriter(CM_PaletteList* palettes, std::vector<CM_ColorId_t> paletteIds,
                                           const PL_FileSpec& file)
    : m_palettes(palettes), m_paletteIds(std::move(paletteIds)), m_file(file)
{
    const PR_Preferences& preferences = PR_Preferences::GetInstance();
    m_notice = preferences.m_templateCopyright;
    m_author = preferences.m_templateName;
}

CM_PaletteFileWriter::~CM_PaletteFileWriter() = default;

int CM_PaletteFileWriter::ExportInFile()
{
    if (m_paletteIds.empty())
        return 1;
    if (!m_palettes)
        return 0;
    if (!CreateTemporary())
        return 0;
    try {
        WriteFile(m_replacement->GetTemporary());
        m_replacement->Commit();
    } catch (const DB_Exception&) {
        // Stream and file are released before the temporary is removed, so nothing still has it
        // open.
        m_store.reset();
        m_output.reset();
        // Removes the temporary; the earlier file stays as it was.
        m_replacement.reset();
        return 0;
    }
    // Cleared after the commit, so a further export makes a new temporary.
    m_replacement.reset();
    return 1;
}

bool CM_PaletteFileWriter::CreateTemporary()
{
    // Repeated calls keep the temporary already made.
    if (m_replacement)
        return true;
    try {
        m_replacement.emplace(m_file);
    } catch (const DB_Exception&) {
        // A failed emplace leaves the optional empty, so a later call tries again.
        return false;
    }
    return true;
}

const PL_FileSpec* CM_PaletteFileWriter::GetTemporary() const
{
    return m_replacement ? &m_replacement->GetTemporary() : nullptr;
}

void CM_PaletteFileWriter::WriteFile(const PL_FileSpec& temporary)
{
    m_output = std::make_unique<DB_File>();
    if (!m_output->CreateForOutput(temporary))
        throw DB_Exception(temporary.GetName(true));
    m_store = std::make_unique<CPersistentStore>(*m_output, true);
    m_store->SetColorContext(m_palettes, AS_DopeSheetId());
    // Signature and version come from the reader, whose LoadHeader compares against the same
    // signature.
    SaveHeader(CM_PaletteFileReader::kSignature(), CM_PaletteFileReader::kVersionCurrent(), m_notice,
               m_author);
    SaveBody(*m_palettes, m_paletteIds);
    // The stream is built on the file, so it ends before the file is closed.
    m_store.reset();
    // Buffered bytes reach the disk only here.
    if (m_output->Close() != 0)
        throw DB_Exception(temporary.GetName(true));
    m_output.reset();
}

void CM_PaletteFileWriter::SaveHeader(const char* signature, int version, const UT_String& notice,
                                      const UT_String& author)
{
    if (!m_store)
        return;
    m_store->WriteStringNull(signature);
    *m_store << version << notice << author;
}

void CM_PaletteFileWriter::SaveBody(const CM_PaletteList& palettes,
                                    const std::vector<CM_ColorId_t>& paletteIds)
{
    if (!m_store)
        return;
    // Ids without a palette are skipped. The palettes are gathered first because the count
    // precedes them and must equal the number of objects written: three ids, one of them unknown,
    // give a count of 2.
    std::vector<const CM_Palette*> chosen;
    for (const CM_ColorId_t& id : paletteIds)
        if (const CM_Palette* palette = palettes.GetPalette(id))
            chosen.push_back(palette);
    m_store->WriteCount(chosen.size());
    for (const CM_Palette* palette : chosen)
        m_store->StoreObject(palette);
}
