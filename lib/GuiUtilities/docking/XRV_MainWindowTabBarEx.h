#pragma once
// Marks tab bars whose tabs keep their own size-hint widths from the leading
// edge instead of being stretched over a longer bar.

class XRV_MainWindowTabBarEx
{
public:
    virtual ~XRV_MainWindowTabBarEx() = default;
};
