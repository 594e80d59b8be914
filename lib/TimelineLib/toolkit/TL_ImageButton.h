#pragma once
// A toggle button showing an image, raised when released and sunken when
// pressed.

#include "TL_VisualControl.h"

class TL_Bitmap;

class TL_ImageButton : public TL_GenericVisualControl
{
public:
    explicit TL_ImageButton(TL_VisualControl* parent) : TL_GenericVisualControl(parent) {}

    // Not owned.
    void SetBitmap(TL_Bitmap* bitmap) { m_bitmap = bitmap; }
    bool GetState() const { return m_state; }
    void SetState(bool state) { m_state = state; }

    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;

private:
    bool m_state = false;
    TL_Bitmap* m_bitmap = nullptr;
};
