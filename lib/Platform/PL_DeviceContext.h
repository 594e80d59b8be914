#pragma once
// A small integer drawing context over a toolkit painter: pen, brush, lines,
// rectangles, polygons, points and text. Every coordinate gets the origin
// added and must then lie in [kMinCoordinate, kMaxCoordinate]: rectangles are
// clamped, lines clipped, and points, text and polygons outside are skipped.
// Colours are packed 0x00BBGGRR and drawn opaque.

#include "UT_Point.h"
#include "UT_Rect.h"
#include "UT_String.h"

#include <vector>

class PL_Bitmap;
class PL_PaintTarget;
class QPaintDevice;
class QPainter;

class PL_DeviceContext
{
public:
    // Accepted and ignored: the painter's font is always used.
    enum Font { kDefaultFont = 0, kSmallFont = 1, kBoldFont = 2 };

    static constexpr int kMinCoordinate = -16384;
    static constexpr int kMaxCoordinate = 16383;

    PL_DeviceContext() = default;
    explicit PL_DeviceContext(QPainter* painter) : m_painter(painter) {}
    virtual ~PL_DeviceContext();
    PL_DeviceContext(const PL_DeviceContext&) = delete;
    PL_DeviceContext& operator=(const PL_DeviceContext&) = delete;

    // Start painting on the window (or other target) or the bitmap's pixmap
    // with a painter of the context's own; false when there is nothing to
    // paint on or painting cannot start there.
    bool Create(const PL_PaintTarget& target);
    bool Create(const PL_Bitmap& bitmap);

    QPainter* GetPainter() const { return m_painter; }
    // Ends an owned painter first; the given one stays the caller's.
    void SetPainter(QPainter* painter);

    void SetOrigin(const UT_Point& origin) { m_origin = origin; }
    UT_Point GetOrigin() const { return m_origin; }

    void MoveTo(const UT_Point& point) { m_position = point; }
    UT_Point GetPosition() const { return m_position; }
    void LineTo(const UT_Point& point);
    // All four edges are drawn (or filled): (0, 0, 9, 9) covers 10 x 10 pixels.
    void FrameRect(const UT_Rect& rect);
    void FillRect(const UT_Rect& rect);
    void FillPolygon(const std::vector<UT_Point>& points);
    void DrawPoint(const UT_Point& point, unsigned long colour);
    // Baseline at the point, in the painter's pen; the colour is not used.
    void DrawText(const UT_String& text, const UT_Point& point, unsigned long colour);

    void ChangePen(unsigned long colour, unsigned int width);
    void ChangeBrush(unsigned long colour);
    void ChangeFont(Font) {}
    void SetAntiAliasing(bool) {}

    // The painter's viewport in context coordinates; false when it is empty.
    bool GetClipRect(UT_Rect& rect) const;
    bool RectIsVisible(const UT_Rect& rect) const;
    void GetFontInfo(int& height, int& descent) const;
    int GetTextSize(const UT_String& text) const;

    // Clips the segment a-b to the device square, first in x, then in y; false
    // when nothing of it is left.
    static bool ClipSegment(UT_Point& a, UT_Point& b);

private:
    void StartPainting(QPaintDevice* device);
    void EndOwnedPainter();
    UT_Point Device(const UT_Point& point) const;
    UT_Rect DeviceRect(const UT_Rect& rect) const; // origin added, clamped

    QPainter* m_painter = nullptr;
    UT_Point m_origin;
    UT_Point m_position;
    bool m_ownsPainter = false;
};
