#pragma once
// Something the renderer scan-converts: it knows the pixel rows it spans and
// prepares its per-row data once per image.

#include "SR_Options.h"

#include <algorithm>
#include <climits>
#include <cmath>

class SR_DrawingObject
{
public:
    SR_DrawingObject() = default;
    SR_DrawingObject(SR_DrawingObject const&) = delete;
    SR_DrawingObject& operator=(SR_DrawingObject const&) = delete;
    virtual ~SR_DrawingObject() = default;

    // Builds the per-row data for a canvas of that size; false when the
    // object covers no row.
    virtual bool Prepare(int height, int width, SR_Options const& options) = 0;
    virtual void UnPrepare() {}

    // Widens the limits to the pixel rows of y.
    void SetVerticalLimits(float y) { SetVerticalLimits(y, y); }
    void SetVerticalLimits(float yTop, float yBottom)
    {
        // floor(y) lies below the top row only when y does, and past the
        // bottom row only when y reaches the next: most points take two
        // comparisons, not two floors.
        if (double(yTop) < double(m_top))
            m_top = std::min(m_top, static_cast<int>(std::floor(yTop)));
        if (!(double(yBottom) < double(m_bottom) + 1.0))
            m_bottom = std::max(m_bottom, static_cast<int>(std::floor(yBottom)));
    }
    int GetTop() const { return m_top; }
    int GetBottom() const { return m_bottom; }
    bool ContainsRow(int row) const { return row >= m_top && row <= m_bottom; }

private:
    int m_top = INT_MAX;
    int m_bottom = INT_MIN;
};
