/*
 * Reads the file's palettes, inserts them one by one at the end of the list and collects a removal
 * for each in one reverse step. Observers get a single notice, which names the last palette
 * inserted.
 */
#include "CUI_ImportPaletteCommand.h"

#include "CM_PaletteFileReader.h"
#include "CM_PaletteList.h"
#include "CUI_RemovePaletteCommand.h"
#include "DB_Exception.h"
#include "UT_ComplexCommand.h"

#include <memory>
#include <vector>

CUI_ImportPaletteCommand::CUI_ImportPaletteCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                                   const AS_DopeSheetId& scene, const PL_FileSpec& file)
    : CUI_BaseCommand(palettes, paletteId, scene), m_file(file)
{
}

UT_Command* CUI_ImportPaletteCommand::Execute()
{
    if (!m_paletteList)
        return nullptr;
    std::vector<CM_Palette*> read;
    try {
        CM_PaletteFileReader(m_file, m_paletteList).GetPaletteList(read);
    } catch (const DB_Exception&) {
        return nullptr;
    }
    // Takes ownership of the raw pointers. Only a palette the list accepted is released below; a
    // refused one is freed on return.
    std::vector<std::unique_ptr<CM_Palette>> palettes(read.begin(), read.end());
    auto reverse = std::make_unique<UT_ComplexCommand>();
    CM_ColorId_t lastId;
    for (auto& palette : palettes) {
        // Palettes inserted earlier in this loop are already in the list, so two of the same name
        // in the file also get different names.
        palette->SetName(m_paletteList->GetUniqueName(palette->GetName()));
        const CM_ColorId_t id = palette->GetId();
        if (!m_paletteList->Insert(palette.get(),
                                   static_cast<unsigned int>(m_paletteList->GetPaletteCount())))
            continue;
        palette.release();
        reverse->AddCommand(new CUI_RemovePaletteCommand(m_paletteList, id, false, GetSceneId()));
        lastId = id;
    }
    if (reverse->IsEmpty())
        return nullptr;
    Announce(CM_PaletteListData(CM_PaletteListData::kPaletteAdded, lastId));
    return reverse.release();
}
