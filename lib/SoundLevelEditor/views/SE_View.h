#pragma once
// The sound editor's own small view framework: a tree of views with frames,
// scrollable images, bindings to the superview's sides, three-state
// visibility, activity and enabling (0 off, 1 on, 2 latent: on itself but an
// ancestor is off), hit testing, cursors and a periodic pulse. The root of a
// tree is a scroller, a widget that answers what the views pass up.

#include "RM_CursorManager.h"
#include "UT_Point.h"
#include "UT_Rect.h"
#include "UT_Size.h"

#include <QString>

#include <memory>
#include <vector>

class PL_DeviceContext;

class SE_View
{
public:
    enum State { kOff = 0, kOn = 1, kLatent = 2 };

    struct BoolRect
    {
        bool left = false;
        bool top = false;
        bool right = false;
        bool bottom = false;
    };

    SE_View() = default;
    SE_View(int id, const UT_Size& size, const UT_Point& position, SE_View* superview,
            const UT_Size& imageSize);
    virtual ~SE_View();
    SE_View(const SE_View&) = delete;
    SE_View& operator=(const SE_View&) = delete;

    static int sClickCount;
    static SE_View* sLastViewClicked;

    virtual void CreateInit();
    virtual void MoveViewBy(int dx, int dy);
    virtual void ResizeViewBy(int dw, int dh);
    virtual void SetActive(bool on);
    virtual void SetEnable(bool on);
    virtual void SetVisible(bool on);
    virtual void ChangeCursor(RM_CursorManager::Cursor cursor);
    virtual bool GetGraphicContext(PL_DeviceContext& dc);
    virtual void ReleaseGraphicContext(PL_DeviceContext& dc);
    virtual bool GetCursorPosition(UT_Point& point) const;
    virtual void UpdateStateSuperSize(int dw, int dh);
    virtual void UpdateStateSuperScroll(int dx, int dy);
    virtual void MouseDown(int x, int y);
    virtual void MouseUp(int x, int y);
    virtual bool AdjustCursor(int x, int y);
    virtual bool FindToolTip(int x, int y, QString& text, UT_Rect& rect) const;
    virtual void Refresh(bool erase);
    virtual void Draw(PL_DeviceContext& dc, bool pointerOnly);
    virtual void CWnd2ViewPoint(UT_Point& point) const;
    virtual void View2CWndPoint(UT_Point& point) const;
    virtual void Global2CWndPoint(UT_Point& point) const;
    virtual void CWnd2GlobalPoint(UT_Point& point) const;
    virtual void ResizeImageBy(int dw, int dh);
    virtual void ScrollImageBy(int dx, int dy);
    virtual bool ScrollPinnedImageBy(int dx, int dy);
    virtual void NotifySubChange(SE_View* view);
    virtual void AddSubView(SE_View* view);
    virtual void RemoveSubView(SE_View* view);
    virtual void OrientSubView(SE_View* view);
    virtual void SuperSetVisible(bool on);
    virtual void SuperSetActivate(bool on);
    virtual void SuperSetEnable(bool on);
    virtual void StopPulse(SE_View* view);
    virtual void StartPulse(SE_View* view);
    virtual void ReconcileFrameAndImage();

    void Init(int id, const UT_Size& size, const UT_Point& position, SE_View* superview,
              const UT_Size& imageSize);
    void SetSuperView(SE_View* superview);
    SE_View* GetSuperView() const { return m_superview; }
    void SetBinding(const BoolRect& binding) { m_binding = binding; }
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    UT_Size GetViewSize() const { return m_size; }
    UT_Point GetViewPosition() const { return m_position; }
    UT_Size GetImageSize() const { return m_imageSize; }
    UT_Point GetImagePosition() const { return m_imagePosition; }
    UT_Point GetScrollUnit() const { return m_scrollUnit; }
    void MoveViewTo(int x, int y) { MoveViewBy(x - m_position.x, y - m_position.y); }
    void ResizeViewTo(int w, int h) { ResizeViewBy(w - m_size.w, h - m_size.h); }
    void ResizeImageTo(int w, int h) { ResizeImageBy(w - m_imageSize.w, h - m_imageSize.h); }
    void ScrollImageTo(int x, int y) { ScrollImageBy(x - m_imagePosition.x, y - m_imagePosition.y); }
    bool ScrollPinnedImageTo(int x, int y)
    {
        return ScrollPinnedImageBy(x - m_imagePosition.x, y - m_imagePosition.y);
    }
    // p in frame coordinates: one scroll unit towards a point outside the frame.
    bool AutoScrollImage(const UT_Point& p);
    void SetScrollUnit(const UT_Point& unit);
    // Scrolls for a playback pointer moving from column previous (negative:
    // none) to x: type 0 moves the image with it, 1 brings x into view, 2
    // too but puts x at the left edge when it is right of the view. True
    // when a scroll was asked for, whether or not the image could move.
    bool ScrollForPointer(int x, int previous, int type);
    // The topmost subview under an image point that is both enabled and visible.
    SE_View* FindEnabledView(int x, int y) const;
    void FocusDraw(PL_DeviceContext& dc);
    void DeleteAllSubViews();
    void StartPulse() { StartPulse(this); }
    void StopPulse() { StopPulse(this); }
    bool IsVisible() const { return m_visible == kOn; }
    int VisibleState() const { return m_visible; }
    int ActiveState() const { return m_active; }
    int EnabledState() const { return m_enabled; }
    const std::vector<SE_View*>& GetSubViews() const;
    // The frame in the superview's image coordinates.
    UT_Rect GetFrame() const;

    virtual void OnCreateInit() {}
    virtual void OnActive() {}
    virtual void OnDeactivate() {}
    virtual void OnEnabled() {}
    virtual void OnDisable() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnDraw(PL_DeviceContext&) {}
    virtual void OnMouseDown(int, int) {}
    virtual void OnMouseUp(int, int) {}
    virtual void OnMouseEnter(int, int) {}
    virtual void OnMouseLeave() {}
    virtual void OnMouseWithin(int, int) {}
    virtual bool OnAdjustCursor(int, int) { return false; }
    virtual bool OnFindToolTip(int, int, QString&, UT_Rect&) const { return false; }
    virtual void OnPulse() {}

protected:
    // The root's states have no superview to follow.
    void ForceStates(int visible, int active, int enabled);

private:
    using Hook = void (SE_View::*)();
    using SuperSet = void (SE_View::*)(bool);
    void SetState(int SE_View::*state, bool on, SuperSet pass, Hook onHook, Hook offHook, bool refresh);
    void SuperSetState(int SE_View::*state, bool on, SuperSet pass, Hook onHook, Hook offHook);
    int SuperState(int SE_View::*state) const;

    int m_id = -2;
    UT_Size m_size;
    UT_Point m_position;
    BoolRect m_binding;
    SE_View* m_superview = nullptr;
    int m_visible = kLatent;
    int m_active = kLatent;
    int m_enabled = kLatent;
    UT_Size m_imageSize;
    UT_Point m_imagePosition;
    UT_Point m_scrollUnit{1, 1};
    std::unique_ptr<std::vector<SE_View*>> m_subviews;
};
