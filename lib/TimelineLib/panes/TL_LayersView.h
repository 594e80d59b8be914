#pragma once
// The left pane of the timeline: a band of buttons (show or hide all, solo,
// add and delete elements, add a drawing, a peg or a parent peg, the scene
// menu, the context menu) over the row headers in a scrolling area. Its
// listeners hear 1 before every paint and 0 when the rows scrolled.

#include "TL_BasicWindow.h"
#include "TL_LayersControl.h"
#include "TL_Menu.h"
#include "TL_ScrollVisualControl.h"

#include <map>
#include <memory>
#include <vector>

class TL_Bitmap;

class TL_LayersView : public TL_BasicWindow, public TL_Notifier, public TL_Listener
{
public:
    // The band's buttons, left to right.
    enum Zone {
        kNoZone = -1,
        kShowAll,
        kSolo,
        kAdd,
        kDelete,
        kAddDrawing,
        kAddPeg,
        kAddPegReparent,
        kScene,
        kContext
    };

    TL_LayersView();
    ~TL_LayersView() override;

    void SetImplementation(TL_WindowImplementation* implementation) override;
    void SetLayerList(TL_LayerList* layers);
    void SetYScrollPosition(int y, bool refresh);
    int GetYScrollPosition() const { return m_scroll.GetYScrollPosition(); }
    bool SelectedLayerCompletelyVisible() const;
    void SetCurrentFrame(int frame, bool) { m_currentFrame = frame; }
    int GetCurrentFrame() const { return m_currentFrame; }
    virtual void UpdateData(bool refresh) { m_control.UpdateData(refresh); }

    // The button under a point of the band.
    Zone ZoneAt(int x);
    int BandHeight() const;
    TL_LayersControl& GetLayersControl() { return m_control; }
    TL_ScrollVisualControl& GetScrollArea() { return m_scroll; }

    void OnSizeChanged() override;
    void OnPaint(TL_GraphicToolbox* toolbox, const UT_Rect& rect) override;
    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void OnRightButtonDown(int x, int y, Flags flags) override;
    void OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnLeftDoubleClick(int x, int y, Flags flags) override;
    void OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnMouseTimer(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnContinueMouseOperation(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnPauseMouseOperation(TL_VisualControl* capture) override;
    void OnExternalDrop(unsigned long dropKinds) override;
    void FillMenu(TL_Menu& menu, int x, int y) override;
    void ExecuteMenuCommand(int id) override;
    void CloseMenu() override;
    using TL_Listener::OnNotified;
    void OnNotified(TL_Notifier* sender) override;

private:
    struct ZoneSpan
    {
        int left;
        int width;
        int bitmap;
    };
    // The predefined image, made once per view; none without a window.
    TL_Bitmap* Image(int id);
    int WidthOf(int id);
    std::vector<ZoneSpan> Zones();
    void RefreshBand();

    TL_LayersControl m_control{nullptr};
    TL_ScrollVisualControl m_scroll{nullptr};
    TL_LayerList* m_layers = nullptr;
    int m_currentFrame = 0;
    bool m_pointerInRows = true;
    std::vector<std::unique_ptr<TL_SimpleMenuItem>> m_sceneItems;
    std::map<int, std::unique_ptr<TL_Bitmap>> m_images;
};
