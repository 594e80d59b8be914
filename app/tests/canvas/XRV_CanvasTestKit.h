/*
 * Sends events into a live editor window and keeps what the view passes on as plain vectors that
 * tests can compare. A test calls UseBackEnd first, builds an Editor, waits in ShowAndPaint until
 * the view is ready and then sends events to Carrier(). SendMouse and Pen::Send go through
 * Deliver, which runs the handlers before it returns, so the recorder can be read straight
 * afterwards. The view finds the recorder through GetToolManager, and a test can set that pointer
 * to null to try a view without tools.
 */
#pragma once
// What the canvas view tests share: a tool manager that records every call a
// view makes, a canvas view over it that counts its drawing passes, an
// editor (environment, view geometry, editor window) around the view, and
// the pen and mouse events a pen stroke brings, delivered as the toolkit
// delivers them: the pen event first, then, when no widget accepted it, the
// mouse event the toolkit makes from it.

#include "CCanvas.h"
#include "CCanvasView.h"
#include "CScrollDrawView.h"
#include "DT_DrawingToolManager.h"
#include "GUT_CmdUI.h"
#include "SP_ScenePlanningToolManager.h"
#include "UT_LoadString.h"
#include "VL_CameraView.h"
#include "VL_DrawingView.h"
#include "VL_SideView.h"
#include "VL_TopView.h"
#include "VS_CanvasBackEnds.h"
#include "VS_Framework.h"
#include "XRVCanvasImplementation.h"
#include "XRVEditorEnvironment.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>
#include <QWidget>
#include <qtestspontaneevent.h>

#include <memory>
#include <string>
#include <vector>

namespace canvastest {

// One HandleToolMessage call, copied. points and pressures have the same length, and entries with
// the same index belong together.
struct Message
{
    int message;
    std::uint32_t flags;
    std::vector<UT_Point> points;
    std::vector<float> pressures;
};

// Stands in for the tools at the end of the input path. It notes calls in the order they come and
// takes no action on them, so a test sees what the view sent.
class RecordingToolManager : public DT_ToolManager
{
public:
    RecordingToolManager() : DT_ToolManager("RecordingToolManager") {}

    bool HandleToolMessage(DrawingViewToolMessage msg, PL_Keyboard::Flags flags, UT_Point const* points,
                           float* pressures, int count, PL_Window const&) override
    {
        Message m{msg, flags.Bits(), {}, {}};
        // A null points array leaves both vectors empty whatever count says.
        for (int i = 0; points && i < count; ++i) {
            m.points.push_back(points[i]);
            // -1 marks a call that came without pressures, which keeps it apart from a real
            // pressure of 0.
            m.pressures.push_back(pressures ? pressures[i] : -1.0f);
        }
        messages.push_back(m);
        return answer;
    }
    void HandlerProximity(ProximityMessage proximity, PointerTypeMessage pointer) override
    {
        // Both enums are stored as int, proximity first and pointer second, so tests can write the
        // pairs as numbers.
        proximities.emplace_back(proximity, pointer);
    }
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat, UT_String const& text) override
    {
        // The text is left out of the record: a key with different text but the same code gives
        // the same entry.
        keys.push_back("down " + std::to_string(key.code()) + (repeat ? " repeat" : ""));
        return true;
    }
    bool OnKeyUp(PL_Keyboard::Key key) override
    {
        keys.push_back("up " + std::to_string(key.code()));
        return true;
    }
    void SetCurrentCursor(UT_Point const&) override { ++cursorSets; }
    void cut() override { edits.push_back("cut"); }
    // Always enables, so a command found disabled cannot have got that from this manager.
    void updateCut(GUT_CmdUI* cmd) override { cmd->SetEnabled(true); }
    void deselect() override { edits.push_back("deselect"); }

    // Reduces the log to its message numbers, so a test can compare the whole order at once before
    // it looks into single messages by index.
    std::vector<int> MessageKinds() const
    {
        std::vector<int> kinds;
        for (Message const& m : messages)
            kinds.push_back(m.message);
        return kinds;
    }

    // What HandleToolMessage returns to the view; a test can set it to false to play a tool that
    // did not take the message.
    bool answer = true;
    std::vector<Message> messages;
    std::vector<std::pair<int, int>> proximities;
    std::vector<std::string> keys;
    std::vector<std::string> edits;
    int cursorSets = 0;
};

// Gives the view base the overrides it needs with the least behaviour: sizes, ranges and positions
// are zero, and the update and scroll calls do nothing. Tests can change its manager and its
// answer about pending input.
class TestCanvasView : public CCanvasView
{
public:
    explicit TestCanvasView(bool* destroyed = nullptr, CAnimationSetObj* project = nullptr,
                            bool useSceneBackground = false)
        : CCanvasView(project, useSceneBackground, "TestCanvasView"), m_destroyed(destroyed)
    {
    }
    ~TestCanvasView() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    DT_ToolManager* GetToolManager() override { return manager; }
    void OnUpdateDopeSheetObj(AS_DopeSheetUpdateData const&) override {}
    void OnUpdateCellIterator(AS_CellIteratorObserverData const&) override {}
    void GetWorldHorizontalMinMaxRange(int& min, int& max) const override { min = max = 0; }
    void GetWorldVerticalMinMaxRange(int& min, int& max) const override { min = max = 0; }
    void GetCanvasDimension(int& width, int& height) const override { width = height = 0; }
    void GetCanvasPosition(int& x, int& y) const override { x = y = 0; }
    void SetCanvasPosition(int, int) override {}
    void SetVerticalCanvasPosition(int) override {}
    void SetHorizontalCanvasPosition(int) override {}
    int GetHorizontalUnitIncrement() const override { return 1; }
    int GetVerticalUnitIncrement() const override { return 1; }
    void Draw(CGraphicOps& ops) override
    {
        // Counted once for each drawing pass, before the canvas is drawn into the same graphics
        // operations.
        ++draws;
        GetCanvas()->Draw(ops);
    }
    // Replaces the base class's own answer, so whether moves are held back depends on the test and
    // not on real events that happen to be waiting.
    bool HasPendingEvents() const override { return pending; }
    // Drops the queued pen samples, as when a press finds none.
    void DropQueuedSamples() { ClearQueues(); }

    // Not owned. Null until Editor fills it in, and a view built without an Editor keeps it null.
    DT_ToolManager* manager = nullptr;
    int draws = 0;
    bool pending = false;

private:
    // Belongs to the caller and must outlive the view, because the destructor writes to it; null
    // when nobody asks.
    bool* m_destroyed;
};

// Installs the back end for the rest of the process.
inline bool UseBackEnd(bool openGL)
{
    // The back ends have to be registered before the framework is asked to create one of them.
    VS_CanvasBackEnds::Register();
    bool usesOpenGL = false;
    bool const made = VS_Framework::CreateForRendererType(
        openGL ? VS_Framework::OpenGLRenderer : VS_Framework::CoreGraphicsRenderer, usesOpenGL);
    // Follows what was really created, not what was asked for, so editor windows made afterwards
    // match the back end.
    CScrollDrawView::s_useOpenGL = usesOpenGL;
    // Getting the other back end counts as failure: asking for QPainter (false) and ending up with
    // OpenGL gives false even though made is true.
    return made && usesOpenGL == openGL;
}

// One editor: a test view in an editor window of its own.
struct Editor
{
    explicit Editor(char const* nameId = "IDS_WINDOWNAME_DRAWINGVIEW", int width = 200, int height = 150,
                    CAnimationSetObj* project = nullptr, SmPtr<DT_DrawingToolManager> drawing = {})
    {
        // Passed as a plain pointer to the environment built below, which takes ownership. The
        // scene background is switched on exactly when there is a project.
        view = new TestCanvasView(nullptr, project, project != nullptr);
        view->manager = &manager;
        UT_String const name = UT_LoadString(UT_String(nameId), "Localizable");
        std::string const id(nameId);
        // The geometry is picked by the string id, while the environment gets the localized name.
        // An id that matches none of the three tested here ends up with a side view, so a misspelt
        // one raises no error.
        if (id == "IDS_WINDOWNAME_DRAWINGVIEW")
            environment = std::make_unique<XRVEditorEnvironment>(name, drawing, new VL_DrawingView, view);
        else if (id == "IDS_WINDOWNAME_CAMERAVIEW")
            environment = std::make_unique<XRVEditorEnvironment>(
                name, drawing, SmPtr<SP_ScenePlanningToolManager>(), new VL_CameraView, view);
        else if (id == "IDS_WINDOWNAME_TOPVIEW")
            environment = std::make_unique<XRVEditorEnvironment>(
                name, drawing, SmPtr<SP_ScenePlanningToolManager>(), new VL_TopView, view);
        else
            environment = std::make_unique<XRVEditorEnvironment>(
                name, drawing, SmPtr<SP_ScenePlanningToolManager>(), new VL_SideView, view);
        // The view must know its environment before the window adopts that environment and starts
        // working with the view.
        view->SetEnvironment(environment.get());
        window = std::make_unique<CScrollDrawView>(nullptr, "EditorWindow");
        window->SetEditorEnvironment(environment.get());
        window->resize(width, height);
    }
    ~Editor()
    {
        // The window goes first because it still refers to the environment, and the view goes with
        // the environment. The recorder is a member and is destroyed after both, so the view's
        // pointer to it holds to the end.
        window.reset();
        environment.reset();
    }

    // Shows the window and waits for the view's first paint.
    bool ShowAndPaint()
    {
        // Two waits are needed: an exposed window has not necessarily been painted, and input
        // counts only after the view's first paint. The second wait gives up after 5 seconds and
        // returns false.
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        return QTest::qWaitFor([this] { return view->IsReady(); }, 5000);
    }
    QWidget* Carrier() const { return window->GetWidget(); }

    RecordingToolManager manager;
    TestCanvasView* view = nullptr; // owned by the environment
    std::unique_ptr<XRVEditorEnvironment> environment;
    std::unique_ptr<CScrollDrawView> window;
};

// Delivers an event as the window system does: marked spontaneous (sending
// it would clear the mark).
inline bool Deliver(QWidget* target, QEvent* event)
{
    QSpontaneKeyEvent::setSpontaneous(event);
    // The event is handled before this returns, which the callers rely on: their events are local
    // variables, and Pen::Send reads the accepted state right afterwards.
    return QApplication::instance()->notify(target, event);
}

inline bool SendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The global position is worked out from the carrier's place at the time of sending, so local
    // and global coordinates agree even after the window has moved.
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons, modifiers);
    return Deliver(target, &event);
}

// A pen or eraser: each event goes to the carrier, and an event no widget
// accepted is followed by its mouse event.
class Pen
{
public:
    // The pointer type is fixed for each Pen, so changing from pen to eraser in a test takes two
    // objects. Both report the same unique id, 4242.
    explicit Pen(QPointingDevice::PointerType pointer = QPointingDevice::PointerType::Pen)
        : m_device("pen", 7, QInputDevice::DeviceType::Stylus, pointer,
                   QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2, QString(),
                   QPointingDeviceUniqueId::fromNumericId(4242))
    {
    }

    // Whether a widget accepted the tablet event.
    bool Send(QWidget* carrier, QEvent::Type type, QPoint local, qreal pressure, bool mouseToo = true)
    {
        // A move changes no button, whereas a press and a release name the left one.
        Qt::MouseButton const button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
        // The buttons held after the event: none after a release, otherwise left. Moves with zero
        // pressure therefore report the left button as well.
        Qt::MouseButtons const buttons =
            type == QEvent::TabletRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QTabletEvent event(type, &m_device, QPointF(local), QPointF(carrier->mapToGlobal(local)), pressure,
                           0.0f, 0.0f, 0.0f, 0.0, 0.0f, Qt::NoModifier, button, buttons);
        // Cleared first because Qt events start out accepted; otherwise an event that nobody
        // handled would look accepted and its mouse event would never follow.
        event.setAccepted(false);
        Deliver(carrier, &event);
        bool const accepted = event.isAccepted();
        // With mouseToo false the tablet event stands alone, which leaves its sample waiting in
        // the view for a later mouse event.
        if (!accepted && mouseToo) {
            QEvent::Type const mouse = type == QEvent::TabletPress     ? QEvent::MouseButtonPress
                                       : type == QEvent::TabletRelease ? QEvent::MouseButtonRelease
                                                                       : QEvent::MouseMove;
            SendMouse(carrier, mouse, local, button, buttons);
        }
        return accepted;
    }
    // The event refers to this Pen's device, so the Pen must outlive it. It is returned rather
    // than sent, for tests that call the proximity handler themselves.
    QTabletEvent Proximity(QEvent::Type type)
    {
        return QTabletEvent(type, &m_device, QPointF(), QPointF(), 0.0, 0.0f, 0.0f, 0.0f, 0.0, 0.0f,
                            Qt::NoModifier, Qt::NoButton, Qt::NoButton);
    }

private:
    // Kept as a member because each event carries a pointer to it while it is being handled.
    QPointingDevice m_device;
};

} // namespace canvastest
