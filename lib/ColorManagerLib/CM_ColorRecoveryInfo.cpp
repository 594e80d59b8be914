/*
 * Builds the recovery records that pair a palette entry with its palette and style names, and
 * moves them to and from the object stream. Records hold plain entry pointers, so ownership passes
 * by convention: the reader hands each loaded entry to its record, and CM_DeleteRecoveryEntries
 * frees them.
 */
#include "CM_ColorRecoveryInfo.h"

#include "CM_BaseColorObj.h"
#include "CM_Palette.h"
#include "CPersistentStore.h"
#include "DB_UtilityEncodings.h"

#include <memory>

CM_ColorRecoveryInfo::CM_ColorRecoveryInfo() = default;

CM_ColorRecoveryInfo::CM_ColorRecoveryInfo(const CM_Palette* palette, CM_BaseColorObj* entry,
                                           const CM_StyleId& style)
    : m_entry(entry), m_style(style)
{
    if (palette) {
        m_paletteName = palette->GetName();
        m_styleName = palette->GetStyleName(style);
    }
}

CM_ColorRecoveryInfo::CM_ColorRecoveryInfo(const UT_String& paletteName, CM_BaseColorObj* entry,
                                           const CM_StyleId& style, const UT_String& styleName)
    : m_entry(entry), m_style(style), m_paletteName(paletteName), m_styleName(styleName)
{
}

CPersistentStore& operator<<(CPersistentStore& store, const CM_ColorRecoveryInfo& info)
{
    // A null entry is refused before StoreObject is called, after the palette name has already
    // been written.
    store << info.m_paletteName;
    if (!info.m_entry || !store.StoreObject(info.m_entry))
        store.ThrowUnexpectedData();
    return store << info.m_style << info.m_styleName;
}

CPersistentStore& operator>>(CPersistentStore& store, CM_ColorRecoveryInfo& info)
{
    UT_String paletteName;
    store >> paletteName;
    // Holds the loaded object so that a wrong type or a failing read below destroys it.
    std::unique_ptr<CPersistentObjBase> object(store.LoadDynamic());
    auto* entry = dynamic_cast<CM_BaseColorObj*>(object.get());
    if (!entry)
        store.ThrowUnexpectedData();
    // Stands for files before version 55, which have no style here: a legacy index of 3 gives
    // style 3.
    CM_StyleId style = entry->GetLegacyStyle();
    UT_String styleName;
    if (store.GetFileVersion() >= 55)
        store >> style;
    if (store.GetFileVersion() >= 56)
        store >> styleName;
    info = CM_ColorRecoveryInfo(paletteName, entry, style, styleName);
    // Only now does the record own the entry; releasing earlier would leak it on a throw.
    object.release();
    return store;
}

void CM_StoreRecoveryList(CPersistentStore& store, const std::list<CM_ColorRecoveryInfo>& records)
{
    store.WriteCount(records.size());
    for (const CM_ColorRecoveryInfo& record : records)
        store << record;
}

void CM_LoadRecoveryList(CPersistentStore& store, std::list<CM_ColorRecoveryInfo>& records)
{
    // Filled apart from the caller's list, which stays unchanged when a read fails.
    std::list<CM_ColorRecoveryInfo> read;
    try {
        const std::size_t count = store.ReadCount();
        for (std::size_t i = 0; i < count; ++i) {
            CM_ColorRecoveryInfo record;
            store >> record;
            read.push_back(record);
        }
    } catch (...) {
        CM_DeleteRecoveryEntries(read);
        throw;
    }
    records = std::move(read);
}

// Copied records share one entry, so only one copy of a list may be passed here.
void CM_DeleteRecoveryEntries(std::list<CM_ColorRecoveryInfo>& records)
{
    for (CM_ColorRecoveryInfo& record : records)
        delete record.m_entry;
    records.clear();
}
