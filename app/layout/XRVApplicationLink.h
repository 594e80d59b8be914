#pragma once
// What the workspace asks of the application object: whether a project is
// open, whether a window shows a sheet, and the application's layout manager.
// The application installs itself (UT_Link<XRVApplicationLink>); without it
// no project is open and no window has a sheet.

#include "UT_Link.h"

class IXRVLayoutManager;
class QWidget;

class XRVApplicationLink
{
public:
    virtual ~XRVApplicationLink() { UT_Link<XRVApplicationLink>::Withdraw(this); }

    virtual bool HasWorkingDocument() const = 0;
    virtual bool DoesWidgetHaveSheets(const QWidget* widget) const = 0;
    virtual IXRVLayoutManager* GetLayoutManager() const = 0;

    // The installed application's answers, false or null without one.
    static bool ProjectIsOpen();
    static bool WidgetHasSheets(const QWidget* widget);
    static IXRVLayoutManager* LayoutManager();
};
