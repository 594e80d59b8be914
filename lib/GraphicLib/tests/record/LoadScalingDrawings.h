#pragma once
// Drawings that cost much to load from few bytes, written as drawing file
// bodies: two zigzags lying over each other, a grid of lines, many strokes
// on one shared path. Shared by the load tests and benchmarks.

#include "CGraphicOps.h"
#include "CM_PaletteList.h"
#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DrawingRecordTestUtil.h"
#include "GR_DrawingAccess.h"

#include <vector>

namespace loadscaling {

using Bytes = std::vector<unsigned char>;

inline AS_DopeSheetId const kLoadScene(1);

// The strokes of one layer, as the file writes them.
struct LayerBody
{
    vectortest::Fixture strokes;
    int count = 0;
};

// A version 57 body: one layer per entry under one group, asking for the
// self-merge mode given.
inline Bytes Body(std::vector<LayerBody> const& layers, int mergeMode)
{
    vectortest::Fixture f;
    f.u8(mergeMode).u8(1).i32(1).u32(static_cast<unsigned>(layers.size()));
    for (LayerBody const& layer : layers)
        f.i32(2).u8(1).i16(0).i32(layer.count).raw(layer.strokes.bytes).u32(0);
    f.u8(0).u32(0); // no text graph, no colours
    return f.bytes;
}

// Loads with palettes attached, so that the self-merge the body asks for
// runs, or without, so that it waits until the drawing is made current.
inline void Load(GR_VectorDrawingObj& drawing, Bytes bytes, bool merge = true)
{
    CM_PaletteList palettes(false);
    palettes.AddNewScene(kLoadScene);
    DB_BufferFile file;
    file.SetBuffer(bytes.data(), static_cast<unsigned int>(bytes.size()), false);
    CPersistentStore store(file, true);
    store.SetFileVersion(CPersistentStore::kCurrentVersion);
    if (merge)
        store.SetColorContext(&palettes, kLoadScene);
    drawing.Load(store);
}

// Two zigzags of n points each between heights 0 and 4,096, packed into 32
// units across, the second half a step to the right of the first: every
// segment crosses two of the other stroke, and all of them pass through the
// same column of cells of the index. The first is coloured on one side.
inline LayerBody Zigzags(int n)
{
    LayerBody layer;
    double const step = 32.0 / n;
    for (int z = 0; z < 2; ++z) {
        GR_BezierPath2d path;
        for (int k = 0; k < n; ++k)
            path.Append(GR_Point2d((k + 0.5 * z) * step, (k % 2) * 4096.0), true);
        if (z == 0)
            layer.strokes.colouredStroke(path, 5);
        else
            layer.strokes.stroke(path);
    }
    layer.count = 2;
    return layer;
}

// n lines across and n lines down, 10 units apart: n * n crossings. A
// first line under them has one side coloured.
inline LayerBody Grid(int n)
{
    LayerBody layer;
    double const side = 10.0 * (n - 1);
    layer.strokes.colouredStroke(vectortest::Polyline({{-5, -5}, {side + 5, -5}}), 5);
    for (int i = 0; i < n; ++i) {
        layer.strokes.stroke(vectortest::Polyline({{0, 10.0 * i}, {side, 10.0 * i}}));
        layer.strokes.stroke(vectortest::Polyline({{10.0 * i, 0}, {10.0 * i, side}}));
    }
    layer.count = 2 * n + 1;
    return layer;
}

// n strokes on one path of the given number of points, written once and
// referred to n - 1 times.
inline LayerBody SharedPath(int n, int points, bool closed = false)
{
    GR_BezierPath2d path;
    for (int i = 0; i < points; ++i)
        path.Append(GR_Point2d(i, (i % 2) * 3), true);
    if (closed) {
        path.Append(GR_Point2d(points / 2, 1000), true);
        path.Append(GR_Point2d(0, 0), true);
    }
    LayerBody layer;
    layer.strokes.stroke(path);
    for (int i = 1; i < n; ++i)
        layer.strokes.sharedStroke(1);
    layer.count = n;
    return layer;
}

} // namespace loadscaling
