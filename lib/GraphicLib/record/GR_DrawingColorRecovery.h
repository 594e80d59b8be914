#pragma once
// The colour recovery map of the drawing record: a copy of the palette entry
// of every colour a drawing uses, written with it, so that reading can put
// back into the palettes the colours they lost.

#include "AS_DopeSheetId.h"
#include "CM_PaletteList.h"

#include <cstdint>

class CPersistentStore;

class GR_DrawingColorRecovery
{
public:
    // Takes the stream's colour context (palettes, possibly none, and scene).
    explicit GR_DrawingColorRecovery(CPersistentStore const& store);
    // Deletes the entries read and not consumed by Recover.
    ~GR_DrawingColorRecovery();
    GR_DrawingColorRecovery(GR_DrawingColorRecovery const&) = delete;
    GR_DrawingColorRecovery& operator=(GR_DrawingColorRecovery const&) = delete;

    // Adds the colour's palette entry, palette and style unless the id is in
    // the map already (the first record stays). With originals, the colour a
    // corrected colour derives from as well. Nothing without palettes.
    void Record(CM_ColorId_t const& color, bool withOriginal);

    // Count, then id and recovery record in increasing id order.
    void Store(CPersistentStore& store) const;
    void Load(CPersistentStore& store);
    // The older map: count, then id and a typed object; objects that are not
    // palette entries are dropped, entries keep their first style.
    void LoadLegacy(CPersistentStore& store);
    // Puts the colours no palette holds back into the stream's palettes.
    void Recover();

    CM_PaletteList::RecoveryMap const& GetMap() const { return m_map; }
    CM_PaletteList* GetPalettes() const { return m_palettes; }
    AS_DopeSheetId const& GetScene() const { return m_scene; }

private:
    void DeleteReadEntries();
    // Empties the map for entries read and returns their bounded count.
    std::uint32_t StartReading(CPersistentStore& store, unsigned minEntryBytes);

    CM_PaletteList* m_palettes;
    AS_DopeSheetId m_scene;
    CM_PaletteList::RecoveryMap m_map;
    // Recorded entries belong to the palettes; entries read belong to the map.
    bool m_ownsEntries = false;
};
