#pragma once
// The onion skin of an editor view: up to three drawings of the current
// element before and after the current frame, drawn behind the drawing
// being edited, washed out more the farther they are, tinted and faded as
// the "OnionSkinColor" preferences say. Whether it shows and how many
// drawings each side come from the application; nothing shows during
// interactive playback. The camera view's scene object asks it how many
// frames of the whole scene to show around the current one.

#include "SP_OnionSkinRange.h"

class AS_CellIterator;
class CCanvas;
class CGraphicOps;

class COnionSkinControl : public SP_OnionSkinRange
{
public:
    COnionSkinControl() = default;
    ~COnionSkinControl() override = default;
    COnionSkinControl(COnionSkinControl const&) = delete;
    COnionSkinControl& operator=(COnionSkinControl const&) = delete;

    // Not owned; drawing does not use it.
    void SetCanvas(CCanvas* canvas) { m_canvas = canvas; }
    CCanvas* GetCanvas() const { return m_canvas; }

    void Draw(CGraphicOps& ops);

    bool IsOnionSkinShown() const override;
    int GetOnionSkinPreviousFrames() const override;
    int GetOnionSkinNextFrames() const override;

private:
    // The drawing at the iterator, washed for the distance (1 nearest).
    void DrawDrawing(CGraphicOps& ops, AS_CellIterator const& cell, int distance, unsigned long tint) const;

    CCanvas* m_canvas = nullptr; // not owned
};
