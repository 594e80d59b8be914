#pragma once
// The editable objects of a view, drawn in place of the current drawing while
// a drawing tool works in the camera view. The view's canvas of objects
// (lib/Canvas) implements it.

class CGraphicOps;

class AS_EditingCanvas
{
public:
    virtual ~AS_EditingCanvas() = default;
    virtual void DrawAllCanvasObj(CGraphicOps& ops, unsigned from) = 0;
};
