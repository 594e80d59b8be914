#pragma once
// What an update handler answers for one command: enabled, checked (toolbar
// look), checked in menus (menu check mark) and an optional new label. Made
// fresh, disabled and unchecked, for every validation.

#include "UT_String.h"

class GUT_CmdUI
{
public:
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // A toolbar button may show pressed while its menu item carries no mark.
    void SetCheck(bool check, bool inMenus = true)
    {
        m_checked = check;
        m_checkedInMenus = check && inMenus;
    }
    void SetText(const UT_String& text) { m_text = text; }

    bool IsEnabled() const { return m_enabled; }
    bool IsChecked() const { return m_checked; }
    bool IsCheckedInMenus() const { return m_checkedInMenus; }
    const UT_String& GetText() const { return m_text; }

private:
    UT_String m_text;
    bool m_enabled = false;
    bool m_checked = false;
    bool m_checkedInMenus = false;
};
