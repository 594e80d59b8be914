#pragma once
// The process-wide cache of built shaders, keyed by a canvas object id and a
// scale: a layer keeps one recorded object per zoom level here, a colour its
// gradient at scale 0, a bitmap its texture. Entries leave only when their
// owners remove them (a layer or colour destroyed); dirty entries stay and are
// rebuilt in place. GUI thread only.

#include "SmPtr.h"
#include "VS_Shader.h"

#include <cstdint>
#include <map>

using VS_CanvasObjId = std::uint32_t;

class VS_CanvasObjManager
{
public:
    // Ids order as signed integers, then scales.
    struct Key
    {
        VS_CanvasObjId id;
        float scale;
        bool operator<(Key const& other) const;
    };
    using Map = std::map<Key, SmPtr<VS_Shader>>;

    // The process-wide cache, made on first use.
    static VS_CanvasObjManager& Instance();

    // A separate cache starts its ids at 1 as well.
    VS_CanvasObjManager() = default;
    VS_CanvasObjManager(VS_CanvasObjManager const&) = delete;
    VS_CanvasObjManager& operator=(VS_CanvasObjManager const&) = delete;

    // A new id, never 0: the first is 1.
    VS_CanvasObjId GetUniqueId();

    // False, keeping the entry there, when one with the same id and scale
    // exists; callers that rebuild remove the id first.
    bool AddCanvasObj(VS_CanvasObjId id, SmPtr<VS_Shader> const& shader, float scale);
    // The entry of the id at the scale nearest to the asked one, within the
    // factor tolerance (1 asks for the exact scale; of two equally near
    // entries the lower scale wins); an empty handle when there is none.
    // Scale 0 finds only entries stored at 0.
    SmPtr<VS_Shader> GetCanvasObj(VS_CanvasObjId id, float scale, float tolerance) const;
    // Every entry of the id, all scales; a shader dies with its last handle.
    void DestroyAllCanvasObj(VS_CanvasObjId id);
    // Every shader of the id must be built again.
    void MarkAllCanvasObjAsDirty(VS_CanvasObjId const& id);

    std::size_t GetCount() const { return m_objects.size(); }

private:
    Map::iterator FirstOf(VS_CanvasObjId id);

    Map m_objects;
    VS_CanvasObjId m_lastId = 0;
};
