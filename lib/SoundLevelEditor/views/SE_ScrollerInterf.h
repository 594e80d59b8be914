#pragma once
// The root of a view tree: it hosts one installed view.

#include "SE_View.h"

class SE_ScrollerInterf : public SE_View
{
public:
    virtual void InstallView(SE_View* view) = 0;
    virtual void EnableScroller(bool on) = 0;

    SE_View* GetInstalledView() const { return m_installed; }

protected:
    SE_View* m_installed = nullptr;
};
