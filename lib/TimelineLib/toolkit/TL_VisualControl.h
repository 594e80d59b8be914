#pragma once
// Drawn controls inside a basic window: a tree of rectangles placed in their
// parent's coordinates, each drawing itself and receiving the window's mouse,
// menu and drop callbacks in its own coordinates. Controls tell interested
// objects about changes through a notifier and its listeners.

#include "PL_Keyboard.h"
#include "UT_Rect.h"

#include <memory>
#include <vector>

class TL_BasicWindow;
class TL_GraphicToolbox;
class TL_Listener;
class TL_Menu;
class TL_VisualControl;

class TL_Notifier
{
public:
    virtual ~TL_Notifier() = default;
    // A listener already in the list is not added again.
    void AddListener(TL_Listener& listener);
    // Nothing when the listener is not in the list.
    void RemoveListener(TL_Listener& listener);
    // Every listener in the order added, synchronously.
    void NotifyListeners(int id);

private:
    std::vector<TL_Listener*> m_listeners;
};

class TL_Listener
{
public:
    virtual ~TL_Listener() = default;
    virtual void OnNotified(TL_Notifier* sender, int) { OnNotified(sender); }
    virtual void OnNotified(TL_Notifier*) {}
};

class TL_VisualControl : public TL_Notifier
{
public:
    using Flags = PL_Keyboard::Flags;

    explicit TL_VisualControl(TL_VisualControl* parent) : m_parent(parent) {}
    ~TL_VisualControl() override = default;
    TL_VisualControl(const TL_VisualControl&) = delete;
    TL_VisualControl& operator=(const TL_VisualControl&) = delete;

    virtual void SetBasicWindow(TL_BasicWindow* window) { m_window = window; }
    virtual void SetSize(int width, int height) = 0;
    // The top-left corner in the parent's coordinates.
    virtual void SetPosition(int x, int y) = 0;
    virtual int GetWidth() const { return 0; }
    virtual int GetHeight() const { return 0; }
    virtual int GetPositionX() const { return 0; }
    virtual int GetPositionY() const { return 0; }
    // What the control shows of a rectangle of its own coordinates.
    virtual UT_Rect GetVisibleRectangle(const UT_Rect& rect) const { return rect; }
    // (originX, originY): the parent's origin in the window; the area is in the
    // control's own coordinates.
    virtual void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
                      int height) = 0;
    // The control that captures the mouse operation, or none.
    virtual TL_VisualControl* OnLeftButtonDown(int, int, Flags) { return nullptr; }
    virtual void OnRightButtonDown(int, int, Flags) {}
    virtual void OnLeftButtonUp(int, int, Flags, TL_VisualControl*) {}
    virtual void OnLeftDoubleClick(int, int, Flags) {}
    virtual void OnMouseMove(int, int, Flags, TL_VisualControl*) {}
    virtual void OnMouseTimer(int, int, Flags, TL_VisualControl*) {}
    virtual void OnMouseWheel(int, int, int, int, Flags) {}
    virtual void OnContinueMouseOperation(int, int, Flags, TL_VisualControl*) {}
    virtual void OnPauseMouseOperation(TL_VisualControl*) {}
    virtual void FillMenu(TL_Menu&, int, int) {}
    virtual void ExecuteMenuCommand(int) {}
    virtual void OnExternalDrop(unsigned long) {}

    TL_VisualControl* GetParent() const { return m_parent; }
    void SetParent(TL_VisualControl* parent) { m_parent = parent; }
    TL_BasicWindow* GetBasicWindow() const { return m_window; }
    // The window rectangle of what is visible of a rectangle of this control.
    UT_Rect GetBaseVisibleRectangle(const UT_Rect& rect) const;
    // False for the control itself.
    bool IsAncestorOf(const TL_VisualControl& control) const;
    // Invalidates the window area of the control; the window repaints later.
    void Refresh();

private:
    TL_VisualControl* m_parent;
    TL_BasicWindow* m_window = nullptr;
};

// The base of every drawn control: it keeps its own position and size.
class TL_GenericVisualControl : public TL_VisualControl
{
public:
    explicit TL_GenericVisualControl(TL_VisualControl* parent) : TL_VisualControl(parent) {}

    void SetSize(int width, int height) override
    {
        m_width = width;
        m_height = height;
    }
    void SetPosition(int x, int y) override
    {
        m_x = x;
        m_y = y;
    }
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    int GetPositionX() const override { return m_x; }
    int GetPositionY() const override { return m_y; }

private:
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
};

class TL_VisualControlImplementation
{
public:
    virtual ~TL_VisualControlImplementation() = default;
    void SetVisualControl(TL_VisualControl* control) { m_control = control; }
    TL_VisualControl* GetVisualControl() const { return m_control; }

    virtual void SetSize(int width, int height) = 0;
    // In window coordinates.
    virtual void SetPosition(int x, int y) = 0;
    // "Button" or "ScrollBar": which Qt widget the window makes for it.
    virtual const char* GetType() const = 0;

private:
    TL_VisualControl* m_control = nullptr;
};

// A control the platform draws (a scroll bar or a button over the window).
class TL_NativeVisualControl : public TL_VisualControl
{
public:
    explicit TL_NativeVisualControl(TL_VisualControl* parent) : TL_VisualControl(parent) {}

    void SetSize(int width, int height) override
    {
        if (m_implementation)
            m_implementation->SetSize(width, height);
    }
    void SetPosition(int x, int y) override
    {
        if (m_implementation)
            m_implementation->SetPosition(x, y);
    }
    void Draw(TL_GraphicToolbox*, int, int, int, int, int, int) override {}
    void SetBasicWindow(TL_BasicWindow*) override {}
    // Takes it, deleting the previous one.
    virtual void SetImplementation(TL_VisualControlImplementation* implementation);
    TL_VisualControlImplementation* GetImplementation() const { return m_implementation.get(); }

private:
    std::unique_ptr<TL_VisualControlImplementation> m_implementation;
};

// A proxy that passes everything to another control.
class TL_ReferenceVisualControl : public TL_GenericVisualControl, public TL_Listener
{
public:
    explicit TL_ReferenceVisualControl(TL_VisualControl* parent) : TL_GenericVisualControl(parent) {}

    void SetSize(int width, int height) override;
    void SetPosition(int x, int y) override;
    void SetBasicWindow(TL_BasicWindow* window) override;
    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;
    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void OnRightButtonDown(int x, int y, Flags flags) override;
    void OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnLeftDoubleClick(int x, int y, Flags flags) override;
    void OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnMouseTimer(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnMouseWheel(int x, int y, int delta, int orientation, Flags flags) override;
    void OnContinueMouseOperation(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnPauseMouseOperation(TL_VisualControl* capture) override;
    void FillMenu(TL_Menu& menu, int x, int y) override;
    void ExecuteMenuCommand(int id) override;
    void OnExternalDrop(unsigned long dropKinds) override;

    // Becomes the reference's parent and listens to it.
    virtual void SetReference(TL_VisualControl* reference);
    using TL_Listener::OnNotified;
    void OnNotified(TL_Notifier*) override {}
    TL_VisualControl* GetReference() const { return m_reference; }

private:
    TL_VisualControl* m_reference = nullptr;
};
