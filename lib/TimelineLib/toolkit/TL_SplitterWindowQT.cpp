/*
 * Builds a Qt splitter from panes that were handed out beforehand. CreateBasicWindowImplementation
 * just records a pane; CreateNativeWindow later makes the widgets and adds them in that order, so
 * a pane requested afterwards is not in the splitter until it is built again. A pane's index is
 * its place in that order.
 */
#include "TL_SplitterWindowQT.h"

#include "TL_BasicWindowQT.h"

TL_QTSplitterWnd::TL_QTSplitterWnd(QWidget* parent, TL_CommandHandlerQT* handler)
    : QSplitter(parent), m_handler(handler)
{
}

void TL_QTSplitterWnd::HideColumn(int index)
{
    // One column at most is hidden, and -1 stands for none. ShowColumn must come before another
    // can be hidden.
    if (m_hiddenColumn != -1)
        return;
    m_hiddenColumn = index;
    if (QWidget* column = widget(index))
        column->hide();
}

void TL_QTSplitterWnd::ShowColumn()
{
    if (m_hiddenColumn == -1)
        return;
    if (QWidget* column = widget(m_hiddenColumn))
        column->show();
    m_hiddenColumn = -1;
}

TL_SplitterWindowQT::TL_SplitterWindowQT(TL_CommandHandlerQT* handler) : m_handler(handler) {}

TL_SplitterWindowQT::~TL_SplitterWindowQT()
{
    delete m_splitter.data();
}

void TL_SplitterWindowQT::CreateNativeWindow()
{
    delete m_splitter.data();
    m_splitter = new TL_QTSplitterWnd(m_parent, m_handler);
    m_splitter->setObjectName(QStringLiteral("TimelineSplitter"));
    m_splitter->setMinimumSize(200, 10);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setLineWidth(2);
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        m_panes[i]->CreateQTWindow(m_splitter, int(i));
        if (QWidget* pane = m_panes[i]->GetWidget()) {
            m_splitter->addWidget(pane);
            pane->setMinimumSize(200, 0);
        }
    }
    // Has to follow the loop above, because HideColumn finds the widget by its index.
    if (m_hiddenPane != -1)
        m_splitter->HideColumn(m_hiddenPane);
    // The first pane keeps its size; the others share what the splitter gains or loses.
    for (int i = 0; i < m_splitter->count(); ++i)
        m_splitter->setStretchFactor(i, i == 0 ? 0 : 1);
}

TL_BasicWindowImplementation* TL_SplitterWindowQT::CreateBasicWindowImplementation()
{
    // A bare pointer is kept, so the pane must still exist when CreateNativeWindow runs.
    m_panes.push_back(new TL_BasicWindowQT);
    return m_panes.back();
}

void TL_SplitterWindowQT::SetVisible(bool visible)
{
    if (m_splitter)
        m_splitter->setVisible(visible);
}

void TL_SplitterWindowQT::ShowBasicWindow(int index, bool show)
{
    // Remembered even without a splitter, so CreateNativeWindow can apply it.
    m_hiddenPane = show ? -1 : index;
    if (!m_splitter)
        return;
    if (show)
        m_splitter->ShowColumn();
    else
        m_splitter->HideColumn(index);
}
