/*
 * Stores shaders in one ordered map and leans on its sort order: the entries of an id lie side by
 * side, so marking or destroying an id walks one run that starts at FirstOf. Lookup by scale walks
 * a narrower run, one id and one kind between two scales. Handles may be empty, so the walks that
 * call into shaders test them first.
 */
#include "VS_CanvasObjManager.h"

#include <cmath>
#include <limits>
#include <vector>

bool VS_CanvasObjManager::Key::operator<(Key const& other) const
{
    // Kind sorts before scale so that the scales of one id and kind form an unbroken ascending
    // run, which GetCanvasObj needs for its range walk.
    if (id != other.id)
        return id < other.id;
    if (kind != other.kind)
        return kind < other.kind;
    return scale < other.scale;
}

VS_CanvasObjManager& VS_CanvasObjManager::Instance()
{
    static VS_CanvasObjManager s_instance(VS_CanvasObjIdCounter::Shared());
    return s_instance;
}

VS_CanvasObjId VS_CanvasObjManager::GetUniqueId()
{
    return m_ids->Next();
}

bool VS_CanvasObjManager::AddCanvasObj(VS_CanvasObjId id, SmPtr<VS_Shader> const& shader, float scale,
                                       int kind)
{
    // A NaN scale would break the order of the map.
    if (std::isnan(scale))
        return false;
    return m_objects.emplace(Key{id, scale, kind}, shader).second;
}

SmPtr<VS_Shader> VS_CanvasObjManager::GetCanvasObj(VS_CanvasObjId id, float scale, float tolerance,
                                                   int kind) const
{
    // Scale 2 with tolerance 1.5 searches from about 1.33 to 3. Tolerance 1 makes both ends equal,
    // and scale 0 stays 0 at both ends.
    Key const low{id, scale / tolerance, kind};
    Key const high{id, scale * tolerance, kind};
    // 0 / 0 or infinity * 0 gives NaN, which has no place in the key order.
    if (std::isnan(low.scale) || std::isnan(high.scale))
        return {};
    // Walking up to the high key, never past it, keeps a tolerance below 1
    // (an empty range) safe.
    Map::const_iterator kept = m_objects.end();
    for (auto it = m_objects.lower_bound(low); it != m_objects.end() && !(high < it->first); ++it) {
        if (it->first.id != id || it->first.kind != kind)
            continue;
        if (it->first.scale == scale)
            return it->second;
        // The strict comparison leaves a tie with the lower scale, met first: asked for 2 with
        // entries at 1 and 3, the one at 1 stays.
        if (kept == m_objects.end() ||
            std::fabs(it->first.scale - scale) < std::fabs(kept->first.scale - scale))
            kept = it;
    }
    if (kept == m_objects.end() || kept->first.scale > high.scale)
        return {};
    return kept->second;
}

VS_CanvasObjManager::Map::iterator VS_CanvasObjManager::FirstOf(VS_CanvasObjId id)
{
    // The lowest kind and minus infinity sort before or equal to any key the id can have.
    return m_objects.lower_bound(
        Key{id, -std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()});
}

void VS_CanvasObjManager::DestroyAllCanvasObj(VS_CanvasObjId id)
{
    // The shaders die after the entries are gone: a shader's destructor may
    // use the cache.
    std::vector<SmPtr<VS_Shader>> leaving;
    auto const first = FirstOf(id);
    auto last = first;
    for (; last != m_objects.end() && last->first.id == id; ++last)
        leaving.push_back(std::move(last->second));
    // The moved-from handles are still in the map until this erase; the vector releases the
    // shaders on return.
    m_objects.erase(first, last);
}

void VS_CanvasObjManager::MarkAllCanvasObjAsDirty(VS_CanvasObjId const& id)
{
    for (auto it = FirstOf(id); it != m_objects.end() && it->first.id == id; ++it)
        if (VS_Shader* shader = it->second.get())
            shader->SetDirty(true);
}

void VS_CanvasObjManager::RemoveCanvasObj(Map::iterator& it)
{
    // Holds the shader until the function returns, when the entry is gone and the caller's
    // iterator already points to the next one.
    SmPtr<VS_Shader> const leaving = std::move(it->second);
    it = m_objects.erase(it);
}

void VS_CanvasObjManager::MarkAllCanvasObjColorsDirty()
{
    for (auto& [key, shader] : m_objects)
        if (shader)
            shader->SetColorDirty(true);
}

void VS_CanvasObjManager::FlushAllTextures()
{
    for (auto& [key, shader] : m_objects)
        if (shader)
            shader->FlushTexture();
}
