#pragma once
// A check box drawn in the application style.

#include "TL_VisualControl.h"

class TL_RadioButton : public TL_GenericVisualControl
{
public:
    explicit TL_RadioButton(TL_VisualControl* parent);

    // Without a refresh.
    void SetState(bool state) { m_state = state; }
    bool GetState() const { return m_state; }
    void SetSelected(bool selected) { m_selected = selected; }
    bool IsSelected() const { return m_selected; }

    // The parent calls it only for a press on the button.
    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;

private:
    bool m_state = false;
    bool m_selected = false;
};
