#pragma once
// Turns pencil lines (hairlines and thick lines) into brush outlines of the
// same look: the lines of one layer and one colour are rasterised together at
// their width into the one-bit vectorisation bitmap, traced and fitted into a
// new brush layer just above their layer, and the lines are made invisible.
// The drawing tools convert a selection with undo through it; the Flash
// export converts whole drawings.

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "CGraphicOps.h"
#include "CM_ColorId_t.h"
#include "GR_Box2d.h"
#include "GR_StrokeSet.h"

#include <map>
#include <vector>

class GR_DrawingAccess;
class GR_Layer;
class GR_LineStyle;
class GR_VectorDrawingObj;
class GR_VectorStroke;
class VS_VectorizationCanvas;

class GR_PencilToBrush
{
public:
    // The strokes of each layer a conversion may take.
    using Choice = std::map<GR_Layer*, GR_StrokeSet>;

    // The pencil lines of the drawing, bottom layer first; with a choice only
    // those it lists, and only in its layers.
    GR_PencilToBrush(GR_VectorDrawingObj& drawing, CGraphicOps const& ops, Choice const* choice = nullptr);

    bool IsEmpty() const { return m_layers.empty(); }
    // Rasterises, traces and fits every pass into a new brush layer above its
    // layer, inside the caller's batch; units are drawing units (see
    // DrawingUnitOps). The lines of a pass become invisible only once their
    // outlines exist; nothing is lost when tracing fails. marks, when given,
    // is the tracer's kept mark map.
    void Convert(GR_DrawingAccess& access, CGraphicOps const& units, VS_VectorizationCanvas& canvas,
                 BM_PixelMap<BM_Pixel2>* marks, double smoothing) const;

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

private:
    // A line to convert with half its drawn width, in drawing units.
    struct Line
    {
        GR_VectorStroke* stroke = nullptr;
        double halfWidth = 0.0;
    };
    // The lines of one layer by colour, each colour one pass, in the layer's order.
    struct LayerLines
    {
        GR_Layer* layer = nullptr;
        std::map<CM_ColorId_t, std::vector<Line>> colours;
    };

    std::vector<LayerLines> m_layers;
    // The box of every line with three times its width around it.
    GR_Box2d m_box;
};
