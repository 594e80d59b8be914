#pragma once
// Told when the current font properties change: the font panel and the text
// tool both observe them and never talk to each other directly.

#include "OB_FontPropUpdateData.h"

class FUI_FontPropObserverInterface
{
public:
    virtual ~FUI_FontPropObserverInterface() = default;
    virtual void OnUpdateFontProperties(OB_FontPropUpdateData const& data) = 0;
};
