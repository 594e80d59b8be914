/*
 * Turns one filled contour at a time into a graph of centre-line pieces and reads that graph out
 * as polylines. ProcessContour triangulates the region and hands each triangle to a handler by its
 * number of neighbours; the handlers add vertices and edges through AddCenterLineStroke, and
 * HairRemoval then trims the free ends. CollectCenterLines uses up the edges, so it has to run
 * before the next region clears the graph. Vertices are shared through their grid-rounded
 * positions, and junction vertices are where walks stop. The constraint graph at the end is
 * separate: it orders finished strokes.
 */
#include "GR_CenterLineExtractor.h"

#include "GR_CMUTriangulateIOWrapper.h"
#include "GR_ConstrainedTriangulation.h"
#include "GR_Contour.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kThird = 1.0 / 3.0;
// Longest side over shortest side beyond which a junction triangle is skinny.
constexpr double kSkinnyRatio = 2.0;
// A terminal triangle whose two long sides add up to more than this many inner
// edges is a long thin tip.
constexpr double kShortTipRatio = 6.0;
// A walk from a free end gives up after this many edges and then counts as having met no fork, so
// only its near edges are cut.
constexpr int kMaxHairEdges = 10;
// Paths hold at most 65,536 points; longer chains continue in a new stroke.
constexpr std::size_t kMaxStrokePoints = 65536;

GR_Point2d Midpoint(GR_Point2d const& p, GR_Point2d const& q)
{
    return p + (q - p) * 0.5;
}

// The extent of v across the direction u; |v| when u is zero.
double ExtentAcross(GR_Vector2d const& u, GR_Vector2d const& v)
{
    // The cross product over the length of u: u = (3, 4) and v = (5, 0) give |4 * 5 - 0 * 3| / 5 =
    // 4.
    double const length = u.GetLength();
    return length == 0.0 ? v.GetLength() : std::fabs(u.y * v.x - v.y * u.x) / length;
}

} // namespace

// The numbers in m_edges, m_endVertices and m_junctions index m_vertices, so all of these must be
// cleared together. The stroke graph, the mean width, the fit settings and m_outlineFlag keep
// their values.
void GR_CenterLineExtractor::InitMaps()
{
    m_points.clear();
    m_vertexIndex.clear();
    m_vertices.clear();
    m_edges.clear();
    m_endVertices.clear();
    m_junctions.clear();
    m_pendingOutlines.clear();
    m_keptOutlines.clear();
}

bool GR_CenterLineExtractor::ProcessContour(GR_Contour const* contour)
{
    if (!contour || contour->IsOutlineContour() || !contour->GetInsideColor())
        return false;
    GR_CMUTriangulateIOWrapper const input(contour);
    // From here on a false return leaves an empty graph; the refusals above leave the graph of the
    // previous region standing.
    InitMaps();
    if (input.io.points.size() < 3)
        return false;
    GR_ConstrainedTriangulation::Output output;
    if (!GR_ConstrainedTriangulation::Triangulate(input.io, output))
        return false;
    // Crossing boundaries add points after the input ones; triangles may use them.
    m_points = output.points;

    auto const count = static_cast<std::int32_t>(output.triangles.size());
    // A negative entry is a side without a neighbour. Entry i belongs to the side opposite corner
    // i, which the rotations below depend on.
    auto neighbourCount = [&output](std::int32_t t) {
        auto const& n = output.neighbours[static_cast<std::size_t>(t)];
        return (n[0] >= 0) + (n[1] >= 0) + (n[2] >= 0);
    };
    for (std::int32_t t = 0; t < count; ++t) {
        auto const& v = output.triangles[static_cast<std::size_t>(t)];
        auto const& n = output.neighbours[static_cast<std::size_t>(t)];
        if (v[0] < 0 || v[1] < 0 || v[2] < 0)
            continue;
        // Vertex i with the next two in cyclic order.
        auto rotated = [&v](int i) {
            return std::array<std::int32_t, 3>{v[i], v[(i + 1) % 3], v[(i + 2) % 3]};
        };
        switch (neighbourCount(t)) {
        case 1: {
            // The tip is the corner opposite the one shared side: neighbours {-1, 7, -1} give
            // inner = 1, and the corners are passed as v[1], v[2], v[0].
            int const inner = n[0] >= 0 ? 0 : (n[1] >= 0 ? 1 : 2);
            auto const r = rotated(inner);
            Process1NeighbourTriangle(r[0], r[1], r[2]);
            break;
        }
        case 2: {
            // The corner opposite the side without a neighbour goes first, so the two shared sides
            // are a-b and a-c.
            int const boundary = n[0] < 0 ? 0 : (n[1] < 0 ? 1 : 2);
            auto const r = rotated(boundary);
            Process2NeighbourTriangle(r[0], r[1], r[2]);
            break;
        }
        case 3: {
            int junction = -1;
            // The first neighbour that has three neighbours itself decides the shared side, which
            // the rotation turns into b-c. All three entries are valid indices in this case, so
            // neighbourCount may be called on them.
            for (int i = 0; i < 3 && junction < 0; ++i) {
                if (neighbourCount(n[static_cast<std::size_t>(i)]) == 3)
                    junction = i;
            }
            if (junction >= 0) {
                auto const r = rotated(junction);
                Process3NeighbourTriangle(r[0], r[1], r[2], false);
            } else {
                Process3NeighbourTriangle(v[2], v[0], v[1], true);
            }
            break;
        }
        // A triangle without neighbours adds nothing: a region made of one triangle returns true
        // with no centre line.
        default:
            break;
        }
    }
    // Only now, with every triangle added, can a vertex be told to be a fork or a dead end.
    HairRemoval();
    return true;
}

std::int32_t GR_CenterLineExtractor::VertexOf(GR_Point2d const& p) const
{
    auto const found = m_vertexIndex.find(p);
    return found == m_vertexIndex.end() ? -1 : found->second;
}

void GR_CenterLineExtractor::Process1NeighbourTriangle(std::int32_t a, std::int32_t b, std::int32_t c)
{
    // A reference into m_points: AddCenterLineStroke rounds it in place, and VertexOf(tip) below
    // finds the vertex only because tip then equals the stored key.
    GR_Point2d& tip = m_points[static_cast<std::size_t>(a)];
    GR_Point2d const pb = m_points[static_cast<std::size_t>(b)];
    GR_Point2d const pc = m_points[static_cast<std::size_t>(c)];
    double const dab = tip.GetDistance(pb);
    double const dac = tip.GetDistance(pc);
    double const dbc = pb.GetDistance(pc);
    GR_Point2d m = Midpoint(pb, pc);
    GR_Vector2d const v = pc - pb;
    // With an inner edge of 1, sides of 2.5 each add up to 5 and the line runs to the tip. Sides
    // of 4 each add up to 8, so the line stops at the centroid, and no end vertex is recorded for
    // HairRemoval to start from.
    if (dab + dac <= kShortTipRatio * dbc) {
        AddCenterLineStroke(m, tip, ExtentAcross(m - tip, v));
        m_endVertices.push_back(VertexOf(tip));
    } else {
        GR_Point2d g = GR_Point2d::Interpolate(tip, kThird, pb, kThird, pc);
        AddCenterLineStroke(g, m, ExtentAcross(g - m, v));
    }
}

void GR_CenterLineExtractor::Process2NeighbourTriangle(std::int32_t a, std::int32_t b, std::int32_t c)
{
    GR_Point2d const pa = m_points[static_cast<std::size_t>(a)];
    GR_Point2d const pb = m_points[static_cast<std::size_t>(b)];
    GR_Point2d const pc = m_points[static_cast<std::size_t>(c)];
    GR_Point2d m1 = Midpoint(pa, pb);
    GR_Point2d m2 = Midpoint(pa, pc);
    // The line m1-m2 runs parallel to b-c, so the extent of either shared side across it is the
    // height of a over b-c. For a = (0, 4), b = (0, 0), c = (6, 0) both cross products are 12, and
    // 12 / 3 = 4. Must be computed before AddCenterLineStroke rounds the midpoints.
    GR_Vector2d const u = m1 - m2;
    GR_Vector2d const s1 = pa - pb;
    GR_Vector2d const s2 = pa - pc;
    double const length = u.GetLength();
    double const width =
        length == 0.0
            ? (s1.GetLength() + s2.GetLength()) * 0.5
            : ((std::fabs(u.y * s1.x - s1.y * u.x) + std::fabs(u.y * s2.x - s2.y * u.x)) * 0.5) / length;
    AddCenterLineStroke(m1, m2, width);
}

void GR_CenterLineExtractor::Process3NeighbourTriangle(std::int32_t a, std::int32_t b, std::int32_t c,
                                                       bool isolated)
{
    GR_Point2d const pa = m_points[static_cast<std::size_t>(a)];
    GR_Point2d const pb = m_points[static_cast<std::size_t>(b)];
    GR_Point2d const pc = m_points[static_cast<std::size_t>(c)];
    GR_Point2d mAB = Midpoint(pa, pb);
    GR_Point2d mBC = Midpoint(pb, pc);
    GR_Point2d mCA = Midpoint(pc, pa);
    double const ab = pa.GetDistance(pb);
    double const bc = pb.GetDistance(pc);
    double const ca = pc.GetDistance(pa);
    double const width = (ca + ab + bc) / 3.0;

    GR_Point2d junction;
    if (!isolated) {
        // Both pieces meet on the side shared with the other three-neighbour triangle. If that
        // triangle chose the same side, its pieces join at this vertex as well.
        AddCenterLineStroke(mAB, mBC, width);
        AddCenterLineStroke(mBC, mCA, width);
        junction = mBC;
    } else {
        GR_Point2d j = GR_Point2d::Interpolate(pa, kThird, pb, kThird, pc);
        // In a skinny triangle the junction moves from the centroid to halfway between the
        // midpoints of the two longer sides. For (0, 0), (2, 0), (1, 10) those are (1.5, 5) and
        // (0.5, 5), so j is (1, 5) instead of about (1, 3.3).
        if (IsSkinnyTriangle(pa, pb, pc)) {
            if (bc >= ab && ca >= ab)
                j = Midpoint(mBC, mCA);
            else if (ca >= bc && ab >= bc)
                j = Midpoint(mCA, mAB);
            else
                j = Midpoint(mAB, mBC);
        }
        AddCenterLineStroke(mAB, j, width);
        AddCenterLineStroke(mBC, j, width);
        AddCenterLineStroke(mCA, j, width);
        junction = j;
    }
    // The calls above have rounded junction's source point, so the lookup finds its vertex;
    // looking it up before them could give -1.
    m_junctions.insert(VertexOf(junction));

    if (m_outlineFlag) {
        GR_BezierPath2d outline;
        outline.Append(pa, true);
        outline.Append(pb, true);
        auto const pending = m_pendingOutlines.find(junction);
        // The triangle across b-c may have left its outline under the same junction. Its first
        // point is its corner away from the shared side; put between b and c, it makes the ring go
        // round both triangles.
        if (!isolated && pending != m_pendingOutlines.end() && pending->second.GetNumPoints() > 0)
            outline.Append(pending->second.GetPoint(0), true);
        outline.Append(pc, true);
        outline.Append(pa, true);
        m_pendingOutlines[junction] = outline;
    }
}

bool GR_CenterLineExtractor::IsSkinnyTriangle(GR_Point2d const& p, GR_Point2d const& q, GR_Point2d const& r)
{
    double const sides[] = {p.GetDistance(q), q.GetDistance(r), r.GetDistance(p)};
    double const longest = *std::max_element(std::begin(sides), std::end(sides));
    double const shortest = *std::min_element(std::begin(sides), std::end(sides));
    // Sides 2, 5 and 5 give 2.5 and are skinny; sides 3, 5 and 5 give about 1.7 and are not.
    return longest / shortest > kSkinnyRatio;
}

void GR_CenterLineExtractor::AddCenterLineStroke(GR_Point2d& from, GR_Point2d& to, double width)
{
    // Neighbouring triangles compute the midpoint of their shared side separately, perhaps from
    // opposite ends. Rounding to the grid lets both arrive at one vertex, which is what connects
    // the graph. The caller's points change too, and callers use the rounded values as keys.
    from.Round(GR_GridStep);
    to.Round(GR_GridStep);
    std::int32_t ends[2];
    GR_Point2d const* points[2] = {&from, &to};
    for (int k = 0; k < 2; ++k) {
        auto const found = m_vertexIndex.find(*points[k]);
        if (found == m_vertexIndex.end()) {
            ends[k] = static_cast<std::int32_t>(m_vertices.size());
            m_vertexIndex.emplace(*points[k], ends[k]);
            m_vertices.emplace_back(*points[k], width);
        } else {
            ends[k] = found->second;
            double& w = m_vertices[static_cast<std::size_t>(ends[k])].width;
            // Not a plain mean: the newest width counts for half. Widths 4, 8, 2 in turn give 4,
            // 6, 4, so the result depends on the order of the triangles.
            w = (width + w) * 0.5;
        }
    }
    // Stored in both directions, so the sorted set holds all edges leaving a vertex side by side,
    // where lower_bound and GetNextEdge look for them.
    m_edges.insert({ends[0], ends[1]});
    m_edges.insert({ends[1], ends[0]});
}

// Looks for the way on from edge.second, leaving out the way back. One other edge: next is that
// edge, true. None: next equals edge, true, a dead end. Two or more: next equals edge, false, a
// fork. Callers need both results to tell a dead end from a fork.
bool GR_CenterLineExtractor::GetNextEdge(Edge const& edge, Edge& next) const
{
    std::int32_t const b = edge.second;
    next = edge;
    auto const reverse = m_edges.find({b, edge.first});
    if (reverse == m_edges.end())
        return true;
    int others = 0;
    Edge last = edge;
    // Edges leaving b are neighbours in the set, so the search steps outward from the reverse
    // edge, first down, then up, and stops at the second find.
    for (auto it = reverse; it != m_edges.begin() && others < 2;) {
        --it;
        if (it->first != b)
            break;
        ++others;
        last = *it;
    }
    for (auto it = std::next(reverse); others < 2 && it != m_edges.end() && it->first == b; ++it) {
        ++others;
        last = *it;
    }
    if (others >= 2)
        return false;
    next = last;
    return true;
}

double GR_CenterLineExtractor::MeanWidth() const
{
    if (m_edges.empty())
        return 1.0;
    double sum = 0.0;
    // Each edge is there in both directions, so both of its ends are counted and a vertex weighs
    // by its number of edges. The result is at least 1, also for an empty graph.
    for (Edge const& e : m_edges)
        sum += m_vertices[static_cast<std::size_t>(e.first)].width;
    return std::max(sum / static_cast<double>(m_edges.size()), 1.0);
}

void GR_CenterLineExtractor::RemoveEdge(Edge const& edge)
{
    m_edges.erase(edge);
    m_edges.erase({edge.second, edge.first});
}

// Walks inward from each recorded tip, adding up length. Edges within one mean width are cut in
// any case; those between one and two widths only if the walk meets a fork, which makes the branch
// a hair and not the end of a line. The limits come from the widths before any cut.
void GR_CenterLineExtractor::HairRemoval()
{
    double const width = MeanWidth();
    double const limit = 2.0 * width;
    for (std::int32_t end : m_endVertices) {
        // INT_MIN sorts before every second vertex, so this finds the first edge leaving end.
        // There may be none left once an earlier tip's walk has cut it.
        auto const first = m_edges.lower_bound({end, INT_MIN});
        if (first == m_edges.end() || first->first != end)
            continue;
        Edge current = *first;
        double length = 0.0;
        bool free = true;
        std::vector<Edge> nearEdges;
        std::vector<Edge> farEdges;
        for (int step = 0; step < kMaxHairEdges; ++step) {
            Edge next;
            bool const single = GetNextEdge(current, next);
            // A dead end stops the walk before its last edge is measured, so that edge is not cut
            // from this end.
            if (next == current && single)
                break;
            length += m_vertices[static_cast<std::size_t>(current.first)].position.GetDistance(
                m_vertices[static_cast<std::size_t>(current.second)].position);
            if (length <= width)
                nearEdges.push_back(current);
            else if (length <= limit)
                farEdges.push_back(current);
            if (!single) {
                free = false;
                break;
            }
            if (next == current || length > limit)
                break;
            current = next;
        }
        for (Edge const& e : nearEdges)
            RemoveEdge(e);
        // With a mean width of 4 and edges of 3 and 3 up to a fork, the lengths reached are 3 and
        // 6 and both edges go. On a long line without a fork only the first goes.
        if (!free) {
            for (Edge const& e : farEdges)
                RemoveEdge(e);
        }
    }
    // Measured again, as the cut edges no longer count.
    m_meanWidth = MeanWidth();
}

// Adds vertices to the back of the chain when forward, else to the front, and records the edges
// passed without removing them; the caller does that after both walks.
void GR_CenterLineExtractor::WalkChain(Edge start, Edge const& loopEdge, std::deque<std::int32_t>& chain,
                                       std::vector<Edge>& edges, bool forward, bool& closed) const
{
    Edge current = start;
    // Each step takes a new edge; more steps than edges means a cycle.
    for (std::size_t step = 0; step <= m_edges.size(); ++step) {
        Edge next;
        bool const single = GetNextEdge(current, next);
        // Coming upon the starting edge ends the walk and sets closed, which keeps the caller from
        // walking the other way.
        if (next == loopEdge) {
            forward ? chain.push_back(current.second) : chain.push_front(current.second);
            closed = true;
            return;
        }
        if (next == current)
            return;
        edges.push_back(next);
        forward ? chain.push_back(next.second) : chain.push_front(next.second);
        // The junction itself joins the chain before the walk stops, so every line ending there
        // shares its position.
        if (m_junctions.count(next.second) || !single)
            return;
        current = next;
    }
}

// Each round removes at least its starting edge, so the loop ends. A chain is grown from that edge
// in both directions, except past an end that is a junction.
void GR_CenterLineExtractor::CollectCenterLines(std::vector<CenterLine>& out)
{
    while (!m_edges.empty()) {
        Edge const start = *m_edges.begin();
        std::deque<std::int32_t> chain{start.first, start.second};
        std::vector<Edge> edges{start};
        bool closed = false;
        if (!m_junctions.count(start.second))
            WalkChain(start, start, chain, edges, true, closed);
        if (!closed && !m_junctions.count(start.first)) {
            Edge const reversed{start.second, start.first};
            WalkChain(reversed, reversed, chain, edges, false, closed);
        }
        // Must come before the outline check below, which counts the edges still left at the
        // chain's ends. RemoveEdge takes out both directions, so the reversed edges of the
        // backward walk need no special care.
        for (Edge const& e : edges)
            RemoveEdge(e);
        if (chain.size() <= 1)
            continue;

        std::vector<std::pair<std::int32_t, CM_ColorId_t>> breaks;
        SplitPathAtColorBreaks(chain, breaks);
        for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
            auto const from = static_cast<std::size_t>(breaks[k].first);
            auto const to = static_cast<std::size_t>(breaks[k + 1].first);
            CenterLine line;
            line.color = breaks[k].second;
            for (std::size_t i = from; i < to && i < chain.size(); ++i) {
                // The full path is put out and its last point starts the next one, so the strokes
                // stay joined: 65,537 points become one path of 65,536 and one of 2. The colour
                // carries over.
                if (line.path.GetNumPoints() == kMaxStrokePoints) {
                    GR_Point2d const joint =
                        line.path.GetPoint(static_cast<unsigned int>(kMaxStrokePoints - 1));
                    out.push_back(line);
                    line.path = GR_BezierPath2d();
                    line.path.Append(joint, true);
                }
                line.path.Append(m_vertices[static_cast<std::size_t>(chain[i])].position, true);
            }
            // Two breaks in a row can leave a piece of a single point, which makes no line.
            if (line.path.GetNumPoints() >= 2)
                out.push_back(line);
        }
        if (m_outlineFlag) {
            Tag3NeighbourTriangleIfNecessary(chain.front());
            if (chain.back() != chain.front())
                Tag3NeighbourTriangleIfNecessary(chain.back());
        }
    }
}

// Fills breaks with the start index and colour of each piece, closed by an entry at the chain's
// size so that each piece ends where the next entry begins. Seven vertices coloured A A A B B B B,
// not starting at a junction, give (0, A), (3, B), (7, B).
void GR_CenterLineExtractor::SplitPathAtColorBreaks(
    std::deque<std::int32_t> const& chain, std::vector<std::pair<std::int32_t, CM_ColorId_t>>& breaks) const
{
    breaks.clear();
    auto const size = static_cast<std::int32_t>(chain.size());
    if (size == 0)
        return;
    auto colourOf = [&](std::int32_t i) {
        return m_vertices[static_cast<std::size_t>(chain[static_cast<std::size_t>(i)])].color;
    };
    bool const startsAtJunction = m_junctions.count(chain.front()) != 0;
    if (size == 2) {
        CM_ColorId_t const colour = startsAtJunction ? colourOf(1) : colourOf(0);
        breaks = {{0, colour}, {size, colour}};
        return;
    }
    // A junction vertex is shared by several chains, so its colour is passed over. Index 2 needs a
    // third vertex, which is why chains of two are dealt with first.
    CM_ColorId_t current = startsAtJunction ? colourOf(2) : colourOf(0);
    breaks.emplace_back(0, current);
    // The bounds keep breaks away from the ends: the first piece has at least two vertices and the
    // last at least three.
    for (std::int32_t i = 2; i <= size - 3; ++i) {
        if (!(colourOf(i) == current)) {
            current = colourOf(i);
            breaks.emplace_back(i, current);
        }
    }
    breaks.emplace_back(size, current);
}

// Decides once per junction, when the first chain ending there has been removed: the outline is
// kept if at least two edges still leave the vertex, else dropped. A junction of three arms leaves
// two and is kept; one that lost an arm to HairRemoval leaves one and is not.
void GR_CenterLineExtractor::Tag3NeighbourTriangleIfNecessary(std::int32_t vertex)
{
    if (vertex < 0 || vertex >= static_cast<std::int32_t>(m_vertices.size()))
        return;
    GR_Point2d const& at = m_vertices[static_cast<std::size_t>(vertex)].position;
    auto const pending = m_pendingOutlines.find(at);
    if (pending == m_pendingOutlines.end())
        return;
    auto const first = m_edges.lower_bound({vertex, INT_MIN});
    auto const second = first == m_edges.end() ? first : std::next(first);
    if (first != m_edges.end() && first->first == vertex && second != m_edges.end() &&
        second->first == vertex)
        m_keptOutlines[at] = pending->second;
    m_pendingOutlines.erase(pending);
}

GR_CenterLineExtractor::ConstraintGraphNode& GR_CenterLineExtractor::AddNode(GR_VectorStroke* stroke)
{
    auto const [entry, added] = m_graph.try_emplace(stroke);
    if (added)
        entry->second.order = m_nodesAdded++;
    return entry->second;
}

// Records the link on both nodes; FindSinkingNode relies on this when it cuts a node from its
// predecessors.
void GR_CenterLineExtractor::ConnectNodes(GR_VectorStroke* before, GR_VectorStroke* after)
{
    AddNode(before).successors.insert(after);
    AddNode(after).predecessors.insert(before);
}

GR_VectorStroke* GR_CenterLineExtractor::FindSinkingNode()
{
    if (m_graph.empty())
        return nullptr;
    // The earliest node without predecessors; in a cycle, the earliest of
    // those with the fewest, cut from its predecessors.
    auto chosen = m_graph.begin();
    auto before = [](ConstraintGraphNode const& a, ConstraintGraphNode const& b) {
        if (a.predecessors.size() != b.predecessors.size())
            return a.predecessors.size() < b.predecessors.size();
        return a.order < b.order;
    };
    // One comparison serves both cases, since a node without predecessors has the fewest possible.
    // The map runs in address order, so ties are settled by order, not by which node comes first
    // here.
    for (auto it = m_graph.begin(); it != m_graph.end(); ++it) {
        if (before(it->second, chosen->second))
            chosen = it;
    }
    if (chosen->second.predecessors.empty())
        return chosen->first;
    // Both sides of each link are cut, so the returned node has no predecessors left and none of
    // them still lists it. The node itself stays in the graph.
    for (GR_VectorStroke* predecessor : chosen->second.predecessors) {
        auto const node = m_graph.find(predecessor);
        if (node != m_graph.end())
            node->second.successors.erase(chosen->first);
    }
    chosen->second.predecessors.clear();
    return chosen->first;
}
