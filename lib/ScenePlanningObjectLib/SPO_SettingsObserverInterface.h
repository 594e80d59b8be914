#pragma once
// Implemented by the windows that follow the scene-planning settings.

#include "SPO_SettingsUpdateData.h"

class SPO_SettingsObserverInterface
{
public:
    virtual ~SPO_SettingsObserverInterface() = default;
    virtual void OnUpdateSPSettings(const SPO_SettingsUpdateData& data) = 0;
};
