/*
 * Builds a widget whose margin-free layout takes the hosted widget later; the guarded pointer
 * turns null if a parent deletes the widget first, so nothing is deleted twice.
 */
#include "TL_DockWindowQT.h"

#include <QVBoxLayout>

TL_DockWindowQT::TL_DockWindowQT(TL_CommandHandlerQT* handler, QWidget* parent)
    : m_handler(handler), m_widget(new QWidget(parent))
{
    m_widget->setObjectName(QStringLiteral("TimelineDockWindow"));
    auto* layout = new QVBoxLayout(m_widget);
    layout->setContentsMargins(0, 0, 0, 0);
}

TL_DockWindowQT::~TL_DockWindowQT()
{
    delete m_widget.data();
}

void TL_DockWindowQT::SetHostedWidget(QWidget* widget)
{
    if (m_widget && widget)
        m_widget->layout()->addWidget(widget);
}
