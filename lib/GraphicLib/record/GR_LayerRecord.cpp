// The layer and stroke records of drawing files. A stroke's path is written
// once per stream and referred to by its registry number afterwards.

#include "CPersistentStore.h"
#include "GR_BezierPath2dRecord.h"
#include "GR_Layer.h"
#include "GR_RecordCount.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"

#include <memory>

namespace {

constexpr int kLayerGraphVersion = 32; // layer kinds and shared paths

// The smallest stroke record: the oldest line style (10 bytes), two colour
// references by number (6 bytes each), two cutter flags and an empty path.
constexpr unsigned kMinStrokeBytes = 26;

} // namespace

void GR_Layer::Store(CPersistentStore& store) const
{
    store << static_cast<std::int16_t>(m_type);
    store << static_cast<std::int32_t>(m_strokes.size());
    for (GR_VectorStroke* stroke : const_cast<StrokeList&>(m_strokes))
        stroke->Store(store);
}

void GR_Layer::Load(CPersistentStore& store, std::vector<GR_VectorStroke*>& refused)
{
    GR_VectorDrawingObj::ReadScope scope(*m_drawing);
    if (store.GetFileVersion() >= kLayerGraphVersion) {
        std::int16_t kind = 0;
        store >> kind;
        m_type = static_cast<LayerType>(static_cast<std::int32_t>(kind));
    } else {
        std::uint32_t unused = 0;
        store >> unused;
        m_type = Default;
    }
    std::uint32_t const count = GR_ReadRecordCount(store, kMinStrokeBytes);
    m_drawing->ReservePaths(count);
    // All strokes go in together, so that every joint is sorted once.
    std::vector<std::unique_ptr<GR_VectorStroke>> read;
    read.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        read.emplace_back(GR_VectorStroke::Load(store, this));
    std::vector<GR_VectorStroke*> strokes;
    strokes.reserve(count);
    for (auto& stroke : read)
        strokes.push_back(stroke.release());
    // A refused stroke stays alive: later strokes may share its path by number.
    InsertAll(strokes, refused);
}

void GR_VectorStroke::Store(CPersistentStore& store) const
{
    GR_StrokeData attributes;
    CopyAttributes(attributes);
    attributes.Store(store, false);
    auto* path = const_cast<GR_BezierPath2d*>(&GetPath());
    DB_RegisterObjList& registry = store.GetRegisterObjList();
    unsigned int number = 0;
    if (registry.GetRegisteredIdStore(path, number)) {
        store << true << number;
        return;
    }
    store << false << GetPath();
    registry.RegisterStore(path);
}

GR_VectorStroke* GR_VectorStroke::Load(CPersistentStore& store, GR_Layer* layer)
{
    GR_VectorDrawingObj& drawing = *layer->GetDrawing();
    GR_VectorDrawingObj::ReadScope scope(drawing);
    GR_StrokeData data;
    data.Load(store, false);
    if (store.GetFileVersion() < kLayerGraphVersion) {
        store >> data.m_path;
        return new GR_VectorStroke(data, layer);
    }
    bool shared = false;
    store >> shared;
    if (shared) {
        unsigned int number = 0;
        store >> number;
        GR_VectorStroke const* source = drawing.FindLoadedPath(store, number);
        // No stroke is ever made from a path the stream does not hold.
        if (!source)
            store.ThrowUnexpectedData();
        // Joining the path the stream wrote costs the same for any length.
        return new GR_VectorStroke(data, layer, *source);
    }
    GR_BezierPath2d path;
    store >> path;
    auto* stroke = new GR_VectorStroke(data, layer, std::move(path));
    drawing.RegisterLoadedPath(store, stroke);
    return stroke;
}
