#pragma once
// How actions turn their icon names into icons. The resource library, above
// this one, installs its loaders (UT_Link<const GUT_ActionIconLoaders>);
// without them an action keeps no icon.

#include "UT_Link.h"
#include "UT_String.h"

#include <QIcon>

#include <functional>

struct GUT_ActionIconLoaders
{
    ~GUT_ActionIconLoaders() { UT_Link<const GUT_ActionIconLoaders>::Withdraw(this); }

    // Icon of a plain action.
    std::function<QIcon(const UT_String& name)> plain;
    // Icon of a toggle action with its own image for the checked state.
    std::function<QIcon(const UT_String& name, const UT_String& nameToggle)> toggle;
    // Icon of a toggle action whose checked look is derived from the image.
    std::function<QIcon(const UT_String& name)> toggleDerived;
};
