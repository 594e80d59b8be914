/*
 * Draws the gradient with its markers and turns mouse actions into edits of that gradient. The
 * gradient is fetched through m_parent for each event and changed in place; Report then tells the
 * panel controller and repaints. A press selects or adds a marker, and the moves that follow act
 * on whichever marker is selected. While a marker is dragged out, m_removing is set and m_tempData
 * holds its copy, from which it can be put back until the button is released.
 */
#include "CUI_GradientView.h"

#include "CM_SingleVersionColor.h"
#include "CUI_ColorPanelController.h"
#include "CUI_DrawHelperQt.h"
#include "CUI_SwatchFrame.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
// The ramp is inset this far on each side so that end markers show whole.
constexpr double kInset = 6.0;
} // namespace

CUI_GradientView::CUI_GradientView(QWidget* parent, const char* name)
    : QWidget(parent), m_tempData(std::make_unique<CM_GradientData>())
{
    setObjectName(QString::fromUtf8(name));
    recalcRects();
}

CUI_GradientView::~CUI_GradientView() = default;

void CUI_GradientView::recalcRects()
{
    const double width = this->width();
    const double height = this->height();
    // In a view 212 wide and 60 high the ramp covers x 6 to 206 and y 0 to 40, and the strip
    // starts at y 40 and is 20 high. The marker rectangle is only as wide as the two insets; the
    // mouse code reads its top and its x, which is 0.
    const double rampHeight = (2.0 * height) / 3.0;
    m_gradRectEditor = QRectF(kInset, 0.0, width - 2 * kInset, rampHeight);
    m_gradRectMarker = QRectF(0.0, rampHeight, 2 * kInset, height - rampHeight);
    m_offset = kInset;
}

double CUI_GradientView::getXPos(double position) const
{
    // The last pixel of the ramp stands for 1.0: with a ramp 200 wide, position 0 gives x 6 and
    // position 1 gives 199 + 6 = 205.
    return (m_gradRectEditor.width() - 1.0) * position + m_offset;
}

double CUI_GradientView::GetPercent(double x) const
{
    // With a ramp 200 wide, x 6 gives 0.0 and x 206 gives 1.0, so an x clamped to the ramp's edges
    // stays within 0 to 1.
    return (x - kInset) / m_gradRectEditor.width();
}

void CUI_GradientView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Markers are stored as fractions of the ramp, so a new size needs new rectangles but no
    // change to the gradient.
    recalcRects();
}

void CUI_GradientView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void CUI_GradientView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect ramp = m_gradRectEditor.toRect();
    CM_SingleVersionColor* gradient = m_parent ? m_parent->getGrad() : nullptr;
    if (!isEnabled() || !gradient) {
        CUI_SwatchFrame::DrawDisabled(ramp, painter, palette());
        return;
    }
    // A circular gradient shows its linear profile.
    CUI_DrawHelperQt::DrawColorRect(ramp, painter,
                                    CM_StylizedColor(&gradient->GetColor(), gradient->GetStyle()), true);
    CUI_SwatchFrame::DrawEnabled(ramp, painter);
    drawGradEditorMarker(painter, *gradient);
}

void CUI_GradientView::drawGradEditorMarker(QPainter& painter, const CM_SingleVersionColor& gradient)
{
    // m_parent is not tested here: paintEvent gets this far only with a gradient that came from
    // it.
    const int selected = m_parent->getSelectedMarkerID();
    const CM_Color& colour = gradient.GetColor();
    for (auto it = colour.Begin(gradient.GetStyle()), end = colour.End(gradient.GetStyle()); !(it == end);
         ++it) {
        const CM_GradientData marker = *it;
        drawOneMarker(painter, getXPos(marker.m_position),
                      QColor(marker.m_color.r, marker.m_color.g, marker.m_color.b), marker.m_id == selected);
    }
}

void CUI_GradientView::drawOneMarker(QPainter& painter, double x, const QColor& colour, bool selected)
{
    // A pentagon pointing up from the top of the strip.
    const double top = m_gradRectMarker.top();
    QPainterPath marker;
    marker.moveTo(x, top + 1);
    marker.lineTo(x + 4, top + 6);
    marker.lineTo(x + 4, top + 16);
    marker.lineTo(x - 4, top + 16);
    marker.lineTo(x - 4, top + 6);
    marker.closeSubpath();
    painter.setPen(Qt::black);
    painter.setBrush(colour);
    painter.drawPath(marker);
    if (!selected)
        return;
    // A black square with a white one inside it stands out on dark and light marker colours alike.
    painter.setBrush(Qt::NoBrush);
    const QRectF square(x - 3, top + 8, 6, 6);
    painter.setPen(Qt::black);
    painter.drawRect(square.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawRect(square.adjusted(1, 1, -2, -2));
}

bool CUI_GradientView::InMarkerBand(const QPointF& point) const
{
    // At height 60 the band runs from y 43 to just under 60, so the top few pixels of the strip do
    // not take clicks.
    return point.y() >= height() - kMarkerBand && point.y() < height();
}

void CUI_GradientView::Report()
{
    // Callers have already fetched a gradient through m_parent, so it is not null here.
    m_parent->onGradientTypeChange();
    update();
}

void CUI_GradientView::mousePressEvent(QMouseEvent* event)
{
    CM_SingleVersionColor* gradient = m_parent ? m_parent->getGrad() : nullptr;
    if (!gradient || event->button() != Qt::LeftButton)
        return;
    const QPointF p = event->position();
    CM_Color& colour = gradient->GetColor();
    const CM_StyleId& style = gradient->GetStyle();
    // Last drawn is on top: test it first.
    const double x = p.x() - m_gradRectMarker.x();
    for (auto it = colour.RBegin(style); it != colour.REnd(style); ++it) {
        // The hit area is 12 pixels wide: a marker drawn at x 100 takes clicks from 95 up to, but
        // not including, 107. A hit returns even if the marker is already selected, so clicking a
        // marker does not add another on top.
        const double left = getXPos(it->m_position) - 5.0;
        if (x >= left && x < left + 12.0 && InMarkerBand(p)) {
            if (it->m_id != m_parent->getSelectedMarkerID()) {
                m_parent->setSelectedMarker(it->m_id);
                update();
            }
            return;
        }
    }
    const bool onStrip =
        p.x() >= m_gradRectEditor.left() && p.x() < m_gradRectEditor.right() && InMarkerBand(p);
    // Seven markers still let an eighth be added; with eight the click does nothing.
    if (!onStrip || colour.Size(style) > kMostMarkersBeforeAdding)
        return;
    CM_GradientData selected;
    m_parent->getSelectedGradientData(selected);
    const int id = colour.AddColorMarker(style, CM_GradientData(GetPercent(x), selected.m_color, 0));
    // Selecting the new marker lets the same press go on to drag it, since moves act on the
    // selected marker.
    m_parent->setSelectedMarker(id);
    Report();
}

void CUI_GradientView::mouseMoveEvent(QMouseEvent* event)
{
    CM_SingleVersionColor* gradient = m_parent ? m_parent->getGrad() : nullptr;
    if (!gradient || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF p = event->position();
    CM_Color& colour = gradient->GetColor();
    const CM_StyleId& style = gradient->GetStyle();
    double x = std::clamp(p.x(), m_gradRectEditor.left(), m_gradRectEditor.right());
    // Only the strip's top edge counts, so dragging below the view still moves the marker.
    if (p.y() >= m_gradRectMarker.top()) {
        x -= m_gradRectMarker.x();
        CM_GradientData marker;
        if (m_removing) {
            // Back in the strip: the marker returns, under a new id.
            const int id = colour.AddColorMarker(style, *m_tempData);
            m_parent->setSelectedMarker(id);
            marker = colour.GetColorMarker(style, id);
            m_removing = false;
        } else {
            m_parent->getSelectedGradientData(marker);
        }
        marker.m_position = GetPercent(x);
        colour.ModifyColorMarker(style, marker, true);
    } else if (colour.Size(style) >= kFewestMarkersForRemoving && !m_removing &&
               m_parent->getSelectedGradientData(*m_tempData)) {
        // The selection passes to the following marker, or to the first if the last one was taken
        // out. At least two remain, so there is one to select.
        auto next = colour.RemoveColorMarker(style, m_tempData->m_id);
        if (next == colour.End(style))
            next = colour.Begin(style);
        m_parent->setSelectedMarker((*next).m_id);
        m_removing = true;
    }
    Report();
}

void CUI_GradientView::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_removing)
        return;
    // Released outside the strip: the marker stays out.
    m_removing = false;
    // The receiver was told when the marker left the gradient, so the release only ends the chance
    // to put it back.
    update();
}
