#pragma once
// The process-wide cache of built shaders, keyed by a canvas object id, the
// kind of builder that recorded it and a scale: a layer keeps one recorded
// object per zoom level and back end here (a path-filling builder records
// what a triangle builder cannot replay), a colour its gradient at scale 0, a
// bitmap its texture. Entries leave only when their
// owners remove them (a layer or colour destroyed); dirty entries stay and are
// rebuilt in place. GUI thread only.

#include "SmPtr.h"
#include "VS_CanvasObjId.h"
#include "VS_Shader.h"

#include <map>

class VS_CanvasObjManager
{
public:
    // The recordings of builders that fill paths apart from the others.
    enum BuilderKind : int { kTriangles = 0, kPaths = 1 };

    // Ids order as signed integers, then builder kinds, then scales.
    struct Key
    {
        VS_CanvasObjId id;
        float scale;
        int kind = kTriangles;
        bool operator<(Key const& other) const;
    };
    using Map = std::map<Key, SmPtr<VS_Shader>>;

    // The process-wide cache, made on first use.
    static VS_CanvasObjManager& Instance();

    // A separate cache counts its own ids from 1; the process-wide one takes
    // them from the counter that colours and textures share.
    VS_CanvasObjManager() = default;
    explicit VS_CanvasObjManager(VS_CanvasObjIdCounter& ids) : m_ids(&ids) {}
    VS_CanvasObjManager(VS_CanvasObjManager const&) = delete;
    VS_CanvasObjManager& operator=(VS_CanvasObjManager const&) = delete;

    // A new id, never 0: the first is 1.
    VS_CanvasObjId GetUniqueId();

    // False, keeping the entry there, when one with the same id and scale
    // exists; callers that rebuild remove the id first.
    bool AddCanvasObj(VS_CanvasObjId id, SmPtr<VS_Shader> const& shader, float scale, int kind = kTriangles);
    // The entry of the id at the scale nearest to the asked one, within the
    // factor tolerance (1 asks for the exact scale; of two equally near
    // entries the lower scale wins); an empty handle when there is none.
    // Scale 0 finds only entries stored at 0. Only entries of the kind count.
    SmPtr<VS_Shader> GetCanvasObj(VS_CanvasObjId id, float scale, float tolerance,
                                  int kind = kTriangles) const;
    // A new handle on the entry's shader.
    SmPtr<VS_Shader> AccessCanvasObj(Map::iterator& it) const { return it->second; }
    // Every entry of the id, all kinds and scales; a shader dies with its last handle.
    void RemoveCanvasObj(VS_CanvasObjId id) { DestroyAllCanvasObj(id); }
    void DestroyAllCanvasObj(VS_CanvasObjId id);
    // Erases one entry and moves the iterator to the next.
    void RemoveCanvasObj(Map::iterator& it);
    // Every shader of the id must be built again.
    void MarkAllCanvasObjAsDirty(VS_CanvasObjId const& id);
    // Every shader must look its colours up again (the palette style changed).
    void MarkAllCanvasObjColorsDirty();
    // Every shader drops its back-end textures (display settings changed).
    void FlushAllTextures();

    Map::iterator Begin() { return m_objects.begin(); }
    Map::iterator End() { return m_objects.end(); }
    std::size_t GetCount() const { return m_objects.size(); }

private:
    Map::iterator FirstOf(VS_CanvasObjId id);

    Map m_objects;
    VS_CanvasObjIdCounter m_ownIds;
    VS_CanvasObjIdCounter* m_ids = &m_ownIds;
};
