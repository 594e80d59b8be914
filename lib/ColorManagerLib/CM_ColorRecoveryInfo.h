#pragma once
// What a drawing carries for a colour it uses: a copy of the palette entry
// with the palette and style it came from, to put the colour back when the
// palettes lost it.

#include "CM_StyleId.h"
#include "UT_String.h"

#include <list>

class CM_BaseColorObj;
class CM_Palette;
class CPersistentStore;

struct CM_ColorRecoveryInfo
{
    // No entry, a fresh style, empty names.
    CM_ColorRecoveryInfo();
    // The palette's name and its name of the style; both empty without a palette.
    CM_ColorRecoveryInfo(const CM_Palette* palette, CM_BaseColorObj* entry, const CM_StyleId& style);
    CM_ColorRecoveryInfo(const UT_String& paletteName, CM_BaseColorObj* entry, const CM_StyleId& style,
                         const UT_String& styleName);

    // The entry is owned by whoever consumes the record; copying copies the pointer.
    CM_BaseColorObj* m_entry = nullptr;
    CM_StyleId m_style;
    UT_String m_paletteName;
    UT_String m_styleName;
};

// Palette name, the entry as a typed object, the style (from version 55),
// the style name (from version 56). Reading refuses a record without an entry.
CPersistentStore& operator<<(CPersistentStore& store, const CM_ColorRecoveryInfo& info);
CPersistentStore& operator>>(CPersistentStore& store, CM_ColorRecoveryInfo& info);

// Count, then the records. On failure the entries read so far are destroyed.
void CM_StoreRecoveryList(CPersistentStore& store, const std::list<CM_ColorRecoveryInfo>& records);
void CM_LoadRecoveryList(CPersistentStore& store, std::list<CM_ColorRecoveryInfo>& records);
// Destroys every record's entry and empties the records.
void CM_DeleteRecoveryEntries(std::list<CM_ColorRecoveryInfo>& records);
