/*
 * Packs a property id with the panel flag and passes both on through UpdateAllObserver.
 */
#include "FUI_FontPropObservable.h"

FUI_FontPropObservable FUI_GlobalFontPropObservable;

void FUI_FontPropObservable::Announce(FUI_FontPropObserverInterface* sender, std::int32_t property)
{
    OB_FontPropUpdateData data;
    data.property = property;
    data.fromPanel = true;
    UpdateAllObserver(sender, data);
}
