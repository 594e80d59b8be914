#pragma once
// The base of every drawing tool: the operations through which the drawing
// tool manager drives a tool (mouse, keys, drawing, cursor, pen style, font,
// selection, clipboard), each with a neutral default, and the services the
// tools share: their context, drawing context, drawing access and canvas,
// the drag threshold, 15-degree constraints and the showing of a new layer.
//
// A tool lives as long as its manager. Each time it becomes active it gets
// ActivateTool() then SetToolContext(); ResetTool() must drop any unfinished
// interaction; a tool that is not LockedDrawingAware gets no input on a
// locked drawing.

#include "CPenStyle.h"
#include "DT_Cursor.h"
#include "GR_Vector2d.h"
#include "PL_Keyboard.h"
#include "UT_Point.h"
#include "UT_SharedPtr.h"
#include "UT_String.h"

class CCanvas;
class CGraphicOps;
class CPersistentStore;
class DT_ToolContext;
class DT_VectorToolContext;
class GR_DrawingAccess;
class GR_Layer;
class GR_VectorDrawingObj;
struct OB_FontPropUpdateData;
struct OB_PenStyleUpdateData;

class CDrawTool
{
public:
    // What a tool can do for the manager's commands.
    enum Feature : unsigned {
        kNoFeature = 0,
        kDelete = 1,
        kSmooth = 2,
        kPaste = 4,           // and cut and copy as objects
        kOwnSelection = 8,    // select all, deselect, copy, cut
        kObjectCommands = 16, // transform, arrange, group... on the drawing selection
        kViewNavigation = 32  // an override by such a tool keeps the overridden tool's work
    };

    explicit CDrawTool(DT_ToolContext& context);
    virtual ~CDrawTool();

    CDrawTool(CDrawTool const&) = delete;
    CDrawTool& operator=(CDrawTool const&) = delete;

    virtual void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) {}
    virtual void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) {}
    virtual void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                             unsigned count)
    {
    }
    virtual void OnLButtonDblClk(PL_Keyboard::Flags flags, UT_Point const& point) {}
    virtual void OnRButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) {}
    virtual void ResetTool() = 0;
    virtual void ActivateTool() {}
    // Copies the context's pen style.
    virtual void SetToolContext();
    virtual bool OnKeyUp(PL_Keyboard::Key key) { return false; }
    virtual bool OnKeyDown(PL_Keyboard::Key key, bool repeat) { return false; }
    virtual void Draw(CGraphicOps& ops) = 0;
    // False: the view draws the drawing itself.
    virtual bool DrawCurrentDrawing(CGraphicOps& ops) { return false; }
    // The tool's one cursor object, holding the id GetCursor answers now.
    virtual UT_SharedPtr<DT_Cursor> GetToolCursor(UT_Point const& point);
    // The standard arrow.
    virtual RM_CursorManager::Cursor GetCursor(UT_Point const& point) { return 1; }
    virtual void SetPenStyle(CPenStyle const& pen, OB_PenStyleUpdateData const& data) const {}
    virtual void GetPenStyle() {}
    // The selection for the clipboard.
    virtual void SerializeToStore(CPersistentStore& store) {}
    // True when something was pasted.
    virtual bool AddFromStore(CPersistentStore& store) { return false; }
    virtual void SetFontProperties(OB_FontPropUpdateData const& data) {}
    virtual bool SelectionExist() const { return false; }
    virtual void SetEmptySelection() {}
    virtual bool SelectAll() { return false; }
    virtual void DeleteSelection(UT_String const& label) {}
    virtual void SmoothSelection() {}
    // Whether every bit of the feature is the tool's.
    virtual bool IsSupportingFeature(Feature feature) const { return feature == kNoFeature; }
    virtual UT_String GetClipboardFormat() const;
    virtual bool LockedDrawingAware() const { return false; }
    virtual bool StoreSelection(CPersistentStore& store) { return false; }
    virtual bool RestoreSelection(CPersistentStore& store) { return false; }

    DT_ToolContext& GetCurrentToolContext() const { return m_context; }
    CGraphicOps* GetCurrentGrOps() const;
    // The context and its drawing when the tool works on vector drawings; null otherwise.
    DT_VectorToolContext* VectorContext() const;
    GR_VectorDrawingObj* CurrentVectorDrawing() const;
    // Bound to the current drawing; vector tools only.
    GR_DrawingAccess& GetDrawingAccess() const;
    // Throws "Invalid canvas abort" when no view is attached.
    CCanvas& GetCanvas() const;

    // Whether the point lies more than 2 device units from the anchor on an axis.
    bool TestDelta(UT_Point const& point) const;
    // The same test between any two points.
    static bool BeyondDragThreshold(UT_Point const& from, UT_Point const& to);
    // The end point turned to the nearest multiple of 15 degrees, length kept,
    // components truncated toward zero.
    UT_Point ConstraintLineAt15degrees(UT_Point const& from, UT_Point const& to) const;
    // Drawing-space displacement from the anchor, constrained while Shift is held.
    GR_Vector2d GetWorldDelta(UT_Point const& point) const;
    // Shows a layer the tool has just added, drawing only it in the common case.
    void UpdateAndDrawLayerObject(GR_Layer* layer) const;

    CPenStyle const& GetToolPenStyle() const { return m_penStyle; }
    UT_Point const& GetAnchor() const { return m_anchor; }
    void SetAnchor(UT_Point const& anchor) { m_anchor = anchor; }

protected:
    CPenStyle m_penStyle;

private:
    UT_SharedPtr<DT_Cursor> m_cursor;
    DT_ToolContext& m_context;
    UT_Point m_anchor;
};
