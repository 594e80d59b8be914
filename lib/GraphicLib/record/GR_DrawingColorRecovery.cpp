#include "GR_DrawingColorRecovery.h"

#include "CM_BaseColorObj.h"
#include "CM_Color.h"
#include "CM_CorrectedColor.h"
#include "CPersistentStore.h"
#include "DB_UtilityEncodings.h"
#include "GR_RecordCount.h"

#include <memory>

namespace {

// An id, a palette name's length and a type id at least.
constexpr unsigned kMinEntryBytes = 14;
// An id and a type id.
constexpr unsigned kMinLegacyEntryBytes = 10;

} // namespace

GR_DrawingColorRecovery::GR_DrawingColorRecovery(CPersistentStore const& store)
    : m_palettes(store.GetPalettes()), m_scene(store.GetDopeSheetId())
{
}

GR_DrawingColorRecovery::~GR_DrawingColorRecovery()
{
    DeleteReadEntries();
}

void GR_DrawingColorRecovery::DeleteReadEntries()
{
    if (m_ownsEntries)
        for (auto& [id, record] : m_map) {
            delete record.m_entry;
            record.m_entry = nullptr;
        }
    m_map.clear();
}

std::uint32_t GR_DrawingColorRecovery::StartReading(CPersistentStore& store, unsigned minEntryBytes)
{
    DeleteReadEntries();
    m_ownsEntries = true;
    return GR_ReadRecordCount(store, minEntryBytes);
}

void GR_DrawingColorRecovery::Record(CM_ColorId_t const& color, bool withOriginal)
{
    if (!m_palettes || m_ownsEntries || m_map.count(color))
        return;
    CM_StylizedColor const found = m_palettes->GetColor(m_scene, color);
    // An id the palettes do not know resolves to a stand-in entry of another
    // id: recording it would bring back the stand-in under that id.
    if (!found.m_color || found.m_color->m_id != color)
        return;
    m_map.emplace(color,
                  CM_ColorRecoveryInfo(m_palettes->GetPaletteForColor(color), found.m_color, found.m_style));
    if (!withOriginal || !found.m_color->IsCorrection())
        return;
    bool viaScene = false;
    CM_StyleId style = found.m_style;
    if (CM_Color const* original =
            static_cast<CM_CorrectedColor const*>(found.m_color)->GetOriginalColor(viaScene, style))
        Record(original->m_id, false);
}

void GR_DrawingColorRecovery::Store(CPersistentStore& store) const
{
    store << static_cast<std::uint32_t>(m_map.size());
    for (auto const& [id, record] : m_map)
        store << id << record;
}

void GR_DrawingColorRecovery::Load(CPersistentStore& store)
{
    std::uint32_t const count = StartReading(store, kMinEntryBytes);
    for (std::uint32_t i = 0; i < count; ++i) {
        CM_ColorId_t id;
        CM_ColorRecoveryInfo record;
        store >> id >> record;
        std::unique_ptr<CM_BaseColorObj> entry(record.m_entry);
        // A repeated id keeps its first record.
        if (m_map.emplace(id, record).second)
            entry.release();
    }
}

void GR_DrawingColorRecovery::LoadLegacy(CPersistentStore& store)
{
    std::uint32_t const count = StartReading(store, kMinLegacyEntryBytes);
    for (std::uint32_t i = 0; i < count; ++i) {
        CM_ColorId_t id;
        store >> id;
        std::unique_ptr<CPersistentObjBase> object(store.LoadDynamic());
        auto* entry = dynamic_cast<CM_BaseColorObj*>(object.get());
        if (!entry)
            continue;
        // As in every dynamic map, a repeated id keeps its last entry.
        CM_ColorRecoveryInfo& record = m_map[id];
        delete record.m_entry;
        record = CM_ColorRecoveryInfo(UT_String(), entry, entry->GetFirstStyle(), UT_String());
        object.release();
    }
}

void GR_DrawingColorRecovery::Recover()
{
    if (m_palettes && m_ownsEntries)
        m_palettes->RecoverPalette(m_map, m_scene);
}
