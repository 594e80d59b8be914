/*
 * Writes and reads the parts of a clipboard payload of strokes and text, and works out where each
 * paste lands. ReadPayload takes the parts in the order they were written: the head, the colours,
 * the strokes by layer position and, in newer files, the texts. Stroke data is held by raw
 * pointers inside the maps, so ClearStrokes must run on each path that drops them. Paste positions
 * depend on state in the vector context: the id of the last payload and, per drawing, a base and
 * an accumulated step. OffsetForPastedObjects advances that state, so a second call for one paste
 * would step again.
 */
#include "DT_SelectToolClipboard.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "DB_UtilityEncodings.h"
#include "DT_VectorToolContext.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_DrawingColorRecovery.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_Matrix2x3.h"
#include "GR_RecordCount.h"
#include "GR_StrokeData.h"
#include "GR_TextLayer.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "PL_Window.h"
#include "UT_Rect.h"

#include <cmath>
#include <cstdint>
#include <exception>

namespace {

// Version of the older format, which has no text blocks.
constexpr int kOldFormatVersion = 51;

// A position (count and two indexes), a type and a stroke count.
constexpr unsigned kMinLayerEntryBytes = 4 + 8 + 2 + 4;
// Line style, two shared colours, the end flags and a path.
constexpr unsigned kMinStrokeBytes = 8;
constexpr unsigned kMinTextBytes = 4;
// Coordinates beyond this are damage, not drawing.
constexpr double kMaxCoordinate = 1.0e7;

// The type comes from the payload and is later cast to LayerType when the layer is created, so a
// value between the two ranges or outside them is refused here.
bool IsKnownLayerType(std::int16_t type)
{
    return (type >= GR_Layer::Default && type <= GR_Layer::Line) ||
           (type >= GR_Layer::FlashImport && type <= GR_Layer::Vectorization);
}

bool IsUsableStroke(GR_StrokeData const& data)
{
    GR_BezierPath2d const& path = data.m_path;
    if (path.GetNumPoints() < 2)
        return false;
    for (unsigned i = 0; i < path.GetNumPoints(); ++i) {
        GR_Point2d const p = path.GetPoint(i);
        // The finite test is needed besides the limit, because a NaN compares false with
        // everything and would pass it. Exactly 1.0e7 is accepted, in either sign.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > kMaxCoordinate ||
            std::fabs(p.y) > kMaxCoordinate)
            return false;
    }
    return true;
}

void AddColor(UT_SharedPtr<GR_Color> const& colour, GR_DrawingColorRecovery& colours)
{
    if (colour)
        DT_SelectToolClipboard::BuildSingleColor(colour->GetColorID(), colours);
}

GR_Vector2d DeviceToModel(CGraphicOps const& ops, double x, double y)
{
    GR_Vector2d model;
    ops.DeviceToModel(GR_Vector2d(x, y), model);
    return model;
}

// Tests just the centre of the pasted strokes, so a paste counts as visible even when much of it
// lies outside the view.
bool LandsInView(CGraphicOps const& ops, UT_Rect const& view, GR_Point2d const& centre,
                 GR_Vector2d const& offset)
{
    UT_Point device;
    ops.ModelToDevice(GR_Point2d(centre.x + offset.x, centre.y + offset.y), device);
    return view.PtInRect(device);
}

} // namespace

UT_String DT_SelectToolClipboard::GetToolHeader()
{
    return UT_String("DT_SelectTool");
}

void DT_SelectToolClipboard::BuildSingleColor(CM_ColorId_t const& id, GR_DrawingColorRecovery& colours)
{
    if (id == CM_ColorId_t(-1))
        return;
    colours.Record(id, false);
}

void DT_SelectToolClipboard::BuilSelectionColorMap(DT_DrawingSelection const& selection,
                                                   GR_DrawingColorRecovery& colours)
{
    for (auto const& [layer, sets] : selection.GetLayers()) {
        for (GR_Contour const* contour : sets.first)
            AddColor(contour->GetInsideColor(), colours);
        for (GR_VectorStroke const* stroke : sets.second) {
            AddColor(stroke->GetColor(GR_VectorStroke::Side0), colours);
            AddColor(stroke->GetColor(GR_VectorStroke::Side1), colours);
            GR_LineStyle const& style = stroke->GetLineStyle();
            if (style.GetLineType() == GR_LineStyle::DeviceWidthLine ||
                style.GetLineType() == GR_LineStyle::ThickLine)
                BuildSingleColor(style.GetColorID(), colours);
        }
    }
}

void DT_SelectToolClipboard::BuilSelectionColorMap(GR_VectorDrawingObj const& drawing,
                                                   GR_DrawingColorRecovery& colours)
{
    // An explicit stack replaces recursion, so deep nesting costs heap and not call stack.
    // Children are pushed for group nodes and layer nodes alike.
    std::vector<UT_Node*> stack;
    if (drawing.GetRootnode())
        stack.push_back(drawing.GetRootnode());
    while (!stack.empty()) {
        UT_Node* node = stack.back();
        stack.pop_back();
        if (auto* layerNode = dynamic_cast<GR_LayerNode*>(node); layerNode && layerNode->GetLayer())
            for (GR_VectorStroke const* stroke : layerNode->GetLayer()->GetStrokes()) {
                AddColor(stroke->GetColor(GR_VectorStroke::Side0), colours);
                AddColor(stroke->GetColor(GR_VectorStroke::Side1), colours);
            }
        for (UT_Node* child = node->GetFirstChild(); child; child = child->GetNext())
            stack.push_back(child);
    }
}

void DT_SelectToolClipboard::SerializeDrawingSelectionToStore(StrokeMap const& strokes,
                                                              GR_VectorDrawingObj const* drawing,
                                                              CPersistentStore& store)
{
    store << static_cast<std::uint32_t>(strokes.size());
    if (strokes.empty())
        return;
    std::uint32_t counter = 0;
    // Seeded from the first entry, so that one gets index 0. Entries at 0.3, 0.5.0, 0.5.2 and 0.9
    // are written as 0.0, 0.1.0, 0.1.2 and 0.2: the counter moves just when the top-level index
    // changes, and map order keeps a group's layers together.
    std::uint32_t previous = strokes.begin()->first.size() > 1 ? strokes.begin()->first[1] : 0;
    for (auto const& [position, container] : strokes) {
        std::uint32_t const topLevel = position.size() > 1 ? position[1] : 0;
        if (topLevel != previous) {
            ++counter;
            previous = topLevel;
        }
        UT_NodePosition written;
        for (std::size_t level = 0; level < position.size(); ++level)
            written.Append(level == 1 ? counter : position[level]);
        std::int16_t type = GR_Layer::Default;
        // Looked up by the original position, since the renumbered one may name another node.
        // Without a drawing or a layer there the type stays Default.
        if (drawing)
            if (auto* node = dynamic_cast<GR_LayerNode*>(drawing->GetNodeAt(position));
                node && node->GetLayer())
                type = static_cast<std::int16_t>(node->GetLayer()->GetLayerType());
        store << written << type << static_cast<std::uint32_t>(container.strokes.size());
        for (GR_StrokeData const* data : container.strokes)
            data->Store(store, true);
    }
}

void DT_SelectToolClipboard::ReadDrawingSelectionFromStore(StrokeMap& strokes, TypeMap& types,
                                                           CPersistentStore& store)
{
    ClearStrokes(strokes);
    types.clear();
    try {
        std::uint32_t const count = GR_ReadRecordCount(store, kMinLayerEntryBytes);
        for (std::uint32_t i = 0; i < count; ++i) {
            UT_NodePosition position;
            std::int16_t type = 0;
            store >> position >> type;
            // Under the root, at most so deep, named once, never inside another entry's layer.
            if (position.size() < 2 || position.size() > kMaxDepth || position[0] != 0 ||
                !IsKnownLayerType(type) || strokes.count(position))
                store.ThrowUnexpectedData();
            // The entry is made before its strokes are loaded, so those already read belong to the
            // map and the catch block frees them if a later one fails.
            StrokeDataContainer& container = strokes[position];
            types[position] = static_cast<std::uint32_t>(type);
            std::uint32_t const strokeCount = GR_ReadRecordCount(store, kMinStrokeBytes);
            // The count is only a claim by the payload. A claim of 1,000,000 reserves 4096 slots,
            // and the vector grows further just as strokes really arrive.
            container.strokes.reserve(strokeCount < 4096 ? strokeCount : 4096);
            for (std::uint32_t s = 0; s < strokeCount; ++s) {
                auto data = std::make_unique<GR_StrokeData>();
                data->Load(store, true);
                if (!IsUsableStroke(*data))
                    store.ThrowUnexpectedData();
                container.strokes.push_back(data.release());
            }
        }
        // In map order a layer comes right before anything placed inside it.
        for (auto it = strokes.begin(); it != strokes.end(); ++it) {
            auto next = std::next(it);
            // Sharing all of its levels with the next key makes an entry that key's ancestor: 0.1
            // before 0.1.0 is refused, while 0.1.0 before 0.1.2 shares two of three levels and
            // passes.
            if (next != strokes.end() && next->first.EqualityLevel(it->first) == it->first.size())
                store.ThrowUnexpectedData();
        }
    } catch (...) {
        ClearStrokes(strokes);
        types.clear();
        throw;
    }
}

void DT_SelectToolClipboard::SerializeTextSelectionToStore(std::vector<GR_TextLayer*> const& texts,
                                                           CPersistentStore& store)
{
    store << static_cast<std::uint32_t>(texts.size());
    for (GR_TextLayer const* text : texts)
        text->Store(store);
}

void DT_SelectToolClipboard::ReadTextSelectionFromStore(TextList& texts, CPersistentStore& store)
{
    texts.clear();
    try {
        std::uint32_t const count = GR_ReadRecordCount(store, kMinTextBytes);
        for (std::uint32_t i = 0; i < count; ++i) {
            auto text = std::make_unique<GR_TextLayer>();
            text->Load(store);
            texts.push_back(std::move(text));
        }
    } catch (...) {
        texts.clear();
        throw;
    }
}

GR_Vector2d DT_SelectToolClipboard::CalculatePasteOffset(CGraphicOps const& ops, PasteInfo& info)
{
    // The step is converted with the current view, so it stays 5 pixels at the zoom of this paste.
    // Just the caller's info changes; the context learns of it through SetPasteOffsetMap.
    info.second = info.second + DeviceToModel(ops, 5.0, 5.0);
    return info.first + info.second;
}

// A new paste id forgets the offsets of all drawings, and a drawing without an entry gets a zero
// one; both land in place. Otherwise info is stepped, and up to three placements are tried until
// the centre falls in the view. From a zero entry, the next paste lands at 5, 5 pixels and the one
// after at 10, 10.
GR_Vector2d DT_SelectToolClipboard::OffsetForPastedObjects(DT_VectorToolContext& context,
                                                           CGraphicOps const& ops, UT_Rect const& view,
                                                           StrokeMap const& strokes, UT_Id const& pasteId)
{
    AS_DrawingKey const key = context.GetCurrentDrawingId();
    PasteInfo const zero(GR_Vector2d(0, 0), GR_Vector2d(0, 0));
    if (context.GetPasteId() != pasteId) {
        context.ClearPasteOffsetMap();
        context.SetPasteID(pasteId);
        context.SetPasteOffsetMap(key, zero);
        return GR_Vector2d(0, 0);
    }
    PasteInfo info;
    if (!context.GetPasteInfo(key, info)) {
        context.SetPasteOffsetMap(key, zero);
        return GR_Vector2d(0, 0);
    }
    GR_Box2d box;
    for (auto const& [position, container] : strokes)
        for (GR_StrokeData const* data : container.strokes)
            box.Add(data->m_path.GetBox());
    // Only strokes count towards the box; with none, as for a payload of texts alone, the model
    // origin stands in for the centre.
    GR_Point2d const centre = box.IsEmpty() ? GR_Point2d(0, 0) : box.GetCenter();

    GR_Vector2d offset = CalculatePasteOffset(ops, info);
    if (!LandsInView(ops, view, centre, offset)) {
        // A base 15 pixels to the right, stepping anew.
        info.first = info.first + DeviceToModel(ops, 15.0, 0.0);
        info.second = GR_Vector2d(0, 0);
        offset = CalculatePasteOffset(ops, info);
        if (!LandsInView(ops, view, centre, offset)) {
            info.first = GR_Vector2d(0, 0);
            offset = CalculatePasteOffset(ops, info);
            if (!LandsInView(ops, view, centre, offset)) {
                // Centred in the view; the memory stays as it was.
                GR_Point2d middle;
                UT_Point const c = view.CenterPoint();
                ops.DeviceToModel(GR_Point2d(c.x, c.y), middle);
                return GR_Vector2d(middle.x - centre.x, middle.y - centre.y);
            }
        }
    }
    context.SetPasteOffsetMap(key, info);
    return offset;
}

void DT_SelectToolClipboard::ApplyOffsetToObjects(GR_Vector2d const& offset, StrokeDataContainer& container,
                                                  MovedColors& moved)
{
    GR_Matrix2x3 const translation = GR_Matrix2x3::CreateTranslate(offset);
    for (GR_StrokeData* data : container.strokes) {
        GR_BezierPath2d& path = data->m_path;
        for (unsigned i = 0; i < path.GetNumPoints(); ++i) {
            GR_Point2d const p = path.GetPoint(i);
            path.SetPoint(i, GR_Point2d(p.x + offset.x, p.y + offset.y));
        }
        for (UT_SharedPtr<GR_Color>& colour : data->m_colors) {
            // A colour without a matrix has nothing to move and stays as read.
            if (!colour || !colour->IsMatrixInitialized())
                continue;
            // The offset goes into a copy, made once per colour: moving the shared colour itself
            // would shift it again for each further stroke that uses it. The caller keeps moved
            // across layers, so sharing survives between them too.
            auto found = moved.find(colour.get());
            if (found == moved.end())
                found = moved
                            .emplace(colour.get(), std::make_pair(colour, GR_Color::CopyMovedVersion(
                                                                              colour.get(), translation)))
                            .first;
            colour = found->second.second;
        }
    }
}

void DT_SelectToolClipboard::ClearStrokes(StrokeMap& strokes)
{
    // The containers hold raw pointers, so emptying the map alone would leak the data.
    for (auto& [position, container] : strokes)
        for (GR_StrokeData* data : container.strokes)
            delete data;
    strokes.clear();
}

DT_SelectToolClipboard::Payload::Payload(CPersistentStore& store) : colours(store) {}

DT_SelectToolClipboard::Payload::~Payload()
{
    // Covers the ways out of a paste that leave strokes behind; after a reinsertion the map is
    // already empty and nothing is deleted twice.
    ClearStrokes(strokes);
}

void DT_SelectToolClipboard::StorePayloadHead(DT_VectorToolContext& context, CPersistentStore& store)
{
    UT_Id const pasteId;
    store << pasteId;
    // The copied drawing gets a zero entry under the new id at once, so OffsetForPastedObjects
    // finds it and the first paste there is already one step away, at 5, 5 pixels. Other drawings
    // have no entry and start in place.
    context.ClearPasteOffsetMap();
    context.SetPasteID(pasteId);
    AS_DrawingKey const key = context.GetCurrentDrawingId();
    context.SetPasteOffsetMap(key, {GR_Vector2d(0, 0), GR_Vector2d(0, 0)});
    store << GetToolHeader() << key.sceneId << static_cast<int>(key.levelId)
          << static_cast<int>(key.drawingId);
}

bool DT_SelectToolClipboard::ReadPayload(CPersistentStore& store, Payload& payload)
{
    try {
        UT_String header;
        store >> payload.pasteId >> header;
        // Checked before anything else is parsed, because the bytes that follow have this layout
        // only under this header.
        if (header != GetToolHeader())
            return false;
        AS_DopeSheetId scene;
        int level = 0;
        int drawing = 0;
        store >> scene >> level >> drawing; // where it was copied; not used for placing
        payload.colours.Load(store);
        ReadDrawingSelectionFromStore(payload.strokes, payload.types, store);
        // Files up to version 51 end after the strokes; trying to read texts from them would fail
        // or take in foreign bytes.
        if (store.GetFileVersion() > kOldFormatVersion)
            ReadTextSelectionFromStore(payload.texts, store);
        return true;
    } catch (std::exception const&) {
        ClearStrokes(payload.strokes);
        payload.types.clear();
        payload.texts.clear();
        return false;
    }
}

GR_Vector2d DT_SelectToolClipboard::PasteOffset(DT_VectorToolContext& context, StrokeMap const& strokes,
                                                UT_Id const& pasteId)
{
    CGraphicOps const* ops = context.GetGrOps();
    CCanvas* canvas = context.GetCanvas();
    if (ops && canvas) {
        UT_Rect view;
        canvas->GetWindow().GetClientRect(view);
        return OffsetForPastedObjects(context, *ops, view, strokes, pasteId);
    }
    // The same id leaves the map alone, so pastes without a view do not use up steps.
    if (context.GetPasteId() != pasteId) {
        // Without a view a paste lands in place, remembered as a view would.
        context.ClearPasteOffsetMap();
        context.SetPasteID(pasteId);
        context.SetPasteOffsetMap(context.GetCurrentDrawingId(), {GR_Vector2d(0, 0), GR_Vector2d(0, 0)});
    }
    return GR_Vector2d(0, 0);
}
