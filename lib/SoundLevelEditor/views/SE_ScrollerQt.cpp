/*
 * Joins Qt's events to a tree of views. Input, focus, show and enable events become calls on the
 * tree, and paintEvent lets the tree draw into m_backBuffer before copying that to the widget. The
 * installed view's image position is the shared scroll state: OnHScroll moves it from the bar, and
 * NotifySubChange writes it back to the bar. Init comes before InstallView, which turns the views
 * on and sets the bar's range.
 */
#include "SE_ScrollerQt.h"

#include "PL_DeviceContext.h"
#include "PL_Window.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

SE_ScrollerQt::SE_ScrollerQt(QWidget* parent, const char* name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    // Without tracking, Qt sends move events only while a button is down, and the cursor could not
    // change on hover.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The height is fixed first, so the view and the back buffer below start at the final 128
    // pixels.
    setFixedHeight(kHeight);
    SE_View::Init(-1, UT_Size(width(), height()), UT_Point(), nullptr, UT_Size(width(), height()));
    ForceStates(kOff, kOff, kOff);
    m_backBuffer = QPixmap(size());
}

SE_ScrollerQt::~SE_ScrollerQt()
{
    // The views go while the scroller can still answer them.
    m_pulseViews.clear();
    // Done here rather than in a base destructor, because virtual calls from the dying views still
    // reach this class's overrides.
    DeleteAllSubViews();
    m_installed = nullptr;
    delete m_pulseTimer;
    m_pulseTimer = nullptr;
}

void SE_ScrollerQt::Init(SE_SoundLevelEditorDlg* dialog, QScrollBar* scrollBar)
{
    m_dialog = dialog;
    m_scrollBar = scrollBar;
    if (m_scrollBar)
        connect(m_scrollBar, &QScrollBar::valueChanged, this, &SE_ScrollerQt::OnHScroll);
}

// A null view leaves m_installed as it was, yet the states are still switched on.
void SE_ScrollerQt::InstallView(SE_View* view)
{
    ResizeViewTo(width(), height());
    ResizeImageTo(width(), height());
    if (view) {
        view->SetSuperView(this);
        m_installed = view;
        view->MoveViewTo(0, 0);
        view->ResizeViewTo(width(), height());
    }
    ForceStates(kOn, kOn, kOn);
    // Walks a copy, so a view that alters the list while its state changes cannot invalidate the
    // loop.
    for (SE_View* sub : std::vector<SE_View*>(GetSubViews())) {
        sub->SuperSetVisible(true);
        sub->SuperSetActivate(true);
        sub->SuperSetEnable(true);
    }
    NotifySubChange(view);
}

void SE_ScrollerQt::EnableScroller(bool on)
{
    // The view tree learns of this through the EnabledChange event that Qt sends to changeEvent.
    setEnabled(on);
}

void SE_ScrollerQt::NotifySubChange(SE_View*)
{
    if (!m_scrollBar || !m_installed)
        return;
    // Setting the range or value would otherwise emit valueChanged and let OnHScroll move the
    // image halfway through the update.
    const QSignalBlocker blocker(m_scrollBar);
    m_scrollBar->setMinimum(0);
    // An image 1000 wide in a view of 400 gives a maximum of 600; a narrower image gives 0.
    m_scrollBar->setMaximum(std::max(0, m_installed->GetImageSize().w - GetViewSize().w));
    m_scrollBar->setPageStep(GetViewSize().w);
    m_scrollBar->setValue(m_installed->GetImagePosition().x);
}

void SE_ScrollerQt::OnHScroll(int value)
{
    if (!m_installed || !m_scrollBar || value == m_installed->GetImagePosition().x)
        return;
    m_installed->ScrollImageTo(value, m_installed->GetImagePosition().y);
    // paintEvent notices the moved image position and repaints in full.
    update();
}

void SE_ScrollerQt::StartPulse(SE_View* view)
{
    m_pulseViews.insert(view);
    if (!m_pulseTimer) {
        m_pulseTimer = new QTimer(this);
        connect(m_pulseTimer, &QTimer::timeout, this, &SE_ScrollerQt::Pulse);
        m_pulseTimer->start(10);
    }
}

void SE_ScrollerQt::StopPulse(SE_View* view)
{
    m_pulseViews.erase(view);
    if (m_pulseViews.empty() && m_pulseTimer) {
        // The last view may leave during the timer's own signal.
        m_pulseTimer->stop();
        m_pulseTimer->deleteLater();
        // Nulled at once, so a StartPulse before the deferred deletion makes a new timer.
        m_pulseTimer = nullptr;
    }
}

void SE_ScrollerQt::Pulse()
{
    for (auto it = m_pulseViews.begin(); it != m_pulseViews.end();) {
        SE_View* view = *it;
        ++it; // the view may leave the set during its pulse
        // Qt does not support exceptions leaving a slot; caught here, one failing view also leaves
        // the others their pulse.
        try {
            view->OnPulse();
        } catch (...) {
        }
    }
}

// On true the caller must call ReleaseGraphicContext, which deletes the painter and schedules the
// copy to the widget.
bool SE_ScrollerQt::GetGraphicContext(PL_DeviceContext& dc)
{
    // Outside a paint event only the back buffer can be painted on.
    if (m_backBuffer.isNull())
        return false;
    dc.SetPainter(new QPainter(&m_backBuffer));
    return true;
}

void SE_ScrollerQt::ReleaseGraphicContext(PL_DeviceContext& dc)
{
    QPainter* painter = dc.GetPainter();
    dc.SetPainter(nullptr);
    delete painter;
    update();
}

bool SE_ScrollerQt::GetCursorPosition(UT_Point& point) const
{
    const QPoint p = mapFromGlobal(QCursor::pos());
    point = UT_Point(p.x(), p.y());
    return true;
}

void SE_ScrollerQt::ChangeCursor(RM_CursorManager::Cursor cursor)
{
    RM_CursorManager::Instance()->ChangeCursor(cursor, PL_Window(this));
}

// An erase request stays noted until a full paint clears it, so a later Refresh(false) cannot
// cancel it.
void SE_ScrollerQt::Refresh(bool erase)
{
    if (erase)
        m_fullRepaint = true;
    update();
}

void SE_ScrollerQt::paintEvent(QPaintEvent*)
{
    bool full = m_fullRepaint;
    if (width() != m_lastWidth || m_backBuffer.size() != size()) {
        // A new pixmap has undefined content, so it needs a full paint.
        m_backBuffer = QPixmap(size());
        full = true;
    }
    const UT_Point imagePosition = m_installed ? m_installed->GetImagePosition() : UT_Point();
    if (imagePosition != m_lastImagePosition)
        full = true;
    {
        // The inner block ends this painter before the buffer is drawn onto the widget.
        QPainter painter(&m_backBuffer);
        PL_DeviceContext dc(&painter);
        if (full)
            m_backBuffer.fill(Qt::white);
        try {
            Draw(dc, !full);
        } catch (...) {
        }
    }
    if (full) {
        m_lastWidth = width();
        m_lastImagePosition = imagePosition;
        m_fullRepaint = false;
    }
    QPainter widgetPainter(this);
    widgetPainter.drawPixmap(0, 0, m_backBuffer);
}

void SE_ScrollerQt::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Resized before NotifySubChange, which takes the page step and maximum from the view size.
    ResizeViewTo(width(), height());
    ResizeImageTo(width(), height());
    NotifySubChange(m_installed);
}

void SE_ScrollerQt::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SetVisible(true);
}

void SE_ScrollerQt::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    SetVisible(false);
}

void SE_ScrollerQt::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    SetActive(true);
}

void SE_ScrollerQt::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    SetActive(false);
}

void SE_ScrollerQt::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        SetEnable(isEnabled());
}

void SE_ScrollerQt::Press(QMouseEvent* event, int clicks)
{
    if (event->button() == Qt::LeftButton) {
        // Set before the call, so views can read the click count while they handle the press.
        SE_View::sClickCount = clicks;
        const QPoint p = event->position().toPoint();
        try {
            MouseDown(p.x(), p.y());
        } catch (...) {
        }
    }
}

void SE_ScrollerQt::mousePressEvent(QMouseEvent* event)
{
    Press(event, 1);
    QWidget::mousePressEvent(event);
}

void SE_ScrollerQt::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The toolkit's own handler would take it for a second single press.
    Press(event, 2);
    event->accept();
}

void SE_ScrollerQt::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && SE_View::sLastViewClicked) {
        const QPoint p = event->position().toPoint();
        SE_View* view = SE_View::sLastViewClicked;
        // The release goes to the view that took the press, wherever the pointer is now. Clearing
        // first means one release per press, even if MouseUp throws.
        SE_View::sLastViewClicked = nullptr;
        try {
            view->MouseUp(p.x(), p.y());
        } catch (...) {
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void SE_ScrollerQt::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    bool set = false;
    try {
        set = AdjustCursor(p.x(), p.y());
    } catch (...) {
    }
    // With no view claiming the cursor, the widget falls back to the one it inherits.
    if (!set)
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}
