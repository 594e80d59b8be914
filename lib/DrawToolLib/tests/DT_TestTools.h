#pragma once
// Fakes around the drawing tool manager: a tool that logs what reaches it,
// the maker that fills every table with them, a canvas view that turns the
// toolkit's mouse and key events into the manager's messages, and the
// application side (focus, refresh) the manager asks.

#include "AS_ClonableLevel.h"
#include "AS_CommonLevel.h"
#include "CCanvas.h"
#include "CDrawTool.h"
#include "CPersistentStore.h"
#include "DT_ApplicationLink.h"
#include "DT_BitmapToolContext.h"
#include "DT_CanvasView.h"
#include "DT_DrawingToolManager.h"
#include "DT_MediaToolContext.h"
#include "DT_OverlayWindow.h"
#include "DT_SoundToolContext.h"
#include "DT_ToolMaker.h"
#include "DT_VectorToolContext.h"
#include "PL_Window.h"
#include "UT_MessageHandler.h"

#include <QMouseEvent>
#include <QWidget>

#include <iomanip>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// A level of any kind without cells, for the kinds the tests do not build.
class DT_TestLevel : public AS_ClonableLevel
{
public:
    // The common level reuses the number of the level id, so levels with different ids also get
    // different common levels.
    DT_TestLevel(AS_DopeSheetLevelType type, DopeSheetLevelId id)
        : AS_ClonableLevel(new AS_CommonLevel(UT_String("Level"), AS_CommonLevelId(id.GetValue())), id, type)
    {
    }
    void ClearModifiedFlag(bool) override {}
    void Draw(CGraphicOps&, int) override {}
    DD_DragDataStore* CreateLevelProperties() override { return nullptr; }
    bool DropSequence(long, long, CPersistentObjBase&, const DD_DropMode&, DD_SharedCellsBankList&,
                      DB_RegisterObjList&, bool, const AS_DopeSheetId&) override
    {
        return false;
    }
    CPersistentObjBase* CreateSequence(long, long, DB_RegisterObjList&, const DD_DragMode&,
                                       const AS_DopeSheetId&) override
    {
        return nullptr;
    }
    // The three answers belong together: frames 0 to 9 make a range of 9 - 0 + 1 = 10. Change them
    // as a set.
    long Range() const override { return 10; }
    long FirstFrame() const override { return 0; }
    long LastFrame() const override { return 9; }
};

// Keeps the texts of the messages shown.
class DT_RecordingHandler : public UT_MessageHandler
{
public:
    // Returns at once without waiting for a user, so code that shows a message can run unattended.
    // Of the strings passed, only the text is kept.
    int HandleMessage(MessageType, const UT_String&, const UT_String& text, const UT_String&,
                      const UT_String&, const UT_String&) override
    {
        shown.push_back(text.ToQString().toStdString());
        return 1;
    }
    std::vector<std::string> shown;
};

// What reached the tools, in order: "<kind>:<id> <what>".
using DT_ToolLog = std::vector<std::string>;

class DT_FakeTool : public CDrawTool
{
public:
    DT_FakeTool(DT_ToolEnum id, DT_ToolContext& context, DT_ToolLog& log)
        : CDrawTool(context), m_id(id), m_log(log)
    {
    }

    // The press is logged before the optional throw, so the log proves that it arrived even when
    // the call fails. A pressure of 0.5 is written as 0.500000.
    void OnLButtonDown(PL_Keyboard::Flags, UT_Point const& p, float pressure) override
    {
        Log("down " + Point(p) + " " + Decimal(pressure));
        if (throwOnDown)
            GetCanvas(); // throws without a canvas
    }
    void OnLButtonUp(PL_Keyboard::Flags, UT_Point const& p) override { Log("up " + Point(p)); }
    void OnMouseMove(PL_Keyboard::Flags, UT_Point const* points, float const*, unsigned count) override
    {
        // Moves may come as a batch of points, of which just the last is logged. The count must be
        // at least 1, as 0 would index outside the array.
        Log("move " + Point(points[count - 1]));
    }
    void OnLButtonDblClk(PL_Keyboard::Flags, UT_Point const& p) override { Log("double " + Point(p)); }
    void OnRButtonUp(PL_Keyboard::Flags, UT_Point const& p) override { Log("right " + Point(p)); }
    void ResetTool() override { Log("reset"); }
    void ActivateTool() override { Log("activate"); }
    // Always reports the key as handled, so the caller sees it as used up by the tool.
    bool OnKeyDown(PL_Keyboard::Key key, bool) override
    {
        Log("key " + std::to_string(key.code()));
        return true;
    }
    void Draw(CGraphicOps&) override {}
    RM_CursorManager::Cursor GetCursor(UT_Point const&) override { return cursor; }
    // Every bit asked for must be set. With features 31, asking for 4 gives 31 & 4 = 4 and so
    // true; with features 0 it gives 0 and so false.
    bool IsSupportingFeature(Feature feature) const override { return (features & feature) == feature; }
    bool LockedDrawingAware() const override { return lockedAware; }
    // The tool's own selection is one number, as undo steps keep it.
    bool StoreSelection(CPersistentStore& store) override
    {
        store << selectionMark;
        return true;
    }
    bool RestoreSelection(CPersistentStore& store) override
    {
        store >> selectionMark;
        Log("restore " + std::to_string(selectionMark));
        return true;
    }

    // Worked out from the context at the time of each log line, not fixed at construction. Any
    // context that is not vector, bitmap or sound counts as 4, without a check of its own.
    int Kind() const
    {
        DT_ToolContext& context = GetCurrentToolContext();
        if (dynamic_cast<DT_VectorToolContext*>(&context))
            return 1;
        if (dynamic_cast<DT_BitmapToolContext*>(&context))
            return 2;
        if (dynamic_cast<DT_SoundToolContext*>(&context))
            return 3;
        return 4;
    }

    DT_ToolEnum m_id;
    unsigned features = 0;
    bool lockedAware = false;
    bool throwOnDown = false;
    int selectionMark = 0;
    RM_CursorManager::Cursor cursor = 1;

private:
    static std::string Point(UT_Point const& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    // Six decimals after a point, whatever the process locale (std::to_string
    // writes the locale's decimal sign).
    static std::string Decimal(double value)
    {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << std::fixed << std::setprecision(6) << value;
        return out.str();
    }
    void Log(std::string const& what)
    {
        m_log.push_back(std::to_string(Kind()) + ":" + std::to_string(static_cast<int>(m_id)) + " " + what);
    }
    DT_ToolLog& m_log;
};

// Every id of every table, with the features and awareness of the real tools.
class DT_FakeMaker : public DT_ToolMaker
{
public:
    explicit DT_FakeMaker(DT_ToolLog& log) : m_log(log) {}

    // Tools not named in the switch keep the fake's defaults: no features and no awareness of
    // locked drawings. The maker is const but still hands out a writable log, because it holds a
    // reference.
    std::unique_ptr<CDrawTool> MakeTool(DT_ToolEnum id, DT_ToolContext& context) const override
    {
        auto tool = std::make_unique<DT_FakeTool>(id, context, m_log);
        switch (id) {
        case DT_ToolEnum::kZoom:
        case DT_ToolEnum::kGrabber:
        case DT_ToolEnum::kRotateView:
            tool->features = CDrawTool::kViewNavigation;
            tool->lockedAware = true;
            break;
        case DT_ToolEnum::kSelect:
            // Sets the five lowest feature bits (1 + 2 + 4 + 8 + 16), so any feature made up of
            // these bits is reported as supported.
            tool->features = 31;
            tool->lockedAware = true;
            break;
        case DT_ToolEnum::kDropper:
            tool->lockedAware = true;
            break;
        default:
            break;
        }
        return tool;
    }

private:
    DT_ToolLog& m_log;
};

// A canvas view: mouse presses, moves, releases and double clicks become
// tool messages, hover moves set the cursor.
class DT_TestView : public QWidget, public DT_CanvasView
{
public:
    explicit DT_TestView(DT_DrawingToolManager& manager) : m_manager(manager)
    {
        resize(200, 150);
        // Without tracking, Qt sends move events only while a button is down, and the hover branch
        // of mouseMoveEvent would never run.
        setMouseTracking(true);
    }
    ~DT_TestView() override
    {
        // Unregisters only if the manager still points at this view; otherwise the view that has
        // since taken its place would be dropped. The manager must therefore outlive the view.
        if (m_manager.GetDrawingView() == this)
            m_manager.SetDrawingView(nullptr);
    }

    CCanvas* GetCanvas() override { return &m_canvas; }
    CGraphicOps* GetGrOps() override { return nullptr; }
    GR_PickingCanvas* GetVisualPickingCanvas() override { return nullptr; }
    VS_Canvas* GetPickingCanvas() const override { return pickingCanvas; }
    PL_Window GetWindow() override { return PL_Window(this); }
    VL_View* GetViewParameters() override { return nullptr; }
    void InvalidateCanvas() override { ++invalidations; }
    DT_OverlayWindow* GetOverlayWindow() override { return m_overlay.get(); }
    // Creates the overlay on first request and returns the same one until it is released. The
    // temporary overlay is this object too, so releasing it ends both uses.
    DT_OverlayWindow* CreateOverlayWindow() override
    {
        if (!m_overlay)
            m_overlay = std::make_unique<DT_OverlayWindow>(this);
        return m_overlay.get();
    }
    DT_OverlayWindow* CreateTemporaryOverlayWindow() override { return CreateOverlayWindow(); }
    void ReleaseOverlayWindow() override { m_overlay.reset(); }

    int invalidations = 0;
    bool lastHandled = false;
    VS_Canvas* pickingCanvas = nullptr; // not owned

protected:
    void mousePressEvent(QMouseEvent* event) override { Send(DT_ToolManager::kLButtonDown, event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Send(DT_ToolManager::kLButtonUp, event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { Send(DT_ToolManager::kLButtonDblClk, event); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // A move event has no triggering button, so the held buttons are examined. A drag without
        // the left button counts as hovering and just updates the cursor.
        if (event->buttons() & Qt::LeftButton)
            Send(DT_ToolManager::kMouseMove, event);
        else
            m_manager.SetCurrentCursor(Point(event));
    }

private:
    static UT_Point Point(QMouseEvent* event)
    {
        return UT_Point(event->position().toPoint().x(), event->position().toPoint().y());
    }
    void Send(DT_ToolManager::DrawingViewToolMessage msg, QMouseEvent* event)
    {
        const UT_Point point = Point(event);
        // Mouse events are sent with a fixed pressure of one half, as a batch of one point.
        float pressure = 0.5f;
        // Keeps the manager's answer so that a test can read it after the event has been
        // delivered.
        lastHandled =
            m_manager.HandleToolMessage(msg, PL_Keyboard::Flags(event->modifiers(), event->buttons()), &point,
                                        &pressure, 1, PL_Window(this));
        // No hover move need follow a release, so the cursor is brought up to date here. This is
        // skipped when the manager did not handle the release.
        if (lastHandled && msg == DT_ToolManager::kLButtonUp)
            m_manager.SetCurrentCursor(point);
    }

    DT_DrawingToolManager& m_manager;
    CCanvas m_canvas;
    std::unique_ptr<DT_OverlayWindow> m_overlay;
};

class DT_TestApplication : public DT_ApplicationLink
{
public:
    DT_TestApplication() : m_link(this) {}
    DT_CanvasView* GetCanvasViewWithFocus() const override { return nullptr; }
    bool DrawingViewInFocus() const override { return drawingViewInFocus; }
    bool XSheetInFocus() const override { return false; }
    void RefreshAllEditors(DT_CanvasView*) override { ++refreshes; }
    // Null until a test fills in the manager field; the manager is not owned here.
    DT_ToolServices* GetDrawingToolServices() const override { return manager; }

    DT_DrawingToolManager* manager = nullptr;
    bool drawingViewInFocus = false;
    int refreshes = 0;

private:
    UT_Link<DT_ApplicationLink>::Scope m_link;
};
