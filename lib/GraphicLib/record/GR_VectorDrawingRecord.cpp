// The drawing record: the self-merge mode, the layer and text graphs, and the
// colour recovery map, with the layouts of older files on reading.

#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_DrawingColorRecovery.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_RecordCount.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_LoadString.h"

#include <memory>

namespace {

// File versions where the layout changes.
constexpr int kGraphVersion = 32;     // graphs instead of a list of layers
constexpr int kTextGraphVersion = 52; // the text graph
constexpr int kRecoveryVersion = 54;  // the recovery map instead of the colour map
constexpr int kLastWrittenVersion = CPersistentStore::kCurrentVersion;
constexpr int kExtraFieldsVersion = 10005; // never written by this program

enum NodeTag : std::uint32_t { GroupTag = 1, LayerTag = 2, TextTag = 3 };
// Which graph a node is read for: tags of the other graph are damage there.
enum Graph { LayerGraph = 1, TextGraph = 2, AnyGraph = 3 };

// A node record takes a tag and a child count at least.
constexpr unsigned kMinNodeBytes = 8;
// A layer record of old files: the unused word and the stroke count.
constexpr unsigned kMinOldLayerBytes = 8;
// Nesting deeper than any drawing has is damage, and would exhaust the stack.
constexpr int kMaxNodeDepth = 512;

// The inside colours of the layer's contours, then the line colours of its strokes.
void RecordLayerColors(GR_Layer& layer, GR_DrawingColorRecovery& recovery, bool withOriginals)
{
    for (auto it = layer.GetContourBegin(); it != layer.GetContourEnd(); ++it)
        if (GR_Color const* color = (*it)->GetInsideColor().get())
            recovery.Record(color->GetColorID(), withOriginals);
    for (GR_VectorStroke* stroke : layer.GetStrokes())
        if (stroke->GetLineStyle().IsLine())
            recovery.Record(stroke->GetLineStyle().GetColorID(), false);
}

} // namespace

void GR_VectorDrawingObj::RegisterLoadedPath(CPersistentStore& store, GR_VectorStroke const* stroke)
{
    auto* path = const_cast<GR_BezierPath2d*>(&stroke->GetPath());
    unsigned int const number = store.GetRegisterObjList().RegisterLoad(path);
    if (m_readDepth == 0)
        return;
    if (m_loadedPaths.size() <= number)
        m_loadedPaths.resize(number + 1, nullptr);
    m_loadedPaths[number] = stroke;
}

GR_VectorStroke const* GR_VectorDrawingObj::FindLoadedPath(CPersistentStore& store, unsigned int number) const
{
    // The registry also numbers colours, and null is number 0.
    void const* object = store.GetRegisterObjList().GetRegisteredObj(number);
    if (!object || m_readDepth == 0 || number >= m_loadedPaths.size())
        return nullptr;
    // A number holds a path of this read only while the table still holds
    // that stroke's path there.
    GR_VectorStroke const* stroke = m_loadedPaths[number];
    return stroke && &stroke->GetPath() == object ? stroke : nullptr;
}

void GR_VectorDrawingObj::RecordColors(GR_DrawingColorRecovery& recovery) const
{
    for (GR_LayerNode* node = GetBottomLayerNode(); node; node = node->GetNextLayerNode())
        if (node->GetLayer())
            RecordLayerColors(*node->GetLayer(), recovery, true);
    for (GR_TextNode* node = GetBottomTextNode(); node; node = node->GetNextTextNode()) {
        GR_TextLayer const* text = node->GetTextLayer();
        if (!text)
            continue;
        std::unique_ptr<GR_VectorDrawingObj> built;
        GR_VectorDrawingObj const* glyphs = text->getDrawingCache().get();
        if (!glyphs) {
            // Built as drawing it would: merged so that regions carry the fills.
            CGraphicOps ops(nullptr);
            ops.AttachPalettes(recovery.GetPalettes(), recovery.GetScene());
            built = text->createDrawing(&ops);
            glyphs = built.get();
        }
        if (!glyphs)
            continue;
        for (GR_LayerNode* layer = glyphs->GetBottomLayerNode(); layer; layer = layer->GetNextLayerNode())
            if (layer->GetLayer())
                RecordLayerColors(*layer->GetLayer(), recovery, false);
    }
}

void GR_VectorDrawingObj::Store(CPersistentStore& store) const
{
    GR_DrawingColorRecovery recovery(store);
    // Without palettes there is nothing to look colours up in.
    if (store.GetPalettes())
        RecordColors(recovery);
    store << static_cast<unsigned char>(m_selfMerge);
    StoreGraph(store);
    recovery.Store(store);
}

void GR_VectorDrawingObj::StoreGraph(CPersistentStore& store) const
{
    for (UT_Node const* root : {m_layerRoot, m_textRoot}) {
        store << (root != nullptr);
        if (root)
            StoreNode(store, *root);
    }
}

void GR_VectorDrawingObj::StoreNode(CPersistentStore& store, UT_Node const& node) const
{
    if (auto const* text = dynamic_cast<GR_TextNode const*>(&node); text && text->GetTextLayer()) {
        store << static_cast<std::int32_t>(TextTag) << true;
        text->GetTextLayer()->cleanUp();
        text->GetTextLayer()->Store(store);
    } else if (auto const* layer = dynamic_cast<GR_LayerNode const*>(&node); layer && layer->GetLayer()) {
        store << static_cast<std::int32_t>(LayerTag) << true;
        layer->GetLayer()->Store(store);
    } else {
        // A layer or text node holding nothing has nothing to write: a group
        // keeps its place in the tree.
        store << static_cast<std::int32_t>(GroupTag);
    }
    store << static_cast<std::uint32_t>(node.CountImmediateChildren());
    for (UT_Node const* child = node.GetFirstChild(); child; child = child->GetNext())
        StoreNode(store, *child);
}

void GR_VectorDrawingObj::Load(CPersistentStore& store)
{
    ClearContent();
    int const version = store.GetFileVersion();
    if (version > kLastWrittenVersion && version < kExtraFieldsVersion)
        store.ThrowUnexpectedData();
    std::vector<GR_VectorStroke*> refused;
    GR_DrawingColorRecovery recovery(store);
    try {
        ReadScope scope(*this);
        m_extraFlag = false;
        m_extraValues[0] = m_extraValues[1] = 0.0;
        if (version >= kExtraFieldsVersion)
            store >> m_extraFlag >> m_extraValues[0] >> m_extraValues[1];
        if (version >= kGraphVersion) {
            unsigned char mode = NoSelfMerge;
            store >> mode;
            LoadGraph(store, refused);
            m_selfMerge = mode;
        } else {
            ReadLayerList(store, refused);
            m_selfMerge = SelfMergeKeepColors;
        }
        if (version >= kRecoveryVersion)
            recovery.Load(store);
        else
            recovery.LoadLegacy(store);
    } catch (...) {
        for (GR_VectorStroke* stroke : refused)
            delete stroke;
        ClearContent();
        m_extraFlag = false;
        m_extraValues[0] = m_extraValues[1] = 0.0;
        throw;
    }
    recovery.Recover();
    // Later strokes could refer to the paths of refused ones: only now may they go.
    for (GR_VectorStroke* stroke : refused)
        delete stroke;
    UpdateModificationFlags();
    if (m_selfMerge != NoSelfMerge && store.GetPalettes() && !IsColorCoherent()) {
        // Making the drawing current carries the pending merge out; the
        // merge draws nothing, so the context needs no renderer.
        CGraphicOps ops(nullptr);
        ops.AttachPalettes(store.GetPalettes(), store.GetDopeSheetId());
        GR_DrawingAccess access(&ops);
        access.SetCurrentDrawing(this);
        // A few bytes can ask for more pieces than memory holds: refused.
        if (access.WasCuttingStopped()) {
            access.SetCurrentDrawing(nullptr);
            ClearContent();
            throw DB_Exception(UT_LoadString(UT_String("IDS_GR_DRAWING_TOO_COMPLEX"), "GR_Strings"));
        }
    }
}

void GR_VectorDrawingObj::ReadLayerList(CPersistentStore& store, std::vector<GR_VectorStroke*>& refused)
{
    std::uint32_t const count = GR_ReadRecordCount(store, kMinOldLayerBytes);
    std::vector<std::unique_ptr<GR_LayerNode>> nodes;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto node = std::make_unique<GR_LayerNode>(new GR_Layer(this, GR_Layer::Default));
        node->GetLayer()->Load(store, refused);
        nodes.push_back(std::move(node));
    }
    // The first layer of the file is the bottom one.
    UT_NodePosition const bottom = [] {
        UT_NodePosition position;
        position.Append(0);
        position.Append(0);
        return position;
    }();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (InsertNodeAt(bottom, **it))
            it->release();
}

void GR_VectorDrawingObj::LoadGraph(CPersistentStore& store, std::vector<GR_VectorStroke*>& refused)
{
    ReadScope scope(*this);
    DeleteGraph();
    bool present = false;
    store >> present;
    if (present)
        m_layerRoot = ReadNode(store, refused, LayerGraph, 0);
    if (store.GetFileVersion() < kTextGraphVersion)
        return;
    store >> present;
    if (present)
        m_textRoot = ReadNode(store, refused, TextGraph, 0);
}

UT_Node* GR_VectorDrawingObj::LoadNode(CPersistentStore& store, std::vector<GR_VectorStroke*>& refused)
{
    ReadScope scope(*this);
    return ReadNode(store, refused, AnyGraph, 0);
}

UT_Node* GR_VectorDrawingObj::ReadNode(CPersistentStore& store, std::vector<GR_VectorStroke*>& refused,
                                       int graph, int depth)
{
    if (depth > kMaxNodeDepth)
        store.ThrowUnexpectedData();
    std::uint32_t tag = 0;
    store >> tag;
    std::unique_ptr<UT_Node> node;
    bool present = false;
    switch (tag) {
    case GroupTag:
        node = std::make_unique<UT_Node>();
        break;
    case LayerTag: {
        // A layer node without its layer, or one in the text graph, is damage:
        // the model never makes either.
        store >> present;
        if (!present || !(graph & LayerGraph))
            store.ThrowUnexpectedData();
        auto layer = std::make_unique<GR_Layer>(this, GR_Layer::Default);
        layer->Load(store, refused);
        node = std::make_unique<GR_LayerNode>(layer.release());
        break;
    }
    case TextTag: {
        store >> present;
        if (!present || !(graph & TextGraph))
            store.ThrowUnexpectedData();
        auto text = std::make_unique<GR_TextLayer>();
        text->Load(store);
        node = std::make_unique<GR_TextNode>(text.release());
        break;
    }
    default:
        // The length of an unknown record is unknown: nothing after it can be trusted.
        store.ThrowUnexpectedData();
    }
    std::uint32_t const children = GR_ReadRecordCount(store, kMinNodeBytes);
    // Each child goes after the one before: appending would walk the list.
    UT_Node* last = nullptr;
    for (std::uint32_t i = 0; i < children; ++i) {
        UT_Node* child = ReadNode(store, refused, graph, depth + 1);
        if (last)
            last->AddAfter(*child);
        else
            node->AppendChild(*child);
        last = child;
    }
    return node.release();
}
