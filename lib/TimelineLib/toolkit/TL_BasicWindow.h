/*
 * Splits a drawing surface into two halves that call each other: the window class holds the
 * overridable callbacks, and the implementation class holds the requests a platform has to carry
 * out. Events travel from the native widget through the implementation's window pointer into the
 * callbacks; requests such as repainting, timers or drags travel back through
 * GetBasicImplementation. The two are linked by SetImplementation, so an implementation must be
 * attached before a request can reach the platform.
 */
#pragma once
// A plain drawing surface of the toolkit: it receives paint, size, mouse,
// wheel, timer, menu and drop callbacks and reaches its widget through its
// implementation.

#include "DD_DropMode.h"
#include "PL_Keyboard.h"
#include "TL_Bitmap.h"
#include "TL_Window.h"
#include "UT_Rect.h"

class TL_BasicWindow;
class TL_GraphicToolbox;
class TL_Menu;
class TL_VisualControl;
class TL_VisualControlImplementation;
class UT_String;

// What is dragged, and the payload kinds a window accepts.
class TL_DragObject
{
public:
    // The virtual destructor lets a holder delete through this base and makes the type
    // polymorphic, which the Qt side needs for its dynamic_cast to the concrete object.
    virtual ~TL_DragObject() = default;
};

class TL_DragObjectTypes
{
public:
    virtual ~TL_DragObjectTypes() = default;
};

// Drop kinds, a bit set.
namespace TL_DropKind {
constexpr unsigned long kMove = 1;
constexpr unsigned long kCopy = 2;
constexpr unsigned long kLink = 4;
} // namespace TL_DropKind

class TL_BasicWindowImplementation : public TL_WindowImplementation
{
public:
    enum Cursor { kLeftRightCursor = 0 };

    // Stores a plain back pointer without owning the window; it is null until set, so code that
    // delivers events has to check it.
    void SetBasicWindow(TL_BasicWindow* window) { m_window = window; }
    TL_BasicWindow* GetBasicWindow() const { return m_window; }

    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual void SetRectangleMask(const UT_Rect& mask) = 0;
    virtual UT_Rect GetRectangleMask() const = 0;
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
    virtual TL_BitmapImplementation* CreateBitmapImplementation(TL_BitmapImplementation::Predefined id) = 0;
    virtual TL_VisualControlImplementation* CreateScrollBarImplementation() = 0;
    virtual TL_VisualControlImplementation* CreateButtonImplementation() = 0;
    virtual void Invalidate(const UT_Rect& rect) = 0;
    virtual void Update() = 0;
    virtual void ChangeCursor(Cursor cursor) = 0;
    virtual TL_VisualControl* GetCaptureControl() = 0;
    // The Qt side leaves this empty, because there the control returned from OnLeftButtonDown
    // becomes the capture.
    virtual void StartMouseCapture() = 0;
    // Takes the object.
    virtual void StartDrag(TL_DragObject* object) = 0;
    virtual void SetDragObjectTypes(TL_DragObjectTypes& types) = 0;
    virtual void SetDragSupport(unsigned long dropKinds) = 0;
    // On the Qt side the object stays owned by the widget and is freed when the drag leaves or the
    // drop is done, so use it inside a callback and don't keep it.
    virtual TL_DragObject* GetDragObject() = 0;
    // The options of the last drop on the window.
    virtual DD_DropMode GetDropMode() = 0;
    virtual void AddDragExcludeWindow(TL_BasicWindow* window) = 0;
    virtual bool ShowIntegerInputDialog(const UT_String& title, const UT_String& label, int min, int max,
                                        int& value) = 0;
    virtual void ShowToolTip(const UT_String* text) = 0;
    virtual void ShowContextualMenu(int x, int y) = 0;

private:
    TL_BasicWindow* m_window = nullptr;
};

class TL_BasicWindow : public TL_Window
{
public:
    using Flags = PL_Keyboard::Flags;
    using Cursor = TL_BasicWindowImplementation::Cursor;

    TL_BasicWindow() = default;

    // Hands the implementation to the window and tells it its window.
    void SetImplementation(TL_WindowImplementation* implementation) override;
    TL_BasicWindowImplementation* GetBasicImplementation()
    {
        // The cast is unchecked: whatever is given to SetImplementation must be a
        // TL_BasicWindowImplementation.
        return static_cast<TL_BasicWindowImplementation*>(GetImplementation());
    }

    virtual void OnSizeChanged() {}
    virtual void OnPaint(TL_GraphicToolbox*, const UT_Rect&) {}
    // The control that captures the mouse operation, or none.
    virtual TL_VisualControl* OnLeftButtonDown(int, int, Flags) { return nullptr; }
    virtual void OnRightButtonDown(int, int, Flags) {}
    virtual void OnLeftButtonUp(int, int, Flags, TL_VisualControl*) {}
    virtual void OnLeftDoubleClick(int, int, Flags) {}
    virtual void OnMouseMove(int, int, Flags, TL_VisualControl*) {}
    virtual void OnMouseTimer(int, int, Flags, TL_VisualControl*) {}
    // The Qt side passes x, y, the wheel delta and the orientation in that order, and calls this
    // just for a wheel turn with Ctrl held.
    virtual void OnMouseWheel(int, int, int, int, Flags) {}
    // The Qt side calls this when a drag enters the window and OnPauseMouseOperation when it
    // leaves; the moves between arrive as OnMouseMove and the drop as OnLeftButtonUp.
    virtual void OnContinueMouseOperation(int, int, Flags, TL_VisualControl*) {}
    virtual void OnPauseMouseOperation(TL_VisualControl*) {}
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual void OnExternalDrop(unsigned long dropKinds) = 0;
    // On the Qt side a menu runs as FillMenu, then ExecuteMenuCommand if a plain entry is chosen,
    // then CloseMenu, which also comes when nothing was chosen.
    virtual void FillMenu(TL_Menu&, int, int) {}
    virtual void ExecuteMenuCommand(int) {}
    virtual void CloseMenu() {}

    UT_Rect GetRectangleMask() const;
    void SetRectangleMask(const UT_Rect& mask);
    void StartTimer();
    void StopTimer();
    void Invalidate(const UT_Rect& rect);
    // The whole window.
    void Invalidate();
    void Update();
    void ChangeCursor(Cursor cursor);
    // Takes the object.
    void StartDrag(TL_DragObject* object);
    TL_VisualControl* GetCaptureControl();
    void SetDragSupport(unsigned long dropKinds);
    void SetDragObjectTypes(TL_DragObjectTypes& types);
    TL_DragObject* GetDragObject();
    DD_DropMode GetDropMode();
    void AddDragExcludeWindow(TL_BasicWindow* window);
    // True when the user accepted.
    bool ShowIntegerInputDialog(const UT_String& title, const UT_String& label, int min, int max, int& value);
    void StartMouseCapture();
    void ShowToolTip(const UT_String* text);
    void ShowContextualMenu(int x, int y);

private:
    const TL_BasicWindowImplementation* Implementation() const
    {
        return const_cast<TL_BasicWindow*>(this)->GetBasicImplementation();
    }
};
