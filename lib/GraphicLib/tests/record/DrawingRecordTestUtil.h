#pragma once
// Drawings built in code for the drawing record and file tests.

#include "../VectorModelTestUtil.h"
#include "GR_LayerNode.h"
#include "GR_TextNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vectortest {

// A new layer of the kind at the position.
inline GR_Layer& AddLayerAt(GR_VectorDrawingObj& drawing, std::initializer_list<unsigned> position,
                            GR_Layer::LayerType kind)
{
    auto* layer = new GR_Layer(&drawing, kind);
    EXPECT_TRUE(drawing.InsertNodeAt(Position(position), *new GR_LayerNode(layer)));
    return *layer;
}

// The tree's shape: node kinds in depth-first order with child counts.
inline std::string Shape(UT_Node const* node)
{
    if (!node)
        return "-";
    std::string s = dynamic_cast<GR_LayerNode const*>(node)  ? "L"
                    : dynamic_cast<GR_TextNode const*>(node) ? "T"
                                                             : "G";
    s += std::to_string(node->CountImmediateChildren()) + "(";
    for (UT_Node const* child = node->GetFirstChild(); child; child = child->GetNext())
        s += Shape(child);
    return s + ")";
}

// Little-endian byte fixtures.
struct Fixture
{
    std::vector<unsigned char> bytes;
    template <class T> Fixture& put(T value)
    {
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
        return *this;
    }
    Fixture& u8(unsigned v) { return put<std::uint8_t>(static_cast<std::uint8_t>(v)); }
    Fixture& i16(int v) { return put<std::int16_t>(static_cast<std::int16_t>(v)); }
    Fixture& u16(unsigned v) { return put<std::uint16_t>(static_cast<std::uint16_t>(v)); }
    Fixture& i32(int v) { return put<std::int32_t>(v); }
    Fixture& u32(unsigned v) { return put<std::uint32_t>(v); }
    Fixture& i64(long long v) { return put<std::int64_t>(v); }
    Fixture& f32(float v) { return put<float>(v); }
    Fixture& f64(double v) { return put<double>(v); }
    Fixture& raw(std::vector<unsigned char> const& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    // Line style of version 23 on.
    Fixture& style(int type, float thickness, long long colour)
    {
        return u8(type).f32(thickness).i64(colour);
    }
    Fixture& noColour() { return i16(0).u32(0); }
    // A polyline path record of up to 8 points.
    Fixture& path(std::initializer_list<GR_Point2d> points)
    {
        u16(static_cast<unsigned>(points.size()));
        u8((1u << points.size()) - 1);
        for (GR_Point2d const& p : points)
            f32(static_cast<float>(p.x)).f32(static_cast<float>(p.y));
        return *this;
    }
    // A path record of any length.
    Fixture& path(GR_BezierPath2d const& p)
    {
        auto const count = static_cast<unsigned>(p.GetNumPoints());
        u16(count);
        for (unsigned i = 0; i < count; i += 8) {
            unsigned flags = 0;
            for (unsigned k = i; k < count && k < i + 8; ++k)
                flags |= (p.IsOnCurve(k) ? 1u : 0u) << (k - i);
            u8(flags);
        }
        for (unsigned i = 0; i < count; ++i)
            f32(static_cast<float>(p.GetPoint(i).x)).f32(static_cast<float>(p.GetPoint(i).y));
        return *this;
    }
    // A stroke of version 32 on, no colours, written with its path.
    Fixture& stroke(std::initializer_list<GR_Point2d> points)
    {
        return style(0, 1.0f, 0).noColour().noColour().u8(0).u8(0).u8(0).path(points);
    }
    Fixture& stroke(GR_BezierPath2d const& p)
    {
        return style(0, 1.0f, 0).noColour().noColour().u8(0).u8(0).u8(0).path(p);
    }
    // A stroke of version 32 on with a new colour of that id on side 0 (which
    // takes a registry number before its path), written with its path.
    Fixture& colouredStroke(GR_BezierPath2d const& p, long long colour)
    {
        style(0, 1.0f, 0).i16(1).u16(205).u8(0).f64(1).f64(0).f64(0).f64(1).f64(0).f64(0).i64(colour);
        return noColour().u8(0).u8(0).u8(0).path(p);
    }
    // A stroke of version 32 on, no colours, sharing the path of that number.
    Fixture& sharedStroke(unsigned number)
    {
        return style(0, 1.0f, 0).noColour().noColour().u8(0).u8(0).u8(1).u32(number);
    }
};

} // namespace vectortest
