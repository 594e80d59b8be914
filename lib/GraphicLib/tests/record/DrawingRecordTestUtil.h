#pragma once
// Drawings built in code for the drawing record and file tests.

#include "GR_LayerNode.h"
#include "GR_TextNode.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace vectortest
