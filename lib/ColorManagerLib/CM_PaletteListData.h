#pragma once
// A change of the palette list, as told to its observers.

#include "CM_ColorId_t.h"

struct CM_PaletteListData
{
    enum PaletteListNotif_t : int {
        kColorMoved = 0, // index = the entry's former position
        kColorRenamed = 1,
        kColorRestored = 2,    // an entry's value and name were restored
        kRemoveColor = 3,      // the observer removes the entry
        kRemoveCorrection = 4, // the observer removes the corrected colour
        kPaletteRenamed = 5,
        kPaletteReplaced = 6, // follows a kPaletteAboutToGo
        kPaletteChanged = 7,  // the palette's entries changed
        kPaletteAdded = 8,
        kPaletteAboutToGo = 9, // about to be removed or replaced
        kPaletteRemoved = 10,
        kStyleRenamed = 11,
        kStyleRemoved = 12,
        kCurrentStyleChanged = 13,
        kTintRestored = 14,
    };

    // Fresh ids; the sender fills the fields.
    CM_PaletteListData() = default;
    // The colour id is left meaningless (fresh).
    CM_PaletteListData(PaletteListNotif_t kind, const CM_ColorId_t& palette)
        : m_kind(kind), m_paletteId(palette)
    {
    }
    CM_PaletteListData(PaletteListNotif_t kind, const CM_ColorId_t& color, const CM_ColorId_t& palette,
                       int index = 0)
        : m_index(index), m_kind(kind), m_colorId(color), m_paletteId(palette)
    {
    }

    int m_index = 0;
    PaletteListNotif_t m_kind = kPaletteChanged;
    CM_ColorId_t m_colorId;
    CM_ColorId_t m_paletteId;
};

class CM_PaletteListObserverInterface
{
public:
    virtual ~CM_PaletteListObserverInterface() = default;
    virtual void OnUpdatePaletteList(const CM_PaletteListData& data) = 0;
};
