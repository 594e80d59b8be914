#pragma once
// The common base of the two tool managers (drawing tools, scene-planning
// tools): the interface through which the canvas views hand their input to a
// manager, the edit commands a manager answers when it is the command
// target, and the twin pairing that says which of the two is current.
//
// When both managers of a pair point to each other, exactly one is current.

#include "PL_Keyboard.h"
#include "UT_Point.h"
#include "UT_String.h"

#include <QObject>

class DT_CanvasView;
class GUT_CmdUI;
class PL_Window;

class DT_ToolManager : public QObject
{
    Q_OBJECT
public:
    enum DrawingViewToolMessage {
        kLButtonDown = 0,
        kLButtonUp = 1,
        kMouseMove = 2, // with the button down
        kLButtonDblClk = 3,
        kRButtonUp = 4
    };
    enum ProximityMessage { kEntering = 0, kLeaving = 1 };
    enum PointerTypeMessage { kPenTip = 0, kEraserEnd = 1 };

    // Unpaired and current.
    explicit DT_ToolManager(char const* name);
    // A twin that points back is left unpaired and current.
    ~DT_ToolManager() override;

    // One direction; the application pairs both managers.
    void SetTwinToolManager(DT_ToolManager* twin) { m_twin = twin; }
    DT_ToolManager* GetTwinToolManager() const { return m_twin; }
    void SetCurrentToolManager(bool current);
    bool IsCurrentToolManager() const { return m_current; }

    // The canvas view whose widget has the keyboard focus, or none.
    static DT_CanvasView* GetCanvasViewWithFocus();

    virtual bool OnKeyUp(PL_Keyboard::Key key);
    virtual bool OnKeyDown(PL_Keyboard::Key key, bool repeat, UT_String const& text);
    // True when a tool received the message.
    virtual bool HandleToolMessage(DrawingViewToolMessage msg, PL_Keyboard::Flags flags,
                                   UT_Point const* points, float* pressures, int count,
                                   PL_Window const& window);
    virtual void HandlerProximity(ProximityMessage proximity, PointerTypeMessage pointer) {}
    virtual void OnCursorMove(UT_Point const& point, PL_Window& window) {}
    virtual void OnCursorLeave(PL_Window& window) {}
    virtual void ResetCurrentTool() {}
    virtual void SetCurrentCursor(UT_Point const& point) {}
    virtual void OnInteractivePlaybackStart() {}
    virtual void OnInteractivePlaybackStop() {}

public Q_SLOTS:
    // Edit commands: nothing done, disabled, unless a manager answers them.
    virtual void cut() {}
    virtual void updateCut(GUT_CmdUI* cmd);
    virtual void copy() {}
    virtual void updateCopy(GUT_CmdUI* cmd);
    virtual void paste() {}
    virtual void updatePaste(GUT_CmdUI* cmd);
    virtual void OnEditPasteSpecial() {}
    virtual void OnUpdateEditPasteSpecial(GUT_CmdUI* cmd);
    virtual void OnClear() {}
    virtual void OnUpdateClear(GUT_CmdUI* cmd);
    virtual void selectAll() {}
    virtual void updateSelectAll(GUT_CmdUI* cmd);
    virtual void deselect() {}
    virtual void updateDeselect(GUT_CmdUI* cmd);

protected:
    // Walks the pair flipping the twin while it agrees with the manager at
    // hand, so a proper pair settles on one current manager.
    void NotifyTwin();

private:
    DT_ToolManager* m_twin = nullptr;
    bool m_current = true;
};
