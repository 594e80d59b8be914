#include "GR_StrokeSplitter.h"

#include <algorithm>

namespace {

// The points first..last of the path, with their on-curve flags.
GR_BezierPath2d PathPiece(GR_BezierPath2d const& path, std::size_t first, std::size_t last)
{
    GR_BezierPath2d piece;
    for (std::size_t i = first; i <= last; ++i)
        piece.Append(path.GetPoint(static_cast<unsigned int>(i)),
                     path.IsOnCurve(static_cast<unsigned int>(i)));
    return piece;
}

} // namespace

std::vector<GR_StrokeData> GR_SplitLongStroke(GR_StrokeData const& data, std::size_t maxPoints)
{
    GR_BezierPath2d const& path = data.m_path;
    std::size_t const count = path.GetNumPoints();
    maxPoints = std::max<std::size_t>(maxPoints, 4);
    if (count <= maxPoints)
        return {data};

    std::vector<GR_StrokeData> pieces;
    std::size_t start = 0;
    while (start + 1 < count) {
        // The last on-curve point that keeps the piece within the limit; the
        // path's last point ends the last piece whatever it is.
        std::size_t end = std::min(count - 1, start + maxPoints - 1);
        if (end < count - 1)
            while (end > start + 1 && !path.IsOnCurve(static_cast<unsigned int>(end)))
                --end;
        GR_StrokeData piece(PathPiece(path, start, end), data);
        piece.m_startByCutter = start == 0 && data.m_startByCutter;
        piece.m_endByCutter = end == count - 1 && data.m_endByCutter;
        pieces.push_back(std::move(piece));
        start = end;
    }
    return pieces;
}
