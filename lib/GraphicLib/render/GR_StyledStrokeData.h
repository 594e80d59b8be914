#pragma once
// A picked stroke of a layer, drawn with its line style. The pointers are
// valid only while the layer's strokes are unchanged.

#include "GR_ManipulableObj.h"

class GR_Layer;
class GR_VectorStroke;

class GR_StyledStrokeData : public GR_ManipulableObj
{
public:
    GR_StyledStrokeData(GR_VectorStroke* stroke, GR_Layer* layer) : m_stroke(stroke), m_layer(layer) {}

    GR_VectorStroke* GetStroke() const { return m_stroke; }
    GR_Layer* GetLayer() const { return m_layer; }

private:
    GR_VectorStroke* m_stroke; // not owned
    GR_Layer* m_layer;         // not owned
};
