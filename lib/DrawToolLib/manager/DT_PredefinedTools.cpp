/*
 * Turns a tool id and a context into a new tool object, which the caller owns. The choice runs in
 * two stages: view tools are made for any context, then the context must prove to be a vector one
 * before a drawing tool is made. An empty pointer is a normal result, for an unknown id as well as
 * for a drawing tool asked for with another kind of context. The method keeps no state, so
 * repeated calls give independent tools.
 */
#include "DT_PredefinedTools.h"

#include "CEllipseTool.h"
#include "CFreehandTool.h"
#include "CLineTool.h"
#include "DT_BrushSelectionTool.h"
#include "DT_CanvasMoveTool.h"
#include "DT_CanvasRotateTool.h"
#include "DT_CanvasZoomTool.h"
#include "DT_CloseGapTool.h"
#include "DT_ContourEditingTool.h"
#include "DT_CutterTool.h"
#include "DT_EditTransformTool.h"
#include "DT_LatticeTool.h"
#include "DT_PaintTool.h"
#include "DT_PaintUnpaintedTool.h"
#include "DT_PenTool.h"
#include "DT_PickTool.h"
#include "DT_PolylineTool.h"
#include "DT_RectTool.h"
#include "DT_RepositionAllDrawingTool.h"
#include "DT_SelectTool.h"
#include "DT_Selection.h"
#include "DT_StrokeTool.h"
#include "DT_TextTool.h"
#include "DT_UnpaintTool.h"
#include "DT_VectorToolContext.h"

std::unique_ptr<CDrawTool> DT_PredefinedTools::MakeTool(DT_ToolEnum id, DT_ToolContext& context) const
{
    // Moving, zooming and rotating the view does not touch the drawing, so these three ids are
    // settled before the context type is tested.
    switch (id) {
    case DT_ToolEnum::kGrabber:
        return std::make_unique<DT_CanvasMoveTool>(context);
    case DT_ToolEnum::kZoom:
        return std::make_unique<DT_CanvasZoomTool>(context);
    case DT_ToolEnum::kRotateView:
        return std::make_unique<DT_CanvasRotateTool>(context);
    default:
        break;
    }
    // The drawing tools work on vector drawings only.
    if (!dynamic_cast<DT_VectorToolContext*>(&context))
        return nullptr;
    // From here on the context is known to be a vector one, which the static_cast for the select
    // tool relies on. A new tool that needs a vector drawing belongs in this switch, one that does
    // not in the first.
    switch (id) {
    case DT_ToolEnum::kBrush:
        return std::make_unique<CFreehandTool>(context);
    case DT_ToolEnum::kEraser:
        // Eraser and brush selection share one class and differ only in the mode passed first.
        return std::make_unique<DT_BrushSelectionTool>(DT_BrushSelectionTool::kEraser, context);
    case DT_ToolEnum::kBrushSelection:
        return std::make_unique<DT_BrushSelectionTool>(DT_BrushSelectionTool::kBrushSelection, context);
    case DT_ToolEnum::kPencil:
        return std::make_unique<DT_PenTool>(context);
    case DT_ToolEnum::kLine:
        return std::make_unique<CLineTool>(context);
    case DT_ToolEnum::kRectangle:
        return std::make_unique<DT_RectTool>(context);
    case DT_ToolEnum::kEllipse:
        return std::make_unique<CEllipseTool>(context);
    case DT_ToolEnum::kPolyline:
        return std::make_unique<DT_PolylineTool>(context);
    case DT_ToolEnum::kPaint:
        return std::make_unique<DT_PaintTool>(context);
    case DT_ToolEnum::kUnpaint:
        return std::make_unique<DT_UnpaintTool>(context);
    case DT_ToolEnum::kPaintUnpainted:
        return std::make_unique<DT_PaintUnpaintedTool>(context);
    case DT_ToolEnum::kCloseGap:
        return std::make_unique<DT_CloseGapTool>(context);
    case DT_ToolEnum::kStroke:
        // Stroke and cutter are two modes of one class as well, while the scissor has a class of
        // its own.
        return std::make_unique<DT_StrokeTool>(DT_StrokeTool::kStroke, context);
    case DT_ToolEnum::kCutter:
        return std::make_unique<DT_StrokeTool>(DT_StrokeTool::kCutter, context);
    case DT_ToolEnum::kScissor:
        return std::make_unique<DT_CutterTool>(context);
    case DT_ToolEnum::kContourEditor:
        return std::make_unique<DT_ContourEditingTool>(context);
    case DT_ToolEnum::kDropper:
        return std::make_unique<DT_PickTool>(context);
    case DT_ToolEnum::kEditTexture:
        return std::make_unique<DT_EditTransformTool>(context);
    case DT_ToolEnum::kSelect:
        // The select tool works on the painted-zone selection owned by the context, so that
        // selection must outlive the tool.
        return std::make_unique<DT_SelectTool>(
            static_cast<DT_VectorToolContext&>(context).GetSelection().GetPaintedZoneSelection(), context);
    case DT_ToolEnum::kText:
        return std::make_unique<DT_TextTool>(context);
    case DT_ToolEnum::kRepositionAll:
        return std::make_unique<DT_RepositionAllDrawingTool>(context);
    case DT_ToolEnum::kPerspective:
        return std::make_unique<DT_LatticeTool>(context);
    // Covers kNone and any number outside the enum.
    default:
        return nullptr;
    }
}
