#pragma once
// A texture coordinate: horizontal, then vertical.

struct VS_TextureCoord
{
    float u = 0.0f;
    float v = 0.0f;

    friend bool operator==(VS_TextureCoord const&, VS_TextureCoord const&) = default;
};
