#pragma once
// A palette command about one entry of the palette.

#include "CUI_BaseCommand.h"

class CM_BaseColorObj;

class CUI_ColorCommand : public CUI_BaseCommand
{
public:
    CUI_ColorCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId, const CM_ColorId_t& colorId,
                     const AS_DopeSheetId& scene);

    const CM_ColorId_t& GetColorId() const { return m_colorId; }

protected:
    // The entry in the command's palette, or null.
    CM_BaseColorObj* GetEntry() const;
    // Position of the entry in the palette; the entry count when the palette
    // does not hold it; 0 without the palette.
    std::size_t GetEntryPosition() const;
    // Removes the entry from the palette, and a corrected colour's
    // registration with its source entry; false when the palette lacks it.
    bool RemoveEntry() const;
    // Puts the entry before the position (the end past it); takes it.
    void InsertEntry(CM_BaseColorObj* entry, std::size_t position) const;

    CM_ColorId_t m_colorId;
};
