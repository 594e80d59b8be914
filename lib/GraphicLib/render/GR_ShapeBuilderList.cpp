/*
 * Builds a fixed table that pairs each tip shape with one of four builders, an angle in degrees
 * and a ratio. Shapes hold plain pointers to the builders, which the list owns, so several shapes
 * share one builder. Lookups return pointers that stay owned by the list.
 */
#include "GR_ShapeBuilderList.h"

#include "GR_DefaultShapeBuilder.h"
#include "GR_LineShapeBuilder.h"
#include "GR_OvalShapeBuilder.h"
#include "GR_SquareShapeBuilder.h"

GR_ShapeBuilderList* GR_ShapeBuilderList::Instance()
{
    // Constructed on the first call; the language makes that construction happen once even when
    // threads race for it.
    static GR_ShapeBuilderList list;
    return &list;
}

GR_ShapeBuilderList::GR_ShapeBuilderList()
{
    // The builders must exist before the loop below takes their pointers. A builder type used in
    // the table but not created here would give its shape a null builder.
    m_builders[CPenStyle::kDefaultBuilder] = std::make_unique<GR_DefaultShapeBuilder>();
    m_builders[CPenStyle::kLineBuilder] = std::make_unique<GR_LineShapeBuilder>();
    m_builders[CPenStyle::kSquareBuilder] = std::make_unique<GR_SquareShapeBuilder>();
    m_builders[CPenStyle::kOvalBuilder] = std::make_unique<GR_OvalShapeBuilder>();
    struct Entry
    {
        CPenStyle::PenStyleEnum shape;
        CPenStyle::PenStyleTypeEnum builder;
        double angle;
        double ratio;
    };
    // For the ovals, ratio 4 makes the half axis across the angle a quarter of the one along it.
    Entry const entries[] = {
        {CPenStyle::kDefaultDisc, CPenStyle::kDefaultBuilder, 0, 1},
        {CPenStyle::kOval0, CPenStyle::kOvalBuilder, 0, 4},
        {CPenStyle::kOval90, CPenStyle::kOvalBuilder, 90, 4},
        {CPenStyle::kOval45, CPenStyle::kOvalBuilder, 45, 4},
        {CPenStyle::kOval135, CPenStyle::kOvalBuilder, 135, 4},
        {CPenStyle::kSquare, CPenStyle::kSquareBuilder, 0, 1},
        {CPenStyle::kLine0, CPenStyle::kLineBuilder, 0, 1},
        {CPenStyle::kLine90, CPenStyle::kLineBuilder, 90, 1},
        {CPenStyle::kLine45, CPenStyle::kLineBuilder, 45, 1},
        {CPenStyle::kLine135, CPenStyle::kLineBuilder, 135, 1},
    };
    for (Entry const& e : entries)
        m_shapes[e.shape] = std::make_unique<GR_BrushShape>(m_builders[e.builder].get(), e.angle, e.ratio);
}

GR_BrushShape* GR_ShapeBuilderList::GetShape(CPenStyle::PenStyleEnum shape) const
{
    // Uses find because operator[] would insert an empty entry for an unknown number.
    auto const it = m_shapes.find(shape);
    return it == m_shapes.end() ? nullptr : it->second.get();
}

GR_AbstractShapeBuilder* GR_ShapeBuilderList::GetBuilder(CPenStyle::PenStyleTypeEnum type) const
{
    auto const it = m_builders.find(type);
    return it == m_builders.end() ? nullptr : it->second.get();
}
