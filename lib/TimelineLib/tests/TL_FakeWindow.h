#pragma once
// A basic window without a native one, recording what its controls ask of
// it: invalidated areas, cursor changes, drop kinds offered and drags; a drag
// runs the hook while its payload is held.

#include "TL_BasicWindow.h"
#include "TL_VisualControl.h"
#include "UT_String.h"

#include <QList>

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// A window that records what the control asks of it; a drag runs its nested
// moves and drop through the hook while the payload is held.
// A predefined image of a given width, 16 pixels high.
class FakeBitmap : public TL_BitmapImplementation
{
public:
    explicit FakeBitmap(int width) : m_width(width) {}
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return 16; }

private:
    int m_width;
};

class FakeWindowImplementation : public TL_BasicWindowImplementation
{
public:
    int GetWidth() const override { return 400; }
    int GetHeight() const override { return 200; }
    void SetRectangleMask(const UT_Rect& mask) override { m_mask = mask; }
    UT_Rect GetRectangleMask() const override { return m_mask; }
    void StartTimer() override {}
    void StopTimer() override {}
    TL_BitmapImplementation* CreateBitmapImplementation(TL_BitmapImplementation::Predefined id) override
    {
        return bitmapIds.count(id) ? new FakeBitmap(bitmapWidth) : nullptr;
    }
    TL_VisualControlImplementation* CreateScrollBarImplementation() override { return nullptr; }
    TL_VisualControlImplementation* CreateButtonImplementation() override { return nullptr; }
    void Invalidate(const UT_Rect& rect) override { invalidated.push_back(rect); }
    void Update() override {}
    void ChangeCursor(Cursor) override { ++cursors; }
    TL_VisualControl* GetCaptureControl() override { return capture; }
    void StartMouseCapture() override {}
    void StartDrag(TL_DragObject* object) override
    {
        payload.reset(object);
        ++drags;
        if (duringDrag)
            duringDrag();
        payload.reset();
    }
    void SetDragObjectTypes(TL_DragObjectTypes&) override {}
    void SetDragSupport(unsigned long kinds) override { support << int(kinds); }
    TL_DragObject* GetDragObject() override { return payload.get(); }
    DD_DropMode GetDropMode() override { return DD_DropMode(); }
    void AddDragExcludeWindow(TL_BasicWindow*) override {}
    bool ShowIntegerInputDialog(const UT_String&, const UT_String&, int min, int max, int& value) override
    {
        asked << QStringLiteral("%1 %2 %3").arg(min).arg(max).arg(value);
        if (!answer)
            return false;
        value = *answer;
        return true;
    }
    void ShowToolTip(const UT_String* text) override { tips << (text ? text->ToQString() : QString()); }
    void ShowContextualMenu(int x, int y) override { menus << QStringLiteral("%1 %2").arg(x).arg(y); }

    std::unique_ptr<TL_DragObject> payload;
    std::function<void()> duringDrag;
    TL_VisualControl* capture = nullptr;
    std::vector<UT_Rect> invalidated;
    QList<int> support;
    // What the integer dialog gives back; none cancels it.
    std::optional<int> answer;
    QStringList asked;
    QStringList tips;
    int drags = 0;
    // The predefined images it makes, this wide.
    std::set<int> bitmapIds;
    int bitmapWidth = 16;
    QStringList menus;
    int cursors = 0;

private:
    UT_Rect m_mask;
};

class FakeWindow : public TL_BasicWindow
{
public:
    FakeWindow() : implementation(new FakeWindowImplementation) { SetImplementation(implementation); }
    void OnExternalDrop(unsigned long) override {}
    FakeWindowImplementation* implementation;
};

// The ids a notifier sends, in order.
class Ids : public TL_Listener
{
public:
    using TL_Listener::OnNotified;
    void OnNotified(TL_Notifier*, int id) override { ids << id; }
    QList<int> ids;
};
