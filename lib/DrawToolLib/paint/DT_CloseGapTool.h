#pragma once
// The close-gap tool. The user drags a free line across the openings of a
// zone's outline; at the release the strokes the line passes near are found,
// the hits grouped into runs lying on one side of an opening, and every two
// consecutive runs are joined by a short zero-width stroke between their
// nearest points. The joins go into one new gap layer on top; the strokes
// they touch get an on-curve point where a join attaches. One gesture is one
// undo step.

#include "DT_RecordingTool.h"

#include <utility>
#include <vector>

class GR_BezierPath2d;
class GR_VectorStroke;

class DT_CloseGapTool : public DT_RecordingTool
{
public:
    // A stroke and the curve parameter of its point nearest to a point of the line.
    using Hit = std::pair<GR_VectorStroke*, double>;

    explicit DT_CloseGapTool(DT_ToolContext& context) : DT_RecordingTool(context) {}

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override { return 18; }

    // Appends, in the order of the line, the nearest stroke within the radius
    // of each point of the flattened line.
    void GetNearStrokePoints(double radius, GR_BezierPath2d const& line, std::vector<Hit>& hits) const;
    // Whether an opening lies between two consecutive hits.
    bool IsABreak(Hit const& a, Hit const& b) const;

private:
    void CloseGaps(std::vector<Hit> const& hits);
};
