#pragma once
// A picked filled contour of a layer. The pointers are valid only while the
// layer's strokes are unchanged.

#include "GR_ManipulableObj.h"

class GR_Contour;
class GR_Layer;

class GR_SolidContourData : public GR_ManipulableObj
{
public:
    GR_SolidContourData(GR_Contour* contour, GR_Layer* layer) : m_contour(contour), m_layer(layer) {}

    GR_Contour* GetContour() const { return m_contour; }
    GR_Layer* GetLayer() const { return m_layer; }

private:
    GR_Contour* m_contour; // not owned
    GR_Layer* m_layer;     // not owned
};
