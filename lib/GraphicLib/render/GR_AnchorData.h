#pragma once
// A tool's own control point, carrying a value of the tool's choosing.

#include "GR_ManipulableObj.h"

#include <utility>

template <class T> class GR_AnchorData : public GR_ManipulableObj
{
public:
    explicit GR_AnchorData(T value) : m_value(std::move(value)) {}

    T const& GetValue() const { return m_value; }

private:
    T m_value;
};
