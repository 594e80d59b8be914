#pragma once
// A stroked pixel-space polyline of a half width, with round caps and round
// joins. Prepare cuts it into one polygon per segment (with its cap or join);
// the coverage of a row is the union of the pieces' coverage.

#include "SR_Point.h"
#include "SR_Polygon.h"
#include "SR_ShadedObject.h"

#include <memory>
#include <vector>

class SR_MaskLine;
class SR_Sampling;

class SR_PolyLine : public SR_ShadedObject
{
public:
    explicit SR_PolyLine(float halfWidth, SR_Shader* shader = nullptr);
    ~SR_PolyLine() override;

    // Widens the limits by the half width.
    void Add(SR_Point const& p);

    bool Prepare(int height, int width, SR_Options const& options) override;
    void UnPrepare() override;
    // Unites the coverage of the row into line.
    void CalcCoverage(SR_MaskLine& line, SR_Sampling& sampling) const;

    float GetHalfWidth() const { return m_halfWidth; }
    std::vector<SR_Point> const& GetPoints() const { return m_points; }
    std::vector<std::unique_ptr<SR_Polygon>> const& GetPieces() const { return m_pieces; }

private:
    // Whether segment p0 p1 can reach the canvas grown by the half width.
    bool IsVisible(SR_Point const& p0, SR_Point const& p1, int width, int height) const;
    std::unique_ptr<SR_Polygon> MakePiece(std::size_t i) const;

    float m_halfWidth;
    std::vector<SR_Point> m_points;
    std::vector<std::unique_ptr<SR_Polygon>> m_pieces;
};
