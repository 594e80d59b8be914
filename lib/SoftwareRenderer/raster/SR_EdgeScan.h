#pragma once
// The walk of one polygon edge over the pixel rows [0, end): its crossings
// with each row's top line, and with antialiased edges the piece of it inside
// each row. Shared by polygons and by the pieces of polylines, so both cut
// their edges alike.

#include "SR_Options.h"
#include "SR_PartialSegmentInfo.h"
#include "SR_Point.h"
#include "SR_Segment.h"

#include <algorithm>
#include <vector>

// Edge pieces shorter than this inside a row change no sample worth having.
inline constexpr float kSR_MinEdgePiece = 0.01f;

// addTop(row, x) for each crossing; addPiece(row, x0, x1, info) for each
// edge piece, info indexing the line pushed onto infos.
template <class AddTop, class AddPiece>
void SR_ScanEdge(SR_Point const& p0, SR_Point const& p1, int end, int width, SR_Options const& options,
                 std::vector<SR_PartialSegmentInfo>& infos, AddTop&& addTop, AddPiece&& addPiece)
{
    float const minY = std::min(p0.y, p1.y), maxY = std::max(p0.y, p1.y);
    if (!(float(end) > minY && maxY >= 0.0f))
        return;
    int const f = minY < 0.0f ? 0 : static_cast<int>(minY);
    int const l = static_cast<int>(maxY) < end ? static_cast<int>(maxY) : end - 1;
    float const minX = std::min(p0.x, p1.x), maxX = std::max(p0.x, p1.x);
    int const direction = p1.x > p0.x ? 1 : -1;

    if (p0.x == p1.x) {
        for (int r = minY < 0.0f ? 0 : f + 1; r <= l; ++r)
            addTop(r, p0.x);
        return;
    }
    if (p0.y == p1.y) {
        if (options.antialiasEdges && float(width) >= minX && maxX >= 0.0f &&
            maxX - minX > kSR_MinEdgePiece) {
            infos.push_back({direction, 0.0f, p0.y});
            addPiece(f, minX, maxX, static_cast<int>(infos.size()) - 1);
        }
        return;
    }
    SR_Segment const segment{p0, p1};
    float const m = segment.M();
    float const b = segment.B(m);
    int const info = static_cast<int>(infos.size());
    bool used = false;
    for (int r = f; r <= l; ++r) {
        float const x = (float(r) - b) / m;
        if (float(r) > minY)
            addTop(r, x);
        if (!options.antialiasEdges)
            continue;
        float const x2 = x + 1.0f / m;
        float lo = std::min(x, x2), hi = std::max(x, x2);
        if (!(float(width) >= lo && hi > 0.0f && lo != hi))
            continue;
        lo = std::max(lo, minX);
        hi = std::min(hi, maxX);
        if (hi - lo > kSR_MinEdgePiece) {
            addPiece(r, lo, hi, info);
            used = true;
        }
    }
    if (used)
        infos.push_back({direction, m, b});
}
