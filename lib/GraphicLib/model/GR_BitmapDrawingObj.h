#pragma once
// The drawing of a bitmap cell: one persistent bitmap shown as a rectangle
// centred on the origin, the world size wide and of the bitmap's aspect.
// Drawn through the renderer of the drawing context.
//
// Stream body: (files before version 32: an ignored 32-bit integer), a bool
// telling whether a bitmap follows, then the bitmap's own body.

#include "DB_PersistentTypeIds.h"
#include "GR_DrawingObj.h"
#include "VS_RGBA.h"

class BM_ZQVBitmap;

class GR_BitmapDrawingObj : public GR_DrawingObj
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kGR_BitmapDrawingObj;
    // Files before this version carry an integer no reader needs.
    static constexpr int kFirstVersionWithoutPrefix = 32;

    GR_BitmapDrawingObj() = default;
    // Takes ownership of the bitmap (may be none).
    explicit GR_BitmapDrawingObj(BM_ZQVBitmap* bitmap) : m_bitmap(bitmap) {}
    ~GR_BitmapDrawingObj() override;

    // A damaged body throws DB_Exception and leaves the drawing as it was.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    GR_Box2d GetWorldBBox() const override;
    GR_Box2d GetDeviceBBox(CGraphicOps& ops) const override;
    bool IsIntersecting(GR_BezierPath2d const& path) const override;
    void Draw(CGraphicOps& ops) override;
    void DrawOutline(CGraphicOps& ops, VS_RGBA colour) override;

    BM_ZQVBitmap* GetBitmap() const { return m_bitmap; }
    // Takes ownership of the bitmap (may be none); the previous one is deleted.
    void SetBitmap(BM_ZQVBitmap* bitmap);

private:
    BM_ZQVBitmap* m_bitmap = nullptr; // owned
};
