#include "SR_PolyLine.h"

#include "SR_HemicycleGenerator.h"
#include "SR_MaskLine.h"
#include "SR_Sampling.h"

SR_PolyLine::SR_PolyLine(float halfWidth, SR_Shader* shader) : SR_ShadedObject(shader), m_halfWidth(halfWidth)
{
}

SR_PolyLine::~SR_PolyLine() = default;

void SR_PolyLine::Add(SR_Point const& p)
{
    m_points.push_back(p);
    SetVerticalLimits(p.y - m_halfWidth, p.y + m_halfWidth);
}

bool SR_PolyLine::IsVisible(SR_Point const& p0, SR_Point const& p1, int width, int height) const
{
    float const w = m_halfWidth;
    float const left = -w, right = float(width) + w, top = -w, bottom = float(height) + w;
    auto const inside = [&](SR_Point const& p) {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    };
    if (inside(p0) || inside(p1))
        return true;
    if ((p0.x < left && p1.x < left) || (p0.x > right && p1.x > right) || (p0.y < top && p1.y < top) ||
        (p0.y > bottom && p1.y > bottom))
        return false;
    if (p0.x == p1.x || p0.y == p1.y)
        return true;
    float const m = (p1.y - p0.y) / (p1.x - p0.x);
    auto const yAt = [&](float x) { return p0.y + m * (x - p0.x); };
    auto const xAt = [&](float y) { return p0.x + (y - p0.y) / m; };
    for (float x : {left, right}) {
        float const y = yAt(x);
        if (y >= top && y <= bottom)
            return true;
    }
    for (float y : {top, bottom}) {
        float const x = xAt(y);
        if (x >= left && x <= right)
            return true;
    }
    return false;
}

std::unique_ptr<SR_Polygon> SR_PolyLine::MakePiece(std::size_t i) const
{
    SR_Point const& p0 = m_points[i];
    SR_Point const& p1 = m_points[i + 1];
    SR_Vector d(p1 - p0);
    if (d.Length() == 0.0f)
        return nullptr;
    d.Normalize();
    SR_Vector const n = SR_Vector(-d.y, d.x) * m_halfWidth;
    SR_Vector const minusN = n * -1.0f;
    SR_HemicycleGenerator const arcs(m_halfWidth);
    auto piece = std::make_unique<SR_Polygon>(false, nullptr);
    auto const add = [&](SR_Point const& p) { piece->Add(p); };
    piece->OpenOutline();
    piece->ReserveOutline(static_cast<std::size_t>(2 * arcs.GetSteps() + 6));
    bool const firstSegment = i == 0;
    bool const lastSegment = i + 2 == m_points.size();
    if (firstSegment)
        arcs.FillCircleSection(p0, n, minusN, add);
    add(p0 - n);
    add(p1 - n);
    if (lastSegment) {
        arcs.FillCircleSection(p1, minusN, n, add);
    } else {
        SR_Vector d2(m_points[i + 2] - p1);
        d2.Normalize();
        SR_Vector const n2 = SR_Vector(-d2.y, d2.x) * m_halfWidth;
        // The outer side of the turn gets the round join.
        if (d.x * d2.y - d.y * d2.x > 0.0f) {
            arcs.FillCircleSection(p1, minusN, n2 * -1.0f, add);
            add(p1 - n2);
        } else {
            add(p1 + n2);
            arcs.FillCircleSection(p1, n2, n, add);
        }
    }
    add(p1 + n);
    add(p0 + n);
    piece->CloseOutline();
    return piece;
}

bool SR_PolyLine::Prepare(int height, int width, SR_Options const& options)
{
    m_pieces.clear();
    m_pieces.reserve(m_points.size());
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
        if (!IsVisible(m_points[i], m_points[i + 1], width, height))
            continue;
        std::unique_ptr<SR_Polygon> piece = MakePiece(i);
        if (piece && piece->Prepare(height, width, options))
            m_pieces.push_back(std::move(piece));
    }
    return !m_pieces.empty();
}

void SR_PolyLine::UnPrepare()
{
    m_pieces.clear();
}

void SR_PolyLine::CalcCoverage(SR_MaskLine& line, SR_Sampling& sampling) const
{
    int const row = sampling.GetRow();
    for (auto const& piece : m_pieces)
        if (piece->ContainsRow(row))
            piece->Shade(line, &sampling);
}
