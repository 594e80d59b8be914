#pragma once
// The records of a recorded canvas object's stream. Each starts with its
// 32-bit code; its length is fixed by the code, which is how a reader steps
// from one record to the next. Fields are 32 bits wide except booleans (one
// byte and three of zero); no record has implicit padding, so a record's
// bytes are fully defined.

#include "VS_CanvasObjId.h"
#include "VS_Matrix.h"
#include "VS_RGBA.h"
#include "VS_Vector.h"

#include <cstdint>

namespace VS_Record {

enum Code : std::uint32_t {
    None = 0,
    BeginFlatObject = 1,
    EndFlatObject = 2,
    PushMatrix = 3,
    PopMatrix = 4,
    AddModelMatrix = 5,
    SetModelMatrix = 6,
    AddPostProjectionMatrix = 7,
    SetProjectionMatrix = 8,
    SaveGraphicState = 9,
    RestoreGraphicState = 10,
    SetDepthTest = 11,
    SetTransparency = 12,
    SetDepth = 13,
    SetLineWidth = 14,
    SetPointSize = 15,
    SetSmoothing = 16,
    SetBlendMode = 17,
    BeginClippingMask = 18,
    ClearClippingMask = 19,
    CanvasObjRef = 20,
    EndClippingMask = 21,
    Unused22 = 22,
    FirstIndexedShape = 23,
    LastIndexedShape = 27,
    FirstShape = 28,
    PointList = 33,
    LastShape = 33,
    PointColors = 34,
    BeginColorRef = 35,
    EndColorRef = 36,
    Path = 37,
    SubPath = 38,
    Ellipse = 39,
    FillPath = 40,
    StrokePath = 41,
    FillAndStrokePath = 42,
    SetClippingPath = 43,
    ClearClippingPath = 44,
    SetFillColor = 45,
    SetStrokeColor = 46,
    CodeCount = 47
};

// Length in bytes of each record, by code.
extern std::uint32_t const s_primitiveSizeTable[CodeCount];

struct Plain
{
    std::uint32_t code;
};

struct FlatObject
{
    std::uint32_t code;
    VS_Vector min;
    VS_Vector max;
    std::uint32_t key;
    std::uint8_t category;
    std::uint8_t zero[3];
    std::uint32_t endPosition; // of the matching EndFlatObject
};

struct Matrix
{
    std::uint32_t code;
    VS_Matrix matrix;
};

struct Int
{
    std::uint32_t code;
    std::int32_t value;
};

struct Float
{
    std::uint32_t code;
    float value;
};

struct Bool
{
    std::uint32_t code;
    std::uint8_t value;
    std::uint8_t zero[3];
};

struct ObjRef
{
    std::uint32_t code;
    VS_CanvasObjId id;
    VS_Vector min;
    VS_Vector max;
};

struct IndexedShape
{
    std::uint32_t code; // the primitive kind
    std::uint32_t indexCount;
    std::uint32_t indexStart;
    std::uint32_t colourStart;
    std::uint32_t colourCount;
    std::uint32_t zero[2];
};

struct Shape
{
    std::uint32_t code; // the primitive kind
    std::uint32_t vertexCount;
    std::uint32_t vertexStart;
    std::uint32_t textureCoordStart;
    std::uint32_t textureIndex; // 0 without a texture
    std::uint32_t colourStart;
    std::uint32_t colourCount;
};

struct PointColorList
{
    std::uint32_t code;
    std::uint32_t vertexCount;
    std::uint32_t vertexStart;
    std::uint32_t colourStart;
};

struct ColorRef
{
    std::uint32_t code;
    VS_Vector min;
    VS_Vector max;
    VS_CanvasObjId id;
    std::uint32_t colourIndex;
    VS_Matrix matrix;
};

struct PathPart
{
    std::uint32_t code; // the primitive kind
    std::uint32_t vertexCount;
    std::uint32_t vertexStart;
};

struct Box
{
    std::uint32_t code;
    VS_Vector min;
    VS_Vector max;
};

struct Colour
{
    std::uint32_t code;
    VS_RGBA colour;
};

} // namespace VS_Record
