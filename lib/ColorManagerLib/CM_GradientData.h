#pragma once
// One gradient marker: a colour at a place along the gradient. A solid colour
// keeps its colour in markers too.

#include "CM_Rgba.h"

#include <list>

struct CM_GradientData
{
    CM_GradientData() = default;
    CM_GradientData(double position, const CM_Rgba& colour, int id)
        : m_position(position), m_color(colour), m_id(id)
    {
    }

    // Markers are the same marker when their ids match; place and colour may
    // have been edited.
    friend bool operator==(const CM_GradientData& a, const CM_GradientData& b) { return a.m_id == b.m_id; }

    double m_position = 0.0;
    CM_Rgba m_color{0, 0, 0, 255};
    int m_id = 0;
};

using CM_GradientList = std::list<CM_GradientData>;
