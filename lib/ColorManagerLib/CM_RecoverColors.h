#pragma once
// Undo and redo of a colour recovery. In remove mode it takes the recorded
// entries out of their palettes (dropping palettes left empty); otherwise it
// puts them, and the dropped palettes, back under their old ids. Its records
// and palettes live only in its snapshot between executions.

#include "CM_BaseCommand.h"
#include "CM_ColorId_t.h"
#include "CM_ColorRecoveryInfo.h"
#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "UT_StreamCommand.h"

#include <list>
#include <vector>

class CM_Palette;
class CM_TouchedPalettes;

class CM_RecoverColors : public CM_BaseCommand, public UT_StreamCommand, public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCM_RecoverColors;

    CM_RecoverColors();
    // Snapshots the records and palettes; the caller keeps what it passed.
    CM_RecoverColors(const std::list<CM_ColorRecoveryInfo>& records, const std::vector<CM_Palette*>& palettes,
                     bool removeMode, CM_PaletteList* list, const AS_DopeSheetId& scene);
    ~CM_RecoverColors() override;

    // Record count and records, palette count and palettes as typed objects.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    UT_Command* Execute() override;
    void RestoreContext() override { RestoreSceneContext(); }

    bool IsRemoveMode() const { return m_removeMode; }

private:
    void ClearStreamed();
    // Put-back mode; returns the entries a palette took.
    void PutBack(CM_TouchedPalettes& touched, std::vector<bool>& consumed);
    void Remove(CM_TouchedPalettes& touched, std::vector<CM_Palette*>& emptied);

    bool m_removeMode = true;
    // Present only while streaming.
    std::list<CM_ColorRecoveryInfo> m_records;
    std::vector<CM_Palette*> m_streamedPalettes;
    bool m_ownsStreamed = false;
};
