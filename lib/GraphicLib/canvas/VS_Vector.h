#pragma once
// Three floats: a point (z = 0 for 2D) or a direction of the canvas layer.

struct VS_Vector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    VS_Vector() = default;
    VS_Vector(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
};
