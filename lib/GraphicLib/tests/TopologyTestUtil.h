#pragma once
// What a layer's topology says, for comparing two ways of building it.

#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_VectorStroke.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vectortest {

// What a layer's topology says, by the strokes' places in the layer: every
// contour in order with its start, whether it is an outline, its parent and
// children, then the top-level components.
inline std::vector<std::string> TopologyOf(GR_Layer const& layer)
{
    std::vector<GR_VectorStroke const*> strokes;
    for (GR_VectorStroke* stroke : const_cast<GR_Layer&>(layer).GetStrokes())
        strokes.push_back(stroke);
    std::vector<GR_Contour const*> const contours(layer.GetContourBegin(), layer.GetContourEnd());
    auto place = [](auto const& list, auto const* item) {
        auto const at = std::find(list.begin(), list.end(), item);
        return at == list.end() ? -1 : static_cast<int>(at - list.begin());
    };
    std::vector<std::string> lines;
    for (GR_Contour const* contour : contours) {
        GR_Component const* component = contour->GetComponent();
        std::string line = std::to_string(place(strokes, contour->GetStart().GetStroke())) + "/" +
                           std::to_string(contour->GetStart().GetExtremity()) +
                           (contour->IsOutlineContour() ? " outline" : " face") + " in " +
                           std::to_string(place(contours, component->GetParentContour())) + " holds";
        for (GR_Component const* child : contour->GetChildren())
            line += " " + std::to_string(place(contours, child->GetOutlineContour()));
        lines.push_back(line);
    }
    std::string top = "top";
    for (auto it = layer.GetTopLevelComponentBegin(); it != layer.GetTopLevelComponentEnd(); ++it)
        top += " " + std::to_string(place(contours, (*it)->GetOutlineContour()));
    lines.push_back(top);
    return lines;
}

} // namespace vectortest
