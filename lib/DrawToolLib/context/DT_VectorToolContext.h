#pragma once
// The context of the tools of vector drawing elements: besides the common
// services, the editing access bound to the current drawing, the vectorisation
// canvas of the brush pipeline, the drawing selection the vector tools share,
// the text engine, and the bookkeeping of repeated pastes.

#include "DT_ToolContext.h"
#include "GR_DrawingAccess.h"
#include "GR_Vector2d.h"
#include "UT_Id.h"

#include <map>
#include <memory>
#include <utility>

class DT_Selection;
class DT_TextAccess;
class VS_VectorizationCanvas;

class DT_VectorToolContext : public DT_ToolContext
{
public:
    DT_VectorToolContext(DT_ToolServices& manager, DT_ToolsSettings& settings, DT_Selection& selection);
    ~DT_VectorToolContext() override;

    // Also gives the drawing context to the drawing access.
    void SetGrOps(CGraphicOps* ops) override;

    // Bound anew to the current cell's drawing object (none without one).
    GR_DrawingAccess& GetCurrentDrawingAccess();
    // The access as it is, unbound; for registering listeners.
    GR_DrawingAccess& GetDrawingAccessUnbound() { return m_access; }
    DT_Selection& GetSelection() const { return m_selection; }
    // The text engine, pointed at the current cell's drawing.
    DT_TextAccess& GetCurrentTextAccess();
    VS_VectorizationCanvas& GetVectCanvas() const { return *m_vectorizationCanvas; }

    // The manager's undo bracket on this context's drawing access.
    void BeginUndo(UT_String const& label);
    void EndUndo();
    // Closes the bracket, taking back what it recorded: no step, no change.
    void CancelUndo();

    void SetPasteID(UT_Id id) { m_pasteId = id; }
    UT_Id GetPasteId() const { return m_pasteId; }
    void SetPasteOffsetMap(AS_DrawingKey const& key, std::pair<GR_Vector2d, GR_Vector2d> const& offsets);
    // False when the key is absent.
    bool GetPasteInfo(AS_DrawingKey const& key, std::pair<GR_Vector2d, GR_Vector2d>& offsets) const;
    void ClearPasteOffsetMap() { m_pasteOffsets.clear(); }

    // With merge-with-top-layer on, merges the top layer into the one just
    // before it when that one is not nested deeper than one group.
    void MergeLastTwoLayersPolicy();

private:
    GR_DrawingAccess m_access;
    std::unique_ptr<VS_VectorizationCanvas> m_vectorizationCanvas;
    DT_Selection& m_selection;
    std::unique_ptr<DT_TextAccess> m_textAccess;
    UT_Id m_pasteId;
    std::map<AS_DrawingKey, std::pair<GR_Vector2d, GR_Vector2d>> m_pasteOffsets;
};

// The vector context's drawing access, bound to the current drawing; the
// context must be a vector context.
GR_DrawingAccess& SafeCurrentDrawingAccess(DT_ToolContext& context);
// The same access, bound to the given drawing instead.
GR_DrawingAccess& SafeCurrentDrawingAccessForDrawing(DT_ToolContext& context, GR_DrawingObj& drawing);
