#pragma once
// The motion-point clipboard's record and the choice of its parts to paste.

#include <QByteArray>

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

// The record on the system clipboard, under "Celvane Spline Point": twelve
// little-endian floats. Any process can put bytes there, so a read takes
// only a whole record of finite numbers.
class SP_SplinePointClipboard
{
public:
    static const char* const kFormat;
    static constexpr int kRecordSize = 48;

    static QByteArray Encode(SP_SplinePointClipboardInfo const& info);
    // False, leaving info alone, unless bytes are exactly one record of
    // finite floats.
    static bool Decode(QByteArray const& bytes, SP_SplinePointClipboardInfo& info);

    static bool IsAvailable();
    static bool Put(SP_SplinePointClipboardInfo const& info);
    // False when the clipboard holds no readable record.
    static bool Get(SP_SplinePointClipboardInfo& info);
};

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
