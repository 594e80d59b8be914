/*
 * Empties one cell and, when its drawing is shown nowhere else in the level, deletes the drawing's
 * record after storing it in a memory file. The two commands here build each other: the removal
 * returns a restore that holds the memory file, and the restore returns a fresh removal that looks
 * at the cells anew. Both find the level through the stored iterator and return null, with nothing
 * changed, when it is no drawing level or has no common part.
 */
#include "DC_RemoveDrawingCommand.h"

#include "AS_CommonDrawingLevel.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DrawingLevelObj.h"
#include "CAnimationSetObj.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "UT_SharedPtr.h"

namespace {

void AnnounceTiming(CAnimationSetObj* project, AS_CellIterator const& iterator)
{
    if (project && project->GetDopeSheetNotifProxy())
        project->GetDopeSheetNotifProxy()->NotifyTiming(nullptr, AS_DopeSheetUpdateData::eTimingChanged,
                                                        iterator);
}

// Puts a removed drawing's record and cell back.
class RestoreDrawingCommand : public UT_Command
{
public:
    RestoreDrawingCommand(CAnimationSetObj* project, bool announce, AS_CellIterator iterator,
                          AS_DopeSheetId scene, DopeSheetDrawingId id, UT_SharedPtr<DB_MemFile> record)
        : m_project(project), m_announce(announce), m_iterator(std::move(iterator)), m_scene(scene), m_id(id),
          m_record(std::move(record))
    {
    }

    UT_Command* Execute() override
    {
        auto* level = dynamic_cast<AS_DrawingLevelObj*>(m_iterator.GetCurrentLevelPtr());
        if (!level || !level->GetCommon())
            return nullptr;
        if (m_record) {
            AS_CommonDrawingLevel* common = level->GetCommon();
            // Writing left the file at its end, so it must be rewound before the store reads it.
            m_record->Reset();
            CPersistentStore store(m_record.get(), true);
            store.SetColorContext(common->GetPalettes(), common->GetDopeSheetId());
            common->LoadDrawing(store);
        }
        // Follows the loading, so that the cell does not point to a drawing whose record is still
        // missing.
        level->SetCellDrawingId(m_id, static_cast<unsigned>(m_iterator.GetCurrentFrame()));
        if (m_announce)
            AnnounceTiming(m_project, m_iterator);
        return new DC_RemoveDrawingCommand(m_project, m_announce, m_iterator, m_scene);
    }
    unsigned int GetSize() override { return m_record ? m_record->GetLength() : 0u; }

private:
    CAnimationSetObj* m_project;
    bool m_announce;
    AS_CellIterator m_iterator;
    AS_DopeSheetId m_scene;
    DopeSheetDrawingId m_id;
    UT_SharedPtr<DB_MemFile> m_record; // none when the record stayed
};

// The cell at frame still holds the id when this runs, so it is skipped. With cells 4, 4, 7,
// removing at frame 0 finds 4 again at frame 1 and the record stays; removing at frame 2 finds no
// other 7 and the record goes.
bool ShownElsewhere(AS_DrawingLevelObj const& level, DopeSheetDrawingId id, unsigned frame)
{
    const auto& cells = level.GetCells();
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (i != frame && cells[i].GetDrawingId() == id)
            return true;
    return false;
}

} // namespace

DC_RemoveDrawingCommand::DC_RemoveDrawingCommand(CAnimationSetObj* project, bool announce,
                                                 AS_CellIterator iterator, AS_DopeSheetId scene)
    : m_project(project), m_announce(announce), m_iterator(std::move(iterator)), m_scene(scene)
{
}

UT_Command* DC_RemoveDrawingCommand::Execute()
{
    auto* level = dynamic_cast<AS_DrawingLevelObj*>(m_iterator.GetCurrentLevelPtr());
    if (!level || !level->GetCommon())
        return nullptr;
    const auto frame = static_cast<unsigned>(m_iterator.GetCurrentFrame());
    const DopeSheetDrawingId id = level->GetCellDrawingId(frame);
    // -1 marks an empty cell: nothing to remove, hence no reverse.
    if (id == -1)
        return nullptr;
    UT_SharedPtr<DB_MemFile> record;
    if (!ShownElsewhere(*level, id, frame)) {
        AS_CommonDrawingLevel* common = level->GetCommon();
        record = new DB_MemFile;
        {
            CPersistentStore store(record.get(), true);
            store.SetColorContext(common->GetPalettes(), common->GetDopeSheetId());
            common->StoreDrawing(store, id);
        }
        // Has to wait for StoreDrawing, which needs the record still there.
        common->DeleteDrawing(id);
    }
    level->SetCellDrawingId(-1, frame);
    if (m_announce)
        AnnounceTiming(m_project, m_iterator);
    return new RestoreDrawingCommand(m_project, m_announce, m_iterator, m_scene, id, std::move(record));
}
