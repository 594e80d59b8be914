#pragma once
// The window of one editor: the canvas carrier in its central area with two
// scroll bars, four view-reset buttons (and the switch of view points) below
// it and four buttons beside it that switch the window between the drawing,
// camera, side and top editors. It owns the visual canvas the canvas views
// draw into and the picking canvas, both made by the current canvas back
// end, and shows whichever editor environment the application gives it;
// switching editors replaces the environment, not the window. The scroll
// bars follow the view through the CCanvasListener interface.

#include "CCanvasListener.h"
#include "GR_PickingCanvas.h"
#include "XRVEditorView.h"

#include <QMainWindow>

class GUT_CmdUI;
class QFocusEvent;
class QShowEvent;
class QWheelEvent;
class QScrollBar;
class QToolButton;
class UI_CarbonToolBar;
class UT_String;
class VS_Canvas;
class XRVCanvasImplementation;
class XRVEditorEnvironment;

class CScrollDrawView : public QMainWindow, public CCanvasListener, public XRVEditorView
{
    Q_OBJECT
public:
    // True makes OpenGL carriers, false plain ones; set at start-up from the
    // renderer preference.
    static bool s_useOpenGL;

    CScrollDrawView(QWidget* parent, char const* name);
    // Lets go of the editor, then gives both canvases back to the back end.
    ~CScrollDrawView() override;

    // Adopts an editor (none: shows nothing more): its view filters the
    // carrier's events, draws into this window's canvases and is the
    // carrier's delegate; the scroll bars take the view's ranges.
    void SetEditorEnvironment(XRVEditorEnvironment* environment);
    XRVEditorEnvironment* GetEditorEnvironment() const { return m_environment; }
    // The shown editor's name; empty while none is shown.
    UT_String GetEditorEnvironmentName() const override;

    QWidget* GetWidget() const;
    XRVCanvasImplementation* GetCarrier() const { return m_carrier; }
    VS_Canvas* GetVisualCanvas() const { return m_visualCanvas; }
    VS_Canvas* GetVisualPickingCanvas() const { return m_pickingCanvas; }
    // The picking pass over the picking canvas.
    GR_PickingCanvas& GetPickingPass() { return m_pickingPass; }
    QScrollBar* GetHorizontalScrollBar() const { return m_hScrollBar; }
    QScrollBar* GetVerticalScrollBar() const { return m_vScrollBar; }
    UI_CarbonToolBar* GetToolBar() const { return m_toolBar; }
    // Schedules a repaint of the carrier.
    void Update();

    // Page and single steps and positions from the view; the ranges are
    // set only when an editor is adopted.
    void UpdateScrollBars();
    void OnZoomChanged() override;
    void giveFocus2ChildWidget();
    // The window toolbar of "default_tool_bar.xml", when the application
    // wants one.
    void BuildCarbonToolBar();

public Q_SLOTS:
    void OnShowHideToolbar();
    void OnUpdateShowHideToolbar(GUT_CmdUI* cmd);
    void OnCustomizeToolbar();
    void OnUpdateCustomizeToolbar(GUT_CmdUI* cmd);
    void OnHScroll(int value);
    void OnVScroll(int value);
    void OnResetCanvasTransform();
    void OnResetCanvasCenter();
    void OnResetCanvasRotation();
    void OnResetCanvasZoom();
    void OnSceneSwitchviews();
    void switchToDrawing();
    void switchToCamera();
    void switchToSide();
    void switchToTop();

protected:
    // Control (Command) alone zooms one level per event; anything else
    // scrolls.
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* MakeButton(char const* icon, UT_String const& tip, UT_String const& help, bool checkable);
    // Performs the slot of the shown view when it answers to it.
    void PerformViewSlot(char const* slot);
    // Checks the one view button of the editor shown.
    void CheckViewButton();

    XRVEditorEnvironment* m_environment = nullptr;
    XRVCanvasImplementation* m_carrier = nullptr;
    VS_Canvas* m_visualCanvas = nullptr;
    VS_Canvas* m_pickingCanvas = nullptr;
    QScrollBar* m_hScrollBar = nullptr;
    QScrollBar* m_vScrollBar = nullptr;
    QToolButton* m_drawingButton = nullptr;
    QToolButton* m_cameraButton = nullptr;
    QToolButton* m_sideButton = nullptr;
    QToolButton* m_topButton = nullptr;
    UI_CarbonToolBar* m_toolBar = nullptr;
    GR_PickingCanvas m_pickingPass;
};
