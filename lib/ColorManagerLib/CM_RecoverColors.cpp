/*
 * Takes recovered colours out of their palettes or puts them back, depending on the command's
 * mode. Between runs the data exists only as a stream: the constructor writes records and palettes
 * through Store and lets go of the pointers, and Execute reads copies of its own through Load.
 * Execute returns a command of the opposite mode, so undo and redo alternate. Palettes emptied by
 * a removal travel in that reverse command.
 */
#include "CM_RecoverColors.h"

#include "CM_LoadOwnedObjects.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "CM_TouchedPalettes.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_DynamicContainers.h"
#include "UT_LoadString.h"

#include <algorithm>

namespace {
CPersistentType<CM_RecoverColors> s_recoverColorsType("CM_RecoverColors");
}

CM_RecoverColors::CM_RecoverColors() : UT_StreamCommand(AS_DopeSheetId(), nullptr) {}

CM_RecoverColors::CM_RecoverColors(const std::list<CM_ColorRecoveryInfo>& records,
                                   const std::vector<CM_Palette*>& palettes, bool removeMode,
                                   CM_PaletteList* list, const AS_DopeSheetId& scene)
    : CM_BaseCommand(list, scene), UT_StreamCommand(scene, list), m_removeMode(removeMode),
      m_records(records), m_streamedPalettes(palettes)
{
    StreamIn(this);
    // The lists only borrowed the caller's objects for streaming, so they are cleared without
    // deleting anything.
    m_records.clear();
    m_streamedPalettes.clear();
}

CM_RecoverColors::~CM_RecoverColors()
{
    ClearStreamed();
}

void CM_RecoverColors::ClearStreamed()
{
    // Only objects read by Load belong to the command. Palettes handed over were set to null by
    // PutBack, and deleting null does nothing.
    if (m_ownsStreamed) {
        CM_DeleteRecoveryEntries(m_records);
        for (CM_Palette* palette : m_streamedPalettes)
            delete palette;
    }
    m_records.clear();
    m_streamedPalettes.clear();
    m_ownsStreamed = false;
}

void CM_RecoverColors::Store(CPersistentStore& store) const
{
    CM_StoreRecoveryList(store, m_records);
    // The mode travels with the command, not with its record.
    if (!m_paletteList) {
        // Stands for zero palettes, so Load still finds its second part.
        store.WriteCount(0);
        return;
    }
    DB_StoreDynamicVector(store, m_streamedPalettes);
}

void CM_RecoverColors::Load(CPersistentStore& store)
{
    ClearStreamed();
    // Set before reading, so that records read before a failure are still deleted by
    // ClearStreamed.
    m_ownsStreamed = true;
    CM_LoadRecoveryList(store, m_records);
    m_streamedPalettes = CM_LoadOwnedObjects<CM_Palette>(store);
}

void CM_RecoverColors::PutBack(CM_TouchedPalettes& touched, std::vector<bool>& consumed)
{
    // Palettes go back before the colours, so that the name lookup below finds them instead of
    // creating new ones. A refused palette stays in the vector and is deleted by ClearStreamed.
    for (CM_Palette*& palette : m_streamedPalettes) {
        if (m_paletteList->Insert(palette, static_cast<unsigned int>(m_paletteList->GetPaletteCount())))
            palette = nullptr;
    }
    std::size_t i = 0;
    for (const CM_ColorRecoveryInfo& record : m_records) {
        CM_Palette* holder = nullptr;
        int position = -1;
        // An entry some palette holds again is left there: ids stay unique.
        if (record.m_entry && !m_paletteList->WhereIsColor(record.m_entry->m_id, holder, position)) {
            CM_Palette* palette = m_paletteList->GetPaletteByName(record.m_paletteName);
            if (!palette)
                palette = m_paletteList->CreateNewPalette(
                    record.m_paletteName, UT_LoadString(UT_String("IDS_CM_RECOVERED"), "CM_Strings"));
            palette->AddColor(record.m_entry);
            // Parallel to m_records by position. The entry's pointer is left in the record for now
            // because Execute still has to stream it into the reverse command.
            consumed[i] = true;
            touched.Note(palette->GetId());
        }
        ++i;
    }
}

void CM_RecoverColors::Remove(CM_TouchedPalettes& touched, std::vector<CM_Palette*>& emptied)
{
    for (const CM_ColorRecoveryInfo& record : m_records) {
        CM_Palette* palette = nullptr;
        int position = -1;
        if (!record.m_entry || !m_paletteList->WhereIsColor(record.m_entry->m_id, palette, position))
            continue;
        // The id comes from the command's own copy, not from the entry being removed, so it stays
        // valid.
        palette->RemoveColor(record.m_entry->m_id);
        if (palette->GetCount() > 0) {
            touched.Note(palette->GetId());
        } else {
            // An emptied palette is reported as removed, not as changed. With two colours, the
            // first removal notes the palette and the second, leaving 0, withdraws it and lists it
            // for deletion.
            touched.Forget(palette->GetId());
            if (std::find(emptied.begin(), emptied.end(), palette) == emptied.end())
                emptied.push_back(palette);
        }
    }
}

UT_Command* CM_RecoverColors::Execute()
{
    // With no list or no readable data, nothing is changed and there is no reverse command.
    if (!m_paletteList || !StreamOut(this)) {
        ClearStreamed();
        return nullptr;
    }
    CM_TouchedPalettes touched;
    std::vector<CM_Palette*> emptied;
    std::vector<bool> consumed(m_records.size(), false);
    if (m_removeMode)
        Remove(touched, emptied);
    else
        PutBack(touched, consumed);

    // Built before the emptied palettes go: it keeps them for the way back.
    UT_Command* reverse =
        new CM_RecoverColors(m_records, emptied, !m_removeMode, m_paletteList, m_commandScene);

    // Entries a palette took are no longer the command's.
    std::size_t i = 0;
    // The reverse command has streamed the entries by now, so those a palette owns can be let go;
    // ClearStreamed deletes the others.
    for (CM_ColorRecoveryInfo& record : m_records)
        if (consumed[i++])
            record.m_entry = nullptr;
    ClearStreamed();

    for (CM_Palette* palette : emptied) {
        // Copied, because the second notice is sent after the palette has been deleted.
        const CM_ColorId_t id = palette->GetId();
        m_paletteList->Notify(CM_PaletteListData::kPaletteAboutToGo, id);
        m_paletteList->RemovePalette(id);
        m_paletteList->Notify(CM_PaletteListData::kPaletteRemoved, id);
    }
    touched.Announce(*m_paletteList);
    return reverse;
}
