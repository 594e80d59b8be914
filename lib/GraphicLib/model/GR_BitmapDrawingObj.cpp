/*
 * Owns, streams, measures and draws one optional bitmap. The world box follows from the bitmap's
 * aspect alone, and both the device box and the hit test are built on it. Drawing is passed to the
 * context's renderer and does nothing without a bitmap or a renderer.
 */
#include "GR_BitmapDrawingObj.h"

#include "BM_ZQVBitmap.h"
#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "GR_BezierPath2d.h"
#include "GR_RendererAdaptor.h"
#include "UT_Coordinate.h"

#include <memory>

namespace {
CPersistentType<GR_BitmapDrawingObj> s_bitmapDrawingObjType("BitmapDrawingObj");
}

GR_BitmapDrawingObj::~GR_BitmapDrawingObj()
{
    delete m_bitmap;
}

void GR_BitmapDrawingObj::SetBitmap(BM_ZQVBitmap* bitmap)
{
    // Setting the bitmap already held must not delete it.
    if (bitmap != m_bitmap)
        delete m_bitmap;
    m_bitmap = bitmap;
}

void GR_BitmapDrawingObj::Load(CPersistentStore& store)
{
    UpdateModificationFlags();
    SetDrawingModified(false); // a fresh stamp; nothing to write back
    if (store.GetFileVersion() < kFirstVersionWithoutPrefix) {
        int ignored = 0;
        store >> ignored;
    }
    bool hasBitmap = false;
    store >> hasBitmap;
    // Held here until its body has been read: if that throws, the new bitmap is freed and the old
    // one is still in place. The old one is deleted only after reading succeeds.
    std::unique_ptr<BM_ZQVBitmap> bitmap;
    if (hasBitmap) {
        bitmap = std::make_unique<BM_ZQVBitmap>();
        bitmap->Load(store);
    }
    delete m_bitmap;
    m_bitmap = bitmap.release();
}

void GR_BitmapDrawingObj::Store(CPersistentStore& store) const
{
    store << (m_bitmap != nullptr);
    if (m_bitmap)
        m_bitmap->Store(store);
}

GR_Box2d GR_BitmapDrawingObj::GetWorldBBox() const
{
    // A width of 1 stands in for a missing or zero one, to avoid dividing by zero; without a
    // bitmap the box is flat. A 400 by 200 bitmap gets a height of half the world size.
    double const width = m_bitmap && m_bitmap->GetWidth() ? m_bitmap->GetWidth() : 1.0;
    double const height = m_bitmap ? m_bitmap->GetHeight() : 0.0;
    double const w = UT_COORDINATE_WORLD_SIZE;
    double const h = height * w / width;
    GR_Box2d box;
    box.AddClosed(GR_Point2d(-w / 2.0, -h / 2.0));
    box.AddClosed(GR_Point2d(w / 2.0, h / 2.0));
    return box;
}

GR_Box2d GR_BitmapDrawingObj::GetDeviceBBox(CGraphicOps& ops) const
{
    GR_Box2d device;
    ops.WorldToDevice(GetWorldBBox(), device);
    return device;
}

bool GR_BitmapDrawingObj::IsIntersecting(GR_BezierPath2d const& path) const
{
    if (path.GetNumPoints() == 0)
        return false;
    GR_Box2d const box = GetWorldBBox();
    // Three cases cover every overlap: the path starts inside the box, the path surrounds the box
    // and so contains its corner, or the outlines cross.
    if (box.IsContaining(path.GetPoint(0)))
        return true;
    GR_Point2d const& lo = box.GetMin();
    GR_Point2d const& hi = box.GetMax();
    if (path.IsContaining(lo, GR_Constants::NonZero))
        return true;
    GR_BezierPath2d rectangle;
    // The first corner is repeated to close the outline; without it the fourth side would be
    // missing from the crossing test.
    for (GR_Point2d const& corner : {lo, GR_Point2d(lo.x, hi.y), hi, GR_Point2d(hi.x, lo.y), lo})
        rectangle.Append(corner, true);
    return path.IsIntersecting(rectangle, true);
}

void GR_BitmapDrawingObj::Draw(CGraphicOps& ops)
{
    if (m_bitmap && ops.GetRenderer())
        ops.GetRenderer()->DrawImage(ops, m_bitmap);
}

void GR_BitmapDrawingObj::DrawOutline(CGraphicOps& ops, VS_RGBA colour)
{
    if (m_bitmap && ops.GetRenderer())
        ops.GetRenderer()->DrawImageBoundingBox(ops, m_bitmap, colour);
}
