#pragma once
// Ties a persistent bitmap to its cached texture shader: the hook holds the
// id the shader is cached under, and a change of the bitmap (or the hook's
// end, with the bitmap) marks that shader dirty so its texture is dropped.

#include "BM_ZQVBitmapHook.h"
#include "VS_CanvasObjId.h"

class VS_ZQVBitmapHook : public BM_ZQVBitmapHook
{
public:
    // Takes a new id from the cache.
    VS_ZQVBitmapHook();
    ~VS_ZQVBitmapHook() override;

    void NotifyChange() override;
    VS_CanvasObjId GetCanvasObjId() const { return m_id; }

private:
    VS_CanvasObjId m_id;
};
