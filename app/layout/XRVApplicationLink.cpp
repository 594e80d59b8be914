/*
 * Answers static queries by asking the application object that UT_Link currently provides; while
 * there is none, the answers are false or null, so callers need no check for it themselves.
 */
#include "XRVApplicationLink.h"

bool XRVApplicationLink::ProjectIsOpen()
{
    const XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get();
    return application && application->HasWorkingDocument();
}

bool XRVApplicationLink::WidgetHasSheets(const QWidget* widget)
{
    const XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get();
    return application && application->DoesWidgetHaveSheets(widget);
}

IXRVLayoutManager* XRVApplicationLink::LayoutManager()
{
    const XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get();
    return application ? application->GetLayoutManager() : nullptr;
}
