/*
 * Hands the hosted window's implementation, or null, to the dock's own implementation.
 */
#include "TL_DockWindow.h"

void TL_DockWindow::SetReference(TL_Window* window)
{
    if (TL_DockWindowImplementation* dock = GetDockImplementation())
        dock->SetReference(window ? window->GetImplementation() : nullptr);
}
