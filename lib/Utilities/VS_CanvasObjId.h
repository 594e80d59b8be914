#pragma once
// The id of a cached canvas object or shader: 0 none, new ids count from 1.
// Layers, palette colours, textures and bitmaps all take their ids from the
// one shared counter, so that their entries never meet in the canvas cache.

#include <cstdint>

using VS_CanvasObjId = std::int32_t;

class VS_CanvasObjIdCounter
{
public:
    // The counter every owner of a cached object draws from.
    static VS_CanvasObjIdCounter& Shared();

    // A new id, never 0: the first is 1. Past the largest id the count wraps
    // through the negative ids and skips 0.
    VS_CanvasObjId Next();

private:
    std::uint32_t m_last = 0;
};
