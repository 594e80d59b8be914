/*
 * Turns a centre, a width and a height into one triangle strip at the centre's z, either a filled
 * box or a frame. Both methods keep no state and return at once on a null builder.
 */
#include "VU_Rectangle.h"

#include "VS_CanvasObjBuilder.h"

void VU_Rectangle::BuildFilledBoxZ(VS_CanvasObjBuilder* builder, VS_Vector const& c, float width,
                                   float height)
{
    if (!builder)
        return;
    float const a = width / 2.0f;
    float const b = height / 2.0f;
    builder->BeginTriangleStrip();
    // The vertices zigzag instead of going round the box, because each strip vertex forms a
    // triangle with the two before it.
    builder->AddVertice(VS_Vector(c.x - a, c.y - b, c.z));
    builder->AddVertice(VS_Vector(c.x + a, c.y - b, c.z));
    builder->AddVertice(VS_Vector(c.x - a, c.y + b, c.z));
    builder->AddVertice(VS_Vector(c.x + a, c.y + b, c.z));
    builder->EndObject();
}

void VU_Rectangle::BuildThickZ(VS_CanvasObjBuilder* builder, VS_Vector const& c, float width, float height,
                               float thickness)
{
    if (!builder)
        return;
    float const a = width / 2.0f;
    float const b = height / 2.0f;
    float const s = thickness / 2.0f;
    builder->BeginTriangleStrip();
    // With width 10, height 4 and thickness 2, s is 1, so the hole is 8 by 2 and the outer box 12
    // by 6.
    if (s <= b && s <= a) {
        // Inner and outer corners alternate once round the box, then close.
        VS_Vector const frame[] = {
            {c.x - a + s, c.y - b + s, c.z}, {c.x - a - s, c.y - b - s, c.z}, {c.x + a - s, c.y - b + s, c.z},
            {c.x + a + s, c.y - b - s, c.z}, {c.x + a - s, c.y + b - s, c.z}, {c.x + a + s, c.y + b + s, c.z},
            {c.x - a + s, c.y + b - s, c.z}, {c.x - a - s, c.y + b + s, c.z},
        };
        for (VS_Vector const& v : frame)
            builder->AddVertice(v);
        // Repeating the first pair adds the last side; without it the strip would end before the
        // starting corner.
        builder->AddVertice(frame[0]);
        builder->AddVertice(frame[1]);
    } else {
        builder->AddVertice(VS_Vector(c.x - a - s, c.y - b - s, c.z));
        builder->AddVertice(VS_Vector(c.x + a + s, c.y - b - s, c.z));
        builder->AddVertice(VS_Vector(c.x - a - s, c.y + b + s, c.z));
        builder->AddVertice(VS_Vector(c.x + a + s, c.y + b + s, c.z));
    }
    builder->EndObject();
}
