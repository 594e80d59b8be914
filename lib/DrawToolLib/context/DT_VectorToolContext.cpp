/*
 * Binds one drawing access and one text access to whatever drawing is current, and passes undo
 * brackets on to the manager. Because the drawing access is a single shared object, fetching it
 * for the current drawing or for a given one changes the binding for everyone who holds a
 * reference to it.
 */
#include "DT_VectorToolContext.h"

#include "DT_TextAccess.h"
#include "DT_ToolServices.h"
#include "DT_ToolsSettings.h"
#include "DT_UndoRedo.h"
#include "GR_LayerNode.h"
#include "GR_VectorDrawingObj.h"
#include "UT_NodePosition.h"
#include "VS_VectorizationCanvas.h"

#include <set>
#include <stdexcept>

namespace {

constexpr long kVectorizationSize = 2048;

DT_VectorToolContext& VectorContext(DT_ToolContext& context)
{
    auto* vector = dynamic_cast<DT_VectorToolContext*>(&context);
    if (!vector)
        throw std::logic_error("drawing access asked of a context that is not a vector context");
    return *vector;
}

} // namespace

DT_VectorToolContext::DT_VectorToolContext(DT_ToolServices& manager, DT_ToolsSettings& settings,
                                           DT_Selection& selection)
    : DT_ToolContext(manager, settings),
      m_vectorizationCanvas(std::make_unique<VS_VectorizationCanvas>(kVectorizationSize, kVectorizationSize)),
      m_selection(selection), m_textAccess(std::make_unique<DT_TextAccess>(*this)), m_pasteId()
{
}

DT_VectorToolContext::~DT_VectorToolContext() = default;

void DT_VectorToolContext::SetGrOps(CGraphicOps* ops)
{
    DT_ToolContext::SetGrOps(ops);
    m_access.SetGrOps(ops);
}

GR_DrawingAccess& DT_VectorToolContext::GetCurrentDrawingAccess()
{
    // Bound on each call, as the current drawing can differ from the one at the last call.
    m_access.SetCurrentDrawing(GetDrawingObj());
    return m_access;
}

DT_TextAccess& DT_VectorToolContext::GetCurrentTextAccess()
{
    // When the current drawing is not a vector drawing the cast gives null, and the text access is
    // set to no drawing.
    m_textAccess->SetCurrentDrawing(dynamic_cast<GR_VectorDrawingObj*>(GetDrawingObj()));
    return *m_textAccess;
}

void DT_VectorToolContext::BeginUndo(UT_String const& label)
{
    GetManager().GetUndoRedo(GetCurrentDrawingAccess()).BeginUndo(label);
}

void DT_VectorToolContext::EndUndo()
{
    // Uses m_access without binding it anew, so closing the bracket does not itself switch the
    // access to another drawing.
    GetManager().GetUndoRedo(m_access).EndUndo();
}

void DT_VectorToolContext::CancelUndo()
{
    GetManager().GetUndoRedo(m_access).CancelUndo();
}

void DT_VectorToolContext::SetPasteOffsetMap(AS_DrawingKey const& key,
                                             std::pair<GR_Vector2d, GR_Vector2d> const& offsets)
{
    m_pasteOffsets[key] = offsets;
}

bool DT_VectorToolContext::GetPasteInfo(AS_DrawingKey const& key,
                                        std::pair<GR_Vector2d, GR_Vector2d>& offsets) const
{
    const auto found = m_pasteOffsets.find(key);
    if (found == m_pasteOffsets.end())
        return false;
    offsets = found->second;
    return true;
}

void DT_VectorToolContext::MergeLastTwoLayersPolicy()
{
    if (!GetSettings().GetMergeWithTopLayer())
        return;
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(GetDrawingObj());
    if (!drawing)
        return;
    GR_LayerNode* top = drawing->GetTopLayerNode();
    GR_LayerNode* previous = top ? top->GetPreviousLayerNode() : nullptr;
    // Positions count one entry per level: a layer at [3] or [1, 3] may merge, one at [0, 1, 3]
    // has size 3 and is left alone.
    if (!previous || UT_NodePosition(previous).size() > 2)
        return;
    std::set<GR_Layer*> layers{top->GetLayer(), previous->GetLayer()};
    // Goes through the access, so that an open undo bracket records the merge.
    GetCurrentDrawingAccess().Merge(layers);
}

GR_DrawingAccess& SafeCurrentDrawingAccess(DT_ToolContext& context)
{
    return VectorContext(context).GetCurrentDrawingAccess();
}

GR_DrawingAccess& SafeCurrentDrawingAccessForDrawing(DT_ToolContext& context, GR_DrawingObj& drawing)
{
    GR_DrawingAccess& access = VectorContext(context).GetCurrentDrawingAccess();
    // Replaces the binding just made; the next GetCurrentDrawingAccess call points the same access
    // at the current drawing again.
    access.SetCurrentDrawing(&drawing);
    return access;
}
