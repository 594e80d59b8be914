#pragma once
// The window of one editor: the canvas carrier in its central area, the
// visual canvas the canvas views draw into and the picking canvas, both
// owned and made by the current canvas back end. It shows whichever editor
// environment the application gives it; switching editors replaces the
// environment, not the window.

#include "CCanvasListener.h"
#include "GR_PickingCanvas.h"

#include <QMainWindow>

class VS_Canvas;
class XRVCanvasImplementation;
class XRVEditorEnvironment;

class CScrollDrawView : public QMainWindow, public CCanvasListener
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
    // carrier's delegate.
    void SetEditorEnvironment(XRVEditorEnvironment* environment);
    XRVEditorEnvironment* GetEditorEnvironment() const { return m_environment; }

    QWidget* GetWidget() const;
    XRVCanvasImplementation* GetCarrier() const { return m_carrier; }
    VS_Canvas* GetVisualCanvas() const { return m_visualCanvas; }
    VS_Canvas* GetVisualPickingCanvas() const { return m_pickingCanvas; }
    // The picking pass over the picking canvas.
    GR_PickingCanvas& GetPickingPass() { return m_pickingPass; }
    // Schedules a repaint of the carrier.
    void Update();

    void OnZoomChanged() override {}

private:
    XRVEditorEnvironment* m_environment = nullptr;
    XRVCanvasImplementation* m_carrier = nullptr;
    VS_Canvas* m_visualCanvas = nullptr;
    VS_Canvas* m_pickingCanvas = nullptr;
    GR_PickingCanvas m_pickingPass;
};
