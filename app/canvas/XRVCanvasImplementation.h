#pragma once
// What the program needs of a canvas carrier widget, whatever its kind (an
// OpenGL widget or a plain one): the widget, and repaint requests. Its
// delegate is the canvas view of the editor shown; menu commands of the
// focused carrier go to it.

class CCanvasView;
class QObject;
class QWidget;

class XRVCanvasImplementation
{
public:
    XRVCanvasImplementation() = default;
    XRVCanvasImplementation(XRVCanvasImplementation const&) = delete;
    XRVCanvasImplementation& operator=(XRVCanvasImplementation const&) = delete;
    virtual ~XRVCanvasImplementation() = default;

    virtual QWidget* GetWidget() = 0;
    // Schedules a repaint.
    virtual void Update() = 0;
    virtual void MakeCurrent() = 0;
    // Repaints at once.
    virtual void Repaint() = 0;

    // None until an editor window adopts an editor.
    CCanvasView* GetDelegateView() const { return m_delegate; }
    void SetDelegate(CCanvasView* view) { m_delegate = view; }

protected:
    // A paint request goes to the delegate; a carrier without one paints
    // nothing.
    void PaintThroughDelegate();
    // The delegate as the chain of command asks for it.
    void StoreDelegate(QObject** delegate) const;

private:
    CCanvasView* m_delegate = nullptr;
};
