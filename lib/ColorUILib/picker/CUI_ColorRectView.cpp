/*
 * Paints the gradient fetched from the panel controller at each repaint, so no copy is kept here.
 * With the widget disabled, no controller set or no gradient to fetch, the greyed frame is drawn
 * instead.
 */
#include "CUI_ColorRectView.h"

#include "CM_SingleVersionColor.h"
#include "CUI_ColorPanelController.h"
#include "CUI_DrawHelperQt.h"
#include "CUI_SwatchFrame.h"

#include <QEvent>
#include <QPainter>

CUI_ColorRectView::CUI_ColorRectView(QWidget* parent, const char* name) : QWidget(parent)
{
    setObjectName(QString::fromUtf8(name));
}

void CUI_ColorRectView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CM_SingleVersionColor* gradient = m_parent ? m_parent->getGrad() : nullptr;
    if (isEnabled() && gradient) {
        CUI_DrawHelperQt::DrawColorRect(rect(), painter,
                                        CM_StylizedColor(&gradient->GetColor(), gradient->GetStyle()), false);
        CUI_SwatchFrame::DrawEnabled(rect(), painter);
    } else {
        CUI_SwatchFrame::DrawDisabled(rect(), painter, palette());
    }
}

void CUI_ColorRectView::changeEvent(QEvent* event)
{
    // paintEvent chooses its look by isEnabled, so a switch needs a repaint.
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}
