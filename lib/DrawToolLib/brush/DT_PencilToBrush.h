#pragma once
// Turns pencil lines (hairlines and thick lines) into brush outlines of the
// same look: the lines of one layer and one colour are rasterised together at
// their width into the one-bit vectorisation bitmap, traced and fitted into a
// new brush layer just above their layer, and the lines are made invisible.

class CGraphicOps;
class CPenStyle;
class DT_ToolContext;
class GR_DrawingAccess;
class GR_LineStyle;
class GR_VectorDrawingObj;
class GR_VectorStroke;

class DT_PencilToBrush
{
public:
    // The selection of a vector context holds a visible pencil line of its
    // current drawing; asked at every revalidation of the commands.
    static bool WouldPerformWork(DT_ToolContext& context);
    // Converts the selected pencil lines as one undo step; the new brush
    // layers join the selection.
    static void ConvertPencilToBrush(DT_ToolContext& context, CPenStyle const& pen);
    // Converts every pencil line of the drawing, without undo; the drawing is
    // the access's current one and ops resolves its colours.
    static void ConvertAllPencilsToBrushNoUndo(GR_VectorDrawingObj* drawing, CGraphicOps* ops,
                                               GR_DrawingAccess* access);

    static bool IsPencilLine(GR_LineStyle const& style);
    // Half the drawn width of a pencil line in drawing units: a thick line's
    // thickness, or for a hairline half a view pixel of ops.
    static double HalfWidth(GR_VectorStroke const& stroke, CGraphicOps const& ops);
    // A copy of ops whose view pixels are drawing units, for drawing into
    // the vectorisation bitmap.
    static CGraphicOps DrawingUnitOps(CGraphicOps const& ops);
};
