#pragma once
// What the drawing tools ask of the application shell, which lies above this
// library: which window has the focus, the canvas view with the focus, and
// the gathered refresh of the other editors, and the services of the drawing
// tool manager whose tool state undo and redo of drawing edits put back. Installed by the application
// through UT_Link<DT_ApplicationLink>; without one, no window has the focus
// and nothing is refreshed.

#include "UT_Link.h"

class DT_CanvasView;
class DT_ToolServices;

class DT_ApplicationLink
{
public:
    virtual ~DT_ApplicationLink() { UT_Link<DT_ApplicationLink>::Withdraw(this); }

    // The canvas view whose canvas widget has the keyboard focus, or none.
    virtual DT_CanvasView* GetCanvasViewWithFocus() const = 0;
    virtual bool DrawingViewInFocus() const = 0;
    virtual bool XSheetInFocus() const = 0;
    // Every editor view but the given one is redrawn a little later.
    virtual void RefreshAllEditors(DT_CanvasView* except) = 0;
    // The application's drawing tool manager; without one, undo and redo
    // leave the tools as they are.
    virtual DT_ToolServices* GetDrawingToolServices() const { return nullptr; }
};
