#pragma once
// Told after every change of a canvas view's geometry (zoom, pan, rotation,
// size, and every handled mouse or pen message, since tools may move the
// view). The editor window keeps its scroll bars in step through it.

class CCanvasListener
{
public:
    virtual ~CCanvasListener() = default;
    virtual void OnZoomChanged() = 0;
};
