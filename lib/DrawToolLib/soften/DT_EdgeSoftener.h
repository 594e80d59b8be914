#pragma once
// Soften Edges: the selected painted zones of the current vector drawing get
// a soft edge of nested bands, each band the zone's boundary stroked with a
// thick line, rasterised into the vectorisation canvas and traced back into
// filled outlines, filled with a corrected colour of the zone's colour (more
// transparent the wider the band). The bands and a copy of the zone go into a
// new brush layer under the zone's layer, and the zone loses its fill in its
// own layer. Only sides facing unpainted space are softened. One undo step,
// palettes included; a run cancelled from its progress window changes
// nothing.

#include "CM_ColorId_t.h"
#include "GR_Matrix2x3.h"
#include "GR_StrokeData.h"
#include "UT_NodePosition.h"

#include <map>
#include <vector>

class DT_DrawingSelection;
class DT_ToolContext;
class GR_Box2d;
class GR_Contour;

class DT_EdgeSoftener
{
public:
    // A boundary stroke of a zone, copied with only the zone's side coloured.
    struct StrokeInfo : GR_StrokeData
    {
        StrokeInfo(GR_StrokeData const& data, bool outer, GR_Matrix2x3 const& matrix)
            : GR_StrokeData(data), m_outer(outer), m_matrix(matrix)
        {
        }
        // The side away from the zone was unpainted: this side gets bands.
        bool m_outer = false;
        // The placement of the zone's colour.
        GR_Matrix2x3 m_matrix;
    };
    using StrokeInfoList = std::vector<StrokeInfo>;
    using ColourMap = std::map<CM_ColorId_t, StrokeInfoList>;
    // Per layer position (as it was before the command), per zone colour.
    using RecordedStrokes = std::map<UT_NodePosition, ColourMap>;

    // number: how many bands; width: the step between band widths, in
    // drawing units. Without a selected painted zone nothing happens.
    static void SoftenEdges(DT_ToolContext& context, int number, int width);

    // Records the selected strokes met walking the contour once; true when
    // it recorded at least one. box grows by each one's box with room for
    // the widest band around it.
    static bool AddContour(GR_Contour* contour, GR_Box2d& box, RecordedStrokes& recorded,
                           DT_DrawingSelection const& zones, bool& nothingRecorded, int number, int width);

    // The opacity factor of band i (number down to 1, widest first) of
    // number bands, in hundredths, truncated in single precision.
    static float OpacityFactor(int band, int number);
};
