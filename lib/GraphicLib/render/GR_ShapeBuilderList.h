#pragma once
// The fixed list of the pens' tip shapes, by tip shape number, and the four
// builders they share. Built on first use, destroyed at exit.

#include "CPenStyle.h"
#include "GR_AbstractShapeBuilder.h"
#include "GR_BrushShape.h"

#include <map>
#include <memory>

class GR_ShapeBuilderList
{
public:
    using ShapeMap = std::map<CPenStyle::PenStyleEnum, std::unique_ptr<GR_BrushShape>>;

    static GR_ShapeBuilderList* Instance();

    GR_ShapeBuilderList(GR_ShapeBuilderList const&) = delete;
    GR_ShapeBuilderList& operator=(GR_ShapeBuilderList const&) = delete;

    // None for a number not in the list.
    GR_BrushShape* GetShape(CPenStyle::PenStyleEnum shape) const;
    GR_AbstractShapeBuilder* GetBuilder(CPenStyle::PenStyleTypeEnum type) const;
    // The shapes in increasing number.
    ShapeMap::const_iterator BeginShape() const { return m_shapes.begin(); }
    ShapeMap::const_iterator EndShape() const { return m_shapes.end(); }

private:
    GR_ShapeBuilderList();

    ShapeMap m_shapes;
    std::map<CPenStyle::PenStyleTypeEnum, std::unique_ptr<GR_AbstractShapeBuilder>> m_builders;
};
