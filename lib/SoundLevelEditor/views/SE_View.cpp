/*
 * Implements a tree of views, each showing a scrolled part of its own image, with subviews placed
 * in the image coordinates of their superview. Drawing, presses, cursor and tooltip queries travel
 * down the tree, while refreshes, pulses, cursor changes and device context requests climb to the
 * root, where this base code drops them or answers false. Visible, active and enabled each have
 * three values: kOff when the view itself is off, kLatent when it waits for its superview, and kOn
 * when both agree. A view owns its subviews and deletes them, so they must be created with new.
 */
#include "SE_View.h"

#include "PL_DeviceContext.h"

#include <algorithm>

int SE_View::sClickCount = 0;
SE_View* SE_View::sLastViewClicked = nullptr;

namespace {

// Lets GetSubViews return a reference for views that have never had a subview and so hold no list.
const std::vector<SE_View*> kNoSubViews;

} // namespace

SE_View::SE_View(int id, const UT_Size& size, const UT_Point& position, SE_View* superview,
                 const UT_Size& imageSize)
{
    Init(id, size, position, superview, imageSize);
}

// Subviews go first, while this view is still attached; then it leaves its superview and the
// shared click pointer, so that neither keeps a dangling pointer.
SE_View::~SE_View()
{
    DeleteAllSubViews();
    if (m_superview) {
        // No pulse may reach a deleted view.
        m_superview->StopPulse(this);
        m_superview->RemoveSubView(this);
    }
    m_superview = nullptr;
    if (sLastViewClicked == this)
        sLastViewClicked = nullptr;
}

void SE_View::Init(int id, const UT_Size& size, const UT_Point& position, SE_View* superview,
                   const UT_Size& imageSize)
{
    m_id = id;
    m_size = size;
    m_position = UT_Point();
    m_binding = BoolRect();
    // The states must be latent before SetSuperView, which raises them to those of the superview.
    // Without a superview they stay latent, so a root needs ForceStates.
    m_visible = m_active = m_enabled = kLatent;
    SetSuperView(superview);
    // The position is given relative to the visible corner of the superview. If that is scrolled
    // by 100, a position of 10 becomes 110 in its image.
    const UT_Point offset = superview ? superview->GetImagePosition() : UT_Point();
    MoveViewTo(position.x + offset.x, position.y + offset.y);
    m_imageSize = imageSize;
    m_scrollUnit = UT_Point(1, 1);
    m_imagePosition = UT_Point();
    // Scrolls nothing, but tells the superview about the new image.
    ScrollImageBy(0, 0);
}

const std::vector<SE_View*>& SE_View::GetSubViews() const
{
    return m_subviews ? *m_subviews : kNoSubViews;
}

UT_Rect SE_View::GetFrame() const
{
    return UT_RectWithSize(m_position.x, m_position.y, m_size.w, m_size.h);
}

// Moves the view to another superview, or detaches it when given null; its states are then left as
// they are. The view joins the end of the list, which puts it on top of its siblings.
void SE_View::SetSuperView(SE_View* superview)
{
    if (m_superview)
        m_superview->RemoveSubView(this);
    m_superview = superview;
    if (superview) {
        superview->AddSubView(this);
        superview->OrientSubView(this);
    }
}

void SE_View::AddSubView(SE_View* view)
{
    if (!m_subviews)
        m_subviews = std::make_unique<std::vector<SE_View*>>();
    m_subviews->push_back(view);
}

void SE_View::RemoveSubView(SE_View* view)
{
    if (m_subviews)
        std::erase(*m_subviews, view);
}

void SE_View::DeleteAllSubViews()
{
    // Each subview leaves the list as it goes.
    while (m_subviews && !m_subviews->empty()) {
        SE_View* last = m_subviews->back();
        delete last;
        // Guards against an endless loop if the deleted view is still listed. Only the pointer
        // value is compared.
        if (!m_subviews->empty() && m_subviews->back() == last)
            m_subviews->pop_back();
    }
}

// Hands the three states of this view to a subview. Visibility comes last, so the other two are
// settled when OnShow runs.
void SE_View::OrientSubView(SE_View* view)
{
    view->SuperSetEnable(m_enabled == kOn);
    view->SuperSetActivate(m_active == kOn);
    view->SuperSetVisible(m_visible == kOn);
}

// Initialises the tree from the leaves up. Subviews that a view adds in its own OnCreateInit come
// too late for this loop and need their own CreateInit call.
void SE_View::CreateInit()
{
    const std::vector<SE_View*> subviews = GetSubViews();
    for (SE_View* view : subviews)
        view->CreateInit();
    if (m_superview)
        m_superview->OrientSubView(this);
    OnCreateInit();
}

// Sets the states directly, without hooks and without telling the subviews, which pick them up
// when they are next oriented.
void SE_View::ForceStates(int visible, int active, int enabled)
{
    m_visible = visible;
    m_active = active;
    m_enabled = enabled;
}

int SE_View::SuperState(int SE_View::*state) const
{
    // The root follows nobody.
    return m_superview ? m_superview->*state : kOn;
}

// Switches a state at the view's own wish. Switching on matters only from kOff and leads to kOn
// or, under a superview that is not on, to kLatent. Going on, the view's hook runs before its
// subviews change; going off, the subviews change first.
void SE_View::SetState(int SE_View::*state, bool on, SuperSet pass, Hook onHook, Hook offHook, bool refresh)
{
    const std::vector<SE_View*> subviews = GetSubViews();
    if (on) {
        if (this->*state == kOff) {
            this->*state = SuperState(state) == kOn ? kOn : kLatent;
            if (this->*state == kOn) {
                if (refresh)
                    Refresh(true);
                (this->*onHook)();
            }
        }
        if (this->*state == kOn)
            for (SE_View* view : subviews)
                (view->*pass)(true);
        return;
    }
    const int was = this->*state;
    // The subviews drop to latent, not to off. One that was switched off by itself therefore stays
    // off when this view comes back.
    if (was == kOn)
        for (SE_View* view : subviews)
            (view->*pass)(false);
    if (refresh && was != kOff)
        Refresh(true);
    this->*state = kOff;
    if (was == kOn)
        (this->*offHook)();
}

// Follows a change of the superview and moves only between kLatent and kOn, so a view that was
// switched off itself is never switched on from above.
void SE_View::SuperSetState(int SE_View::*state, bool on, SuperSet pass, Hook onHook, Hook offHook)
{
    const std::vector<SE_View*> subviews = GetSubViews();
    if (on) {
        if (this->*state == kLatent) {
            this->*state = kOn;
            (this->*onHook)();
        }
        // Passed on even if this view was already on, so that subviews still latent catch up.
        if (this->*state == kOn)
            for (SE_View* view : subviews)
                (view->*pass)(true);
        return;
    }
    if (this->*state == kOn) {
        for (SE_View* view : subviews)
            (view->*pass)(false);
        this->*state = kLatent;
        (this->*offHook)();
    }
}

void SE_View::SetVisible(bool on)
{
    SetState(&SE_View::m_visible, on, &SE_View::SuperSetVisible, &SE_View::OnShow, &SE_View::OnHide, true);
}

void SE_View::SetEnable(bool on)
{
    SetState(&SE_View::m_enabled, on, &SE_View::SuperSetEnable, &SE_View::OnEnabled, &SE_View::OnDisable,
             false);
}

void SE_View::SetActive(bool on)
{
    SetState(&SE_View::m_active, on, &SE_View::SuperSetActivate, &SE_View::OnActive, &SE_View::OnDeactivate,
             false);
}

void SE_View::SuperSetVisible(bool on)
{
    SuperSetState(&SE_View::m_visible, on, &SE_View::SuperSetVisible, &SE_View::OnShow, &SE_View::OnHide);
}

void SE_View::SuperSetEnable(bool on)
{
    SuperSetState(&SE_View::m_enabled, on, &SE_View::SuperSetEnable, &SE_View::OnEnabled,
                  &SE_View::OnDisable);
}

void SE_View::SuperSetActivate(bool on)
{
    SuperSetState(&SE_View::m_active, on, &SE_View::SuperSetActivate, &SE_View::OnActive,
                  &SE_View::OnDeactivate);
}

void SE_View::MoveViewBy(int dx, int dy)
{
    // Subviews sit in this view's image coordinates: they go along unmoved.
    if (dx == 0 && dy == 0)
        return;
    m_position.x += dx;
    m_position.y += dy;
}

void SE_View::ResizeViewBy(int dw, int dh)
{
    m_size.w += dw;
    m_size.h += dh;
    const std::vector<SE_View*> subviews = GetSubViews();
    for (SE_View* view : subviews)
        view->UpdateStateSuperSize(dw, dh);
    ReconcileFrameAndImage();
}

// Reacts to a resized superview by the bound edges. If it grows 50 wider, a view bound left and
// right grows by 50, one bound only on the right moves by 50, and any other stays put. Height
// works the same way.
void SE_View::UpdateStateSuperSize(int dw, int dh)
{
    int mx = 0;
    int my = 0;
    int gw = 0;
    int gh = 0;
    if (m_binding.right && m_binding.left)
        gw = dw;
    else if (m_binding.right)
        mx = dw;
    if (m_binding.bottom && m_binding.top)
        gh = dh;
    else if (m_binding.bottom)
        my = dh;
    MoveViewBy(mx, my);
    if (gw != 0 || gh != 0)
        ResizeViewBy(gw, gh);
}

void SE_View::UpdateStateSuperScroll(int dx, int dy)
{
    // A bound view keeps its place on screen: it moves with the scroll in
    // the superview's image.
    const int mx = m_binding.left || m_binding.right ? dx : 0;
    const int my = m_binding.top || m_binding.bottom ? dy : 0;
    MoveViewBy(mx, my);
}

// Scrolls without checking limits; ScrollPinnedImageBy is the variant that stays within the image.
// The superview is told even when both distances are zero.
void SE_View::ScrollImageBy(int dx, int dy)
{
    m_imagePosition.x += dx;
    m_imagePosition.y += dy;
    const std::vector<SE_View*> subviews = GetSubViews();
    for (SE_View* view : subviews)
        view->UpdateStateSuperScroll(dx, dy);
    if (m_superview)
        m_superview->NotifySubChange(this);
}

// Scrolls only as far as the image reaches and returns whether anything moved.
bool SE_View::ScrollPinnedImageBy(int dx, int dy)
{
    const auto limit = [](int delta, int position, int image, int view) {
        // A direction that was not asked for is left alone, even if its position lies outside the
        // limits.
        if (delta == 0)
            return 0;
        const int most = std::max(image, view) - view;
        // With an image of 1000, a view of 300 and a position of 650, the limit is 700, so a step
        // of 100 shrinks to 50. An image smaller than the view has the limit 0.
        return std::clamp(position + delta, 0, most) - position;
    };
    dx = limit(dx, m_imagePosition.x, m_imageSize.w, m_size.w);
    dy = limit(dy, m_imagePosition.y, m_imageSize.h, m_size.h);
    if (dx == 0 && dy == 0)
        return false;
    ScrollImageBy(dx, dy);
    return true;
}

// Scrolls one unit towards a point outside the view. The point is relative to the visible corner,
// and one exactly on the edge does not scroll.
bool SE_View::AutoScrollImage(const UT_Point& p)
{
    int dx = 0;
    int dy = 0;
    if (p.x < 0)
        dx = -m_scrollUnit.x;
    else if (p.x > m_size.w)
        dx = m_scrollUnit.x;
    if (p.y < 0)
        dy = -m_scrollUnit.y;
    else if (p.y > m_size.h)
        dy = m_scrollUnit.y;
    return ScrollPinnedImageBy(dx, dy);
}

void SE_View::SetScrollUnit(const UT_Point& unit)
{
    // A unit of at least 1 keeps automatic scrolling from standing still.
    m_scrollUnit = UT_Point(std::max(1, unit.x), std::max(1, unit.y));
    if (m_superview)
        m_superview->NotifySubChange(this);
}

void SE_View::ResizeImageBy(int dw, int dh)
{
    m_imageSize.w += dw;
    m_imageSize.h += dh;
    ReconcileFrameAndImage();
    if (m_superview)
        m_superview->NotifySubChange(this);
}

// Pulls the scroll position back when the view would show more than the image holds. With a
// position of 700, a view of 300 and an image cut to 900, it scrolls back by 100; if the image is
// smaller than the view, it goes to 0.
void SE_View::ReconcileFrameAndImage()
{
    int dx = 0;
    int dy = 0;
    if (m_imagePosition.x + m_size.w > m_imageSize.w)
        dx = std::max(0, m_imageSize.w - m_size.w) - m_imagePosition.x;
    if (m_imagePosition.y + m_size.h > m_imageSize.h)
        dy = std::max(0, m_imageSize.h - m_size.h) - m_imagePosition.y;
    if (dx != 0 || dy != 0)
        ScrollImageBy(dx, dy);
}

void SE_View::NotifySubChange(SE_View*) {}

// Turns a window point into this view's image coordinates by adding the scroll and taking off the
// position at each level. Under an unscrolled root at 0, a view at 20 scrolled by 100 turns 50
// into 130.
void SE_View::CWnd2ViewPoint(UT_Point& point) const
{
    point.x += m_imagePosition.x;
    point.y += m_imagePosition.y;
    if (m_superview)
        m_superview->CWnd2ViewPoint(point);
    point.x -= m_position.x;
    point.y -= m_position.y;
}

// The exact inverse of CWnd2ViewPoint: 130 in that view becomes 130 + 20 - 100 = 50 in the window.
void SE_View::View2CWndPoint(UT_Point& point) const
{
    point.x += m_position.x;
    point.y += m_position.y;
    if (m_superview)
        m_superview->View2CWndPoint(point);
    point.x -= m_imagePosition.x;
    point.y -= m_imagePosition.y;
}

void SE_View::Global2CWndPoint(UT_Point& point) const
{
    if (m_superview)
        m_superview->Global2CWndPoint(point);
}

void SE_View::CWnd2GlobalPoint(UT_Point& point) const
{
    if (m_superview)
        m_superview->CWnd2GlobalPoint(point);
}

// Moves the origin so that drawing can use image coordinates. For a view at 20 scrolled by 100 the
// origin is -80, which puts image column 100 at window column 20.
void SE_View::FocusDraw(PL_DeviceContext& dc)
{
    UT_Point p;
    CWnd2ViewPoint(p);
    dc.SetOrigin(UT_Point(-p.x, -p.y));
}

void SE_View::Draw(PL_DeviceContext& dc, bool pointerOnly)
{
    if (!IsVisible())
        return;
    try {
        FocusDraw(dc);
        const UT_Rect frame = UT_RectWithSize(m_imagePosition.x, m_imagePosition.y, m_size.w, m_size.h);
        if (!pointerOnly && dc.RectIsVisible(frame))
            OnDraw(dc);
        const std::vector<SE_View*> subviews = GetSubViews();
        // Subviews are drawn in list order, so later ones cover earlier ones. The origin is set
        // before each, since the previous subview has moved it.
        for (SE_View* view : subviews) {
            view->FocusDraw(dc);
            view->Draw(dc, pointerOnly);
        }
    } catch (...) {
        // A view that cannot draw ends the drawing of the whole tree.
        if (m_superview)
            throw;
    }
}

void SE_View::Refresh(bool erase)
{
    if (m_superview)
        m_superview->Refresh(erase);
}

bool SE_View::GetGraphicContext(PL_DeviceContext& dc)
{
    return m_superview && m_superview->GetGraphicContext(dc);
}

void SE_View::ReleaseGraphicContext(PL_DeviceContext& dc)
{
    if (m_superview)
        m_superview->ReleaseGraphicContext(dc);
}

bool SE_View::GetCursorPosition(UT_Point& point) const
{
    return m_superview && m_superview->GetCursorPosition(point);
}

void SE_View::ChangeCursor(RM_CursorManager::Cursor cursor)
{
    if (m_superview)
        m_superview->ChangeCursor(cursor);
}

// The view is passed up unchanged, so the root learns which view asked and not merely which branch
// it came from.
void SE_View::StartPulse(SE_View* view)
{
    if (m_superview)
        m_superview->StartPulse(view);
}

void SE_View::StopPulse(SE_View* view)
{
    if (m_superview)
        m_superview->StopPulse(view);
}

// Searches backwards through the list, so where subviews overlap the one drawn on top gets the
// event. The point is in image coordinates, and the right and bottom edges do not count as inside.
SE_View* SE_View::FindEnabledView(int x, int y) const
{
    const std::vector<SE_View*>& subviews = GetSubViews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        const SE_View* view = *it;
        const UT_Point p = view->m_position;
        const bool inside = p.x <= x && x < p.x + view->m_size.w && p.y <= y && y < p.y + view->m_size.h;
        if (inside && view->m_enabled == kOn && view->m_visible == kOn)
            return *it;
    }
    return nullptr;
}

// Takes a point relative to the visible corner and hands it down to the deepest enabled and
// visible view under it. That view becomes sLastViewClicked and receives the press in image
// coordinates.
void SE_View::MouseDown(int x, int y)
{
    const int ix = x + m_imagePosition.x;
    const int iy = y + m_imagePosition.y;
    if (SE_View* view = FindEnabledView(ix, iy)) {
        view->MouseDown(ix - view->m_position.x, iy - view->m_position.y);
        return;
    }
    sLastViewClicked = this;
    OnMouseDown(ix, iy);
}

// Unlike MouseDown, this takes a window point and searches no subviews, so the view it is called
// on gets the release even when the cursor has left it.
void SE_View::MouseUp(int x, int y)
{
    UT_Point p(x, y);
    CWnd2ViewPoint(p);
    OnMouseUp(p.x, p.y);
}

bool SE_View::AdjustCursor(int x, int y)
{
    const int ix = x + m_imagePosition.x;
    const int iy = y + m_imagePosition.y;
    if (SE_View* view = FindEnabledView(ix, iy))
        return view->AdjustCursor(ix - view->m_position.x, iy - view->m_position.y);
    return OnAdjustCursor(ix, iy);
}

bool SE_View::FindToolTip(int x, int y, QString& text, UT_Rect& rect) const
{
    const int ix = x + m_imagePosition.x;
    const int iy = y + m_imagePosition.y;
    if (SE_View* view = FindEnabledView(ix, iy)) {
        rect = UT_Rect(rect.left - view->m_position.x, rect.top - view->m_position.y,
                       rect.right - view->m_position.x, rect.bottom - view->m_position.y);
        return view->FindToolTip(ix - view->m_position.x, iy - view->m_position.y, text, rect);
    }
    return OnFindToolTip(ix, iy, text, rect);
}

// Scrolls horizontally to follow a pointer at image column x. Returns true once a scroll was
// tried, even if the image limits left no room to move, and callers then redraw fully.
bool SE_View::ScrollForPointer(int x, int previous, int type)
{
    const UT_Point image = GetImagePosition();
    if (type == 0) {
        if (previous < 0 || x == previous)
            return false;
        // Moves the image by the same distance as the pointer, which keeps the pointer at its
        // place on screen until the image ends.
        ScrollPinnedImageBy(x - previous, 0);
    } else if (x < image.x) {
        ScrollPinnedImageTo(x, image.y);
    } else if (x > image.x + GetViewSize().w) {
        // In a view of 300 at position 0, a pointer at 350 scrolls to 350 with type 2, which turns
        // a page and puts it at the left edge. Otherwise it scrolls to 50, which brings it just
        // inside the right edge.
        ScrollPinnedImageTo(type == 2 ? x : x - GetViewSize().w, image.y);
    } else {
        return false;
    }
    return true;
}
