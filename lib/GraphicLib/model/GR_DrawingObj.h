#pragma once
// The abstract drawing a cell holds. Its stamp changes with every change of
// the drawing, so that caches and the editing access can tell it changed.

#include "CPersistentObjBase.h"
#include "GR_Box2d.h"
#include "GR_DrawingObjModif.h"
#include "VS_RGBA.h"

class CGraphicOps;
class GR_BezierPath2d;

class GR_DrawingObj : public CPersistentObjBase
{
public:
    GR_DrawingObj() = default;
    GR_DrawingObj(GR_DrawingObj const&) = delete;
    GR_DrawingObj& operator=(GR_DrawingObj const&) = delete;

    virtual GR_Box2d GetWorldBBox() const = 0;
    virtual GR_Box2d GetDeviceBBox(CGraphicOps& ops) const = 0;
    virtual bool IsIntersecting(GR_BezierPath2d const& path) const = 0;
    // Drawing through the context's renderer and canvas.
    virtual void Draw(CGraphicOps& ops) = 0;
    virtual void DrawOutline(CGraphicOps& ops, VS_RGBA colour) = 0;

    // Sets the modified flag and takes a new stamp.
    void UpdateModificationFlags();
    bool IsDrawingModified() const { return m_modified; }
    // The owner clears the flag once it has written the drawing.
    void SetDrawingModified(bool modified) { m_modified = modified; }
    GR_DrawingObjModif const& GetModificationStamp() const { return m_stamp; }

private:
    GR_DrawingObjModif m_stamp;
    bool m_modified = false;
};
