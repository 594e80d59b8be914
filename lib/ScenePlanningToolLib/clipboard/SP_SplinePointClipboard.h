#pragma once
// The motion-point clipboard's record and the choice of its parts to paste.

// One motion point with its properties at the point's frame: twelve floats,
// 48 bytes, in the byte order of the machine that wrote them. All zero when
// made.
struct SP_SplinePointClipboardInfo
{
    float motionX = 0.0f; // with the peg's offsets
    float motionY = 0.0f;
    float motionZ = 0.0f;
    float tension = 0.0f; // 0 off a key point
    float continuity = 0.0f;
    float bias = 0.0f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    float pivotZ = 0.0f;
    float rotation = 0.0f; // degrees
    float scaleEW = 0.0f;
    float scaleNS = 0.0f;
};
static_assert(sizeof(SP_SplinePointClipboardInfo) == 48, "the clipboard record is 48 bytes");

// Which parts of a record a paste takes.
struct SP_SplinePointPasteSpec
{
    bool shouldPasteMotionX = false;
    bool shouldPasteMotionY = false;
    bool shouldPasteMotionZ = false;
    bool shouldPasteTension = false;
    bool shouldPasteContinuity = false;
    bool shouldPasteBias = false;
    bool shouldPastePivotPoint = false;
    bool shouldPasteRotation = false;
    bool shouldPasteScaleX = false; // east-west
    bool shouldPasteScaleY = false; // north-south

    void Clear() { *this = SP_SplinePointPasteSpec(); }
};
