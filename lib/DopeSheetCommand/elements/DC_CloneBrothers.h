#pragma once
// For elements removed together, in order: the first clone left in the scene
// of each (in the scene's order), not counting the elements still to come in
// the list, as CDopeSheetObj::FindCloneBrotherLevel answers it with the rest
// of the list excluded, without a pass over the scene for each element.

#include "AS_LevelIds.h"

#include <cstddef>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

class AS_ClonableLevel;
class CDopeSheetObj;

class DC_CloneBrothers
{
public:
    DC_CloneBrothers(const CDopeSheetObj& scene, const std::vector<DopeSheetLevelId>& ids);

    // Asked for each position of the list in turn, from 0 on.
    AS_ClonableLevel* Next(std::size_t position);

private:
    const CDopeSheetObj& m_scene;
    const std::vector<DopeSheetLevelId>& m_ids;
    // The live clonable levels by their place in the scene's list.
    std::vector<AS_ClonableLevel*> m_levels;
    std::unordered_map<int, std::size_t> m_places;
    // By shared data: the places of the levels no longer (or never) among
    // the list's rest.
    std::map<int, std::set<std::size_t>> m_outside;
    // How often each id is still to come in the list.
    std::unordered_map<int, std::size_t> m_toCome;
    std::size_t m_next = 0;
};
