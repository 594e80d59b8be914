#pragma once
// The drawing tools' pencil-to-brush conversion: the selected pencil lines of
// a vector context as one undo step, or a whole drawing without undo. The
// conversion itself is the vector library's GR_PencilToBrush.

class CGraphicOps;
class CPenStyle;
class DT_ToolContext;
class GR_DrawingAccess;
class GR_VectorDrawingObj;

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
};
