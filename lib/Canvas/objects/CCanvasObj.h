#pragma once
// Something a view's canvas list draws: grid underlay, onion skins, the
// current drawing, tool feedback, overlays.

class CGraphicOps;

class CCanvasObj
{
public:
    CCanvasObj() = default;
    CCanvasObj(CCanvasObj const&) = delete;
    CCanvasObj& operator=(CCanvasObj const&) = delete;
    virtual ~CCanvasObj() = default;

    virtual void Draw(CGraphicOps& ops) = 0;
};
