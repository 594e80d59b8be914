#pragma once
// Told when the image of a persistent bitmap changes, so that whoever caches
// a drawn form of it (the canvas) can drop that form.

class BM_ZQVBitmapHook
{
public:
    virtual ~BM_ZQVBitmapHook() = default;
    virtual void NotifyChange() {}
};
