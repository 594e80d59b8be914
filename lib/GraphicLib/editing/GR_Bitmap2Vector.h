#pragma once
// Traces the boundaries between set and unset pixels of a one-bit map into
// closed outline paths through the midpoints of the boundary cracks, handed
// back as stroke data whose side colours come from a colour list. Set pixels
// touching at a corner belong to one outline (set 8-connected, unset
// 4-connected).

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "GR_BezierPath2d.h"
#include "UT_Rect.h"

#include <memory>
#include <vector>

class CColorList;
class GR_StrokeData;

template <class Pixel> class GR_Bitmap2Vector;

template <> class GR_Bitmap2Vector<BM_Pixel1>
{
public:
    // Directions; y grows downwards in the map.
    enum Direction { Left = 0, Down = 1, Right = 2, Up = 3 };

    // Scans rect with the caller's mark map (resized to the pixel map when
    // their sizes differ).
    GR_Bitmap2Vector(BM_PixelMap<BM_Pixel1>& pixels, BM_PixelMap<BM_Pixel2>& marks, UT_Rect const& rect);
    // Scans the whole map with a mark map of its own.
    explicit GR_Bitmap2Vector(BM_PixelMap<BM_Pixel1>& pixels);
    GR_Bitmap2Vector(GR_Bitmap2Vector const&) = delete;
    GR_Bitmap2Vector& operator=(GR_Bitmap2Vector const&) = delete;
    virtual ~GR_Bitmap2Vector();

    // Appends one new stroke per traced boundary (the caller owns them). Clears
    // a frame two pixels wide inside the scanned area of the pixel map first,
    // so every boundary closes. An area smaller than 5 x 5 gives nothing.
    // Throws GR_PathLimitError for a boundary longer than a path holds; the
    // strokes appended before stay with the caller.
    void Vectorize(std::vector<GR_StrokeData*>& strokes, CColorList const& colours);

    // The scanned area: the rectangle grown by 2 and clipped to the map (its
    // negative coordinates set to 0 in place), or the whole map. False when
    // nothing of it lies on the map.
    bool GetIterationRect(UT_Rect& rect);

    bool GetData(int x, int y) const;
    void SetData(int x, int y, bool bit);
    // Mark bits of (x, y): 1 its right crack traced, 2 its lower crack.
    unsigned int GetDataFlag(int x, int y) const;
    // The four crack flags of (x, y): 4 left, 2 down, 1 right, 8 up.
    unsigned int GetFlag(int x, int y) const;
    void AddFlag(int x, int y, int direction);
    bool IsMarked(int x, int y, int direction) const;

private:
    void SearchEdge(std::vector<GR_StrokeData*>& strokes, CColorList const& colours);
    void Walk(int x, int y, int direction, std::vector<GR_StrokeData*>& strokes, CColorList const& colours);
    bool WalkOneDirection(GR_BezierPath2d& path, int x, int y, int direction, bool forwards);
    void ClearMarks();
    void ClearFrame();

    BM_PixelMap<BM_Pixel1>& m_pixels;
    bool m_ownsMarks;
    BM_PixelMap<BM_Pixel2>* m_marks;
    bool m_useRect;
    UT_Rect m_rect;
    UT_Rect m_area; // the iteration rectangle of the running Vectorize
};
