/*
 * Declares a control that owns its slider and listens to it, so that zooming by mouse, by OnZoomIn
 * and OnZoomOut or by SetCellWidth ends in the same slider value, from which GetCellWidth is
 * computed.
 */
#pragma once
// The zoom bar in a tracks view's corner: its slider gives the cell width.

#include "TL_ScaleFactorSelector.h"
#include "TL_VisualControl.h"

#include <memory>

class TL_Bitmap;

class TL_TimelineBar : public TL_GenericVisualControl, public TL_Listener
{
public:
    // Leaves room to the left of the slider for the bitmap that Draw puts at x 5.
    static constexpr int kSliderX = 21;
    static constexpr int kSmallestCellWidth = 5;

    explicit TL_TimelineBar(TL_VisualControl* parent);
    // Defined in the source file, because unique_ptr needs the complete TL_Bitmap to delete it and
    // here the class is just declared.
    ~TL_TimelineBar() override;

    void SetSize(int width, int height) override;
    void SetBasicWindow(TL_BasicWindow* window) override;
    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;
    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnMouseWheel(int x, int y, int delta, int orientation, Flags flags) override;

    int GetCellWidth() const;
    void SetCellWidth(int width);
    int GetFramesPerCell() const { return 1; }
    void OnZoomIn() { m_slider.IncrementPosition(); }
    void OnZoomOut() { m_slider.DecrementPosition(); }

    using TL_Listener::OnNotified;
    void OnNotified(TL_Notifier* notifier) override;

    TL_ScaleFactorSelector& GetSlider() { return m_slider; }

private:
    TL_ScaleFactorSelector m_slider;
    std::unique_ptr<TL_Bitmap> m_zoomBitmap;
};
