/*
 * Watches the mouse on the column header's viewport and shows a crossed box where a dragged column
 * would be refused. A press arms the tracking, a movement of the drag distance starts it, and the
 * release clears it. While it runs, the pointer is turned into a boundary between columns, the
 * grid is asked whether the column may go there, and the mark is placed or hidden. The filter
 * swallows no event, so the header does its own resizing and moving as usual.
 */
#include "DS_TableHeaderHack.h"

#include "DS_DopeSheetGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <cstdlib>

// A section is split at its middle: past it, the boundary after the section is meant. With
// sections 0 to 40 and 40 to 100, x = 70 gives 1 and x = 71 gives 2. An empty header gives 0.
int DS_HeaderInsertionLine(int x, const std::vector<std::pair<int, int>>& sections)
{
    const int count = static_cast<int>(sections.size());
    if (count == 0)
        return 0;
    if (x >= sections.back().first + sections.back().second)
        return count;
    for (int i = 0; i < count; ++i) {
        const auto [left, width] = sections[i];
        if (x < left + width)
            return x < left ? i : (x - left > width / 2 ? i + 1 : i);
    }
    return count;
}

void DS_DrawRefusedMoveMark(QPainter& painter, int pos, int markSize, int height)
{
    const int x0 = pos - markSize / 2;
    const int x1 = pos + markSize / 2;
    const int y0 = 2;
    const int y1 = height - 3;
    painter.save();
    // Without antialiasing the one-pixel lines stay sharp and the doubled sides meet without a
    // blur.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::red, 1));
    // Each side two lines thick.
    painter.drawLine(x0, y0, x1, y0);
    painter.drawLine(x0, y0 + 1, x1, y0 + 1);
    painter.drawLine(x0, y1, x1, y1);
    painter.drawLine(x0, y1 - 1, x1, y1 - 1);
    painter.drawLine(x0, y0, x0, y1);
    painter.drawLine(x0 + 1, y0, x0 + 1, y1);
    painter.drawLine(x1, y0, x1, y1);
    painter.drawLine(x1 - 1, y0, x1 - 1, y1);
    painter.drawLine(x0, y0, x1, y1);
    painter.drawLine(x0, y1, x1, y0);
    painter.restore();
}

namespace {

// The mark sits over the header's own floating section, which would hide
// a mark painted on the header itself.
class DS_RefusedMoveMarkWidget : public QWidget
{
public:
    explicit DS_RefusedMoveMarkWidget(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("refused move mark"));
        // The mark lies under the pointer during the drag, so it must let mouse events through, or
        // the header would stop receiving them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }
    void Place(int pos, int markSize, int height)
    {
        m_markSize = markSize;
        // Leaves a pixel free on each side of the box. With pos 50 and size 10 the widget covers
        // 44 to 56; paintEvent draws around its local 6, which puts the box at 45 to 55.
        setGeometry(pos - markSize / 2 - 1, 0, markSize + 3, height);
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        DS_DrawRefusedMoveMark(painter, m_markSize / 2 + 1, m_markSize, height());
    }

private:
    int m_markSize = 0;
};

} // namespace

// The view is taken from m_header, so m_header must stay declared before it. The filter sits on
// the viewport because a scroll area's mouse events arrive there, and the mark is a child of that
// viewport, which frees it.
DS_TableHeaderHack::DS_TableHeaderHack(DS_DopeSheetGrid* grid)
    : QObject(grid), m_grid(grid), m_header(grid->horizontalHeader()), m_view(m_header->viewport())
{
    setObjectName(QStringLiteral("header move feedback"));
    m_view->installEventFilter(this);
    m_mark = new DS_RefusedMoveMarkWidget(m_header->viewport());
}

QHeaderView* DS_TableHeaderHack::Header() const
{
    return m_header;
}

int DS_TableHeaderHack::GetMoveLine() const
{
    if (!m_moving)
        return -1;
    const QHeaderView* header = Header();
    std::vector<std::pair<int, int>> sections;
    // Collected in visual order, as columns may already have been moved and logical order need not
    // run from left to right.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        sections.emplace_back(header->sectionPosition(logical), header->sectionSize(logical));
    }
    // The pointer is in viewport coordinates while the section positions count from the start of
    // the contents. Scrolled by 100, a pointer at 30 means 130.
    return DS_HeaderInsertionLine(s_pointerX + header->offset(), sections);
}

bool DS_TableHeaderHack::IsRefused() const
{
    const int line = GetMoveLine();
    if (line < 0 || line == m_pressed || line == m_pressed + 1)
        return false;
    // The grid call rewrites its arguments, so it gets copies and m_pressed survives for the next
    // mouse move.
    int from = m_pressed;
    int to = line;
    m_grid->GetAbsoluteColumnIndexForMove(from, to);
    return to < 0;
}

void DS_TableHeaderHack::UpdateMark()
{
    auto* mark = static_cast<DS_RefusedMoveMarkWidget*>(m_mark);
    if (!IsRefused()) {
        mark->hide();
        return;
    }
    const int line = GetMoveLine();
    QHeaderView* header = Header();
    int pos = 0;
    // The line after the last column has no section starting there, so the right edge of the last
    // one is used.
    if (line < header->count()) {
        pos = header->sectionViewportPosition(header->logicalIndex(line));
    } else if (header->count() > 0) {
        const int last = header->logicalIndex(header->count() - 1);
        pos = header->sectionViewportPosition(last) + header->sectionSize(last);
    }
    mark->Place(pos, header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header),
                header->height());
}

bool DS_TableHeaderHack::eventFilter(QObject* object, QEvent* event)
{
    // Kept pointers, and only mouse events read them: the header's
    // last events come while the grid and the header are destroyed.
    const QEvent::Type type = event->type();
    if (object != m_view ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return false;
    QHeaderView* header = m_header;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int x = mouse->position().toPoint().x();
        const int logical = header->logicalIndexAt(x);
        m_pressed = -1;
        m_moving = false;
        if (mouse->button() != Qt::LeftButton || logical < 0 || !header->sectionsMovable())
            break;
        // A press within the grip margin of a boundary resizes instead.
        const int grip = header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header);
        const int left = header->sectionViewportPosition(logical);
        const int right = left + header->sectionSize(logical);
        // The left margin of a section resizes the section before it, which the first one lacks.
        // With a grip of 4 and a section from 100 to 160, presses from 104 to 155 arm a move.
        const bool handle = (x - left < grip && header->visualIndex(logical) > 0) || right - x <= grip;
        if (!handle) {
            m_pressed = header->visualIndex(logical);
            m_pressX = x;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_pressed < 0 || !(mouse->buttons() & Qt::LeftButton))
            break;
        s_pointerX = mouse->position().toPoint().x();
        // Once started, the move stays on even if the pointer comes back near the press point.
        if (std::abs(s_pointerX - m_pressX) >= QApplication::startDragDistance())
            m_moving = true;
        if (m_moving) {
            UpdateMark();
            header->viewport()->update();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_moving)
            header->viewport()->update();
        // The filter runs before the header handles the release, so the tracking has already ended
        // when the header moves the section.
        m_pressed = -1;
        m_moving = false;
        m_mark->hide();
        break;
    default:
        break;
    }
    return false;
}
