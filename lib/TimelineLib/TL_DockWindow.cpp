/*
 * Hosts the referred window's widget in the implementation it owns; without either, Create does
 * nothing.
 */
#include "TL_DockWindow.h"

#include "TL_DockWindowImplementation.h"
#include "TL_Window.h"

TL_DockWindow::~TL_DockWindow()
{
    delete m_implementation;
}

void TL_DockWindow::Create()
{
    if (m_implementation && m_reference)
        m_implementation->SetHostedWidget(m_reference->GetHostedWidget());
}
