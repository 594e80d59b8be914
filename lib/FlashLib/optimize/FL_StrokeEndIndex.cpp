/*
 * Keeps stroke ends in one flat list and never moves them: Remove only marks them dead, so the
 * positions stored in the grid cells and in m_strokes stay valid until the next Build or Clear.
 * Build has to run before any search, because it sets the box and cell side from which CellX,
 * CellY and Key derive a cell.
 */
#include "FL_StrokeEndIndex.h"

#include <algorithm>
#include <cmath>

namespace {
// Places past this many twips (or no number at all) are searched every time.
constexpr double kLargestPlace = 1e15;
} // namespace

void FL_StrokeEndIndex::Clear()
{
    m_ends.clear();
    m_live.clear();
    m_placed.clear();
    m_unplaced.clear();
    m_strokes.clear();
    m_cells.clear();
    m_alive = 0;
}

void FL_StrokeEndIndex::Build(std::vector<GR_VectorStroke*> const& strokes, double scaleX, double scaleY)
{
    Clear();
    m_ends.reserve(strokes.size() * 2);
    for (GR_VectorStroke* stroke : strokes) {
        // Records where the pair begins; the tail is pushed here and the head right after it, and
        // Remove counts on that.
        m_strokes.emplace(stroke, m_ends.size());
        for (auto extremity : {GR_StrokeAccess::Tail, GR_StrokeAccess::Head}) {
            const GR_Point2d at = GR_StrokeAccess(stroke, extremity).GetJointPosition();
            m_ends.push_back({stroke, extremity, at.x * scaleX, at.y * scaleY, m_ends.size()});
        }
    }
    m_live.assign(m_ends.size(), true);
    m_placed.assign(m_ends.size(), false);
    m_alive = m_ends.size();
    bool any = false;
    for (std::size_t i = 0; i < m_ends.size(); ++i) {
        End const& end = m_ends[i];
        // Written as a negated test so that NaN, which fails every comparison, also lands in
        // m_unplaced and never reaches the box.
        if (!(std::fabs(end.x) <= kLargestPlace && std::fabs(end.y) <= kLargestPlace)) {
            m_unplaced.push_back(i);
            continue;
        }
        m_placed[i] = true;
        m_minX = any ? std::min(m_minX, end.x) : end.x;
        m_maxX = any ? std::max(m_maxX, end.x) : end.x;
        m_minY = any ? std::min(m_minY, end.y) : end.y;
        m_maxY = any ? std::max(m_maxY, end.y) : end.y;
        any = true;
    }
    // About one end a cell over the ends' box.
    const double area = std::max(1.0, (m_maxX - m_minX) * (m_maxY - m_minY));
    // 400 ends over 2000 by 800 twips give sqrt(1600000 / 400), about 63 twips a cell. The last
    // term limits columns and rows to about 65536 when the ends lie nearly on a line and the area
    // says little.
    m_cell = std::max({1.0, std::sqrt(area / double(std::max<std::size_t>(1, m_ends.size()))),
                       (std::max(m_maxX - m_minX, m_maxY - m_minY)) / 65536.0});
    for (std::size_t i = 0; i < m_ends.size(); ++i)
        if (m_placed[i])
            m_cells[Key(CellX(m_ends[i].x), CellY(m_ends[i].y))].push_back(i);
}

void FL_StrokeEndIndex::Remove(GR_VectorStroke* stroke)
{
    const auto found = m_strokes.find(stroke);
    if (found == m_strokes.end())
        return;
    // The live test keeps m_alive right when a stroke is removed twice.
    for (std::size_t i = found->second; i < found->second + 2; ++i)
        if (m_live[i]) {
            m_live[i] = false;
            --m_alive;
        }
}

bool FL_StrokeEndIndex::Covers(double x, double y, double half) const
{
    // The box is not shrunk by Remove, so the answer can be false although the square already
    // holds all remaining ends.
    return x - half <= m_minX && x + half >= m_maxX && y - half <= m_minY && y + half >= m_maxY;
}

long long FL_StrokeEndIndex::CellX(double x) const
{
    // Clamping first sends a search beyond the box to its border cells, so columns start at 0.
    return static_cast<long long>(std::floor((std::clamp(x, m_minX, m_maxX) - m_minX) / m_cell));
}

long long FL_StrokeEndIndex::CellY(double y) const
{
    return static_cast<long long>(std::floor((std::clamp(y, m_minY, m_maxY) - m_minY) / m_cell));
}

std::uint64_t FL_StrokeEndIndex::Key(long long cx, long long cy)
{
    return (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint64_t>(cy & 0xffffffff);
}
