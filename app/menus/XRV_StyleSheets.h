#pragma once
// The application's style sheets: the one applied, the names offered, and
// their editor, made when first asked for.

#include "UT_String.h"

#include <list>

class QApplication;
class UI_StyleSheetEditor;

class XRV_StyleSheets
{
public:
    XRV_StyleSheets() = default;
    XRV_StyleSheets(const XRV_StyleSheets&) = delete;
    XRV_StyleSheets& operator=(const XRV_StyleSheets&) = delete;

    // The sheet of the name, else "Default", else the first; none without
    // sheets. The choice is stored in the preferences.
    void Apply(const UT_String& name, QApplication& application);
    void GetNames(std::list<UT_String>& names) const;
    UI_StyleSheetEditor* Editor();
    void ShowEditor();
    void DeleteEditor();

private:
    UI_StyleSheetEditor* m_editor = nullptr;
};
