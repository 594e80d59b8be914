#pragma once
// Removes elements from a scene, and puts removed ones back. The put-back
// command snapshots the elements when made (those sharing their data with
// a clone that stays are written without it) and the scene's composition
// order, so that its execution gives back the same elements, sharing the
// same data, in the same places.

#include "DC_Command.h"

#include "AS_LevelIds.h"

#include <memory>
#include <vector>

class DB_MemFile;

class DC_RemoveLevelCommand : public DC_Command
{
public:
    DC_RemoveLevelCommand(CAnimationSetObj* project, bool notify, const AS_DopeSheetId& scene,
                          const std::vector<DopeSheetLevelId>& ids);

    UT_Command* Execute() override;

    const std::vector<DopeSheetLevelId>& GetIds() const { return m_ids; }

private:
    std::vector<DopeSheetLevelId> m_ids;
};

class DC_AddLevelCommand : public DC_Command
{
public:
    DC_AddLevelCommand(CAnimationSetObj* project, bool notify, const AS_DopeSheetId& scene,
                       const std::vector<DopeSheetLevelId>& ids);
    ~DC_AddLevelCommand() override;

    // A snapshot that cannot be read throws DB_Exception.
    UT_Command* Execute() override;
    unsigned int GetSize() override;

private:
    std::vector<DopeSheetLevelId> m_ids;
    std::unique_ptr<DB_MemFile> m_snapshot;
};

// The shared-data ids of the elements that exist, each once.
void DC_BuildCommonLevelIds(CDopeSheetObj& scene, std::vector<DopeSheetLevelId> ids,
                            std::vector<AS_CommonLevelId>& sharedIds);
