#pragma once
// The Qt side of a basic window: a widget that turns Qt's events into the
// window's callbacks, with the mouse capture, the invalid rectangle, the
// repeating mouse timer and drags through the drag-and-drop layer.

#include "DD_DropReceiver.h"
#include "TL_BasicWindow.h"
#include "TL_DDDragObject.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class TL_BasicWindowQT;

class TL_QTWindowWidget : public QWidget, public DD_DropReceiver
{
    Q_OBJECT
public:
    TL_QTWindowWidget(TL_BasicWindowQT* implementation, QWidget* parent);
    ~TL_QTWindowWidget() override;

    void Invalidate(const UT_Rect& rect);
    const UT_Rect& GetInvalidRectangle() const { return m_invalid; }
    TL_VisualControl* GetCaptureControl() const { return m_capture; }
    void StartTimer();
    void StopTimer();
    int GetTimerId() const { return m_timerId; }
    int GetTimerInterval() const { return m_timerInterval; }
    void StartDrag(TL_DragObject* object);
    TL_DDDragObject* GetDragObject() const { return m_dragObject.get(); }
    void SetDragSupport(unsigned long dropKinds) { m_dragSupport = dropKinds; }
    const DD_DropMode& GetDropMode() const { return m_dropMode; }
    void AddDragExcludeWindow(TL_BasicWindow* window) { m_excludes.push_back(window); }
    void Detach() { m_implementation = nullptr; }

    DD_DropMode DragEnter(const DD_DragMessage& message, const DD_DragObjectDescriptor& descriptor) override;
    DD_DropMode DragOver(const DD_DragMessage& message, const DD_DragObjectDescriptor& descriptor) override;
    void DragLeave() override;
    bool DropObject(const DD_DropMode& mode, DD_DragObject& object) override;

public Q_SLOTS:
    void menuCommand(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    TL_BasicWindow* Window() const;
    // A drag of the timeline's own mouse operation, started from a sibling view.
    bool IsRefused() const;
    DD_DropMode Answer() const;
    void RemoveToolTip() { setToolTip(QString()); }
    // The point and keys of a press or a double click.
    void StorePoint(const QMouseEvent& event);

    TL_BasicWindowQT* m_implementation;
    UT_Rect m_invalid;
    TL_VisualControl* m_capture = nullptr;
    int m_lastX = 0;
    int m_lastY = 0;
    std::unique_ptr<TL_DDDragObject> m_dragObject;
    unsigned long m_dragSupport = 0;
    PL_Keyboard::Flags m_flags{false};
    DD_DropMode m_dropMode;
    std::vector<TL_BasicWindow*> m_excludes;
    bool m_droppedHere = false;
    int m_timerId = 0;
    int m_timerInterval = 0;
};

class TL_BasicWindowQT : public TL_BasicWindowImplementation
{
public:
    TL_BasicWindowQT() = default;
    // Deletes the widget unless Qt deleted it first.
    ~TL_BasicWindowQT() override;

    void CreateQTWindow(QWidget* parent, int index);
    void* GetNativeWindow() override { return m_widget.data(); }
    TL_QTWindowWidget* GetWidget() const { return m_widget; }

    int GetWidth() const override;
    int GetHeight() const override;
    void SetRectangleMask(const UT_Rect& mask) override { m_mask = mask; }
    UT_Rect GetRectangleMask() const override { return m_mask; }
    void StartTimer() override;
    void StopTimer() override;
    TL_BitmapImplementation* CreateBitmapImplementation(TL_BitmapImplementation::Predefined id) override;
    TL_VisualControlImplementation* CreateScrollBarImplementation() override;
    TL_VisualControlImplementation* CreateButtonImplementation() override;
    void Invalidate(const UT_Rect& rect) override;
    void Update() override;
    void ChangeCursor(Cursor cursor) override;
    TL_VisualControl* GetCaptureControl() override;
    void StartMouseCapture() override {}
    void StartDrag(TL_DragObject* object) override;
    void SetDragObjectTypes(TL_DragObjectTypes& types) override;
    void SetDragSupport(unsigned long dropKinds) override;
    TL_DragObject* GetDragObject() override;
    DD_DropMode GetDropMode() override;
    void AddDragExcludeWindow(TL_BasicWindow* window) override;
    bool ShowIntegerInputDialog(const UT_String& title, const UT_String& label, int min, int max,
                                int& value) override;
    void ShowToolTip(const UT_String* text) override;
    void ShowContextualMenu(int x, int y) override;

    // Builds a popup from a menu; an action item whose action is unknown is
    // reported and left out.
    void CreateQTMenu(const TL_Menu& menu, QMenu* popup);
    void OnMenuCommand(int id);
    // The native controls made for this window, in creation order.
    const std::vector<TL_VisualControlImplementation*>& GetNativeControls() const { return m_controls; }

    // Set by the owner before creation.
    bool m_startHidden = false;

private:
    QPointer<TL_QTWindowWidget> m_widget;
    std::vector<TL_VisualControlImplementation*> m_controls;
    std::vector<TL_BasicWindow*> m_waitingExcludes;
    std::unique_ptr<TL_DDDragObjectTypes> m_waitingTypes;
    UT_Rect m_mask;
    std::vector<QMenu*> m_popups;
    // The shared actions whose state the menu shown changed, as they were.
    struct ActionState
    {
        QPointer<QAction> action;
        bool enabled;
        bool checkable;
        bool checked;
    };
    std::vector<ActionState> m_actionStates;
};
