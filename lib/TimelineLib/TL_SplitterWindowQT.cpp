/*
 * Builds a horizontal Qt splitter with two empty panes that cannot be collapsed to nothing.
 */
#include "TL_SplitterWindowQT.h"

#include <QWidget>

TL_SplitterWindowQT::TL_SplitterWindowQT(TL_CommandHandlerQT* handler)
    : m_handler(handler), m_splitter(new QSplitter(Qt::Horizontal))
{
    m_splitter->setObjectName(QStringLiteral("TimelineSplitter"));
    m_splitter->setChildrenCollapsible(false);
    // The element list and the frames.
    m_splitter->addWidget(new QWidget);
    m_splitter->addWidget(new QWidget);
}

TL_SplitterWindowQT::~TL_SplitterWindowQT()
{
    // QPointer turns null once a parent deletes the splitter, and deleting null does nothing.
    delete m_splitter.data();
}
