#pragma once
// The steps of the round caps and joins of a polyline of a given half width:
// about one step a pixel of radius.

#include "SR_Point.h"

#include <cmath>

class SR_HemicycleGenerator
{
public:
    explicit SR_HemicycleGenerator(float radius)
    {
        m_steps = static_cast<int>(radius);
        float step = 0.0f;
        if (m_steps > 0) {
            step = 3.1415925f / float(m_steps + 1);
        } else {
            m_steps = 1;
            step = 3.1415925f / 2.0f;
        }
        m_cos = std::cos(step);
        m_sin = std::sin(step);
    }

    int GetSteps() const { return m_steps; }
    // v turned by one step, in the sense that takes the x axis to the y axis.
    SR_Vector Rotate(SR_Vector const& v) const
    {
        return {v.x * m_cos - v.y * m_sin, v.x * m_sin + v.y * m_cos};
    }

    // The points strictly between centre + a and centre + b, turning from a
    // towards b, handed to add(point).
    template <class Add>
    void FillCircleSection(SR_Point const& centre, SR_Vector const& a, SR_Vector const& b, Add&& add) const
    {
        float const limit = b.x * a.x + b.y * a.y;
        SR_Vector v = a;
        for (int i = 0; i < m_steps; ++i) {
            v = Rotate(v);
            if (!(v.x * a.x + v.y * a.y > limit))
                return;
            add(centre + v);
        }
    }

private:
    int m_steps;
    float m_cos;
    float m_sin;
};
