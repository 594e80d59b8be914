#include "DC_CloneBrothers.h"

#include "AS_ClonableLevel.h"
#include "CDopeSheetObj.h"

DC_CloneBrothers::DC_CloneBrothers(const CDopeSheetObj& scene, const std::vector<DopeSheetLevelId>& ids)
    : m_scene(scene), m_ids(ids)
{
    for (const DopeSheetLevelId& id : ids)
        ++m_toCome[id.GetValue()];
    for (const CDopeSheetObj::LevelListElem& elem : scene.GetLevelList()) {
        auto* level = dynamic_cast<AS_ClonableLevel*>(elem.level.get());
        if (elem.deleted || !level)
            continue;
        const std::size_t place = m_levels.size();
        m_levels.push_back(level);
        m_places.emplace(level->GetLevelId().GetValue(), place);
        if (!m_toCome.count(level->GetLevelId().GetValue()))
            m_outside[level->GetCommonLevelId().GetValue()].insert(place);
    }
}

AS_ClonableLevel* DC_CloneBrothers::Next(std::size_t position)
{
    // The ids before the position are no longer among the rest.
    for (; m_next < position && m_next < m_ids.size(); ++m_next) {
        const int id = m_ids[m_next].GetValue();
        const auto place = m_places.find(id);
        if (--m_toCome[id] == 0 && place != m_places.end())
            m_outside[m_levels[place->second]->GetCommonLevelId().GetValue()].insert(place->second);
    }
    if (position >= m_ids.size())
        return nullptr;
    const auto* level = dynamic_cast<const AS_ClonableLevel*>(m_scene.GetLevelPtr(m_ids[position]));
    if (!level)
        return nullptr;
    const auto found = m_outside.find(level->GetCommonLevelId().GetValue());
    if (found == m_outside.end())
        return nullptr;
    for (std::size_t place : found->second)
        if (m_levels[place] != level)
            return m_levels[place];
    return nullptr;
}
