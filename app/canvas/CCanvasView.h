#pragma once
// The base of the four editor views (drawing, camera, top, side). Not a
// widget: the editor window installs it as the event filter of its canvas
// carrier, and from there it turns paint events into drawing passes and
// mouse, pen and key events into tool messages for its tool manager. It owns
// the list of canvas objects of the picture and the drawing context, draws
// into the editor window's visual canvas, carries the view commands and the
// forwarded edit commands, the overlay that tools draw feedback into, and
// the listeners told after every change of the view.
//
// Input is ignored until the first paint that obtained a drawing context.
// Pen samples only fill the point and pressure queues; mouse events (the
// toolkit makes them from the pen events no widget accepts) hand the queued
// samples to the tool manager in batches.

#include "AS_CellIteratorObserverInterface.h"
#include "AS_DopeSheetObserverInterface.h"
#include "CM_GlobalColorEditorObservable.h"
#include "DT_CanvasView.h"
#include "DT_ToolManager.h"
#include "UT_Point.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <vector>

class CAnimationSetObj;
class CAutoLightTableControl;
class CCanvas;
class CCanvasListener;
class CGridControl;
class COnionSkinControl;
class CGraphicOps;
class DT_OverlayWindow;
class GR_PickingCanvas;
class GUT_CmdUI;
class QContextMenuEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QResizeEvent;
class QTabletEvent;
class VS_Canvas;
class XRVEditorEnvironment;

class CCanvasView : public QObject,
                    public AS_CellIteratorObserverInterface,
                    public CM_ColorEditorObserverInterface,
                    public AS_DopeSheetObserverInterface,
                    public DT_CanvasView
{
    Q_OBJECT
public:
    // Kinds of the tool in proximity, as the toolkit's tablet devices.
    enum TabletDevice {
        kNoDevice = 0,
        kPuck = 1,
        kStylus = 2,
        kAirbrush = 3,
        kFourDMouse = 4,
        kRotationStylus = 6
    };
    enum PointerType { kOtherPointer = 0, kPenPointer = 1, kCursorPointer = 2, kEraserPointer = 3 };

    // Registers with the project's notification hub and the global cell
    // iterator.
    CCanvasView(CAnimationSetObj* project, bool useSceneBackground, char const* name);
    ~CCanvasView() override;

    // Set once, before the view gets events.
    void SetEnvironment(XRVEditorEnvironment* environment);
    XRVEditorEnvironment* GetEnvironment() const { return m_environment; }

    // DT_CanvasView.
    CCanvas* GetCanvas() override { return m_canvas.get(); }
    // Attaches the current scene's palettes first when none are.
    CGraphicOps* GetGrOps() override;
    GR_PickingCanvas* GetVisualPickingCanvas() override;
    PL_Window GetWindow() override;
    VL_View* GetViewParameters() override;
    void InvalidateCanvas() override;
    DT_OverlayWindow* GetOverlayWindow() override { return m_overlay.get(); }
    DT_OverlayWindow* CreateOverlayWindow() override;
    DT_OverlayWindow* CreateTemporaryOverlayWindow() override;
    void ReleaseOverlayWindow() override;

    VL_View const* GetViewParameters() const;
    // The carrier widget of the editor window; none without one.
    QWidget* GetWidget() const;
    VS_Canvas* GetVisualCanvas() const;
    // The editor window's off-screen picking canvas.
    VS_Canvas* GetPickingCanvas() const override;
    void SetupVisualCanvas();
    bool IsReady() const { return m_ready; }

    // The overlays a subclass asks for in its constructor; none until then.
    // The grid's side is the world size.
    void InitGridControl();
    void InitOnionSkinControl();
    void InitAutoLightTableControl();
    CGridControl* GetGridControl() const { return m_gridControl.get(); }
    COnionSkinControl* GetOnionSkinControl() const { return m_onionSkinControl.get(); }
    CAutoLightTableControl* GetAutoLightTableControl() const { return m_autoLightTableControl.get(); }

    // Refreshes the mouse cursor.
    void Repaint();
    void AddListener(CCanvasListener* listener);
    void RemoveListener(CCanvasListener* listener);
    void NotifyListenersOfZoomChanged();
    void UpdateCanvasBackgroundColor();
    void SetWindowScale();

    // The tool manager of this view's input, asked anew every time; none is
    // allowed.
    virtual DT_ToolManager* GetToolManager() = 0;
    virtual void OnInitialUpdate();
    virtual void OnDisconnect();
    // The scroll bars of the editor window: the world's range, the visible
    // part and its position, and the single steps.
    virtual void GetWorldHorizontalMinMaxRange(int& min, int& max) const = 0;
    virtual void GetWorldVerticalMinMaxRange(int& min, int& max) const = 0;
    virtual void GetCanvasDimension(int& width, int& height) const = 0;
    virtual void GetCanvasPosition(int& x, int& y) const = 0;
    virtual void SetCanvasPosition(int x, int y) = 0;
    virtual void SetVerticalCanvasPosition(int y);
    virtual void SetHorizontalCanvasPosition(int x);
    // A step of 200 world units at zoom 1, never below one.
    virtual int GetHorizontalUnitIncrement() const;
    virtual int GetVerticalUnitIncrement() const;
    virtual double GetTargetAspectRatio() const { return 1.0; }
    void OnUpdateColorEditor(CM_ColorUpdateData const& data) override;

    // Paints: the carrier's paint handler calls it.
    virtual void HandlePaintEvent();
    virtual void OnDraw();
    virtual void Draw(CGraphicOps& ops) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The pen entering or leaving proximity, from the application's tablet
    // events: records the tool and tells the tool manager. False when the
    // event is no proximity event.
    bool handleTabletProximityEvent(QTabletEvent* event);

    // State of the tool in proximity, shared by every view.
    static int GetCurrentTabletDevice() { return s_currTabletDevice; }
    static int GetCurrentPointerType() { return s_currPointerType; }
    static std::int64_t GetTabletUniqueId() { return s_tabletUniqueId; }
    static bool IsUsingTabletMouse() { return s_usingTabletMouse; }
    // The space bar held in a canvas (or anywhere in the application).
    static bool IsSpacePressed();

public Q_SLOTS:
    void cut();
    void copy();
    void paste();
    void OnEditPasteSpecial();
    void OnClear();
    void OnDelete();
    void selectAll();
    void deselect();
    void updateCut(GUT_CmdUI* cmd);
    void updateCopy(GUT_CmdUI* cmd);
    void updatePaste(GUT_CmdUI* cmd);
    void OnUpdateEditPasteSpecial(GUT_CmdUI* cmd);
    void OnUpdateClear(GUT_CmdUI* cmd);
    void OnUpdateDelete(GUT_CmdUI* cmd);
    void updateSelectAll(GUT_CmdUI* cmd);
    void updateDeselect(GUT_CmdUI* cmd);

    // The grid commands go to the grid control; without one they do nothing
    // and are disabled.
    void OnShowHideGrid();
    void OnShowHideGridMenu();
    void OnNormalGrid();
    void On12FieldGrid();
    void On16FieldGrid();
    void OnOverlayGrid();
    void OnOverlayGridMenu();
    void OnTVSafety();
    void OnRatioField();
    void OnUpdateShowHideGrid(GUT_CmdUI* cmd);
    void OnUpdateShowHideGridMenu(GUT_CmdUI* cmd);
    void OnUpdateNormalGrid(GUT_CmdUI* cmd);
    void OnUpdate12FieldGrid(GUT_CmdUI* cmd);
    void OnUpdate16FieldGrid(GUT_CmdUI* cmd);
    void OnUpdateOverlayGrid(GUT_CmdUI* cmd);
    void OnUpdateOverlayGridMenu(GUT_CmdUI* cmd);
    void OnUpdateTVSafety(GUT_CmdUI* cmd);
    void OnUpdateRatioField(GUT_CmdUI* cmd);

    virtual void OnResetCanvasZoom();
    virtual void OnCanvasZoomIn();
    virtual void OnCanvasZoomOut();
    virtual void OnCanvasRotateClockwise();
    virtual void OnCanvasRotateCounterClockwise();
    virtual void OnResetCanvasRotation();
    virtual void OnResetCanvasCenter();
    virtual void OnResetCanvasTransform();
    virtual void OnCenterOnMouse();
    virtual void OnSceneSwitchviews();

protected:
    // The scroll model of a view whose offset is in units of `world`: the
    // visible part is `span` world units at zoom 1 along the window's longer
    // side, and positions turn with the view.
    void CanvasDimensionOf(double span, int& width, int& height) const;
    void CanvasPositionOf(double world, int& x, int& y) const;
    void SetCanvasPositionOf(double world, int x, int y);

    virtual void mousePressEvent(QMouseEvent* event);
    virtual void mouseReleaseEvent(QMouseEvent* event);
    virtual void mouseDoubleClickEvent(QMouseEvent* event);
    virtual void mouseMoveEvent(QMouseEvent* event);
    virtual void contextMenuEvent(QContextMenuEvent* event) {}
    virtual void tabletEvent(QTabletEvent* event);
    virtual void keyPressEvent(QKeyEvent* event);
    virtual void keyReleaseEvent(QKeyEvent* event);
    virtual void focusInEvent(QFocusEvent* event);
    virtual void enterEvent(QEvent* event) {}
    virtual void leaveEvent(QEvent* event);
    virtual void resizeEvent(QResizeEvent* event);
    // Whether more input waits in the event queue, so that a move may wait
    // behind it and take the whole batch of pen samples. The toolkit offers
    // no such query: none waits.
    virtual bool HasPendingEvents() const { return false; }
    // Forgets the pen samples not handed over.
    void ClearQueues();

    CAnimationSetObj* m_project;

private:
    bool Rotatable() const;
    void AfterViewCommand();
    // Sends one message; false without a tool manager.
    bool SendToolMessage(DT_ToolManager::DrawingViewToolMessage message, PL_Keyboard::Flags flags,
                         UT_Point const* points, float* pressures, int count);
    void DeleteOverlayWindow();
    void HandleMouseRelease(QMouseEvent* event);
    void HandleDoubleClick(QMouseEvent* event);
    bool HandleTabletPress(QTabletEvent* event);
    void QueueSample(UT_Point const& point, float pressure);
    void TellProximity(DT_ToolManager::ProximityMessage proximity,
                       DT_ToolManager::PointerTypeMessage pointer);

    std::unique_ptr<CCanvas> m_canvas;
    std::unique_ptr<CGraphicOps> m_grOps;
    bool m_buttonDown = false;
    bool m_tabletStroke = false;
    bool m_movePosted = false;
    std::vector<UT_Point> m_points;
    std::vector<float> m_pressures;
    // The stroke's last sample queued, even when handed over since.
    UT_Point m_lastSamplePoint;
    float m_lastSamplePressure = -1.0f;
    UT_Point m_lastPoint;
    UT_Point m_pressPoint;
    bool m_useSceneBackground;
    bool m_ready = false;
    std::unique_ptr<CGridControl> m_gridControl;
    std::unique_ptr<COnionSkinControl> m_onionSkinControl;
    std::unique_ptr<CAutoLightTableControl> m_autoLightTableControl;
    XRVEditorEnvironment* m_environment = nullptr;
    std::unique_ptr<DT_OverlayWindow> m_overlay;
    bool m_temporaryOverlay = false;
    bool m_overlayHeld = false;
    std::vector<CCanvasListener*> m_listeners;

    static bool s_isSpacePressed;
    static int s_currTabletDevice;
    static int s_currPointerType;
    static std::int64_t s_tabletUniqueId;
    static bool s_usingTabletMouse;
};
